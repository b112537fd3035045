// The live page of a windowed program: its canvas stands for the window, its narration is shown
// beside it, and when the program quits the page says so and offers to run it again. This
// script runs before the program's own, which reads the Module set up here.
'use strict';

(() => {
    const canvas = document.getElementById('canvas');
    const narration = document.getElementById('stdout');
    const notes = document.getElementById('stderr');
    const ended = document.getElementById('ended');

    // A native single-buffered window keeps what was drawn; so does the canvas (and the tests
    // read it back).
    const getContext = canvas.getContext.bind(canvas);
    canvas.getContext = (type, attributes) =>
        getContext(type, Object.assign({}, attributes, {preserveDrawingBuffer: true}));

    window.lumenfoldLive = {lines: [], ended: false, status: null};
    window.Module = {
        canvas,
        print: (line) => {
            window.lumenfoldLive.lines.push(line);
            narration.textContent += `${line}\n`;
        },
        printErr: (line) => {
            // Emscripten's own word about its GL emulation is not the program's.
            if (line.startsWith('WARNING: using emscripten GL')) return;
            notes.hidden = false;
            notes.textContent += `${line}\n`;
        },
        onProgramEnd: (status) => {
            window.lumenfoldLive.ended = true;
            window.lumenfoldLive.status = status;
            ended.hidden = false;
        },
    };
    document.getElementById('again').addEventListener('click', () => window.location.reload());
    canvas.addEventListener('click', () => canvas.focus());
    showMissingWebGl(canvas);
    keepKeysComing(canvas);
    wireKeypad(canvas);
    offerPicture(canvas);
})();

// The save link takes the canvas as it is when clicked.
function offerPicture(canvas) {
    const link = document.getElementById('save-picture');
    link.addEventListener('click', (event) => {
        if (link.dataset.ready) {
            delete link.dataset.ready;
            return;
        }
        event.preventDefault();
        canvas.toBlob((blob) => {
            URL.revokeObjectURL(link.href);
            link.href = URL.createObjectURL(blob);
            link.dataset.ready = 'yes';
            link.click();
        }, 'image/png');
    });
}

// Without WebGL the program cannot draw: the page says so where the picture would be, and
// shows the gallery's screenshot in its place.
function showMissingWebGl(canvas) {
    const probe = document.createElement('canvas');
    if (probe.getContext('webgl') || probe.getContext('experimental-webgl')) return;
    const note = document.getElementById('no-webgl');
    note.textContent = 'This browser gives the page no WebGL, which the program draws with, so ' +
        'it cannot run here. Chromium and Firefox give it when hardware acceleration (or their ' +
        'software renderer) is on: see chrome://gpu or about:support. Below is the gallery\'s ' +
        'screenshot of the native window.';
    note.hidden = false;
    const screenshot = document.createElement('img');
    screenshot.src = canvas.dataset.screenshot;
    screenshot.alt = 'the gallery\'s screenshot of the native window';
    screenshot.className = 'screenshot';
    canvas.replaceWith(screenshot);
    document.getElementById('save-picture').hidden = true;
}

// The keys go to the program while the page has the focus: the canvas takes it when the page
// opens, and the page asks for a click when it is lost.
function keepKeysComing(canvas) {
    const hint = document.getElementById('focus-hint');
    const focused = () => document.hasFocus() &&
        (document.activeElement === canvas || document.activeElement === document.body ||
         document.activeElement.closest('.keypad'));
    const update = () => { hint.hidden = focused(); };
    canvas.addEventListener('blur', () => setTimeout(update));
    canvas.addEventListener('focus', update);
    window.addEventListener('blur', update);
    window.addEventListener('focus', update);
    canvas.focus({preventScroll: true});
    update();
}

// Each on-screen key button presses its key as the keyboard would (keydown, then keyup).
function wireKeypad(canvas) {
    for (const button of document.querySelectorAll('.keypad button')) {
        button.addEventListener('click', () => {
            for (const type of ['keydown', 'keyup']) {
                const event = new KeyboardEvent(type, {key: button.dataset.key, bubbles: true,
                                                       cancelable: true});
                // This GLUT reads the key code of keys without a character (the arrows).
                Object.defineProperty(event, 'keyCode', {value: +button.dataset.keyCode});
                window.dispatchEvent(event);
            }
            canvas.focus({preventScroll: true});
        });
    }
}
