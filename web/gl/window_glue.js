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

// Lines wider than one pixel, drawn as the native software renderer draws them: each segment
// becomes a quad in window coordinates, stretched across its minor axis by the width and moved
// half a pixel back along its major axis, then drawn as two triangles under identity matrices.
(function() {
    var GL_LINES = 1;
    var GL_LINE_LOOP = 2;
    var GL_LINE_STRIP = 3;
    var GL_TRIANGLES = 4;
    var identity = new Float32Array([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);

    function transform(m, v) {
        var out = [0, 0, 0, 0];
        for (var row = 0; row < 4; ++row) {
            out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
        }
        return out;
    }

    // The segments of a begin/end block as pairs of vertex numbers.
    function segments(mode, count) {
        var pairs = [];
        if (mode === GL_LINES) {
            for (var k = 0; k + 1 < count; k += 2) pairs.push([k, k + 1]);
        } else {
            for (var k = 0; k + 1 < count; ++k) pairs.push([k, k + 1]);
            if (mode === GL_LINE_LOOP && count > 2) pairs.push([count - 1, 0]);
        }
        return pairs;
    }

    var flush = GLImmediate.flush;
    GLImmediate.flush = function(numProvidedIndexes, startIndex, ptr) {
        var width = GLImmediate.lumenfoldLineWidth || 1;
        var mode = GLImmediate.mode;
        var lines = mode === GL_LINES || mode === GL_LINE_LOOP || mode === GL_LINE_STRIP;
        if (width <= 1 || !lines || numProvidedIndexes ||
            GLImmediate.vertexData !== GLImmediate.tempData) {
            return flush.apply(this, arguments);
        }
        var stride = GLImmediate.stride;  // bytes per vertex
        var count = 4 * GLImmediate.vertexCounter / stride;
        var position = GLImmediate.clientAttributes[GLImmediate.VERTEX].pointer;
        var modelview = GLImmediate.matrix[0];
        var projection = GLImmediate.matrix[1];
        var viewport = GLctx.getParameter(GLctx.VIEWPORT);
        var floats = GLImmediate.vertexData;
        var bytes = GLImmediate.vertexDataU8;

        // Every vertex in window coordinates (and depth), its other attributes kept as bytes.
        var points = [];
        for (var k = 0; k < count; ++k) {
            var at = (k * stride + position) >> 2;
            var clip = transform(projection, transform(modelview,
                [floats[at], floats[at + 1], floats[at + 2], floats[at + 3]]));
            if (clip[3] <= 0) return flush.apply(this, arguments);
            points.push({
                x: viewport[0] + (clip[0] / clip[3] + 1) * viewport[2] / 2,
                y: viewport[1] + (clip[1] / clip[3] + 1) * viewport[3] / 2,
                z: clip[2] / clip[3],
                bytes: bytes.slice(k * stride, (k + 1) * stride),
            });
        }
        var half = width / 2;
        var corners = [];
        segments(mode, count).forEach(function(pair) {
            var a = points[pair[0]];
            var b = points[pair[1]];
            var quad;
            if (Math.abs(b.x - a.x) >= Math.abs(b.y - a.y)) {
                var back = a.x < b.x ? -0.5 : 0.5;
                quad = [[a, a.x + back, a.y - half], [a, a.x + back, a.y + half],
                        [b, b.x + back, b.y + half], [b, b.x + back, b.y - half]];
            } else {
                var down = a.y < b.y ? -0.5 : 0.5;
                quad = [[a, a.x - half, a.y + down], [a, a.x + half, a.y + down],
                        [b, b.x + half, b.y + down], [b, b.x - half, b.y + down]];
            }
            [0, 1, 2, 0, 2, 3].forEach(function(corner) { corners.push(quad[corner]); });
        });
        if (corners.length * stride > GL.MAX_TEMP_BUFFER_SIZE) return flush.apply(this, arguments);
        corners.forEach(function(corner, k) {
            var vertex = corner[0];
            bytes.set(vertex.bytes, k * stride);
            var at = (k * stride + position) >> 2;
            floats[at] = (corner[1] - viewport[0]) / viewport[2] * 2 - 1;
            floats[at + 1] = (corner[2] - viewport[1]) / viewport[3] * 2 - 1;
            floats[at + 2] = vertex.z;
            floats[at + 3] = 1;
        });

        var saved = [Array.from(modelview), Array.from(projection)];
        function setMatrices(first, second) {
            for (var k = 0; k < 16; ++k) {
                modelview[k] = first[k];
                projection[k] = second[k];
            }
            GLImmediate.matrixVersion[0] = (GLImmediate.matrixVersion[0] + 1) | 0;
            GLImmediate.matrixVersion[1] = (GLImmediate.matrixVersion[1] + 1) | 0;
            GLImmediate.matricesModified = true;
        }
        setMatrices(identity, identity);
        GLImmediate.mode = GL_TRIANGLES;
        GLImmediate.vertexCounter = corners.length * stride / 4;
        GLImmediate.lastVertex = corners.length;
        // A polygon offset moves filled polygons only, never lines: the line's triangles keep
        // their depth, so that edges drawn over offset faces show whole, as natively.
        var offset = GLctx.isEnabled(GLctx.POLYGON_OFFSET_FILL);
        if (offset) GLctx.disable(GLctx.POLYGON_OFFSET_FILL);
        try {
            flush.call(this);
        } finally {
            if (offset) GLctx.enable(GLctx.POLYGON_OFFSET_FILL);
            GLImmediate.mode = mode;
            setMatrices(saved[0], saved[1]);
        }
    };
})();
