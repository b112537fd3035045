// The idle function once per animation frame: a native idle loop that redraws each time moves
// its animation one step per frame shown, and so does the page (a timer would run several
// steps per frame, at another pace).
mergeInto(LibraryManager.library, {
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
});
