// Keys and ending of a windowed program in its page. This GLUT guesses characters from US key
// codes; the browser knows the character of the key, so that is what the program receives.
// std::exit from a key callback only throws here: the page is told that the program has ended
// (Module.onProgramEnd) and GLUT calls the program no more, as when a native window closes.
(function() {
    var guessCharacter = GLUT.getASCIIKey;
    GLUT.getASCIIKey = function(event) {
        if (event['ctrlKey'] || event['altKey'] || event['metaKey']) return null;
        var key = event['key'];
        if (typeof key === 'string' && key.length === 1 && key.charCodeAt(0) < 256) {
            return key.charCodeAt(0);
        }
        return guessCharacter(event);
    };

    var ended = false;
    function end(status) {
        ended = true;
        GLUT.idleFunc = 0;
        GLUT.displayFunc = 0;
        ABORT = true;
        if (Module['onProgramEnd']) Module['onProgramEnd'](status);
    }
    function endingOnExit(handler) {
        return function(event) {
            if (ended) return;
            try {
                handler(event);
            } catch (e) {
                if (!(e instanceof ExitStatus)) throw e;
                end(e.status);
            }
        };
    }
    GLUT.onKeydown = endingOnExit(GLUT.onKeydown);
    GLUT.onKeyup = endingOnExit(GLUT.onKeyup);
})();
