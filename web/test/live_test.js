// live_test.js LIVE NATIVE_BIN SCRATCH: the browser tests of the live pages in LIVE (written by
// web/build_live). Every check runs in Chromium (headless) and in Firefox (on a virtual display
// of the test's own, where Mesa gives it WebGL), side by side: each opens the pages from file://
// as a reader would, and the results are compared with the native programs in NATIVE_BIN, run
// once in SCRATCH on the same pictures: console programs byte for byte (narration, notes, exit status, every picture),
// windowed programs by their narration after the keys of their native window tests, the pixel
// facts those tests check (from each room's live_checks.json), and the share of pixels that
// differ from the native window.
// The checks run side by side: a few pages at a time, each in a browser window of its own,
// while the native runs they compare with go on beside them; their lines come in their order.
'use strict';

const assert = require('assert');
const {AsyncLocalStorage} = require('async_hooks');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const {galleryEntries} = require('../page/gallery_entries');
const {launch} = require('./browsers');
const {canvasPicture, canvasPictures} = require('./canvas_picture');
const {readPpm} = require('./ppm');

const [live, nativeBin, scratch] = process.argv.slice(2).map((p) => path.resolve(p));
const root = path.resolve(__dirname, '..', '..');
const timeout = 30000;
// Pages open at once in each browser, and native programs running at once beside them, as the
// cores allow (a page waits on the browser or on node about as often as it computes).
const cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
const pageSlots = Math.min(Math.max(Math.ceil(cores / 2) + 1, 2), 4);
const nativeSlots = Math.min(Math.max(cores, 2), 4);
const browserNames = ['chromium', 'firefox'];

// ---------------------------------------------------------------- the programs and their facts

function entriesByName() {
    const entriesJson = path.join(nativeBin, '..', 'entries.json');
    return Object.fromEntries(galleryEntries(entriesJson).map((entry) => [entry.name, entry]));
}

// The windowed programs are those of the entries. A room's live_checks.json adds to its entry
// (as "live-checks") what its native window test checks: the keys of that test, the colours its
// window must show afterwards, where a caption starts, whether it asks for no window position,
// the lines every redraw prints again and its quit key test; tools/entries.py, their reader,
// says what each field means. A windowed program without them is checked on what its entry
// says: its narration after its shot keys, its page loading and its share of pixels that differ
// from the native window.
function windowedChecks(entry) {
    const {colours = {}, caption, ...facts} = entry.liveChecks || {};
    return {keys: entry.shotKeys, ...facts,
            colours: Object.entries(colours).map(([hex, least]) => [colourOf(hex), least]),
            ...(caption && {caption: {...caption, colour: colourOf(caption.colour)}})};
}

// "#rrggbb" as its channels, named by itself.
const colourOf = (hex) => ({name: hex, r: parseInt(hex.slice(1, 3), 16),
                            g: parseInt(hex.slice(3, 5), 16), b: parseInt(hex.slice(5, 7), 16)});

// X keysym names as the browser's keyboard names them.
const browserKey = (keysym) => ({space: ' ', plus: '+', minus: '-', less: '<', greater: '>',
                                 Right: 'ArrowRight', Left: 'ArrowLeft', Up: 'ArrowUp',
                                 Down: 'ArrowDown'}[keysym] || keysym);

// ---------------------------------------------------------------- small helpers

// LUMENFOLD_LIVE_ONLY=REGEX runs only the checks whose names match.
const only = process.env.LUMENFOLD_LIVE_ONLY ? new RegExp(process.env.LUMENFOLD_LIVE_ONLY) : null;
const results = [];
let reported = 0;
const checkUnderWay = new AsyncLocalStorage();
// The browser whose checks are under way: its name, the browser once started, its idle pages
// and its turns for a page.
const suiteUnderWay = new AsyncLocalStorage();
// Each check's line comes once it and the checks begun before it are done. Its time runs from
// its first page, as the checks wait their turn for one. Its name says its browser.
async function check(checkName, body) {
    const name = `[${suiteUnderWay.getStore().name}] ${checkName}`;
    if (only && !only.test(name)) return;
    const result = {name, ok: false, line: null, started: null};
    results.push(result);
    const begun = Date.now();
    try {
        await checkUnderWay.run(result, body);
        result.ok = true;
        result.line = `ok    ${name} (${((Date.now() - (result.started || begun)) / 1000).toFixed(1)} s)`;
    } catch (error) {
        result.line = `FAIL  ${name}: ${error.stack || error}`;
    }
    while (reported < results.length && results[reported].line) console.log(results[reported++].line);
}

// limiter(width)(job): runs job() once fewer than width jobs run; resolves as it does.
function limiter(width) {
    let running = 0;
    const waiting = [];
    const next = () => {
        if (running >= width || waiting.length === 0) return;
        running++;
        const {job, resolve, reject} = waiting.shift();
        Promise.resolve().then(job).then(resolve, reject).finally(() => {
            running--;
            next();
        });
    };
    return (job) => new Promise((resolve, reject) => {
        waiting.push({job, resolve, reject});
        next();
    });
}
const nativeTurn = limiter(nativeSlots);

// A promise kept for later that may fail before anyone waits for it.
function later(promise) {
    promise.catch(() => {});
    return promise;
}

// once(key, make): make()'s promise, made on the first call with this key: both browsers'
// checks compare with the same native run.
const made = new Map();
function once(key, make) {
    if (!made.has(key)) made.set(key, later(make()));
    return made.get(key);
}

