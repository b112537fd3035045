// lesson_test.js GALLERY ENTRIES: checks the lesson pages of a gallery (GALLERY/lesson/, written by
// tools/lesson/lesson.py and web/page/make_pages.js) in headless Chromium, opened from file://
// as a reader opens them: each loads within a second and fits 400 px without scrolling
// sideways; a window takes the keys at once and from its on-screen buttons; a console page
// runs and says that it answered the closing prompt; the sources carry their counts; without
// WebGL the page says so. Also the on-screen buttons read from the gallery entries' key texts.
// ENTRIES: the entries.json of the build that made the pages. Every browser starts first; each
// then times its page loads in turn, and their other checks run side by side, the lines shown
// browser by browser once all are done.
'use strict';

const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const browsers = require('./browsers');
const {canvasPicture} = require('./canvas_picture');
const {galleryEntries} = require('../page/gallery_entries');
const {keyButtons} = require('../page/key_buttons');

const [gallery, entriesJson] = process.argv.slice(2);
if (!entriesJson) {
    console.error('usage: lesson_test.js GALLERY ENTRIES');
    process.exit(2);
}
const lessonUrl = (name, where = gallery) => `file://${path.resolve(where, 'lesson', `${name}.html`)}`;

// tightround's lesson page as if its web build had said why it cannot run in the page: the
// pages of a scratch gallery (removed when the test ends) that holds tightround's run.
let standInGallery = null;
function notLiveStandIn(programs) {
    if (!standInGallery) {
        standInGallery = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenfold-not-live-'));
        process.on('exit', () => fs.rmSync(standInGallery, {recursive: true, force: true}));
        const webBin = path.join(path.dirname(path.resolve(entriesJson)), 'bin');
        const bin = path.join(standInGallery, 'bin');
        fs.mkdirSync(bin);
        for (const file of fs.readdirSync(webBin)) fs.symlinkSync(path.join(webBin, file), path.join(bin, file));
        fs.writeFileSync(path.join(bin, 'tightround.unavailable'), 'a reason of the web build\n');
        fs.copyFileSync(entriesJson, path.join(standInGallery, 'entries.json'));
        fs.symlinkSync(path.resolve(gallery, 'tightround'), path.join(standInGallery, 'tightround'));
        execFileSync(process.execPath, [path.join(__dirname, '..', 'page', 'make_pages.js'),
                                        path.join(__dirname, '..', '..'), bin,
                                        path.join(standInGallery, 'live')]);
    }
    return {program: programs.find((p) => p.name === 'tightround'),
            url: lessonUrl('tightround', standInGallery)};
}
const failures = [];

// checkOne(what, body, say): one check, its line said through say (by default printed at once).
async function checkOne(what, body, say = console.log) {
    try {
        await body();
        say(`ok    ${what}`);
    } catch (error) {
        failures.push(what);
        say(`FAIL  ${what}\n      ${error.message.split('\n').join('\n      ')}`);
    }
}

function keyButtonChecks() {
    const cases = [
        {keys: "space stops or resumes the turn, '+' / '-' raise / lower the level, 'q' quits",
         labels: ['space', '+', '-', 'q']},
        {keys: 'i identity, x / y mirror in an axis, arrows shift',
         labels: ['i', 'x', 'y', 'left arrow', 'up arrow', 'right arrow', 'down arrow']},
        {keys: "right/up arrow, ';' or '+' moves the point right", labels: ['right arrow', 'up arrow', ';', '+']},
        {keys: "r draws a new set; any other key processes the next endpoint", labels: ['r', 'any key']},
        {keys: 'none; closing the window ends it', labels: []},
    ];
    return checkOne('on-screen buttons name the keys of the entries\' key texts', async () => {
        for (const c of cases) assert.deepStrictEqual(keyButtons(c.keys).map((b) => b.label), c.labels, c.keys);
        assert.deepStrictEqual(keyButtons('left/down arrow')[0], {key: 'ArrowLeft', label: 'left arrow', keyCode: 37});
    });
}

// The two browsers; withWebGl false turns WebGL off. Firefox with WebGL opens its windows on the
// X display of the test (DISPLAY): its headless mode has no WebGL on a machine without a GPU.
function launch(name, withWebGl = true) {
    const display = name === 'firefox' && withWebGl ? process.env.DISPLAY || null : null;
    return browsers.launch(name, {headless: !display, display, webgl: withWebGl});
}

