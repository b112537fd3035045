// readPpm(bytes): a P6 picture with 255 as its largest value, from a Buffer, as {width, height,
// pixels}, pixels the bytes after its header; throws when the bytes are no such picture.
'use strict';

function readPpm(bytes) {
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.subarray(0, 64).toString('latin1'));
    if (!header) throw new Error('not a P6 picture');
    return {width: +header[1], height: +header[2], pixels: bytes.subarray(header[0].length)};
}

module.exports = {readPpm};