// A native program's run on no standard input, once its turn comes; asynchronous, as a
// synchronous run would hold up every page meanwhile.
function runNative(name, folder, args = []) {
    return nativeTurn(() => new Promise((resolve, reject) => {
        const child = childProcess.spawn(path.join(nativeBin, name), args, {cwd: folder});
        const stdout = [];
        const stderr = [];
        child.stdout.on('data', (chunk) => stdout.push(chunk));
        child.stderr.on('data', (chunk) => stderr.push(chunk));
        child.stdin.on('error', () => {});  // a program that ends without reading it
        child.stdin.end();
        child.on('error', reject);
        child.on('close', (status) => resolve({stdout: Buffer.concat(stdout),
                                               stderr: Buffer.concat(stderr), status}));
    }));
}

function freshFolder(...parts) {
    const folder = path.join(scratch, ...parts);
    fs.rmSync(folder, {recursive: true, force: true});
    fs.mkdirSync(folder, {recursive: true});
    return folder;
}

// A native run of a console program on the given input pictures (the same for every call
// with this folder name).
function nativeResult(entry, inputs, folderName) {
    return once(`native ${folderName}`, () => nativeRun(entry, inputs, folderName));
}
async function nativeRun(entry, inputs, folderName) {
    const folder = freshFolder('native', folderName);
    for (const [file, bytes] of Object.entries(inputs)) fs.writeFileSync(path.join(folder, file), bytes);
    const run = await runNative(entry.name, folder);
    const outputs = {};
    for (const file of entry.writes) {
        const at = path.join(folder, file);
        if (fs.existsSync(at)) outputs[file] = fs.readFileSync(at);
    }
    return {...run, outputs};
}

async function samplePictures(names) {
    const folder = freshFolder('samples');
    if (names.length > 0) await runNative('make_samples', folder, ['.', ...names]);
    return Object.fromEntries(names.map((name) => [name, fs.readFileSync(path.join(folder, name))]));
}

const pageErrors = new Map();
// withPage(url, body, {drawing}): body(page) on the page at url, opened in its turn. The pages
// are each in a window of their own (a page in a tab behind another gets no animation frames)
// and are kept for the next check, as a new one costs more than a page load; one whose check
// failed is closed instead. A windowed program keeps drawing until its page is left (drawing).
async function withPage(url, body, {drawing = false} = {}) {
    const underWay = checkUnderWay.getStore();
    const suite = suiteUnderWay.getStore();
    return suite.pageTurn(async () => {
        if (underWay && !underWay.started) underWay.started = Date.now();
        const page = suite.idlePages.pop() || await (await suite.browser).newPage({type: 'window'});
        const errors = [];
        const onError = (error) => errors.push(error.message);
        pageErrors.set(page, errors);
        page.on('pageerror', onError);
        page.setDefaultTimeout(timeout);
        let done = false;
        try {
            await page.goto(url, {waitUntil: 'load'});
            await firstStart(suite, url, page);
            const value = await body(page);
            done = true;
            return value;
        } finally {
            page.off('pageerror', onError);
            pageErrors.delete(page);
            if (done && drawing) {
                done = await page.goto('about:blank').then(() => true, () => false);
            }
            if (done) {
                suite.idlePages.push(page);
            } else {
                await page.close().catch(() => {});
            }
        }
    });
}
const pageUrl = (name) => pathToFileURL(path.join(live, `${name}.html`)).href;

// A live page has started once its program runs: a window has printed its first lines, a
// console program's module is ready.
async function pageStarted(page, kind) {
    if (kind === 'windowed') {
        await page.waitForFunction(() => window.lumenfoldLive.lines.length >= 4);
    } else {
        await page.evaluate(() => window.lumenfoldLive.ready);
    }
}

// The first opening of each live page from file:// in a browser waits until the page has
// started and keeps the errors it had until then: the check that every page loads reads them
// there, instead of loading every page once more.
async function firstStart(suite, url, page) {
    const kind = suite.kinds.get(url);
    if (!kind || suite.starts.has(url)) return;
    const start = later(pageStarted(page, kind).then(() => [...pageErrors.get(page)]));
    suite.starts.set(url, start);
    await start;
}

// A run of the page's program, its bytes in base64 (the page's bytes do not cross to node
// otherwise): a new run, or the one the page last ended (last).
async function webRun(page, {last = false} = {}) {
    const run = await page.evaluate(async (last) => {
        const base64 = (bytes) => {
            let text = '';
            for (let k = 0; k < bytes.length; k += 0x8000) {
                text += String.fromCharCode.apply(null, bytes.subarray(k, k + 0x8000));
            }
            return btoa(text);
        };
        const result = last ? window.lumenfoldLive.state.last : await window.lumenfoldLive.run();
        const outputs = {};
        for (const [name, bytes] of Object.entries(result.outputs)) outputs[name] = base64(bytes);
        return {status: result.status, failure: result.failure, stdout: base64(result.stdout),
                stderr: base64(result.stderr), outputs};
    }, last);
    const decode = (text) => Buffer.from(text, 'base64');
    return {status: run.status, failure: run.failure, stdout: decode(run.stdout),
            stderr: decode(run.stderr),
            outputs: Object.fromEntries(Object.entries(run.outputs).map(([k, v]) => [k, decode(v)]))};
}

