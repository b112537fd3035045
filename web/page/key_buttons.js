'use strict';

// The keys that a gallery entry's "keys" text names, as on-screen buttons: quoted characters
// ('+'), single letters leading a clause ("x / y mirror in an axis"), space, the arrows, and
// "any key". Each is {key, label, keyCode}: the browser's key name, the button's text, and the
// key code that this GLUT reads for keys without a character.
const arrows = {left: 37, up: 38, right: 39, down: 40};
function keyButtons(text) {
    const buttons = [];
    const add = (key, label, keyCode = 0) => {
        if (!buttons.some((button) => button.key === key)) buttons.push({key, label, keyCode});
    };
    // Commas and semicolons part the clauses, except a quoted one (';').
    for (const clause of text.split(/(?<!')[,;](?!')/).map((part) => part.trim())) {
        if (/^none\b/.test(clause)) continue;
        const leading = /^([a-z0-9](?: \/ [a-z0-9])*) /.exec(clause);
        if (leading && !/^(a|any) /.test(clause)) {
            for (const letter of leading[1].split(' / ')) add(letter, letter);
        }
        if (/^any (other )?key/.test(clause)) add('n', 'any key');
        if (/\bspace\b/.test(clause)) add(' ', 'space');
        const named = /\barrows\b/.test(clause) ? Object.keys(arrows) :
            /\barrow\b/.test(clause) ? clause.match(/\b(left|right|up|down)\b/g) || [] : [];
        for (const way of named) {
            add(`Arrow${way[0].toUpperCase()}${way.slice(1)}`, `${way} arrow`, arrows[way]);
        }
        for (const quoted of clause.matchAll(/'(.)'/g)) add(quoted[1], quoted[1]);
    }
    return buttons;
}

module.exports = {keyButtons};
