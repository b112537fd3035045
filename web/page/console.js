// The live page of a console program: paints our sample inputs with make_samples (or takes the
// reader's PNG, JPEG or PPM), runs the program in a worker on them, and shows its narration and
// each picture it writes, with buttons to save them. lumenfoldProgram (set by the page) names
// the program and its files; lumenfoldModules holds the WebAssembly modules' sources, loaded by
// plain script tags so that the page works from file:// as well as from a server.
'use strict';

// Runs in the worker: one fresh module instance per run, its files in memory, standard input
// at its end (the closing prompt returns at once), every byte of standard output and error kept.
// The first message brings the input files: the worker makes the instance and puts them in its
// file system ahead of the run, as a native program's pictures are on disk before it starts; the
// second starts the run. The pictures come and go without copies of their own: the file system
// takes the input bytes as they are, the outputs leave as the file system's own buffers
// (transferred, not cloned), and each output picture goes to the page as the RGBA pixels that it
// shows, made here. Lines of standard error go to the page as they come (a long run's progress).
// A worker of make_samples' module that runs nothing makes the pixels shown of an input picture,
// and an output's PNG copy when the reader asks for it (every module carries the conversion of a
// picture's pixels to RGBA).
//
// Memory that a process writes for the first time costs the system a page fault on each of its
// pages, which in a browser takes about as long as reading a large picture (some 1.5 ms per MB
// here): the worker writes ahead, before the run, as much of the module's memory as the run and
// the conversion of its pictures are expected to take, the file system's storage for each
// picture it is expected to write, and a buffer for the pixels shown of each.
function lumenfoldWorkerMain(largestShown) {
    // A P6 picture's size, or null when the bytes are not a whole one.
    function ppmSize(bytes) {
        const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(
            String.fromCharCode.apply(null, bytes.subarray(0, 64)));
        if (!header) return null;
        const width = +header[1];
        const height = +header[2];
        const start = header[0].length;
        if (!(width > 0) || !(height > 0) || bytes.length < start + width * height * 3) return null;
        return {width, height, start};
    }

    // The picture as RGBA pixels, every step-th pixel of every step-th row, handed to use and
    // awaited: made by the module's own lumenfold_shown_rgba (web/compat/shown_picture.cpp) in
    // the module's memory, from the rows it needs, and valid until use's answer comes. Null,
    // without use, when the module's memory has no room for them.
    async function withRgba(program, bytes, {width, height, start}, step, use) {
        const shownWidth = Math.ceil(width / step);
        const shownHeight = Math.ceil(height / step);
        const rowBytes = width * 3;
        const rgbaBytes = shownWidth * shownHeight * 4;
        const rows = program._malloc(shownHeight * rowBytes);
        const rgba = program._malloc(rgbaBytes);
        try {
            if (!rows || !rgba) return null;
            for (let y = 0; y < shownHeight; y++) {
                const from = start + y * step * rowBytes;
                program.HEAPU8.set(bytes.subarray(from, from + rowBytes), rows + y * rowBytes);
            }
            program._lumenfold_shown_rgba(rows, width, shownWidth, shownHeight, step, rgba);
            const pixels = new Uint8ClampedArray(program.HEAPU8.buffer, rgba, rgbaBytes);
            return await use(new ImageData(pixels, shownWidth, shownHeight));
        } finally {
            program._free(rgba);
            program._free(rows);
        }
    }

    // What the page shows of a P6 picture: its width and height, and the RGBA pixels shown (every
    // few pixels of a large one: {width, height, rgba}) in a buffer of their own, one of buffers
    // (see writtenBuffers) where one is large enough; null when they cannot be made.
    async function shownPicture(program, bytes, size, buffers = []) {
        const step = Math.ceil(Math.max(size.width, size.height) / largestShown);
        const shown = await withRgba(program, bytes, size, step, ({width, height, data}) => {
            const buffer = takeBuffer(buffers, data.length) || new ArrayBuffer(data.length);
            const rgba = new Uint8ClampedArray(buffer, 0, data.length);
            rgba.set(data);
            return {width, height, rgba};
        });
        return shown && {width: size.width, height: size.height, shown};
    }

    // A buffer of each size given, written once (see above), the smallest first.
    const writtenBuffers = (sizes) => sizes.map((size) => new Uint8Array(size).fill(0).buffer)
        .sort((a, b) => a.byteLength - b.byteLength);

    // Takes the smallest of buffers (see writtenBuffers) that holds bytes out of them; undefined
    // when none does.
    function takeBuffer(buffers, bytes) {
        const fitting = buffers.findIndex((buffer) => buffer.byteLength >= bytes);
        return fitting < 0 ? undefined : buffers.splice(fitting, 1)[0];
    }

    // Grows the module's memory to the bytes given and writes it once (malloc takes the new
    // memory from the system; freed, the block serves the run's own allocations).
    function writeMemoryAhead(program, bytes) {
        if (bytes === 0) return;
        const more = bytes - program._sbrk(0) - (1 << 16);  // (the allocator's own few bytes)
        if (more <= 0) return;
        const block = program._malloc(more);
        if (!block) return;  // the run will find out for itself how much memory there is
        program.HEAPU8.fill(0, block, block + more);
        program._free(block);
    }

    // Gives the file system a written buffer of each size given, which it takes as the storage of
    // a file that grows to no more than that size (the smallest that fits).
    function writeFileStorageAhead(program, sizes) {
        if (sizes.length === 0) return;
        const spares = writtenBuffers(sizes);
        const memfs = program.FS.filesystems.MEMFS;
        const expand = memfs.expandFileStorage;
        memfs.expandFileStorage = (node, capacity) => {
            if (node.contents && node.contents.length >= capacity) return;
            const storage = takeBuffer(spares, capacity);
            if (!storage) {
                expand(node, capacity);
                return;
            }
            const contents = new Uint8Array(storage);
            if (node.usedBytes > 0) contents.set(node.contents.subarray(0, node.usedBytes));
            node.contents = contents;
        };
    }

    // A fresh instance of the module (compiled once by the page, or by Emscripten from its
    // script where the page has no compiled copy), standard input at its end.
    function newInstance(wasm, {stdout, stderr}) {
        return createProgram({
            instantiateWasm: wasm ? (imports, receive) => {
                WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
                return {};
            } : undefined,
            stdin: () => null,
            stdout,
            stderr,
            print: () => {},
            printErr: () => {},
        });
    }

    const isStackOverflow = (error) => /call stack|too much recursion/i.test(String(error && error.message));

    // Runs the program's main; resolves with its exit status. A deep program's main (one with a
    // warm-up, below) runs on a stack of its own where the engine has JSPI
    // (WebAssembly.promising): Chromium gives such a stack about twice a worker's (21,000 levels
    // of tightround's recursion against 11,000), Firefox about as much as a worker's. Its code
    // never suspends, so it runs to its end at once, and callMain passes on the promise of its
    // status as the exit status.
    async function callMain(program, args) {
        if (program._lumenfold_warm_up && typeof WebAssembly.promising === 'function') {
            program._main = WebAssembly.promising(program.asm.main);
        }
        try {
            return await program.callMain(args);
        } catch (error) {
            if (error && error.name === 'ExitStatus') return error.status;  // exit() on that stack
            throw error;
        }
    }

    // A program whose recursion nests deeper than the engine's first tier holds in a worker's
    // stack (tightround) exports lumenfold_warm_up(points): the same recursion on that many
    // points. An engine optimises a function (smaller frames) once it has run and returned
    // often enough, for every instance of the compiled module at once. So throwaway instances
    // run the warm-up, then the program itself as the page runs it (its narration dropped),
    // until that run ends without overflowing the stack; only then is the real run's instance
    // made, fresh, and its run is the native one. The optimised code stays with the module:
    // the next run's worker finds it in place at the first try. After 50 tries (a few seconds)
    // the real run goes ahead, and the page says plainly if the stack overflows.
    async function warmUp(wasm) {
        const dropped = () => {};
        for (let attempt = 0; attempt < 50; attempt++) {
            const check = await newInstance(wasm, {stdout: dropped, stderr: dropped});
            try {
                await callMain(check, []);
                return;
            } catch (error) {
                if (!isStackOverflow(error)) return;
            }
            const trial = await newInstance(wasm, {stdout: dropped, stderr: dropped});
            for (let run = 0; run < 20; run++) trial._lumenfold_warm_up(1000);
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
    }

    // The runtime's own calls of a run, compiled by the engine ahead of it: see
    // web/compat/rehearsal.cpp. A rehearsal that fails only leaves them to be compiled in the run.
    async function rehearse(wasm) {
        const dropped = () => {};
        try {
            const rehearsal = await newInstance(wasm, {stdout: dropped, stderr: dropped});
            rehearsal.FS.mkdir('/run');
            rehearsal.FS.chdir('/run');
            rehearsal._lumenfold_rehearse();
        } catch (ended) {
            // (its exit ends it with an ExitStatus)
        }
    }

    const stdout = [];
    const stderr = [];
    let forwarded = 0;
    let shownBuffers = [];  // for the pixels shown of the pictures that the run writes
    let provide;
    const prepared = new Promise((resolve) => { provide = resolve; });  // the instance, files in place
    self.onmessage = async (message) => {
        if (message.data.show) {
            const bytes = new Uint8Array(await message.data.show.arrayBuffer());
            const size = ppmSize(bytes);
            if (!size) {
                self.postMessage({picture: null});
                return;
            }
            const picture = await shownPicture(await prepared, bytes, size);
            self.postMessage({picture}, picture ? [picture.shown.rgba.buffer] : []);
            return;
        }
        if (message.data.png) {
            const bytes = message.data.png;
            const size = ppmSize(bytes);
            const canvas = new OffscreenCanvas(size.width, size.height);
            const drawn = await withRgba(await prepared, bytes, size, 1, (rgba) => {
                canvas.getContext('2d').putImageData(rgba, 0, 0);
                return true;
            });
            self.postMessage({png: drawn && await canvas.convertToBlob({type: 'image/png'})});
            return;
        }
        if (message.data.files) {
            const {files, wasm, needs, rehearsed} = message.data;
            provide((async () => {
                if (wasm && WebAssembly.Module.exports(wasm).some((e) => e.name === 'lumenfold_warm_up')) {
                    await warmUp(wasm);
                }
                if (rehearsed) await rehearse(wasm);
                const program = await newInstance(wasm, {
                    stdout: (byte) => stdout.push(byte & 255),
                    stderr: (byte) => {
                        stderr.push(byte & 255);
                        if (byte === 10 || byte === 13) {
                            self.postMessage({stderrLine: new Uint8Array(stderr.slice(forwarded))});
                            forwarded = stderr.length;
                        }
                    },
                });
                program.FS.mkdir('/run');
                program.FS.chdir('/run');
                for (const [name, data] of Object.entries(files)) {
                    const bytes = data instanceof Blob ? new Uint8Array(await data.arrayBuffer()) : data;
                    program.FS.writeFile(name, bytes, {canOwn: true});
                }
                writeMemoryAhead(program, needs.memory);
                writeFileStorageAhead(program, needs.outputs);
                shownBuffers = writtenBuffers(needs.shown);
                self.postMessage({prepared: true});
                return program;
            })());
            return;
        }
        const {args, wanted} = message.data;
        let status;
        let failure = null;
        let program = null;
        let ran = false;
        try {
            // (an instance that could not be made, as when memory runs out, fails the run too)
            program = await prepared;
            status = await callMain(program, args);
            ran = true;
        } catch (error) {
            failure = String(error && error.message ? error.message : error);
        }
        const outputs = {};
        const pictures = {};  // each output's pixels shown, made one after another (see withRgba)
        for (const name of program ? wanted : []) {
            let node;
            try {
                node = program.FS.lookupPath(name).node;
            } catch (missing) {
                continue;  // The program did not write it; the page says so.
            }
            outputs[name] = node.contents ? node.contents.subarray(0, node.usedBytes) :
                                            new Uint8Array(0);
            const size = ppmSize(outputs[name]);
            const picture = size && await shownPicture(program, outputs[name], size, shownBuffers);
            if (picture) pictures[name] = picture;
        }
        // What this run took, for the worker of the next run on the same files to write ahead: the
        // module's memory once its pictures are converted (none known when the run failed).
        const shown = Object.values(pictures).map((picture) => picture.shown.rgba);
        const needs = {memory: ran ? program.HEAPU8.length : 0,
                       outputs: Object.values(outputs).map((bytes) => bytes.length),
                       shown: shown.map((rgba) => rgba.length)};
        self.postMessage({
            result: {status, failure, stdout: new Uint8Array(stdout), stderr: new Uint8Array(stderr),
                     outputs, pictures, needs},
        }, [...Object.values(outputs).map((bytes) => bytes.buffer),
            ...shown.map((rgba) => rgba.buffer)]);
    };
}

// The page shows a large picture at most this wide and high (no screen shows more of it); its
// saved copies have every pixel.
const largestShown = 1024;

const live = (() => {
    const program = window.lumenfoldProgram;

    // Each module's WebAssembly, compiled once for the page from the binary that its script
    // carries (Emscripten's single-file build puts it in a base64 data URL) and handed to every
    // worker that runs it: the engine's optimised code for it, made while it ran before, serves
    // every later run. Null where the script carries no such binary (the worker compiles it).
    const compiledModules = {};
    function compiledModule(name) {
        if (!compiledModules[name]) {
            const found = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/
                .exec(window.lumenfoldModules[name]);
            compiledModules[name] = found ?
                WebAssembly.compile(Uint8Array.from(atob(found[1]), (c) => c.charCodeAt(0)))
                    .catch(() => null) :
                Promise.resolve(null);
        }
        return compiledModules[name];
    }

    // The script of a worker that runs the module name, made once for the page: every worker of
    // that module starts from the same one.
    const workerScripts = new Map();
    function workerScript(name) {
        if (!workerScripts.has(name)) {
            const source = `${window.lumenfoldModules[name]}\n(${lumenfoldWorkerMain.toString()})(${
                largestShown});`;
            workerScripts.set(name, URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
        }
        return workerScripts.get(name);
    }

    // A worker with a fresh instance of the module name, the files (name → Blob or bytes) put
    // in its file system ahead of its run, and the memory, file storage and buffers that needs
    // gives ({memory: bytes, outputs: [bytes of each output], shown: [bytes of the pixels shown
    // of each]}) written ahead, and its run rehearsed where asked (see the worker's rehearse).
    function startWorker(name, files, needs = {memory: 0, outputs: [], shown: []},
                         {rehearsed = false} = {}) {
        const worker = new Worker(workerScript(name));
        compiledModule(name).then((wasm) => worker.postMessage({files, wasm, needs, rehearsed}));
        const started = {name, files, worker, listener: () => {}};
        started.ready = new Promise((resolve) => {
            worker.onmessage = ({data}) => (data.prepared ? resolve() : started.listener(data));
        });
        return started;
    }

    // The worker made ahead of the next run of the page's program (see prepareRun).
    let preparedWorker = null;

    // Runs a module in a worker of its own (the one made ahead for these very files, if there is
    // one); resolves with its result. onStderr(bytes) hears each line of standard error as it
    // comes.
    function runModule(name, args, files, wanted, {onStderr = () => {}} = {}) {
        let started = preparedWorker;
        preparedWorker = null;
        if (!started || started.name !== name || started.files !== files) {
            if (started) started.worker.terminate();
            started = startWorker(name, files);
        }
        const {worker} = started;
        return new Promise((resolve, reject) => {
            started.listener = (data) => {
                if (data.stderrLine) onStderr(data.stderrLine);
                if (data.result) {
                    worker.terminate();
                    resolve(data.result);
                }
            };
            worker.onerror = (error) => {
                worker.terminate();
                reject(new Error(error.message || 'the program could not start'));
            };
            worker.postMessage({args, wanted});
        });
    }

    // The answer of a worker of make_samples' module, which runs nothing, to one message:
    // {png: bytes} gives a P6 picture's PNG copy, {show: blob} the pixels it shows (see
    // pictureFigure).
    function pictureWorker(message) {
        const started = startWorker('make_samples', {});
        const {worker} = started;
        return new Promise((resolve, reject) => {
            started.listener = (data) => resolve(data.png || data.picture);
            worker.onerror = (error) => reject(new Error(error.message || 'the picture could not be made'));
            worker.postMessage(message);
        }).finally(() => worker.terminate());
    }

    const text = (bytes) => new TextDecoder('utf-8').decode(bytes);

    // Netpbm header fields: magic, then width, height and maximum, comments skipped.
    function readNetpbmHeader(bytes) {
        let at = 0;
        const fields = [];
        while (fields.length < 4 && at < bytes.length) {
            while (at < bytes.length && /\s/.test(String.fromCharCode(bytes[at]))) at++;
            if (bytes[at] === 0x23) {
                while (at < bytes.length && bytes[at] !== 0x0a) at++;
                continue;
            }
            let field = '';
            while (at < bytes.length && !/\s/.test(String.fromCharCode(bytes[at]))) {
                field += String.fromCharCode(bytes[at++]);
            }
            fields.push(field);
        }
        return {magic: fields[0], width: +fields[1], height: +fields[2], maximum: +fields[3],
                data: at + 1};
    }

    function rgbaToPpm(data, width, height) {
        const header = new TextEncoder().encode(`P6\n${width} ${height}\n255\n`);
        const bytes = new Uint8Array(header.length + width * height * 3);
        bytes.set(header);
        for (let p = 0, q = header.length; p < width * height; p++, q += 3) {
            bytes[q] = data[p * 4];
            bytes[q + 1] = data[p * 4 + 1];
            bytes[q + 2] = data[p * 4 + 2];
        }
        return bytes;
    }

    // Any netpbm picture (P3, P5, P6, up to 16 bits) as the 8-bit P6 the programs read.
    function netpbmToPpm(bytes) {
        const header = readNetpbmHeader(bytes);
        const {magic, width, height, maximum} = header;
        if (magic === 'P6' && maximum === 255) return bytes;
        if (!['P2', 'P3', 'P5', 'P6'].includes(magic) || !(width > 0) || !(height > 0) ||
            !(maximum > 0) || maximum > 65535) {
            throw new Error('not a PNG, JPEG or netpbm picture');
        }
        const channels = magic === 'P3' || magic === 'P6' ? 3 : 1;
        const count = width * height * channels;
        const samples = new Array(count);
        if (magic === 'P2' || magic === 'P3') {
            const numbers = text(bytes.subarray(header.data - 1)).replace(/#[^\n]*/g, ' ')
                .trim().split(/\s+/).map(Number);
            for (let k = 0; k < count; k++) samples[k] = numbers[k];
        } else {
            const wide = maximum > 255;
            for (let k = 0; k < count; k++) {
                samples[k] = wide ? bytes[header.data + 2 * k] * 256 + bytes[header.data + 2 * k + 1]
                                  : bytes[header.data + k];
            }
        }
        const rgba = new Uint8ClampedArray(width * height * 4);
        for (let p = 0; p < width * height; p++) {
            for (let c = 0; c < 3; c++) {
                const sample = samples[channels === 3 ? p * 3 + c : p];
                rgba[p * 4 + c] = Math.round((sample * 255) / maximum);
            }
        }
        return rgbaToPpm(rgba, width, height);
    }

    // The most pixels a picture handed to the page may have: the program's memory holds the
    // picture and its results (the browser gives a module at most 2 GB), and the page decodes it.
    const largestPixels = 8192 * 8192;

    const bigEndian = (bytes, at, count) => {
        let value = 0;
        for (let k = 0; k < count; k++) value = value * 256 + bytes[at + k];
        return value;
    };

    // The width and height that a picture's header declares, read from its first bytes alone
    // (before anything is decoded), or null when it is no PNG, JPEG or netpbm picture.
    async function declaredSize(file) {
        const bytes = new Uint8Array(await file.slice(0, 1 << 20).arrayBuffer());
        if (bytes[0] === 0x50 && bytes[1] >= 0x31 && bytes[1] <= 0x36) {
            const {width, height} = readNetpbmHeader(bytes);
            return width >= 0 && height >= 0 ? {width, height} : null;
        }
        const png = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
        if (png.every((byte, k) => bytes[k] === byte) && bytes.length >= 24) {
            return {width: bigEndian(bytes, 16, 4), height: bigEndian(bytes, 20, 4)};
        }
        if (bytes[0] === 0xff && bytes[1] === 0xd8) {
            // The JPEG's segments up to its frame header (SOF0 to SOF15 but for DHT, JPG, DAC).
            for (let at = 2; at + 9 <= bytes.length && bytes[at] === 0xff;) {
                const marker = bytes[at + 1];
                if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker)) {
                    return {width: bigEndian(bytes, at + 7, 2), height: bigEndian(bytes, at + 5, 2)};
                }
                at += 2 + (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd8) ? 0 :
                    bigEndian(bytes, at + 2, 2));
            }
        }
        return null;
    }

    // Why the page refuses this picture before reading it, or null when it may be read.
    async function refusal(file) {
        const size = await declaredSize(file);
        if (!size) return 'not a PNG, JPEG or netpbm picture';
        const {width, height} = size;
        if (width * height > largestPixels) {
            return `it is ${width} × ${height} pixels (${Math.round(width * height / 1e6)} megapixels), ` +
                `too large for this page, which takes pictures of up to ${largestPixels / (1 << 20)} ` +
                'megapixels (8192 × 8192): make it smaller first';
        }
        return null;
    }

    // A picture the reader picked or dropped, as the 8-bit P6 the program reads.
    async function pictureToPpm(file) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        if (bytes[0] === 0x50 && bytes[1] >= 0x31 && bytes[1] <= 0x36) return netpbmToPpm(bytes);
        const bitmap = await createImageBitmap(file, {colorSpaceConversion: 'none',
                                                      premultiplyAlpha: 'none'});
        const canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const image = context.getImageData(0, 0, bitmap.width, bitmap.height);
        return rgbaToPpm(image.data, bitmap.width, bitmap.height);
    }

    // The canvas of a slot (an input's or an output's name), with the pixels given drawn in it:
    // the same canvas for every picture of the slot, whose memory the browser wrote when it
    // showed the last one (see the worker's notes on memory written for the first time).
    const canvases = new Map();
    function drawnCanvas(slot, {width, height, rgba}) {
        if (!canvases.has(slot)) canvases.set(slot, document.createElement('canvas'));
        const canvas = canvases.get(slot);
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;  // (which clears it, even to the same size)
            canvas.height = height;
        }
        // A canvas in the page's memory (willReadFrequently), not the GPU's: the pixels are
        // copied in as they are, where a canvas on the GPU takes them there, and a browser that
        // composes the page without the GPU (as headless Chromium does) takes them back.
        canvas.getContext('2d', {willReadFrequently: true})
            .putImageData(new ImageData(rgba, width, height), 0, 0);
        return canvas;
    }

    // A picture's figure in its slot (see drawnCanvas), with save links when it is an output:
    // drawn from the pixels shown that a worker made (picture: its width, height and pixels
    // shown, which may be every few pixels of a large one; null when the bytes are no whole P6
    // picture).
    function pictureFigure(slot, caption, bytes, saveName, picture) {
        const figure = document.createElement('figure');
        if (picture) {
            const canvas = drawnCanvas(slot, picture.shown);
            canvas.setAttribute('aria-label', caption);
            figure.append(canvas);
        }
        const label = document.createElement('figcaption');
        label.textContent = picture ? `${caption} (${picture.width} × ${picture.height}${
            enlarge(figure.querySelector('canvas'))})` :
            `${caption} (not a picture this page can show)`;
        figure.append(label);
        if (saveName) {
            // The saved files are made when they are asked for, not while the result is shown.
            const saveLink = (what, download, make) => {
                const link = document.createElement('a');
                link.textContent = `save as ${what}`;
                link.download = download;
                link.href = '#';
                link.addEventListener('click', (event) => {
                    if (link.dataset.ready) return;
                    event.preventDefault();
                    make().then((blob) => {
                        link.href = URL.createObjectURL(blob);
                        link.dataset.ready = 'yes';
                        link.click();
                    });
                });
                label.append(' ', link);
            };
            saveLink('PPM', saveName, () =>
                Promise.resolve(new Blob([bytes], {type: 'image/x-portable-pixmap'})));
            if (picture) saveLink('PNG', saveName.replace(/\.ppm$/, '') + '.png', () => pictureWorker({png: bytes}));
        }
        return figure;
    }

    // A tiny picture is shown a whole number of times larger, its pixels kept square and sharp
    // (the style sheet keeps them crisp); returns the caption's word on it.
    function enlarge(canvas) {
        const factor = Math.floor(program.smallestShown / Math.max(canvas.width, canvas.height));
        canvas.style.width = factor < 2 ? '' : `${canvas.width * factor}px`;
        canvas.classList.toggle('enlarged', factor >= 2);
        return factor < 2 ? '' : `, shown ${factor} times larger`;
    }

    // The closing prompt reads one line; the page gives it one at once, and says so under the
    // narration, quoting the prompt.
    function showPromptAnswered(narration) {
        const answered = document.getElementById('answered');
        const prompt = narration.trimEnd().split('\n').pop();
        answered.hidden = !prompt;
        answered.textContent = `The page answered the closing prompt ("${prompt}") as if Return ` +
            'had been pressed, and the program ended.';
    }

    const inputs = {};  // file name → {bytes, blob (the same bytes, for the worker), source}
    const status = document.getElementById('status');
    const runButton = document.getElementById('run');
    // needs: what the last run on the present inputs took, for the next run's worker to write
    // ahead (null until a run on them has ended).
    const state = {last: null, needs: null};

    function showInput(name, picture) {
        const slot = document.getElementById(`input-${name}`);
        const view = slot.querySelector('.picture');
        view.replaceChildren(pictureFigure(`input ${name}`,
                                           `input: ${name}, ${inputs[name].source}`,
                                           inputs[name].bytes, null, picture));
    }

    async function takePicture(name, file) {
        status.textContent = `reading ${file.name}…`;
        try {
            const refused = await refusal(file);
            if (refused) throw new Error(refused);
            const bytes = await pictureToPpm(file);
            const blob = new Blob([bytes]);
            const picture = await pictureWorker({show: blob});
            inputs[name] = {bytes, blob, source: `from ${file.name}`};
            state.needs = null;
            showInput(name, picture);
            prepareRun();
            status.textContent = `${file.name} is ready as ${name}; press Run`;
        } catch (error) {
            status.textContent = `${file.name}: ${error.message}`;
        }
    }

    function inputSlot(name) {
        const slot = document.createElement('section');
        slot.className = 'input';
        slot.id = `input-${name}`;
        const heading = document.createElement('h3');
        heading.textContent = `Input ${name}`;
        const chooser = document.createElement('label');
        chooser.textContent = 'your picture (PNG, JPEG or PPM), or drop one here: ';
        const picker = document.createElement('input');
        picker.type = 'file';
        picker.accept = 'image/png,image/jpeg,.ppm,.pnm,.pgm,image/x-portable-pixmap';
        picker.dataset.input = name;
        picker.addEventListener('change', () => {
            if (picker.files.length > 0) takePicture(name, picker.files[0]);
        });
        chooser.append(picker);
        const view = document.createElement('div');
        view.className = 'picture';
        slot.append(heading, chooser, view);
        slot.addEventListener('dragover', (event) => {
            event.preventDefault();
            slot.classList.add('dropping');
        });
        slot.addEventListener('dragleave', () => slot.classList.remove('dropping'));
        slot.addEventListener('drop', (event) => {
            event.preventDefault();
            slot.classList.remove('dropping');
            if (event.dataTransfer.files.length > 0) takePicture(name, event.dataTransfer.files[0]);
        });
        return slot;
    }

    async function paintSamples() {
        if (program.reads.length === 0) return;
        status.textContent = 'painting our sample pictures…';
        const painted = await runModule('make_samples', ['samples', ...program.reads], {},
                                        program.reads.map((name) => `samples/${name}`));
        for (const name of program.reads) {
            const bytes = painted.outputs[`samples/${name}`];
            if (!bytes) throw new Error(`make_samples did not paint ${name}`);
            inputs[name] = {bytes, blob: new Blob([bytes]), source: 'our sample'};
            showInput(name, painted.pictures[`samples/${name}`]);
        }
    }

    // An error of the program's run in one plain line (a module that runs out of memory or
    // stack ends in the engine's or Emscripten's words, which mean nothing to a reader).
    function plainFailure(message) {
        if (/call stack|too much recursion/i.test(message)) {
            return 'the program\'s recursion went deeper than the browser\'s call stack holds';
        }
        if (/abort|memory|array length|allocation/i.test(message)) {
            return 'the program needed more memory than the browser gives a page';
        }
        return message.split('\n')[0];
    }

    // Standard error as shown while it comes: a line that a carriage return rewrites shows its
    // last state.
    const notesText = (bytes) => text(bytes).split('\n')
        .map((line) => line.slice(line.lastIndexOf('\r', line.length - 2) + 1)).join('\n');

    // Resolves once the page has drawn what it shows now: the callbacks of a frame run just
    // before the browser draws it, and a message posted from one is handled once it is drawn.
    const shown = () => new Promise((resolve) => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
    }));

    // The files of the next run, and a worker made ahead with them in place and its run
    // rehearsed: a moment after the page is ready (after the warm-up run below; a reader who only
    // looks costs the machine only that run on our samples), when the reader gives a picture and
    // after each run, so that pressing Run starts the program itself.
    let runFiles = {};
    const takeInputs = () => {
        runFiles = Object.fromEntries(Object.entries(inputs).map(([name, input]) => [name, input.blob]));
    };
    let preparing = null;  // the timer of the warm-up run and first preparation
    function prepareRun() {
        clearTimeout(preparing);
        takeInputs();
        if (preparedWorker) preparedWorker.worker.terminate();
        preparedWorker = startWorker(program.name, runFiles, state.needs || guessedNeeds(),
                                     {rehearsed: true});
    }

    // Before a first run on its inputs: the program holds each picture it reads and writes, and
    // writes each picture about as large as the largest input, which shows in at most four bytes
    // for each three of its own.
    function guessedNeeds() {
        const sizes = Object.values(inputs).map((input) => input.bytes.length);
        const largest = Math.max(0, ...sizes);
        const shown = Math.min(Math.ceil(largest * 4 / 3), largestShown * largestShown * 4);
        return {memory: sizes.reduce((sum, size) => sum + size, 0) + program.writes.length * largest,
                outputs: program.writes.map(() => largest), shown: program.writes.map(() => shown)};
    }

    async function run() {
        clearTimeout(preparing);
        runButton.disabled = true;
        const started = performance.now();
        const ticker = setInterval(() => {
            status.textContent = `running… ${((performance.now() - started) / 1000).toFixed(1)} s`;
        }, 200);
        status.textContent = 'running…';
        const notes = document.getElementById('stderr');
        notes.textContent = '';
        notes.hidden = true;
        try {
            const files = runFiles;
            let streamed = [];
            const result = await runModule(program.name, [], files, program.writes, {
                onStderr: (line) => {
                    streamed = streamed.concat(Array.from(line));
                    notes.textContent = notesText(new Uint8Array(streamed));
                    notes.hidden = false;
                },
            });
            document.getElementById('stdout').textContent = text(result.stdout);
            showPromptAnswered(text(result.stdout));
            notes.textContent = text(result.stderr);
            notes.hidden = result.stderr.length === 0;
            const outputs = document.getElementById('outputs');
            outputs.replaceChildren();
            for (const name of program.writes) {
                if (result.outputs[name]) {
                    outputs.append(pictureFigure(`output ${name}`, `output: ${name}`,
                                                 result.outputs[name], name,
                                                 result.pictures[name] || null));
                } else {
                    const missing = document.createElement('p');
                    missing.textContent = `${name} was not written`;
                    outputs.append(missing);
                }
            }
            await shown();
            const seconds = ((performance.now() - started) / 1000).toFixed(2);
            status.textContent = result.failure ?
                `stopped: ${plainFailure(result.failure)}` :
                `ended with exit status ${result.status} after ${seconds} s; Run again`;
            state.last = result;
            state.needs = result.needs;
            return result;
        } catch (error) {
            status.textContent = `could not run: ${plainFailure(error.message)}`;
            throw error;
        } finally {
            clearInterval(ticker);
            prepareRun();
            runButton.disabled = false;
        }
    }

    const slots = document.getElementById('inputs');
    for (const name of program.reads) slots.append(inputSlot(name));
    runButton.addEventListener('click', () => run().catch(() => {}));
    runButton.disabled = true;
    // The engine runs a module's code unoptimised at first and optimises, for their next call,
    // the functions that ran long, for every instance of the module: the program's run on our
    // samples (nothing of it is shown) leaves its loops, and the conversion of its pictures for
    // the page, optimised for the reader's first run.
    // The first preparation follows it, with what that run took written ahead (the reader's run
    // on the same files takes as much), unless a picture given or a run pressed meanwhile has
    // made one.
    async function warmUpThenPrepare() {
        const files = runFiles;
        const warmUp = await runModule(program.name, [], files, program.writes).catch(() => null);
        if (warmUp && files === runFiles && !state.needs) state.needs = warmUp.needs;
        if (!preparedWorker && !runButton.disabled) prepareRun();
    }

    const ready = paintSamples().then(() => {
        takeInputs();
        preparing = setTimeout(warmUpThenPrepare, 500);
        runButton.disabled = false;
        status.textContent = 'ready: press Run';
        // A lesson page shows the run on our samples as it opens.
        if (program.runAtOnce) run().catch(() => {});
    }, (error) => {
        status.textContent = `could not paint the samples: ${error.message}`;
        throw error;
    });

    // Resolves once the next run's worker has its program and files in place.
    const prepared = async () => {
        await ready;
        while (!preparedWorker) await new Promise((resolve) => setTimeout(resolve, 50));
        await preparedWorker.ready;
    };

    return {ready, prepared, run, inputs, state};
})();

window.lumenfoldLive = live;