// The page shows a picture whole up to 1024 pixels wide and high, and a larger one by every
// step-th pixel of every step-th row, the step the least that fits it in 1024 × 1024.
function expectShownAs(shown, ppm, what) {
    const {width, height, pixels} = readPpm(ppm);
    const step = Math.ceil(Math.max(width, height) / 1024);
    assert.deepStrictEqual([shown.width, shown.height],
                           [Math.ceil(width / step), Math.ceil(height / step)], `${what}: the size shown`);
    for (let y = 0; y < shown.height; y++) {
        for (let x = 0; x < shown.width; x++) {
            const at = ((y * step) * width + x * step) * 3;
            const shownAt = (y * shown.width + x) * 3;
            const got = shown.pixels.subarray(shownAt, shownAt + 3);
            if (!got.equals(pixels.subarray(at, at + 3))) {
                assert.fail(`${what}: pixel (${x}, ${y}) shown is ${[...got]}, the picture's ` +
                            `(${x * step}, ${y * step}) is ${[...pixels.subarray(at, at + 3)]}`);
            }
        }
    }
}

function expectSameRun(web, native, what) {
    assert.strictEqual(web.failure, null, `${what}: the page's run stopped`);
    assert(web.stdout.equals(native.stdout),
           `${what}: standard output differs:\n--- web\n${web.stdout}\n--- native\n${native.stdout}`);
    assert(web.stderr.equals(native.stderr),
           `${what}: standard error differs:\n--- web\n${web.stderr}\n--- native\n${native.stderr}`);
    assert.strictEqual(web.status, native.status, `${what}: exit status`);
    assert.deepStrictEqual(Object.keys(web.outputs).sort(), Object.keys(native.outputs).sort(),
                           `${what}: pictures written`);
    for (const [file, bytes] of Object.entries(native.outputs)) {
        assert(web.outputs[file].equals(bytes), `${what}: ${file} differs from the native one`);
    }
}

// ---------------------------------------------------------------- console programs

// painting: our sample pictures, once make_samples has painted them. The native runs begin
// as soon as their inputs are there, and are waited for only when they are compared.
async function testConsole(entry, painting) {
    await check(`${entry.name}: the page's run equals the native run on our sample`, async () => {
        const samples = await painting;
        const inputs = Object.fromEntries(entry.reads.map((name) => [name, samples[name]]));
        const native = later(nativeResult(entry, inputs, entry.name));
        await withPage(pageUrl(entry.name), async (page) => {
            await page.evaluate(() => window.lumenfoldLive.ready);
            // The page paints the very samples that the native make_samples paints.
            for (const [name, bytes] of Object.entries(inputs)) {
                const painted = await page.evaluate((n) => Array.from(window.lumenfoldLive.inputs[n].bytes.subarray(0, 32)), name);
                assert(Buffer.from(painted).equals(bytes.subarray(0, 32)), `sample ${name} header`);
            }
            const web = await webRun(page);
            expectSameRun(web, await native, entry.name);
            // Each output picture is drawn, with a link to save it as PPM and one as PNG.
            const saves = await page.$$eval('#outputs a[download]', (links) => links.map((a) => a.download));
            assert.deepStrictEqual(saves.sort(), entry.writes.flatMap((file) =>
                [file, file.replace(/\.ppm$/, '.png')]).sort());
            const shown = await canvasPictures(page, '#outputs canvas');
            assert.strictEqual(shown.length, entry.writes.length);
            entry.writes.forEach((file, k) =>
                expectShownAs(shown[k], web.outputs[file], `${entry.name}: ${file}`));
            assert.deepStrictEqual(pageErrors.get(page), []);
        });
    });
}

// Feeds a file to the page through its picker or by a drop on the input's box, waits until
// the page has it as the program's input, and returns the page's bytes of it (unless not
// wanted: a large picture's cost a few seconds to copy).
async function feedPicture(page, input, file, how, {wanted = true} = {}) {
    if (how === 'picker') {
        const picker = await page.$(`input[type=file][data-input="${input}"]`);
        await picker.uploadFile(file);
    } else {
        const data = fs.readFileSync(file).toString('base64');
        await page.evaluate((input, name, data) => {
            const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], name, {type: 'image/jpeg'}));
            const slot = document.getElementById(`input-${input}`);
            slot.dispatchEvent(new DragEvent('dragover', {dataTransfer: transfer, bubbles: true}));
            slot.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));
        }, input, path.basename(file), data);
    }
    await page.waitForFunction((input, name) =>
        (window.lumenfoldLive.inputs[input] || {}).source === `from ${name}`, {}, input,
        path.basename(file));
    if (!wanted) return null;
    return Buffer.from(await page.evaluate((input) => {
        const bytes = window.lumenfoldLive.inputs[input].bytes;
        let text = '';
        for (let k = 0; k < bytes.length; k += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(k, k + 0x8000));
        }
        return btoa(text);
    }, input), 'base64');
}

