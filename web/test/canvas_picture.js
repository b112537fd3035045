// canvasPictures(page, selector): the pixels that the page's canvases matching selector show, in
// the page's order, each as {width, height, pixels}, pixels a Buffer of red, green and blue
// bytes, rows top first; canvasPicture(page), those of the window's canvas (#canvas). Each canvas
// is drawn into a 2D canvas of its own, which reads a WebGL canvas as it is shown.
'use strict';

async function canvasPictures(page, selector) {
    const pictures = await page.$$eval(selector, (canvases) => canvases.map((canvas) => {
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const context = copy.getContext('2d');
        context.drawImage(canvas, 0, 0);
        const data = context.getImageData(0, 0, copy.width, copy.height).data;
        const rgb = new Uint8Array(data.length / 4 * 3);
        for (let k = 0, q = 0; k < data.length; k += 4, q += 3) {
            rgb[q] = data[k];
            rgb[q + 1] = data[k + 1];
            rgb[q + 2] = data[k + 2];
        }
        let text = '';
        for (let k = 0; k < rgb.length; k += 0x8000) {
            text += String.fromCharCode.apply(null, rgb.subarray(k, k + 0x8000));
        }
        return {width: copy.width, height: copy.height, pixels: btoa(text)};
    }));
    return pictures.map((picture) => ({...picture, pixels: Buffer.from(picture.pixels, 'base64')}));
}

async function canvasPicture(page) {
    const [picture] = await canvasPictures(page, '#canvas');
    if (!picture) throw new Error('the page has no #canvas');
    return picture;
}

module.exports = {canvasPicture, canvasPictures};