// The sizes of the pieces of black in a picture, each piece the black pixels joined to one
// another across an edge.
function blackPieces({width, height, pixels}) {
    const black = (p) => pixels[3 * p] < 60 && pixels[3 * p + 1] < 60;
    const seen = new Uint8Array(width * height);
    const sizes = [];
    for (let start = 0; start < width * height; start++) {
        if (seen[start] || !black(start)) continue;
        const stack = [start];
        seen[start] = 1;
        let size = 0;
        while (stack.length) {
            const p = stack.pop();
            size++;
            const x = p % width;
            for (const q of [x > 0 ? p - 1 : -1, x < width - 1 ? p + 1 : -1, p - width, p + width]) {
                if (q >= 0 && q < width * height && !seen[q] && black(q)) {
                    seen[q] = 1;
                    stack.push(q);
                }
            }
        }
        sizes.push(size);
    }
    return sizes;
}

// Opens a page of the given width for body(page, errors), errors being those in the page so
// far; they fail the check unless the program is expected to fail (quiet).
async function withPage(browser, width, body, quiet = false) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({width, height: 800});
    try {
        await body(page, errors);
        if (!quiet) assert.deepStrictEqual(errors, [], 'errors in the page');
    } finally {
        await page.close();
    }
}

// Both browsers of a name, with WebGL and without; neither is left running when one fails to
// start.
async function launchBoth(name) {
    const both = await Promise.allSettled([launch(name), launch(name, false)]);
    const failed = both.find((one) => one.status === 'rejected');
    if (!failed) return both.map((one) => one.value);
    await Promise.all(both.filter((one) => one.status === 'fulfilled').map((one) => one.value.close()));
    throw failed.reason;
}

async function main() {
    await keyButtonChecks();
    const programs = galleryEntries(entriesJson);
    const names = ['chromium', 'firefox'];
    const said = Object.fromEntries(names.map((name) => [name, []]));
    const started = {};
    // Every browser starts first, then each times its page loads in turn, then the other checks
    // run in both: nothing else counts in a page's load time. Two browsers loading at once
    // would share a small machine's cores, which a reader's one browser has to itself.
    await Promise.all(names.map(async (name) => {
        try {
            started[name] = await launchBoth(name);
        } catch (error) {
            failures.push(name);
            said[name].push(`FAIL  ${name}: ${error.stack || error}`);
        }
    }));
    const running = names.filter((name) => started[name]);
    try {
        for (const name of running) {
            await timedLoads(name, started[name][0], programs, (line) => said[name].push(line));
        }
        await Promise.all(running.map((name) => otherChecks(name, ...started[name], programs,
                                                            (line) => said[name].push(line))));
    } finally {
        await Promise.all(running.flatMap((name) => started[name].map((browser) => browser.close())));
    }
    for (const name of names) for (const line of said[name]) console.log(line);
    if (failures.length) {
        console.log(`${failures.length} lesson-page check(s) failed`);
        process.exit(1);
    }
}

// Every lesson page, one after another in one tab as a reader goes from one lesson to the next.
// A reader's browser is running already: the first page, which starts its renderer, is not
// timed.
async function timedLoads(browserName, browser, programs, say) {
    const times = [];
    await checkOne(`${browserName}: every lesson page loads within a second and fits 400 px`, () =>
        withPage(browser, 400, async (page, errors) => {
            await page.goto(lessonUrl(programs[0].name), {waitUntil: 'load'});
            for (const program of programs) {
                errors.length = 0;
                await page.goto(lessonUrl(program.name), {waitUntil: 'load'});
                // The page's own time from the start of its navigation to its load event: the
                // driver's round trips to the browser are not the page's.
                const took = Math.round(await page.evaluate(() =>
                    performance.getEntriesByType('navigation')[0].loadEventStart));
                times.push({name: program.name, took});
                assert.ok(took < 1000, `${program.name}: ${took} ms`);
                const wide = await page.evaluate(() => document.documentElement.scrollWidth);
                assert.ok(wide <= 400, `${program.name}: ${wide} px wide`);
                assert.strictEqual(await page.$eval('.back a', (a) => a.getAttribute('href')),
                                   `../index.html#${program.name}`);
                assert.deepStrictEqual(errors, [], `${program.name}: errors in the page`);
            }
        }), say);
    const slowest = times.reduce((a, b) => (b.took > a.took ? b : a), {name: 'none', took: 0});
    say(`      the slowest to load: ${slowest.name}, ${slowest.took} ms`);
}