async function testReaderPictures(entries, painting) {
    const browser = suiteUnderWay.getStore().name;
    const folder = freshFolder('reader', browser);
    const ringwarp = entries.ringwarp;
    const netpbm = (tool, input, output, args = []) => {
        const run = childProcess.spawnSync(tool, args, {input, maxBuffer: 1 << 26});
        if (run.status !== 0) throw new Error(`${tool}: ${run.stderr}`);
        fs.writeFileSync(output, run.stdout);
        return run.stdout;
    };

    const fromPng = check('ringwarp on a PNG through the picker equals the native run on it; its output saves as the same pixels in PNG', async () => {
        const sample = (await painting)['cambridge512.ppm'];
        const png = path.join(folder, 'reader.png');
        netpbm('pnmtopng', sample, png);
        const native = later(nativeResult(ringwarp, {'cambridge512.ppm': sample}, 'png'));
        await withPage(pageUrl('ringwarp'), async (page) => {
            await page.evaluate(() => window.lumenfoldLive.ready);
            const decoded = await feedPicture(page, 'cambridge512.ppm', png, 'picker');
            // PNG is lossless: the page hands the program exactly our sample's pixels.
            assert(decoded.equals(sample), 'the PNG decoded to other pixels than the picture in it');
            const nativeRun = await native;
            expectSameRun(await webRun(page), nativeRun, 'ringwarp on the PNG');
            // The save link's PNG, made on request, holds the very pixels of the output.
            const saved = await page.evaluate(async () => {
                const link = [...document.querySelectorAll('#outputs a[download]')]
                    .find((a) => a.download.endsWith('.png'));
                // (the page's own second click would download the file)
                link.addEventListener('click', (event) => event.preventDefault());
                link.click();
                while (!link.dataset.ready) await new Promise((resolve) => setTimeout(resolve, 20));
                return Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()));
            });
            const fromSaved = netpbm('pngtopnm', Buffer.from(saved), path.join(folder, 'saved.ppm'));
            assert(fromSaved.equals(nativeRun.outputs['logpolar.ppm']), 'the saved PNG holds other pixels');
        });
    });

    const fromJpeg = check('planefront on a JPEG dropped on the page equals the native run on it', async () => {
        const jpeg = path.join(folder, 'reader.jpg');
        const picture = (await painting)['newcourt.ppm'];
        netpbm('pnmtojpeg', picture, jpeg, ['-quality=90']);
        await withPage(pageUrl('planefront'), async (page) => {
            await page.evaluate(() => window.lumenfoldLive.ready);
            const decoded = await feedPicture(page, 'newcourt.ppm', jpeg, 'drop');
            const ours = readPpm(decoded);
            const theirs = readPpm(childProcess.spawnSync('jpegtopnm', [jpeg], {maxBuffer: 1 << 26}).stdout);
            assert.deepStrictEqual([ours.width, ours.height], [theirs.width, theirs.height]);
            let largest = 0;
            for (let k = 0; k < ours.pixels.length; k++) {
                largest = Math.max(largest, Math.abs(ours.pixels[k] - theirs.pixels[k]));
            }
            assert(largest <= 8, `the page's JPEG decoding strays ${largest} from netpbm's`);
            expectSameRun(await webRun(page),
                          await nativeResult(entries.planefront, {'newcourt.ppm': decoded},
                                             `jpeg-${browser}`),
                          'planefront on the JPEG');
        });
    });

    const fromLarge = check('ringwarp on a 4000 × 3000 picture runs without freezing the page', async () => {
        await painting;  // (its native run comes after those on our samples)
        const width = 4000;
        const height = 3000;
        const header = Buffer.from(`P6\n${width} ${height}\n255\n`);
        const pixels = Buffer.alloc(width * height * 3);
        let state = 12345;
        for (let k = 0; k < pixels.length; k++) {
            state = (state * 1103515245 + 12345) >>> 0;
            pixels[k] = (state >>> 16) & 255;
        }
        const large = path.join(folder, 'large.ppm');
        const picture = Buffer.concat([header, pixels]);
        fs.writeFileSync(large, picture);
        const native = later(nativeResult(ringwarp, {'cambridge512.ppm': picture}, 'large'));
        await withPage(pageUrl('ringwarp'), async (page) => {
            await page.evaluate(() => window.lumenfoldLive.ready);
            await feedPicture(page, 'cambridge512.ppm', large, 'picker', {wanted: false});
            // While the program runs in its worker the page stays free: a timer set as Run is
            // pressed fires before the result comes (the run may be over before the page's
            // seconds count shows).
            const free = await page.evaluate(() => {
                let fired = false;
                const running = window.lumenfoldLive.run();
                setTimeout(() => { fired = true; }, 0);
                return running.then(() => fired);
            });
            assert(free, 'the page did nothing else while the program ran');
            // The very run that was watched.
            const web = await webRun(page, {last: true});
            expectSameRun(web, await native, 'ringwarp on the large picture');
            // The next run's worker writes ahead the memory and output storage that this run took
            // (the first one's were guessed from the picture): the same run again, drawn where
            // the first was, every fourth pixel of every fourth row.
            const again = await webRun(page);
            expectSameRun(again, await native, 'ringwarp on the large picture, again');
            const [shown] = await canvasPictures(page, '#outputs canvas');
            expectShownAs(shown, again.outputs['logpolar.ppm'], 'ringwarp on the large picture');
        });
    });
    const notes = check('a line on standard error shows while the program still runs', async () => {
        await painting;
        // A third of a 1000 × 750 picture's pixels: the reader's warning comes at once, the
        // program's work after it.
        const short = path.join(folder, 'short.ppm');
        const picture = Buffer.concat([Buffer.from('P6\n1000 750\n255\n'), Buffer.alloc(750000, 90)]);
        fs.writeFileSync(short, picture);
        const native = later(nativeResult(ringwarp, {'cambridge512.ppm': picture}, 'short'));
        await withPage(pageUrl('ringwarp'), async (page) => {
            await page.evaluate(() => window.lumenfoldLive.ready);
            await feedPicture(page, 'cambridge512.ppm', short, 'picker', {wanted: false});
            // The notes as first shown, watched from before the run starts (a short run may be
            // over before a watch set up from outside has begun).
            const seen = await page.evaluate(async () => {
                const notes = document.getElementById('stderr');
                const stdout = document.getElementById('stdout');
                let first = null;
                const watch = new MutationObserver(() => {
                    // (the narration is shown with the result, the notes before it)
                    if (first === null && !notes.hidden && notes.textContent.length > 0 &&
                        stdout.textContent === '') {
                        first = notes.textContent;
                    }
                });
                watch.observe(notes, {childList: true, characterData: true, subtree: true,
                                      attributes: true});
                await window.lumenfoldLive.run();
                watch.disconnect();
                return first;
            });
            assert(seen, 'the notes were not shown before the narration');
            const web = await webRun(page, {last: true});
            expectSameRun(web, await native, 'ringwarp on the short picture');
            assert(web.stderr.toString().startsWith(seen), `shown while running: ${JSON.stringify(seen)}`);
        });
    });
    const refused = check('pictures that declare too many pixels, or are none, are refused at once in plain words', async () => {
        await painting;
        const cases = [
            {what: 'a 16-bit PPM header declaring 30000 × 30000', file: 'huge.ppm',
             bytes: Buffer.from('P6\n30000 30000\n65535\n'),
             said: 'huge.ppm: it is 30000 × 30000 pixels (900 megapixels), too large for this page'},
            {what: 'a PNG declaring 20000 × 20000', file: 'huge.png', bytes: pngHeader(20000, 20000),
             said: 'huge.png: it is 20000 × 20000 pixels (400 megapixels), too large for this page'},
            {what: 'a JPEG declaring 9000 × 8000', file: 'huge.jpg', bytes: jpegHeader(9000, 8000),
             said: 'huge.jpg: it is 9000 × 8000 pixels (72 megapixels), too large for this page'},
            {what: 'a text file', file: 'notes.ppm', bytes: Buffer.from('these are notes\n'),
             said: 'notes.ppm: not a PNG, JPEG or netpbm picture'},
        ];
        await withPage(pageUrl('ringwarp'), async (page) => {
            await page.evaluate(() => window.lumenfoldLive.ready);
            for (const c of cases) {
                const file = path.join(folder, c.file);
                fs.writeFileSync(file, c.bytes);
                // Timed in the page, from the picker's word of the file to the refusal: a browser
                // busy with the suite's other pages may take seconds to hand the file over.
                const refusal = await page.evaluateHandle((file) => ({refused: new Promise((resolve) => {
                    const picker = document.querySelector('input[type=file][data-input="cambridge512.ppm"]');
                    const status = document.getElementById('status');
                    let picked;
                    picker.addEventListener('change', () => { picked = performance.now(); },
                                            {capture: true, once: true});
                    const watch = new MutationObserver(() => {
                        if (!status.textContent.startsWith(`${file}:`)) return;
                        watch.disconnect();
                        resolve({status: status.textContent, ms: performance.now() - picked});
                    });
                    watch.observe(status, {childList: true, characterData: true, subtree: true});
                    setTimeout(() => resolve({status: status.textContent, ms: Infinity}), 10000);
                })}), c.file);
                const picker = await page.$('input[type=file][data-input="cambridge512.ppm"]');
                await picker.uploadFile(file);
                const {status, ms} = await page.evaluate((watched) => watched.refused, refusal);
                assert(status.startsWith(c.said), `${c.what}: the page said ${JSON.stringify(status)}`);
                assert(ms < 3000, `${c.what}: refused after ${Math.round(ms)} ms`);
                assert.strictEqual(await page.evaluate(() =>
                    window.lumenfoldLive.inputs['cambridge512.ppm'].source), 'our sample', c.what);
            }
            // The page goes on as before: our sample still runs.
            const run = await page.evaluate(() => window.lumenfoldLive.run().then((r) => r.status));
            assert.strictEqual(run, 0);
            assert.deepStrictEqual(pageErrors.get(page), []);
        });
    });
    await Promise.all([fromPng, fromJpeg, fromLarge, notes, refused]);
}

