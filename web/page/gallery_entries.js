// The programs in topic order (topics.txt), each with the fields of its gallery.txt: name, kind,
// summary, what to look for, keys, and the pictures it reads and writes as lists of file names.
'use strict';

const fs = require('fs');
const path = require('path');

function galleryEntries(root) {
    const topics = fs.readFileSync(path.join(root, 'topics.txt'), 'utf8').split('\n')
        .filter((line) => /^[^#\s]/.test(line)).map((line) => line.split(/\s+/)[0]);
    const found = [];
    for (const topic of topics) {
        const folder = path.join(root, topic, 'prog');
        for (const name of fs.readdirSync(folder).sort()) {
            const entry = path.join(folder, name, 'gallery.txt');
            if (!fs.existsSync(entry)) continue;
            const fields = {};
            for (const line of fs.readFileSync(entry, 'utf8').split('\n')) {
                const match = /^([a-z-]+): ?(.*)$/.exec(line);
                if (match) fields[match[1]] = match[2];
            }
            const words = (field) => (fields[field] || '').split(/\s+/).filter(Boolean);
            found.push({name, kind: fields.kind, summary: fields.summary || '',
                        lookFor: fields['look-for'] || '', keys: fields.keys || '',
                        reads: words('reads'), writes: words('writes')});
        }
    }
    return found;
}

module.exports = {galleryEntries};
