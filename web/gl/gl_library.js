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

    // Colours reach the window as the native software renderer rounds them: each component
    // times 255 in single precision, rounded to the nearest byte, ties to even (0.3 gives 76,
    // 0.5 gives 128). The emulation would truncate within glBegin/glEnd, and WebGL rounds ties
    // up.
    glColor4f__sig: 'vffff',
    glColor4f__deps: ['$GLImmediate'],
    glColor4f: function(r, g, b, a) {
        function byte(value) {
            var scaled = Math.fround(Math.fround(Math.max(Math.min(value, 1), 0)) * 255);
            var low = Math.floor(scaled);
            var rest = scaled - low;
            return rest > 0.5 || (rest === 0.5 && low % 2 === 1) ? low + 1 : low;
        }
        var bytes = [byte(r), byte(g), byte(b), byte(a)];
        if (GLImmediate.mode >= 0) {
            var start = GLImmediate.vertexCounter << 2;
            for (var k = 0; k < 4; ++k) GLImmediate.vertexDataU8[start + k] = bytes[k];
            GLImmediate.vertexCounter++;
            GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.UNSIGNED_BYTE);
        } else {
            for (var k = 0; k < 4; ++k) GLImmediate.clientColor[k] = bytes[k] / 255;
        }
    },

    // The emulation's own calls (glColor3f and the like) reach glColor4f under this name.
    emscripten_glColor4f: 'glColor4f',

    // WebGL draws every line one pixel wide; the width asked for is kept, and window_glue.js
    // draws wider lines itself.
    glLineWidth__deps: ['$GLImmediate'],
    glLineWidth: function(width) {
        GLImmediate.lumenfoldLineWidth = width;
    },
});