// The first bytes of a PNG (signature and header chunk, its CRC unchecked by the page) and of
// a baseline JPEG (start, frame header) that declare a picture of width × height.
function pngHeader(width, height) {
    const header = Buffer.alloc(33);
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(header);
    header.writeUInt32BE(13, 8);
    header.write('IHDR', 12, 'latin1');
    header.writeUInt32BE(width, 16);
    header.writeUInt32BE(height, 20);
    header[24] = 8;  // bits per sample
    header[25] = 2;  // RGB
    return header;
}
function jpegHeader(width, height) {
    const jfif = [0xff, 0xe0, 0, 16, 0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0];
    const frame = [0xff, 0xc0, 0, 17, 8, height >> 8, height & 255, width >> 8, width & 255, 3,
                   1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1];
    return Buffer.from([0xff, 0xd8, ...jfif, ...frame]);
}

// ---------------------------------------------------------------- windowed programs

function nativeWindow(name, keys) {
    return once(`window ${name}`, () => nativeWindowRun(name, keys));
}
async function nativeWindowRun(name, keys) {
    const folder = freshFolder('native', name);
    const shot = path.join(folder, 'shot.ppm');
    const run = await runNative('window_shot', folder, [shot, path.join(nativeBin, name), ...keys]);
    if (run.status !== 0) throw new Error(`window_shot ${name}: ${run.stderr}`);
    return {picture: readPpm(fs.readFileSync(shot)),
            stdout: fs.readFileSync(path.join(folder, 'shot.stdout'), 'utf8')};
}

