// Opens a page that holds an object of every construction the export writes
// and checks the viewer against the sketch: every line is built, no script
// fails, the fallback text is hidden, no caption turns into markup, the
// objects start where the sketch has them, and after a drag of each listed
// point by a known step every point, straight, circle, polygon, colour and
// value is where the sketch's own solvers put it (within 1e-6) and every
// caption reads as the sketch's.
// Each drag recomputes just the objects that depend on the dragged point and
// draws again just where they were and are; after it every object's computed
// state and every pixel equal those of a whole recompute and redraw.
// Prints one JSON report; exits 1 on any failed check, 2 when the browser
// could not be run.
//
//   node check_every_construction.mjs PAGE EXPECTED [SCREENSHOT]
//
// EXPECTED: {initial: [...], drags: [{number, dx, dy, objects: [...]}]}, each
// object {number, x, y[, color]} (a point, with the colour a value gives it),
// {number, form, line: [x0, y0, x1, y1]} (a segment, ray or line),
// {number, vertices} (a polygon), {number, cx, cy, r} (a circle),
// {number, samples} (a plot or locus), {number, value, text} (a value and
// its caption) or {number, text} (a text or a function's caption).

import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launchChromium} from './chromium.mjs';
import {installViewerState} from './viewer_state.mjs';

const [page, expectedFile, screenshot] = process.argv.slice(2);
if (!page || !expectedFile) {
  console.error('usage: node check_every_construction.mjs PAGE EXPECTED [SCREENSHOT]');
  process.exit(2);
}
const expected = JSON.parse(readFileSync(expectedFile, 'utf8'));
const TOLERANCE = 1e-6;

const profile = mkdtempSync(join(tmpdir(), 'quillory-chromium-'));
const report = {page, checks: [], failures: []};
function check(name, ok, detail) {
  report.checks.push({name, ok, detail: ok ? undefined : detail});
  if (!ok) report.failures.push(name);
}

const browser = await launchChromium(profile, page, () => rmSync(profile, {recursive: true, force: true}));

// Where the viewer differs from the sketch, object by object.
function differences(viewerObjects, wanted) {
  const out = [];
  for (const e of wanted) {
    if (e.x === undefined && e.r === undefined && e.value === undefined && e.samples === undefined &&
        e.line === undefined && e.vertices === undefined) continue;
    const o = viewerObjects[e.number];
    let off;
    if (!o || !o.defined) off = Infinity;
    else if (e.line !== undefined) off = straightOff(e, o);
    else if (e.vertices !== undefined) {
      off = !o.vertices || o.vertices.length !== e.vertices.length ? Infinity : 0;
      for (let k = 0; off !== Infinity && k < e.vertices.length; k++) {
        off = Math.max(off, Math.abs(e.vertices[k][0] - o.vertices[k][0]), Math.abs(e.vertices[k][1] - o.vertices[k][1]));
      }
    }
    else if (e.samples !== undefined) {
      // As many samples, each defined where the sketch's is and in its place.
      off = !o.samples || o.samples.length !== e.samples.length ? Infinity : 0;
      for (let k = 0; off === 0 && k < e.samples.length; k++) {
        const a = e.samples[k], b = o.samples[k];
        if (!a !== !b) off = Infinity;
        else if (a) off = Math.max(off, Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]));
      }
    }
    else if (e.value !== undefined) off = Math.abs(o.value - e.value) / Math.max(1, Math.abs(e.value));
    else if (e.r !== undefined) off = Math.max(Math.abs(o.cx - e.cx), Math.abs(o.cy - e.cy), Math.abs(o.r - e.r));
    else off = Math.max(Math.abs(o.x - e.x), Math.abs(o.y - e.y));
    // A colour the sketch computes from values, byte for byte.
    if (e.color !== undefined && !(o && Array.isArray(o.color) && o.color.join() === e.color.join())) off = Infinity;
    if (!(off <= TOLERANCE)) {
      out.push({expected: e.samples ? {number: e.number, samples: e.samples.slice(0, 4), count: e.samples.length} : e,
        viewer: o ? (o.samples ? {samples: o.samples.slice(0, 4), count: o.samples.length} : o) : null});
    }
  }
  return out;
}

// How far the viewer's straight lies from the sketch's: the same direction
// (either way along a whole line), its first point on the sketch's line, and
// where the straight has ends, the same ends.
function straightOff(e, o) {
  if (!o.line) return Infinity;
  const [x0, y0, x1, y1] = e.line;
  const [a0, b0, a1, b1] = o.line;
  const unit = (dx, dy) => {
    const l = Math.hypot(dx, dy);
    return [dx / l, dy / l];
  };
  const d = unit(x1 - x0, y1 - y0), v = unit(a1 - a0, b1 - b0);
  let off = Math.max(Math.abs(d[0] - v[0]), Math.abs(d[1] - v[1]));
  if (e.form === 'line') off = Math.min(off, Math.max(Math.abs(d[0] + v[0]), Math.abs(d[1] + v[1])));
  off = Math.max(off, Math.abs(d[0] * (b0 - y0) - d[1] * (a0 - x0)));
  if (e.form !== 'line') off = Math.max(off, Math.abs(a0 - x0), Math.abs(b0 - y0));
  if (e.form === 'segment') off = Math.max(off, Math.abs(a1 - x1), Math.abs(b1 - y1));
  return off;
}

// Captions that read otherwise than the sketch's. The sketch's plain text
// writes a power of a unit as "(cm^2)", which shows as "cm²".
function shown(text) {
  return text.replace(/\(([^()^]+)\^2\)/g, '$1\u00b2').replace(/\(([^()^]+)\^3\)/g, '$1\u00b3');
}
function captions(viewerObjects, wanted) {
  return wanted.filter((e) => typeof e.text === 'string').filter((e) => {
    const o = viewerObjects[e.number];
    return !o || o.text !== shown(e.text);
  }).map((e) => ({number: e.number, sketch: e.text, viewer: viewerObjects[e.number] ?
    viewerObjects[e.number].text : null}));
}

