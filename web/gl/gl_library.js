// Calls of GLUT and GL that the browser build answers its own way (linked with --js-library,
// these replace Emscripten's versions).
mergeInto(LibraryManager.library, {
    // The idle function once per animation frame: a native idle loop that redraws each time
    // moves its animation one step per frame shown, and so does the page (a timer would run
    // several steps per frame, at another pace).
    glutIdleFunc__deps: ['$GLUT', '$Browser', '$callUserCallback'],
    glutIdleFunc: function(func) {
        function frame() {
            if (!GLUT.idleFunc) return;
            callUserCallback(function() {
                {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
            });
            Browser.requestAnimationFrame(frame);
        }
        if (!GLUT.idleFunc) Browser.requestAnimationFrame(frame);
        GLUT.idleFunc = func;
    },

    // WebGL draws every line one pixel wide; the width asked for is kept, and window_glue.js
    // draws wider lines itself.
    glLineWidth__deps: ['$GLImmediate'],
    glLineWidth: function(width) {
        GLImmediate.lumenfoldLineWidth = width;
    },
});