const near = (pixels, k, colour) => Math.abs(pixels[k] - colour.r) <= 1 &&
    Math.abs(pixels[k + 1] - colour.g) <= 1 && Math.abs(pixels[k + 2] - colour.b) <= 1;

function colourCount(picture, colour) {
    let count = 0;
    for (let k = 0; k < picture.pixels.length; k += 3) if (near(picture.pixels, k, colour)) count++;
    return count;
}

// What of the facts fails for this picture (nothing: they all hold).
function failedFacts(picture, facts) {
    const failed = [];
    for (const [colour, least] of facts.colours) {
        const count = colourCount(picture, colour);
        if (count < least) failed.push(`${colour.name}: ${count} pixels, not ${least}`);
    }
    if (facts.caption) {
        const {colour, rows, left} = facts.caption;
        let leftmost = picture.width;
        for (let y = rows[0]; y < rows[1]; y++) {
            for (let x = 0; x < picture.width; x++) {
                if (near(picture.pixels, (y * picture.width + x) * 3, colour)) {
                    leftmost = Math.min(leftmost, x);
                }
            }
        }
        if (leftmost < left[0] || leftmost > left[1]) {
            failed.push(`caption starts at column ${leftmost}, not in ${left[0]}…${left[1]}`);
        }
    }
    return failed;
}

// The native capture of a window that asks for no position misses the window's top row and
// left column (the window sits at (-1, -1), partly off the screen): those are left out.
function differingShare(web, native, unplaced) {
    if (web.width !== native.width || web.height !== native.height) return 1;
    const margin = unplaced ? 1 : 0;
    let differing = 0;
    for (let y = margin; y < web.height; y++) {
        for (let x = margin; x < web.width; x++) {
            const k = (y * web.width + x) * 3;
            if (web.pixels[k] !== native.pixels[k] || web.pixels[k + 1] !== native.pixels[k + 1] ||
                web.pixels[k + 2] !== native.pixels[k + 2]) {
                differing++;
            }
        }
    }
    return differing / ((web.width - margin) * (web.height - margin));
}

// Resolves once the page has drawn the frame after the one under way.
const nextFrame = (page) => page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));

const narration = (page) =>
    page.evaluate(() => window.lumenfoldLive.lines.map((line) => `${line}\n`).join(''));

// Narration without the lines that each redraw prints again.
function withoutRedrawnLines(text, redrawn) {
    const lines = text.split('\n');
    if (redrawn === 'order') {
        return lines.filter((line) => !line.startsWith('Order on the sweep line:')).join('\n');
    }
    if (redrawn === 'repeats') {
        return lines.filter((line, k) => k === 0 || line === '' || line !== lines[k - 1]).join('\n');
    }
    if (redrawn === 'matrix') {
        // Each redraw prints its model matrix, a header and four rows: a block that repeats the
        // five lines just before it is a redraw that changed nothing.
        const kept = [];
        for (let k = 0; k < lines.length;) {
            const block = lines.slice(k, k + 5).join('\n');
            if (lines[k] === 'Model Matrix OpenGL:' && kept.slice(-5).join('\n') === block) {
                k += 5;
            } else {
                kept.push(lines[k++]);
            }
        }
        return kept.join('\n');
    }
    return text;
}

