// bench_live.js LIVE NATIVE_BIN [SIZE]: how fast each console image program runs in its live page
// (LIVE, written by web/build_live) against the native program in NATIVE_BIN. The pictures are
// our samples enlarged to SIZE × SIZE (default 4096; 0: the samples as they are), each pixel
// taking the nearest one of the original; a program that writes without reading runs at its own
// size. In headless Chromium the page takes the pictures through its own picker; the time runs
// from pressing Run to the page saying that the program ended, which it says as soon as the
// frame that shows the result is drawn: the span that the page reports. The native time is
// the whole process. Prints the median of three runs of each, their ratio and the time the page
// itself reports; a program whose native run would take over 20 s at the size is left out.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const {galleryEntries} = require('./page/gallery_entries');
const {launch} = require('./test/browsers');
const {readPpm} = require('./test/ppm');

const runs = 3;
const longestNativeSeconds = 20;

function enlarged(bytes, size) {
    const from = readPpm(bytes);
    const header = Buffer.from(`P6\n${size} ${size}\n255\n`);
    const to = Buffer.alloc(header.length + size * size * 3);
    header.copy(to);
    for (let y = 0; y < size; y++) {
        const sourceY = Math.floor(y * from.height / size);
        for (let x = 0; x < size; x++) {
            const at = (sourceY * from.width + Math.floor(x * from.width / size)) * 3;
            from.pixels.copy(to, header.length + (y * size + x) * 3, at, at + 3);
        }
    }
    return to;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

function nativeSeconds(bin, name, folder) {
    const started = process.hrtime.bigint();
    const run = childProcess.spawnSync(path.join(bin, name), [], {cwd: folder, input: ''});
    if (run.status !== 0) throw new Error(`${name} (native) ended with ${run.status}: ${run.error || run.stderr}`);
    return Number(process.hrtime.bigint() - started) / 1e9;
}

// One press of Run: seconds from the press to the result drawn (the page's word that it ended),
// and what the page says.
async function pageRun(page) {
    await page.evaluate(() => window.lumenfoldLive.prepared());
    const timing = await page.evaluate(() => new Promise((resolve) => {
        const button = document.getElementById('run');
        const status = document.getElementById('status');
        let pressed;
        button.addEventListener('click', () => { pressed = performance.now(); },
                                {capture: true, once: true});
        const watch = new MutationObserver(() => {
            if (!/^(ended|stopped|could not)/.test(status.textContent)) return;
            watch.disconnect();
            resolve({seconds: (performance.now() - pressed) / 1000, said: status.textContent});
        });
        watch.observe(status, {childList: true, characterData: true, subtree: true});
        button.click();
    }));
    if (!/^ended with exit status 0 after/.test(timing.said)) throw new Error(timing.said);
    return {seconds: timing.seconds, said: +/after ([\d.]+) s/.exec(timing.said)[1]};
}

async function main() {
    const [live, bin, sizeText = '4096'] = process.argv.slice(2);
    if (!bin) {
        console.error('usage: bench_live.js LIVE NATIVE_BIN [SIZE]');
        process.exit(2);
    }
    const size = Number(sizeText);
    const natives = path.resolve(bin);
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenfold-bench-live-'));
    const browser = await launch('chromium');
    try {
        const entries = galleryEntries(path.join(natives, '..', 'entries.json'))
            .filter((entry) => entry.kind === 'console image');
        const samples = path.join(scratch, 'samples');
        fs.mkdirSync(samples);
        const names = [...new Set(entries.flatMap((entry) => entry.reads))];
        childProcess.execFileSync(path.join(natives, 'make_samples'), [samples, ...names]);
        console.log(`live page against native, ${size ? `${size} × ${size}` : 'our samples'}, ` +
                    `median of ${runs} runs (seconds):`);
        console.log(`${'program'.padEnd(13)}${'native'.padStart(8)}${'page'.padStart(8)}` +
                    `${'ratio'.padStart(8)}${'page says'.padStart(11)}`);
        const page = await browser.newPage();
        for (const entry of entries) {
            const folder = path.join(scratch, entry.name);
            fs.mkdirSync(folder);
            const pictures = {};
            for (const name of entry.reads) {
                const sample = fs.readFileSync(path.join(samples, name));
                pictures[name] = size ? enlarged(sample, size) : sample;
                fs.writeFileSync(path.join(folder, name), pictures[name]);
            }
            // The sample's own rate tells whether the enlarged run would take too long.
            if (entry.reads.length > 0 && size) {
                const sampleFolder = path.join(scratch, `${entry.name}-sample`);
                fs.mkdirSync(sampleFolder);
                let samplePixels = 0;
                for (const name of entry.reads) {
                    fs.copyFileSync(path.join(samples, name), path.join(sampleFolder, name));
                    const {width, height} = readPpm(fs.readFileSync(path.join(samples, name)));
                    samplePixels += width * height;
                }
                const estimate = nativeSeconds(natives, entry.name, sampleFolder) *
                    entry.reads.length * size * size / samplePixels;
                if (estimate > longestNativeSeconds) {
                    console.log(`${entry.name.padEnd(13)}  left out (about ${estimate.toFixed(0)} s native)`);
                    continue;
                }
            }
            const native = median(Array.from({length: runs}, () => nativeSeconds(natives, entry.name, folder)));
            await page.goto(pathToFileURL(path.join(live, `${entry.name}.html`)).href);
            await page.evaluate(() => window.lumenfoldLive.ready);
            for (const name of entry.reads) {
                const picker = await page.$(`input[type=file][data-input="${name}"]`);
                await picker.uploadFile(path.join(folder, name));
                await page.waitForFunction((n) => (window.lumenfoldLive.inputs[n] || {}).source ===
                    `from ${n}`, {timeout: 120000}, name);
            }
            const web = [];
            for (let k = 0; k < runs; k++) web.push(await pageRun(page));
            const seconds = median(web.map((run) => run.seconds));
            const said = median(web.map((run) => run.said));
            console.log(`${entry.name.padEnd(13)}${native.toFixed(3).padStart(8)}${
                seconds.toFixed(3).padStart(8)}${(seconds / native).toFixed(2).padStart(7)}×${
                said.toFixed(2).padStart(11)}`);
        }
    } finally {
        await browser.close();
        fs.rmSync(scratch, {recursive: true, force: true});
    }
}

main().catch((error) => {
    console.error(`bench_live: ${error.message}`);
    process.exitCode = 1;
});
