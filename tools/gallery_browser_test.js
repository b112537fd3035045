// node tools/gallery_browser_test.js GALLERY_DIR NAME...
// Opens GALLERY_DIR/index.html in headless Chromium and checks what a reader relies on: a
// section and a contents link for every program NAME, every picture loaded, every link going
// somewhere, no sideways scrolling on a wide or a narrow screen, and pictures shown at a size
// that keeps their thin lines whole. Chromium is Debian's (on PATH, or CHROMIUM=path).
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const url = require("url");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
        } catch (notThere) {}
    }
    throw new Error("no chromium on PATH (./lumenfold deps installs it; or set CHROMIUM)");
}

const results = [];
function check(what, ok, detail) {
    results.push(ok);
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : `: ${detail}`}`);
}

// The contents as a reader sees them on a screen of this size, the page just loaded: no sideways
// scrolling, tiles across the width, and on a wide screen the contents within a screen and a half.
async function layoutChecks(page, width, height) {
    const layout = await page.evaluate(() => {
        const tiles = [...document.querySelectorAll("#contents li")];
        const nav = document.querySelector("#contents").getBoundingClientRect();
        return {
            scroll: document.documentElement.scrollWidth,
            inner: window.innerWidth,
            right: Math.max(...tiles.map((t) => t.getBoundingClientRect().right)),
            nav_right: nav.right, nav_bottom: nav.bottom,
        };
    });
    check(`no sideways scrolling ${width} pixels wide`, layout.scroll <= layout.inner,
          `the page is ${layout.scroll} pixels wide`);
    check(`the contents fill the width of a ${width}-pixel screen`,
          layout.right >= 0.75 * layout.nav_right,
          `tiles end at ${layout.right} of ${layout.nav_right}`);
    if (width === 1920) {
        check("the contents fit on one 1920 x 1080 screen and a half",
              layout.nav_bottom <= 1.5 * height, `they end at ${layout.nav_bottom}`);
    }
    if (process.env.LUMENFOLD_SCREENSHOTS) {
        await page.screenshot({ path: path.join(process.env.LUMENFOLD_SCREENSHOTS,
                                                `gallery-${width}.png`) });
    }
}

async function main() {
    const [folder, ...names] = process.argv.slice(2);
    if (!folder || names.length === 0) {
        console.error("usage: node tools/gallery_browser_test.js GALLERY_DIR NAME...");
        process.exit(2);
    }
    const page_file = path.resolve(folder, "index.html");
    const page_url = url.pathToFileURL(page_file).href;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lumenfold-chromium-"));
    const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
    // Chromium's sandbox cannot start as root.
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
    const browser = await puppeteer.launch({ executablePath: findChromium(), args: flags,
                                             headless: true, userDataDir: profile });
    try {
        // On a wide screen, freshly loaded: the layout first, at the top of the page, then the rest.
        const page = await browser.newPage();
        await page.setViewport({ width: 1920, height: 1080 });
        await page.goto(page_url, { waitUntil: "load" });
        await layoutChecks(page, 1920, 1080);

        const ids = await page.$$eval("section.program", (all) => all.map((s) => s.id));
        check(`the page has one section for each of the ${names.length} programs`,
              ids.length === names.length && names.every((n) => ids.includes(n)),
              `sections: ${ids.join(" ")}`);
        check("thirty programs in all", ids.length === 30, `${ids.length} sections`);

        const contents = await page.$$eval("#contents a", (all) => all.map((a) => a.getAttribute("href")));
        const missing = names.filter((n) => !contents.includes(`#${n}`));
        check("the contents link to every program's section", missing.length === 0,
              `no link to ${missing.join(" ")}`);

        const without_up = await page.$$eval("section.program", (all) =>
            all.filter((s) => !s.querySelector('a[href="#contents"]')).map((s) => s.id));
        check("every section links back to the contents", without_up.length === 0,
              without_up.join(" "));

        const looks = await page.$$eval("section.program", (all) =>
            all.filter((s) => !s.querySelector(".look-for")).map((s) => s.id));
        check("every section says what to look for", looks.length === 0, looks.join(" "));

        // Images below the fold load too: scroll through the page before asking.
        await page.evaluate(async () => {
            for (let y = 0; y < document.body.scrollHeight; y += 800) {
                window.scrollTo(0, y);
                await new Promise((done) => requestAnimationFrame(done));
            }
        });
        await page.waitForFunction(() => [...document.images].every((i) => i.complete),
                                   { timeout: 30000 });
        const broken = await page.$$eval("img", (all) =>
            all.filter((i) => i.naturalWidth === 0).map((i) => i.getAttribute("src")));
        const count = await page.$$eval("img", (all) => all.length);
        check(`all ${count} pictures load`, count > 0 && broken.length === 0, broken.join(" "));

        const unlabelled = await page.$$eval("section.program img", (all) =>
            all.filter((i) => !i.alt || !i.closest("figure")?.querySelector("figcaption"))
               .map((i) => i.getAttribute("src")));
        check("every picture in a section has alt text and a caption", unlabelled.length === 0,
              unlabelled.join(" "));

        const hrefs = await page.$$eval("a[href]", (all) => all.map((a) => a.getAttribute("href")));
        const nowhere = [];
        for (const href of new Set(hrefs)) {
            if (href.startsWith("#")) {
                const found = await page.$eval("body", (b, id) => !!document.getElementById(id),
                                               decodeURIComponent(href.slice(1)));
                if (!found) nowhere.push(href);
                continue;
            }
            const target = new URL(href, page_url);
            if (target.protocol !== "file:" || !fs.existsSync(url.fileURLToPath(target))) {
                nowhere.push(href);
            }
        }
        check(`all ${new Set(hrefs).size} distinct links point somewhere`, nowhere.length === 0,
              nowhere.join(" "));

        // A picture is shown 1:1, at an integer fraction of its size, or enlarged by a whole
        // factor with its pixels kept square, so that one-pixel lines stay unbroken.
        const sizes = await page.$$eval("section.program figure img", (all) => all.map((i) => ({
            src: i.getAttribute("src"), natural: i.naturalWidth, shown: i.clientWidth,
            pixelated: getComputedStyle(i).imageRendering === "pixelated" })));
        const badly = sizes.filter((s) => {
            if (s.shown === s.natural) return false;
            if (s.shown > s.natural) return !(s.pixelated && s.shown % s.natural === 0);
            const factor = s.natural / s.shown;
            return Math.abs(factor - Math.round(factor)) * s.shown > 1;
        });
        check("pictures are shown 1:1, at a whole fraction, or enlarged with sharp pixels",
              badly.length === 0, badly.map((s) => `${s.src} ${s.natural}→${s.shown}`).join(" "));

        // On a narrow screen, freshly loaded: the layout, then one click from the top reaches a
        // program's section.
        await page.setViewport({ width: 480, height: 900 });
        await page.goto(page_url, { waitUntil: "load" });
        await layoutChecks(page, 480, 900);
        await page.click(`#contents a[href="#${names[0]}"]`);
        const hash = await page.evaluate(() => location.hash);
        check("a click on a tile goes to its section", hash === `#${names[0]}`, hash);
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    const failed = results.filter((ok) => !ok).length;
    console.log(`${results.length - failed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
}

main().catch((failure) => {
    console.error(`gallery browser test: ${failure.stack || failure}`);
    process.exit(1);
});
