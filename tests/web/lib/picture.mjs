// Two pictures compared in the browser itself (it decodes PNG): the mean
// difference per colour channel (0-255) and the share of pixels where some
// channel differs by more than `far`.
export async function comparePictures(page, pngA, pngB, far = 48) {
  return page.evaluate(async (a, b, far) => {
    async function pixels(base64) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return {width: image.width, height: image.height, data: g.getImageData(0, 0, image.width, image.height).data};
    }
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height)
      return {sameSize: false, sizes: [p.width, p.height, q.width, q.height]};
    let sum = 0, farPixels = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(p.data[i + k] - q.data[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > far) ++farPixels;
    }
    const count = p.data.length / 4;
    return {sameSize: true, meanDifference: sum / (count * 3), farShare: farPixels / count};
  }, pngA.toString('base64'), pngB.toString('base64'), far);
}