try {
  const tab = await browser.newPage();
  await tab.setViewport({width: 1100, height: 900});
  const errors = [];
  tab.on('pageerror', (e) => errors.push(String(e)));
  tab.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await tab.evaluateOnNewDocument(() => {
    window.__alerts = [];
    window.alert = (m) => window.__alerts.push(String(m));
  });
  // Nothing may leave the machine: only the page's own folder is read.
  await tab.setRequestInterception(true);
  tab.on('request', (r) => (r.url().startsWith('file:') ? r.continue() : r.abort()));

  const open = async () => {
    await tab.goto(pathToFileURL(page).href, {waitUntil: 'load'});
    await tab.waitForFunction(() => window.WebletViewer && window.WebletViewer.viewers.length > 0, {timeout: 5000});
    await installViewerState(tab);
  };
  // What the last drag step recomputed against what depends on the point,
  // found here from the parents; then the state and the pixels it left
  // against a whole recompute and redraw of the same places.
  const againstWhole = (number) => tab.evaluate((n) => {
    const v = window.WebletViewer.viewers[0];
    const depending = new Set([v.byNumber[n]]);
    v.objects.forEach((o) => {
      if (o.parents.some((p) => depending.has(p))) depending.add(o);
    });
    const pixels = () => v.context.getImageData(0, 0, v.width, v.height).data;
    const dragged = window.__viewerState(v);
    const drawn = pixels();
    v.recompute();
    v.draw();
    const recomputed = window.__viewerState(v);
    const changed = v.objects.filter((o, k) => JSON.stringify(dragged[k]) !== JSON.stringify(recomputed[k]))
      .map((o) => o.number);
    const whole = pixels();
    let differingBytes = 0;
    for (let k = 0; k < whole.length; k++) if (drawn[k] !== whole[k]) differingBytes++;
    return {recomputed: v.lastRecomputed, depending: depending.size, objects: v.objects.length,
      changed: changed.slice(0, 10), differingBytes};
  }, number);
  const objects = () => tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const out = {};
    v.objects.forEach((o) => {
      out[o.number] = {keyword: o.keyword, defined: !!o.defined, x: o.x, y: o.y, value: o.value,
        text: o.text ? o.text() : undefined,
        samples: o.type === 'locus' && o.points ? o.points.map((p) => (p ? [p.x, p.y] : null)) : undefined,
        cx: o.c ? o.c.x : undefined, cy: o.c ? o.c.y : undefined, r: o.r === undefined ? undefined : Math.abs(o.r),
        line: o.line ? [o.line.p0.x, o.line.p0.y, o.line.p1.x, o.line.p1.y] : undefined,
        vertices: o.type === 'polygon' && o.points ? o.points.map((p) => [p.x, p.y]) : undefined,
        color: o.style && o.style.color ? Array.from(o.style.color) : undefined};
    });
    return out;
  });

  await open();
  const first = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const body = document.body.innerText;
    return {
      failures: v.failures,
      failureLine: /could not build/i.test(body) || !!document.querySelector('.weblet-failures'),
      fallbackVisible: /Please install|Java/.test(body),
      images: document.querySelectorAll('img').length,
      alerts: window.__alerts,
      canvas: !!v.canvas && v.canvas.offsetWidth > 0,
    };
  });
  check('every line was built', first.failures.length === 0 && !first.failureLine, first.failures);
  check('no script error', errors.length === 0, errors);
  check('the fallback text is hidden and the sketch shown', !first.fallbackVisible && first.canvas, first);
  check('no caption became markup', first.images === 0 && first.alerts.length === 0, first);
  const start = await objects();
  const startOff = differences(start, expected.initial);
  check('the sketch as it starts', startOff.length === 0, startOff);
  const startCaptions = captions(start, expected.initial);
  check('every caption reads as the sketch\'s', startCaptions.length === 0, startCaptions);
  if (screenshot) await tab.screenshot({path: screenshot, fullPage: true});

  for (const drag of expected.drags) {
    await open();
    const at = await tab.evaluate((n) => {
      const v = window.WebletViewer.viewers[0];
      const o = v.byNumber[n];
      const r = v.canvas.getBoundingClientRect();
      return {x: r.left + Math.round(o.x), y: r.top + Math.round(o.y)};
    }, drag.number);
    await tab.mouse.move(at.x, at.y);
    await tab.mouse.down();
    const grabbed = await tab.evaluate(() => {
      const d = window.WebletViewer.viewers[0].dragging;
      return d ? d.number : null;
    });
    await tab.mouse.move(at.x + drag.dx / 2, at.y + drag.dy / 2);
    await tab.mouse.move(at.x + drag.dx, at.y + drag.dy);
    await tab.mouse.up();
    const after = await objects();
    const off = differences(after, drag.objects);
    const texts = captions(after, drag.objects);
    check(`a drag of point ${drag.number} by (${drag.dx}, ${drag.dy})`,
      grabbed === drag.number && off.length === 0 && texts.length === 0, {grabbed, off, texts});
    const whole = await againstWhole(drag.number);
    check(`a drag of point ${drag.number} recomputes what depends on it and equals a whole recompute`,
      whole.recomputed === whole.depending && whole.changed.length === 0 && whole.differingBytes === 0, whole);
  }
  check('no script error while dragging', errors.length === 0, errors);
} catch (error) {
  check('the page could be driven', false, String(error));
} finally {
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}

console.log(JSON.stringify(report));
process.exit(report.failures.length ? 1 : 0);
