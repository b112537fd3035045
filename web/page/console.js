// The live page of a console program: paints our sample inputs with make_samples (or takes the
// reader's PNG, JPEG or PPM), runs the program in a worker on them, and shows its narration and
// each picture it writes, with buttons to save them. lumenfoldProgram (set by the page) names
// the program and its files; lumenfoldModules holds the WebAssembly modules' sources, loaded by
// plain script tags so that the page works from file:// as well as from a server.
'use strict';

// Runs in the worker: one fresh module instance per run, its files in memory, standard input
// at its end (the closing prompt returns at once), every byte of standard output and error kept.
function lumenfoldWorkerMain() {
    self.onmessage = (message) => {
        const {args, files, wanted} = message.data;
        const stdout = [];
        const stderr = [];
        createProgram({
            stdin: () => null,
            stdout: (byte) => stdout.push(byte & 255),
            stderr: (byte) => stderr.push(byte & 255),
            print: () => {},
            printErr: () => {},
        }).then((program) => {
            program.FS.mkdir('/run');
            program.FS.chdir('/run');
            for (const [name, bytes] of Object.entries(files)) program.FS.writeFile(name, bytes);
            let status;
            let failure = null;
            try {
                status = program.callMain(args);
            } catch (error) {
                failure = String(error && error.message ? error.message : error);
            }
            const outputs = {};
            for (const name of wanted) {
                try {
                    outputs[name] = program.FS.readFile(name);
                } catch (missing) {
                    // The program did not write it; the page says so.
                }
            }
            self.postMessage({
                status,
                failure,
                stdout: new Uint8Array(stdout),
                stderr: new Uint8Array(stderr),
                outputs,
            });
        });
    };
}

