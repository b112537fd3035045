// The programs in topic order, each with the fields of its gallery.txt as tools/entries.py
// writes them into entries.json in a build folder (build/<preset>/entries.json): name, kind,
// summary, lookFor (what to look for), keys, the pictures it reads and writes as lists of file
// names, shotKeys (the keys pressed before the gallery's screenshot, one a press), notLive,
// why it cannot run in the page ('' when it can), and liveChecks, the facts of its room's
// live_checks.json (null without one).
'use strict';

const fs = require('fs');

function galleryEntries(entriesJson) {
    const {programs} = JSON.parse(fs.readFileSync(entriesJson, 'utf8'));
    return programs.map((entry) => ({
        name: entry.name, kind: entry.kind, summary: entry.summary || '',
        lookFor: entry['look-for'] || '', keys: entry.keys || '',
        reads: entry.reads || [], writes: entry.writes || [], shotKeys: entry['shot-keys'] || [],
        notLive: entry['not-live'] || '', moves: entry.moves || '',
        liveChecks: entry['live-checks'] || null,
    }));
}

module.exports = {galleryEntries};
