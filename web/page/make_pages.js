// make_pages.js ROOT BIN OUT: writes the live pages of every program into OUT (the gallery's
// live/ folder) from the web build's modules in BIN: OUT/<name>.html for each program that runs
// in the page, OUT/<name>.unavailable (one line: why, the not-live field of its gallery.txt) for
// each that cannot. The entries come from BIN/../entries.json, written by the web build.
'use strict';

const fs = require('fs');
const path = require('path');
const {galleryEntries} = require('./gallery_entries');

const [, bin, out] = process.argv.slice(2);  // ROOT: the entries come from the build folder
if (!out) {
    console.error('usage: make_pages.js ROOT BIN OUT');
    process.exit(2);
}

const escapeHtml = (text) => text.replace(/[&<>"']/g, (c) => ({
    '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;',
}[c]));


function page(program, body, scripts) {
    return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(program.name)}: live</title>
<link rel="stylesheet" href="live.css">
</head>
<body>
<h1>${escapeHtml(program.name)}</h1>
<p class="summary">${escapeHtml(program.summary)}</p>
${body}
${scripts.map((script) => `<script src="${script}"></script>`).join('\n')}
</body>
</html>
`;
}

function consolePage(program) {
    const description = JSON.stringify({name: program.name, reads: program.reads,
                                        writes: program.writes});
    const body = `<p><button id="run" type="button">Run</button><span id="status" role="status">loading…</span></p>
<div id="inputs"></div>
<h2>Narration</h2>
<pre id="stdout"></pre>
<pre id="stderr" hidden></pre>
<div id="outputs"></div>
<script>var lumenfoldProgram = ${description};</script>`;
    return page(program, body, ['make_samples.module.js', `${program.name}.module.js`,
                                'console.js']);
}

function windowPage(program) {
    const keys = program.keys ? `<p class="keys">Keys: ${escapeHtml(program.keys)}</p>` : '';
    const body = `${keys}
<canvas id="canvas" tabindex="0"></canvas>
<p id="ended" hidden>ended; <button id="again" type="button">Run again</button></p>
<h2>Narration</h2>
<pre id="stdout"></pre>
<pre id="stderr" hidden></pre>`;
    return page(program, body, ['window.js', `${program.name}.js`]);
}

// A console module's source as a string, so that the page can start it in a worker of its own
// without fetching anything (file:// pages may not fetch).
function writeModule(name) {
    const source = fs.readFileSync(path.join(bin, `${name}.js`), 'utf8');
    fs.writeFileSync(path.join(out, `${name}.module.js`),
                     `(window.lumenfoldModules = window.lumenfoldModules || {})[${
                         JSON.stringify(name)}] = ${JSON.stringify(source)};\n`);
}

fs.rmSync(out, {recursive: true, force: true});
fs.mkdirSync(out, {recursive: true});
for (const file of ['console.js', 'window.js', 'live.css']) {
    fs.copyFileSync(path.join(__dirname, file), path.join(out, file));
}
writeModule('make_samples');
let live = 0;
let notes = 0;
for (const program of galleryEntries(path.join(bin, '..', 'entries.json'))) {
    // The web build leaves BIN/<name>.unavailable where a library could not be had for it.
    const buildReason = path.join(bin, `${program.name}.unavailable`);
    const notLive = program.notLive ||
        (fs.existsSync(buildReason) && fs.readFileSync(buildReason, 'utf8').trim());
    if (notLive) {
        fs.writeFileSync(path.join(out, `${program.name}.unavailable`), `${notLive}\n`);
        notes++;
        continue;
    }
    if (!fs.existsSync(path.join(bin, `${program.name}.js`))) {
        console.error(`make_pages: no web build of ${program.name} in ${bin}`);
        process.exit(1);
    }
    if (program.kind === 'windowed') {
        fs.copyFileSync(path.join(bin, `${program.name}.js`), path.join(out, `${program.name}.js`));
        fs.writeFileSync(path.join(out, `${program.name}.html`), windowPage(program));
    } else {
        writeModule(program.name);
        fs.writeFileSync(path.join(out, `${program.name}.html`), consolePage(program));
    }
    live++;
}
console.log(`wrote ${live} live pages and ${notes} notes into ${out}`);