const live = (() => {
    const program = window.lumenfoldProgram;

    function runModule(name, args, files, wanted) {
        const source = `${window.lumenfoldModules[name]}\n(${lumenfoldWorkerMain.toString()})();`;
        const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
        const worker = new Worker(url);
        return new Promise((resolve, reject) => {
            worker.onmessage = (message) => {
                worker.terminate();
                URL.revokeObjectURL(url);
                resolve(message.data);
            };
            worker.onerror = (error) => {
                worker.terminate();
                URL.revokeObjectURL(url);
                reject(new Error(error.message || 'the program could not start'));
            };
            worker.postMessage({args, files, wanted});
        });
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

    // A P6 picture as an ImageData, or null when the bytes are not one.
    function ppmToImageData(bytes) {
        const header = readNetpbmHeader(bytes);
        if (header.magic !== 'P6' || header.maximum !== 255 || !(header.width > 0) ||
            !(header.height > 0) || bytes.length < header.data + header.width * header.height * 3) {
            return null;
        }
        const image = new ImageData(header.width, header.height);
        for (let p = 0, q = header.data; p < header.width * header.height; p++, q += 3) {
            image.data[p * 4] = bytes[q];
            image.data[p * 4 + 1] = bytes[q + 1];
            image.data[p * 4 + 2] = bytes[q + 2];
            image.data[p * 4 + 3] = 255;
        }
        return image;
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

    function pictureFigure(caption, bytes, saveName) {
        const figure = document.createElement('figure');
        const image = ppmToImageData(bytes);
        if (image) {
            const canvas = document.createElement('canvas');
            canvas.width = image.width;
            canvas.height = image.height;
            canvas.getContext('2d').putImageData(image, 0, 0);
            canvas.setAttribute('aria-label', caption);
            figure.append(canvas);
        }
        const label = document.createElement('figcaption');
        label.textContent = image ? `${caption} (${image.width} × ${image.height}${
            enlarge(figure.querySelector('canvas'))})` :
            `${caption} (not a picture this page can show)`;
        figure.append(label);
        if (saveName) {
            const savePpm = document.createElement('a');
            savePpm.textContent = 'save as PPM';
            savePpm.download = saveName;
            savePpm.href = URL.createObjectURL(new Blob([bytes], {type: 'image/x-portable-pixmap'}));
            label.append(' ', savePpm);
            if (image) {
                const savePng = document.createElement('a');
                savePng.textContent = 'save as PNG';
                savePng.download = saveName.replace(/\.ppm$/, '') + '.png';
                savePng.href = '#';
                savePng.addEventListener('click', (event) => {
                    if (savePng.dataset.ready) return;
                    event.preventDefault();
                    figure.querySelector('canvas').toBlob((blob) => {
                        savePng.href = URL.createObjectURL(blob);
                        savePng.dataset.ready = 'yes';
                        savePng.click();
                    }, 'image/png');
                });
                label.append(' ', savePng);
            }
        }
        return figure;
    }

    // A tiny picture is shown a whole number of times larger, its pixels kept square and sharp
    // (the style sheet keeps them crisp); returns the caption's word on it.
    function enlarge(canvas) {
        const factor = Math.floor(program.smallestShown / Math.max(canvas.width, canvas.height));
        if (factor < 2) return '';
        canvas.style.width = `${canvas.width * factor}px`;
        canvas.classList.add('enlarged');
        return `, shown ${factor} times larger`;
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

    const inputs = {};  // file name → {bytes, source}
    const status = document.getElementById('status');
    const runButton = document.getElementById('run');
    const state = {last: null};

    function showInput(name) {
        const slot = document.getElementById(`input-${name}`);
        const view = slot.querySelector('.picture');
        view.replaceChildren(pictureFigure(`input: ${name}, ${inputs[name].source}`,
                                           inputs[name].bytes, null));
    }

    async function takePicture(name, file) {
        status.textContent = `reading ${file.name}…`;
        try {
            inputs[name] = {bytes: await pictureToPpm(file), source: `from ${file.name}`};
            showInput(name);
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
            inputs[name] = {bytes, source: 'our sample'};
            showInput(name);
        }
    }

    async function run() {
        runButton.disabled = true;
        const started = performance.now();
        const ticker = setInterval(() => {
            status.textContent = `running… ${((performance.now() - started) / 1000).toFixed(1)} s`;
        }, 200);
        status.textContent = 'running…';
        try {
            const files = {};
            for (const [name, input] of Object.entries(inputs)) files[name] = input.bytes;
            const result = await runModule(program.name, [], files, program.writes);
            const seconds = ((performance.now() - started) / 1000).toFixed(2);
            document.getElementById('stdout').textContent = text(result.stdout);
            showPromptAnswered(text(result.stdout));
            const notes = document.getElementById('stderr');
            notes.textContent = text(result.stderr);
            notes.hidden = result.stderr.length === 0;
            const outputs = document.getElementById('outputs');
            outputs.replaceChildren();
            for (const name of program.writes) {
                if (result.outputs[name]) {
                    outputs.append(pictureFigure(`output: ${name}`, result.outputs[name], name));
                } else {
                    const missing = document.createElement('p');
                    missing.textContent = `${name} was not written`;
                    outputs.append(missing);
                }
            }
            status.textContent = result.failure ?
                `stopped: ${result.failure}` :
                `ended with exit status ${result.status} after ${seconds} s; Run again`;
            state.last = result;
            return result;
        } catch (error) {
            status.textContent = `could not run: ${error.message}`;
            throw error;
        } finally {
            clearInterval(ticker);
            runButton.disabled = false;
        }
    }

    const slots = document.getElementById('inputs');
    for (const name of program.reads) slots.append(inputSlot(name));
    runButton.addEventListener('click', () => run().catch(() => {}));
    runButton.disabled = true;
    const ready = paintSamples().then(() => {
        runButton.disabled = false;
        status.textContent = 'ready: press Run';
        // A lesson page shows the run on our samples as it opens.
        if (program.runAtOnce) run().catch(() => {});
    }, (error) => {
        status.textContent = `could not paint the samples: ${error.message}`;
        throw error;
    });

    return {ready, run, inputs, state};
})();

window.lumenfoldLive = live;