// The checks of one browser (plain: the same browser without WebGL) but for the timed loads.
async function otherChecks(browserName, browser, plain, programs, say) {
    const check = (what, body) => checkOne(`${browserName}: ${what}`, body, say);
    await check('kisscurve: the canvas has the keys at once, its buttons press them, its picture can be saved', async () => {
        await withPage(browser, 1400, async (page) => {
            await page.goto(lessonUrl('kisscurve'), {waitUntil: 'load'});
            assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'canvas');
            assert.ok(await page.$eval('#focus-hint', (hint) => hint.hidden));
            await page.waitForFunction(() => window.lumenfoldLive.lines.length > 0);
            const before = await page.evaluate(() => window.lumenfoldLive.lines.length);
            await page.keyboard.press('+');
            await page.waitForFunction((n) => window.lumenfoldLive.lines.length > n, {timeout: 5000}, before);
            const typed = await page.evaluate(() => window.lumenfoldLive.lines.length);
            await page.click('.keypad button[data-key="-"]');
            await page.waitForFunction((n) => window.lumenfoldLive.lines.length > n, {timeout: 5000}, typed);
            const lines = await page.evaluate(() => window.lumenfoldLive.lines.slice(-2));
            assert.notStrictEqual(lines[0], lines[1], 'the button pressed another key than +');
            await page.click('#save-picture');
            await page.waitForFunction(() => document.getElementById('save-picture').href.startsWith('blob:'));
            await page.evaluate(() => document.querySelector('.back a').focus());
            assert.ok(!(await page.$eval('#focus-hint', (hint) => hint.hidden)), 'no hint on blur');
        });
    });

    // Dashed edges (the faces' depth winning over stretches of a line) break the wireframe
    // into many small pieces of black; whole edges join into one.
    await check('icofacet: the edges over the faces are whole, not dashed', async () => {
        await withPage(browser, 1400, async (page) => {
            await page.goto(lessonUrl('icofacet'), {waitUntil: 'load'});
            await page.waitForFunction(() => window.lumenfoldLive.lines.length > 3);
            for (const key of [' ', '+', '+']) {
                await page.keyboard.press(key);
                await page.evaluate(() => new Promise((frame) => requestAnimationFrame(frame)));
            }
            const pieces = blackPieces(await canvasPicture(page));
            assert.ok(pieces.length > 0 && Math.max(...pieces) > 10000, 'no wireframe drawn');
            assert.deepStrictEqual(pieces.filter((size) => size < 50), [], 'small pieces of edge');
        });
    });

    await check('heapdrain: runs as the page opens and shows the closing prompt answered', async () => {
        await withPage(browser, 1400, async (page) => {
            await page.goto(lessonUrl('heapdrain'), {waitUntil: 'load'});
            await page.waitForFunction(() => !document.getElementById('answered').hidden, {timeout: 10000});
            assert.strictEqual(await page.$eval('#answered', (p) => p.textContent),
                               'The page answered the closing prompt ("Press Return") as if Return ' +
                               'had been pressed, and the program ended.');
        });
    });

    await check('chirpring: the source carries its counts, never-run lines dimmed, hot lines marked', async () => {
        await withPage(browser, 1400, async (page) => {
            await page.goto(`${lessonUrl('chirpring')}#zone_plate.cpp-L23`, {waitUntil: 'load'});
            const line = await page.$eval('[id="zone_plate.cpp-L23"]', (l) => ({
                count: l.querySelector('.count').textContent, hot: l.classList.contains('hot'),
                code: l.querySelector('.code').textContent.trim(),
                lit: getComputedStyle(l).backgroundColor}));
            assert.deepStrictEqual([line.code, line.count, line.hot],
                                   ['pixel[0] = pixel[1] = pixel[2] = g;', '262,144', true]);
            assert.strictEqual(line.lit, 'rgb(219, 232, 255)', 'the linked line is lit');
            assert.ok(await page.$$eval('.line.never', (l) => l.length) > 0);
            assert.match(await page.$eval('.run-summary', (p) => p.textContent),
                         /^Counted in the gallery's run on our samples: 1 zone plate synthesised · 262,144 sines of the squared distance, one a pixel\. \d+ of \d+ lines of code ran\.$/);
            assert.deepStrictEqual(await page.$$eval('.run-summary a', (a) => a.map((l) => l.getAttribute('href'))),
                                   ['#main.cpp-L23', '#zone_plate.cpp-L11'], 'each count links to its line');
            assert.ok(await page.$$eval('.library a', (a) => a.length) > 0, 'no library links');
        });
    });

    // The programs that do not run in the page have a note beside the live pages instead.
    // Where every program runs here, the page of one made as if its web build had said why
    // it cannot is checked.
    const notLive = programs.filter((p) => fs.existsSync(path.join(gallery, 'live', `${p.name}.unavailable`)))
        .map((program) => ({program, url: lessonUrl(program.name)}));
    await check('the programs that do not run in the page show the gallery\'s pictures and narration, labelled so', async () => {
        for (const {program, url} of notLive.length ? notLive : [notLiveStandIn(programs)]) {
            await withPage(browser, 1400, async (page) => {
                await page.goto(url, {waitUntil: 'load'});
                assert.match(await page.$eval('.not-live', (p) => p.textContent), /^Not live in the page: /);
                const pictures = program.kind === 'windowed' ? 1 : program.reads.length + program.writes.length;
                assert.strictEqual(await page.$$eval('.outputs img', (images) =>
                    images.filter((img) => img.complete && img.naturalWidth > 0).length), pictures, program.name);
                assert.strictEqual(await page.$eval('#stdout', (pre) => pre.previousElementSibling.textContent),
                                   'Narration of the gallery\'s run');
                assert.match(await page.$eval('#stdout', (pre) => pre.textContent), /^Lumenfold\n/);
            });
        }
    });

    await check('weavegrow: its 64 × 64 input is shown 4 times larger, pixels crisp', async () => {
        await withPage(browser, 1400, async (page) => {
            await page.goto(lessonUrl('weavegrow'), {waitUntil: 'load'});
            const shown = await page.waitForFunction(() => {
                const figure = [...document.querySelectorAll('figure')].find((f) =>
                    f.querySelector('figcaption').textContent.includes('texturesynthesis-input.ppm'));
                const picture = figure && figure.querySelector('img, canvas');
                return picture && picture.clientWidth > 0 &&
                    [picture.clientWidth, picture.clientHeight, getComputedStyle(picture).imageRendering];
            }, {timeout: 10000});
            assert.deepStrictEqual(await shown.jsonValue(), [256, 256, 'pixelated']);
        });
    });
    await check('the gallery links every section and tile to its lesson page; tiles say which run in the page', async () => {
        await withPage(browser, 1400, async (page) => {
            await page.goto(`file://${path.resolve(gallery, 'index.html')}`, {waitUntil: 'load'});
            const facts = await page.evaluate(() => [...document.querySelectorAll('section.program')].map((s) => ({
                name: s.id, lesson: !!s.querySelector(`p.lesson a[href="lesson/${s.id}.html"]`),
                frames: s.querySelectorAll('iframe').length,
                runsHere: !!document.querySelector(`#contents a.runs-here[href="lesson/${s.id}.html"]`),
                tile: !!document.querySelector(`#contents a.tile-lesson[href="lesson/${s.id}.html"]`)})));
            assert.strictEqual(facts.length, programs.length);
            for (const fact of facts) {
                const live = fs.existsSync(path.join(gallery, 'live', `${fact.name}.html`));
                assert.deepStrictEqual(fact, {name: fact.name, lesson: true, frames: 0, runsHere: live,
                                              tile: true});
            }
        });
    });

    await check('the gallery\'s source pages are highlighted, each line numbered and linked', async () => {
        await withPage(browser, 400, async (page) => {
            const source = path.resolve(gallery, 'source', 'datastructures/prog/heapdrain/main.cpp.html');
            await page.goto(`file://${source}#main.cpp-L14`, {waitUntil: 'load'});
            const line = await page.$eval('[id="main.cpp-L14"]', (l) => ({
                link: l.querySelector('a.number').getAttribute('href'),
                keyword: l.querySelector('.code .kt, .code .k').textContent}));
            assert.deepStrictEqual(line, {link: '#main.cpp-L14', keyword: 'int'});
            assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= 400);
        });
    });

    await check('without WebGL a window\'s page says so and shows the gallery\'s screenshot', async () => {
        // The program itself fails without a GL context: quiet.
        await withPage(plain, 1400, async (page) => {
            await page.goto(lessonUrl('icofacet'), {waitUntil: 'load'});
            assert.match(await page.$eval('#no-webgl', (p) => (p.hidden ? '' : p.textContent)),
                         /^This browser gives the page no WebGL/);
            assert.ok(await page.$eval('img.screenshot', (img) => img.complete && img.naturalWidth > 0));
            assert.ok(await page.$eval('#save-picture', (link) => link.hidden));
        }, true);
    });
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
