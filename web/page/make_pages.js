// make_pages.js ROOT BIN OUT: writes the pages of every program into OUT (the gallery's live/
// folder) from the web build's modules in BIN: OUT/<name>.html, the bare live page, for each
// program that runs in the page, OUT/<name>.unavailable (one line: why, the not-live field of
// its gallery.txt) for each that cannot;
// and beside OUT, in the gallery's lesson/ folder, every program's lesson page <name>.html: its
// facts, the program itself (live, or the gallery's pictures), its narration and its counted
// source (lesson/<name>.source.html, written before by tools/lesson/lesson.py). The entries
// come from BIN/../entries.json, written by the web build.
'use strict';

const fs = require('fs');
const path = require('path');
const {galleryEntries} = require('./gallery_entries');
const {keyButtons} = require('./key_buttons');

const [, bin, out] = process.argv.slice(2);  // ROOT: the entries come from the build folder
if (!out) {
    console.error('usage: make_pages.js ROOT BIN OUT');
    process.exit(2);
}
const gallery = path.dirname(path.resolve(out));
// Pictures smaller than this (CSS pixels, either side) are shown a whole number of times larger.
const smallestShown = 256;
const lessons = path.join(gallery, 'lesson');

const escapeHtml = (text) => text.replace(/[&<>"']/g, (c) => ({
    '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;',
}[c]));


function keypad(program) {
    const buttons = keyButtons(program.keys).map((button) =>
        `<button type="button" data-key="${escapeHtml(button.key)}" data-key-code="${
            button.keyCode}">${escapeHtml(button.label)}</button>`);
    return buttons.length ? `<p class="keypad" aria-label="keys">${buttons.join('')}</p>` : '';
}

