// The two browsers that the live pages are checked in, Debian's chromium and firefox-esr, both
// driven by puppeteer-core (Firefox through WebDriver BiDi). launch(name, {headless, display,
// webgl}) starts one with a fresh profile (removed when it closes); headless unless told
// otherwise, in which case it opens its windows on the X display given (Firefox has WebGL only
// there: its headless mode has none on a machine without a GPU); webgl false turns WebGL off, as
// in a browser that has none.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const executables = {chromium: ['chromium', 'chromium-browser'], firefox: ['firefox-esr', 'firefox']};

function findExecutable(name) {
    for (const dir of (process.env.PATH || '').split(':')) {
        for (const candidate of executables[name]) {
            const at = path.join(dir, candidate);
            if (fs.existsSync(at)) return at;
        }
    }
    throw new Error(`no ${executables[name][0]} on PATH (./lumenfold deps installs it)`);
}

async function launch(name, {headless = true, display = null, webgl = true} = {}) {
    if (!executables[name]) throw new Error(`no such browser here: ${name}`);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `lumenfold-${name}-`));
    const env = {...process.env};
    if (display) env.DISPLAY = display;
    const common = {executablePath: findExecutable(name), headless, env,
                    defaultViewport: {width: 1200, height: 1200}};
    let browser;
    if (name === 'chromium') {
        const args = ['--enable-unsafe-swiftshader', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update',
                      '--disable-sync', `--user-data-dir=${profile}`];
        if (!webgl) args.push('--disable-3d-apis');
        if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
        browser = await puppeteer.launch({...common, args});
    } else {
        browser = await puppeteer.launch({
            ...common, browser: 'firefox', userDataDir: profile,
            extraPrefsFirefox: {
                // A page's scripts run at full speed in a window that is not in front, and a
                // file:// page may run workers made from its own scripts.
                'dom.min_background_timeout_value': 0,
                'security.fileuri.strict_origin_policy': false,
                ...(webgl ? {'webgl.force-enabled': true} : {'webgl.disabled': true}),
            },
        });
    }
    const close = browser.close.bind(browser);
    browser.close = async () => {
        try {
            await close();
        } finally {
            fs.rmSync(profile, {recursive: true, force: true});
        }
    };
    return browser;
}

module.exports = {launch};
