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
    canvas.addEventListener('click', () => window.focus());
})();