const shares = {};  // browser → program → share of differing pixels
// The native window test runs first, after the console programs' native runs (which wait for
// our samples too); the page is opened once it has.
async function testWindowed(name, facts, painting) {
    const looks = check(`${name}: narration, pixel facts and looks after the native test's keys`, async () => {
        await painting;
        const native = await nativeWindow(name, facts.keys);
        await withPage(pageUrl(name), async (page) => {
            // Banner and captions come before the window opens.
            const firstLines = native.stdout.split('\n').slice(0, 5).map((line) => `${line}\n`)
                .join('').slice(0, native.stdout.length);
            // (within the page's usual time: on two cores busy with the rest of the suite a
            // window's module may take seconds to start)
            await page.waitForFunction((text) =>
                window.lumenfoldLive.lines.map((line) => `${line}\n`).join('').startsWith(text),
                                       {timeout}, firstLines)
                .catch(async () => {
                    throw new Error(`narration: ${JSON.stringify(await narration(page))}`);
                });
            await nextFrame(page);
            // A frame after each key, as a native window draws one between a person's key presses.
            for (const key of facts.keys) {
                await page.keyboard.press(browserKey(key));
                await nextFrame(page);
            }
            const expected = withoutRedrawnLines(native.stdout, facts.redrawn);
            const deadline = Date.now() + 5000;
            let told = await narration(page);
            while (withoutRedrawnLines(told, facts.redrawn) !== expected && Date.now() < deadline) {
                await nextFrame(page);
                told = await narration(page);
            }
            assert.strictEqual(withoutRedrawnLines(told, facts.redrawn), expected,
                               `narration differs:\n--- web\n${told}--- native\n${native.stdout}`);
            let picture;
            let failed = ['no picture yet'];
            const pictureDeadline = Date.now() + 20000;
            while (failed.length > 0 && Date.now() < pictureDeadline) {
                picture = await canvasPicture(page);
                failed = failedFacts(picture, facts);
            }
            assert.deepStrictEqual(failed, [], `${name}: the window's pixel facts`);
            assert.deepStrictEqual(failedFacts(native.picture, facts), [],
                                   `${name}: the native window's pixel facts`);
            const browser = suiteUnderWay.getStore().name;
            (shares[browser] = shares[browser] || {})[name] =
                differingShare(picture, native.picture, facts.unplaced);
            // Kept beside the native window's picture, for a look at the differences.
            fs.writeFileSync(path.join(scratch, 'native', name, `${browser}.ppm`), Buffer.concat([
                Buffer.from(`P6\n${picture.width} ${picture.height}\n255\n`), picture.pixels]));
            assert.deepStrictEqual(pageErrors.get(page), []);
        }, {drawing: true});
    });
    if (!facts.quit) return looks;
    const quits = check(`${name}: 'q' ends it and the page says so; ${facts.quit.harmless} does not`, () =>
        withPage(pageUrl(name), async (page) => {
            await page.waitForFunction(() => window.lumenfoldLive.lines.length >= 4, {timeout});
            await page.keyboard.press(browserKey(facts.quit.harmless));
            if (facts.quit.visible) {
                const before = (await canvasPicture(page)).pixels;
                await page.keyboard.press(browserKey(facts.quit.visible));
                const deadline = Date.now() + 10000;
                while ((await canvasPicture(page)).pixels.equals(before)) {
                    assert(Date.now() < deadline, `${facts.quit.visible} changed nothing`);
                    await nextFrame(page);  // (a read of the canvas costs the page a frame's time)
                }
            } else {
                await nextFrame(page);
            }
            assert.strictEqual(await page.evaluate(() => window.lumenfoldLive.ended), false);
            await page.keyboard.press('q');
            await page.waitForFunction(() => window.lumenfoldLive.ended &&
                !document.getElementById('ended').hidden, {timeout: 5000});
            assert.strictEqual(await page.evaluate(() => window.lumenfoldLive.status), 0);
            assert.match(await page.$eval('#ended', (e) => e.textContent), /^ended; Run again$/);
            assert.deepStrictEqual(pageErrors.get(page), []);
        }, {drawing: true}));
    return Promise.all([looks, quits]);
}

// ---------------------------------------------------------------- what cannot run live

async function testUnavailable(entries) {
    const notes = fs.readdirSync(live).filter((file) => file.endsWith('.unavailable'));
    const noted = check('each program without a live page has a one-line note, and only those', async () => {
        for (const name of Object.keys(entries)) {
            const page = fs.existsSync(path.join(live, `${name}.html`));
            const note = fs.existsSync(path.join(live, `${name}.unavailable`));
            assert.notStrictEqual(page, note, `${name}: a page or a note, one of them`);
            if (note) {
                const text = fs.readFileSync(path.join(live, `${name}.unavailable`), 'utf8');
                assert.match(text, /^[^\n]+\n$/, `${name}: one line`);
            }
        }
        assert(notes.length <= 2, `notes: ${notes}`);
    });
    return Promise.all([noted, tightroundNeedsItsWarmUp()]);
}

// tightround runs in its page (the console checks) only because the page warms its recursion
// up first: without the warm-up, a worker's stack overflows, and the page says so plainly.
function tightroundNeedsItsWarmUp() {
    return check('tightround overflows a worker\'s stack without its warm-up, and the page says so plainly', async () => {
        const module = fs.readFileSync(path.join(root, 'build', 'web', 'bin', 'tightround.js'), 'utf8');
        await withPage(pageUrl('heapdrain'), async (page) => {
            await page.evaluate(() => window.lumenfoldLive.ready);
            const coldRun = await page.evaluate(async (source) => {
                // Its binary with a section of its own, so that no engine hands it code that
                // another page has optimised.
                const binary = Uint8Array.from(atob(
                    /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(source)[1]),
                (c) => c.charCodeAt(0));
                const tag = new TextEncoder().encode(`cold ${Math.random()}`);
                const wasm = await WebAssembly.compile(new Uint8Array(
                    [...binary, 0, tag.length + 1, tag.length, ...tag]));
                const run = () => {
                    self.onmessage = ({data}) => createProgram({
                        instantiateWasm: (imports, receive) => {
                            WebAssembly.instantiate(data, imports).then((i) => receive(i, data));
                            return {};
                        },
                        stdin: () => null, stdout: () => {}, stderr: () => {},
                    }).then((program) => {
                        try {
                            self.postMessage(`ended with ${program.callMain([])}`);
                        } catch (error) {
                            self.postMessage(String(error.message));
                        }
                    });
                };
                const worker = new Worker(URL.createObjectURL(
                    new Blob([`${source}\n(${run})();`], {type: 'text/javascript'})));
                const told = new Promise((resolve) => { worker.onmessage = ({data}) => resolve(data); });
                worker.postMessage(wasm);
                return told.finally(() => worker.terminate());
            }, module);
            assert.match(coldRun, /Maximum call stack size exceeded|too much recursion/);
            // The page tells an overflow in plain words, not in the engine's.
            const status = await page.evaluate(async () => {
                window.lumenfoldModules.overflowing = `function createProgram() {
                    const FS = {mkdir() {}, chdir() {}, writeFile() {}};
                    return Promise.resolve({FS, callMain() {
                        throw new RangeError('Maximum call stack size exceeded');
                    }});
                }`;
                window.lumenfoldProgram.name = 'overflowing';
                window.lumenfoldProgram.writes = [];
                await window.lumenfoldLive.run();
                return document.getElementById('status').textContent;
            });
            assert.strictEqual(status, 'stopped: the program\'s recursion went deeper than the browser\'s call stack holds');
        });
    });
}

