// Opens an exported web page in headless Chromium and, before anything is
// touched, writes what its viewer first drew: the canvas as a PNG, and a JSON
// report of the page's head paragraph, the canvas size and each object's
// number, the name the viewer shows for it and the text it shows for it. Exits 1 when the viewer did
// not start, 2 when the browser could not be run.
//
//   node first_frame.mjs PAGE PNG

import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launchChromium} from './chromium.mjs';

const [page, png] = process.argv.slice(2);
if (!page || !png) {
  console.error('usage: node first_frame.mjs PAGE PNG');
  process.exit(2);
}

const profile = mkdtempSync(join(tmpdir(), 'quillory-chromium-'));
const browser = await launchChromium(profile, page, () => rmSync(profile, {recursive: true, force: true}));
let status = 0;
try {
  const tab = await browser.newPage();
  const errors = [];
  tab.on('pageerror', (e) => errors.push(String(e)));
  await tab.setRequestInterception(true);
  tab.on('request', (r) => (r.url().startsWith('file:') ? r.continue() : r.abort()));
  await tab.goto(pathToFileURL(page).href, {waitUntil: 'load'});
  await tab.waitForFunction(() => window.WebletViewer && window.WebletViewer.viewers.length > 0, {timeout: 5000});
  const report = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    return {
      head: document.body.innerText.trim().split('\n')[0].trim(),
      width: v.canvas.width,
      height: v.canvas.height,
      failures: v.failures.map((f) => f.line),
      objects: v.objects.map((o) => ({
        number: o.number,
        type: o.type,
        label: o.style.label,
        text: typeof o.text === 'function' ? o.text() : undefined,
      })),
      png: v.canvas.toDataURL('image/png'),
    };
  });
  writeFileSync(png, Buffer.from(report.png.substring(report.png.indexOf(',') + 1), 'base64'));
  delete report.png;
  report.errors = errors;
  console.log(JSON.stringify(report));
} catch (error) {
  console.log(JSON.stringify({page, error: String(error)}));
  status = 1;
} finally {
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
process.exit(status);