function head(title, styles) {
    return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
${styles.map((style) => `<link rel="stylesheet" href="${style}">`).join('\n')}
</head>`;
}

function page(program, body, scripts) {
    return `${head(`${program.name}: live`, ['live.css'])}
<body>
<h1>${escapeHtml(program.name)}</h1>
<p class="summary">${escapeHtml(program.summary)}</p>
${body}
${scripts.map((script) => `<script src="${script}"></script>`).join('\n')}
</body>
</html>
`;
}

// The running program's part of a page: its controls, pictures and narration.
function consoleBody(program, runAtOnce = false) {
    const description = JSON.stringify({name: program.name, reads: program.reads,
                                        writes: program.writes, runAtOnce, smallestShown});
    return `<p><button id="run" type="button">Run</button><span id="status" role="status">loading…</span></p>
<div id="inputs"></div>
<h2>Narration</h2>
<pre id="stdout"></pre>
<p id="answered" hidden></p>
<pre id="stderr" hidden></pre>
<div id="outputs"></div>
<script>var lumenfoldProgram = ${description};</script>`;
}

function windowBody(program) {
    const keys = program.keys ? `<p class="keys">Keys: ${escapeHtml(program.keys)}</p>` : '';
    return `${keys}
${keypad(program)}
<p id="focus-hint" role="status" hidden>click the picture, then press keys</p>
<p id="no-webgl" hidden></p>
<canvas id="canvas" tabindex="0" data-screenshot="../${escapeHtml(program.name)}/screenshot.png"></canvas>
<p><a id="save-picture" href="#" download="${escapeHtml(program.name)}.png">save the picture as PNG</a></p>
<p id="ended" hidden>ended; <button id="again" type="button">Run again</button></p>
<h2>Narration</h2>
<pre id="stdout"></pre>
<pre id="stderr" hidden></pre>`;
}

const consoleScripts = (program, folder) =>
    ['make_samples.module.js', `${program.name}.module.js`, 'console.js'].map((s) => folder + s);
const windowScripts = (program, folder) => ['window.js', `${program.name}.js`].map((s) => folder + s);

function readGalleryText(name, file) {
    const where = path.join(gallery, name, file);
    return fs.existsSync(where) ? fs.readFileSync(where, 'utf8') : '';
}

// A PNG's width and height, from its header chunk.
function pngSize(file) {
    const header = fs.readFileSync(file).subarray(16, 24);
    return [header.readUInt32BE(0), header.readUInt32BE(4)];
}

// One of the gallery's pictures: a link to save it, and a tiny one shown larger, pixels crisp.
function galleryFigure(name, picture, role) {
    const png = picture.replace(/\.ppm$/, '.png');
    const file = path.join(gallery, name, png);
    if (!fs.existsSync(file)) return '';
    const [width, height] = pngSize(file);
    const factor = Math.max(1, Math.floor(smallestShown / Math.max(width, height)));
    const link = `../${escapeHtml(name)}/${escapeHtml(png)}`;
    const larger = factor > 1 ? `, shown ${factor} times larger` : '';
    return `<figure><img src="${link}" width="${width * factor}" height="${height * factor}" ` +
        `alt="${escapeHtml(`${role} ${picture}`)} from the gallery's run">` +
        `<figcaption>${escapeHtml(`${role}: ${picture} (${width} × ${height}${larger})`)} ` +
        `<a href="${link}" download>save</a></figcaption></figure>`;
}

// The gallery's pictures and narration, for a program that does not run in the page.
function galleryRun(program, reason) {
    const outputs = program.kind === 'windowed' ? ['screenshot.ppm'] : program.writes;
    const figures = [...program.reads.map((picture) => galleryFigure(program.name, picture, 'input')),
                     ...outputs.map((picture) => galleryFigure(program.name, picture, 'output'))];
    const stderr = readGalleryText(program.name, 'stderr.txt');
    return `<p class="not-live">Not live in the page: ${escapeHtml(reason)}</p>
<div class="outputs">${figures.join('')}</div>
<h2>Narration of the gallery's run</h2>
<pre id="stdout">${escapeHtml(readGalleryText(program.name, 'stdout.txt'))}</pre>
${stderr ? `<pre id="stderr">${escapeHtml(stderr)}</pre>` : ''}`;
}

function lessonPage(program, reason) {
    let running;
    let scripts = [];
    if (reason) {
        running = galleryRun(program, reason);
    } else if (program.kind === 'windowed') {
        running = windowBody(program);
        scripts = windowScripts(program, '../live/');
    } else {
        running = consoleBody(program, true);
        scripts = consoleScripts(program, '../live/');
    }
    const sourceFile = path.join(lessons, `${program.name}.source.html`);
    const source = fs.existsSync(sourceFile) ? fs.readFileSync(sourceFile, 'utf8') :
        '<p>The counted source is written by <code>./lumenfold demo</code>.</p>';
    const lookFor = program.lookFor ?
        `<p class="look-for"><strong>What to look for:</strong> ${escapeHtml(program.lookFor)}</p>` : '';
    return `${head(`${program.name}: the lesson`, ['../live/live.css', 'source.css'])}
<body class="lesson">
<p class="back"><a href="../index.html#${escapeHtml(program.name)}">← the gallery</a></p>
<h1>${escapeHtml(program.name)}</h1>
<p class="summary">${escapeHtml(program.summary)}</p>
${lookFor}
<div class="columns">
<section class="program ${program.kind === 'windowed' ? 'window' : 'console'}" aria-label="the program">
${running}
</section>
<section class="code" aria-label="its source">
<h2>Its source, and how often each line ran</h2>
${source}
</section>
</div>
${scripts.map((script) => `<script src="${script}"></script>`).join('\n')}
</body>
</html>
`;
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
fs.mkdirSync(lessons, {recursive: true});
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
    fs.writeFileSync(path.join(lessons, `${program.name}.html`), lessonPage(program, notLive));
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
        fs.writeFileSync(path.join(out, `${program.name}.html`),
                         page(program, windowBody(program), windowScripts(program, '')));
    } else {
        writeModule(program.name);
        fs.writeFileSync(path.join(out, `${program.name}.html`),
                         page(program, consoleBody(program), consoleScripts(program, '')));
    }
    live++;
}
console.log(`wrote ${live} live pages, ${notes} ${notes === 1 ? 'note' : 'notes'} and the lesson pages into ${out} and ${
    lessons}`);