// ---------------------------------------------------------------- every page loads

async function testEveryPageLoads(entries, over) {
    const pages = Object.keys(entries).filter((name) => fs.existsSync(path.join(live, `${name}.html`)));
    await check(`every live page loads and starts its program (${over})`, async () => {
        let server;
        let base = pathToFileURL(live).href;
        if (over === 'a static server') {
            server = http.createServer((request, response) => {
                const file = path.join(live, decodeURIComponent(new URL(request.url, 'http://x').pathname));
                if (!file.startsWith(live) || !fs.existsSync(file)) {
                    response.writeHead(404);
                    response.end();
                    return;
                }
                const type = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css'};
                response.writeHead(200, {'Content-Type': type[path.extname(file)] || 'text/plain'});
                fs.createReadStream(file).pipe(response);
            });
            await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
            base = `http://127.0.0.1:${server.address().port}`;
        }
        const {starts} = suiteUnderWay.getStore();
        try {
            await Promise.all(pages.map(async (name) => {
                const url = `${base}/${name}.html`;
                // A page that another check opened from file:// started there.
                if (starts.has(url)) {
                    assert.deepStrictEqual(await starts.get(url), [], `${name}: page errors`);
                    return;
                }
                await withPage(url, async (page) => {
                    await pageStarted(page, entries[name].kind);
                    assert.deepStrictEqual(pageErrors.get(page), [], `${name}: page errors`);
                }, {drawing: entries[name].kind === 'windowed'});
            }));
        } finally {
            if (server) server.close();
        }
    });
}

// ---------------------------------------------------------------- main

// A virtual display of the test's own for Firefox's windows (its headless mode has no WebGL
// here): Xvfb picks a free display number and tells it.
async function startDisplay() {
    const server = childProcess.spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1400x24',
                                               '-nolisten', 'tcp'],
                                      {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    const display = await new Promise((resolve, reject) => {
        let told = '';
        server.stdio[3].on('data', (chunk) => {
            told += chunk;
            if (told.includes('\n')) resolve(`:${told.trim()}`);
        });
        server.on('error', reject);
        server.on('exit', (status) => reject(new Error(`Xvfb ended with status ${status}`)));
    });
    return {display, stop: () => server.kill()};
}

// Every check in the browser name, its pages taking turns.
async function suite(name, painting, entries) {
    const live = Object.values(entries).filter((e) => fs.existsSync(pageUrlPath(e.name)));
    const consoles = live.filter((e) => e.kind !== 'windowed');
    const windows = live.filter((e) => e.kind === 'windowed').map((e) => e.name).sort();
    const display = name === 'firefox' ? await startDisplay() : null;
    const browser = later(launch(name, display ? {headless: false, display: display.display} : {}));
    const kinds = new Map(live.map((e) => [pageUrl(e.name), e.kind]));
    const context = {name, browser, idlePages: [], pageTurn: limiter(pageSlots), kinds,
                     starts: new Map()};
    try {
        await suiteUnderWay.run(context, () => Promise.all([
            // Every check begins here, in this order, and waits its turn for a page.
            ...consoles.map((entry) => testConsole(entry, painting)),
            testReaderPictures(entries, painting),
            ...windows.map((program) => testWindowed(program, windowedChecks(entries[program]), painting)),
            testUnavailable(entries),
            testEveryPageLoads(entries, 'a static server'),
        // Once the other checks have opened their pages from file://.
        ]).then(() => testEveryPageLoads(entries, 'file://')));
    } finally {
        const started = await browser.catch(() => null);
        if (started) await started.close();
        if (display) display.stop();
    }
}

async function main() {
    const started = Date.now();
    fs.mkdirSync(scratch, {recursive: true});
    const entries = entriesByName();
    const consoles = Object.values(entries).filter((e) => e.kind !== 'windowed' &&
                                                          fs.existsSync(pageUrlPath(e.name)));
    const painting = later(samplePictures([...new Set(consoles.flatMap((e) => e.reads))]));
    await Promise.all(browserNames.map((name) => suite(name, painting, entries)));
    console.log('\nshare of window pixels that differ from the native window after the same keys:');
    for (const [browser, byProgram] of Object.entries(shares).sort()) {
        for (const [name, share] of Object.entries(byProgram).sort(([a], [b]) => (a < b ? -1 : 1))) {
            const moving = entries[name].moves ? ' (moves by itself: not at the same frame)' : '';
            console.log(`  ${browser.padEnd(9)} ${name.padEnd(11)} ${(share * 100).toFixed(2)} %${moving}`);
        }
    }
    const failed = results.filter((r) => !r.ok).length;
    console.log(`\n${results.length - failed} passed, ${failed} failed, in ${
        ((Date.now() - started) / 1000).toFixed(0)} s`);
    process.exitCode = failed > 0 ? 1 : 0;
}

function pageUrlPath(name) { return path.join(live, `${name}.html`); }

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
