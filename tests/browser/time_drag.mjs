// Times a drag in the viewer of a large page and checks that the drag's
// incremental recompute and redraw leave the page as a whole recompute and
// redraw would. Prints one JSON report with the times (median milliseconds
// per step; nothing is asserted of them); exits 1 on a failed check, 2 when
// the browser could not be run.
//
//   node time_drag.mjs PAGE                 a page saved by the program
//   node time_drag.mjs --objects N [LAYOUT] a page of N objects made here, in
//        the lines the program writes: free points in pairs, the segment of
//        each pair and its midpoint, on 800 x 600. LAYOUT "spread" (the
//        default) scatters the pairs over the whole canvas; "stacked" puts
//        them as the export's benchmark does, along one diagonal with some
//        200 objects on each spot at 30,000; "chain" makes one chain of
//        midpoints of segments from the last midpoint to a fixed anchor, so
//        that a drag of the first point moves everything.
//
// A step is what one pointer move costs: the viewer's pointer handler and
// the canvas's drawing of what it asked for (read back one pixel, which makes
// the browser draw the pending commands). The whole step recomputes every
// object and draws them all, as a viewer that follows no dependencies would.

import {copyFileSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {launchChromium} from './chromium.mjs';
import {installViewerState} from './viewer_state.mjs';

const args = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const WHOLE_STEPS = 10;
const STEPS = 40;

let page = args[0];
let made = null;
if (args[0] === '--objects') {
  const count = Number(args[1]);
  if (!(count > 0)) {
    console.error('usage: node time_drag.mjs PAGE | --objects N');
    process.exit(2);
  }
  const stacked = args[2] === 'stacked';
  made = mkdtempSync(join(tmpdir(), 'quillory-drag-'));
  const lines = [];
  if (args[2] === 'chain') {
    // Every object but the anchor depends on the first point.
    lines.push('{1} Point(100,100);', '{2} Point(750,560);');
    for (let n = 3; n + 1 <= count; n += 2) {
      lines.push(`{${n}} Segment(${n === 3 ? 1 : n - 1},2);`, `{${n + 1}} Midpoint(${n});`);
    }
  }
  for (let n = 1; args[2] !== 'chain' && n + 3 <= count; n += 4) {
    const i = (n - 1) % 600, k = (n - 1) / 4;
    // A low-discrepancy scatter: the golden ratio's multiples, modulo 1.
    const x = stacked ? i : Math.round(((k * 0.6180339887) % 1) * 760) + 10;
    const y = stacked ? i * 0.5 : Math.round(((k * 0.7548776662) % 1) * 560) + 10;
    const x2 = stacked ? i + 1.5 : x + 12, y2 = stacked ? i * 0.25 : y + 9;
    lines.push(`{${n}} Point(${x},${y});`, `{${n + 1}} Point(${x2},${y2});`,
      `{${n + 2}} Segment(${n + 1},${n});`, `{${n + 3}} Midpoint(${n + 2});`);
  }
  page = join(made, 'drag.htm');
  writeFileSync(page, '<HTML><BODY><APPLET CODE="VGP.class" ARCHIVE="wbl5.jar" CODEBASE="." WIDTH=800 HEIGHT=600>' +
    '<PARAM NAME=PixelsPerLengthUnit VALUE=1>\n<PARAM NAME=Construction VALUE="\n' + lines.join('\n') +
    '\n">Please install Java.</APPLET><SCRIPT SRC="wbl5.jar"></SCRIPT></BODY></HTML>');
  copyFileSync(process.env.VIEWER || join(here, '../../resources/support_files/weblet_viewer.js'),
    join(made, 'wbl5.jar'));
}
if (!page) {
  console.error('usage: node time_drag.mjs PAGE | --objects N');
  process.exit(2);
}

const profile = mkdtempSync(join(tmpdir(), 'quillory-chromium-'));
const report = {page: made ? `${args[1]} objects, ${args[2] || 'spread'}` : page, checks: [], failures: []};
function check(name, ok, detail) {
  report.checks.push({name, ok, detail: ok ? undefined : detail});
  if (!ok) report.failures.push(name);
}
function cleanUp() {
  rmSync(profile, {recursive: true, force: true});
  if (made) rmSync(made, {recursive: true, force: true});
}

const browser = await launchChromium(profile, page, cleanUp);

try {
  const tab = await browser.newPage();
  await tab.setViewport({width: 1100, height: 900});
  const errors = [];
  tab.on('pageerror', (e) => errors.push(String(e)));
  await tab.setRequestInterception(true);
  tab.on('request', (r) => (r.url().startsWith('file:') ? r.continue() : r.abort()));
  const opened = Date.now();
  await tab.goto(pathToFileURL(page).href, {waitUntil: 'load'});
  await tab.waitForFunction(() => window.WebletViewer && window.WebletViewer.viewers.length > 0, {timeout: 60000});
  report.openMs = Date.now() - opened;
  await installViewerState(tab);

  const result = await tab.evaluate(async (wholeSteps, steps) => {
    const v = window.WebletViewer.viewers[0];
    const ctx = v.context;
    const flush = () => ctx.getImageData(0, 0, 1, 1);
    const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];
    const o = v.objects.find((x) => x.type === 'point' && x.free && x.defined && !x.style.hidden &&
      x.x > 20 && x.y > 20 && x.x < v.width - 60 && x.y < v.height - 60);
    if (!o) return {error: 'no free point to drag'};
    const out = {objects: v.objects.length};
    // A whole step: every object recomputed, every object drawn.
    const whole = [], recomputeAll = [], drawAll = [];
    const start = {x: o.x, y: o.y};
    for (let k = 0; k < wholeSteps; k++) {
      o.x = start.x + (k % 2 ? 3 : 0);
      let t0 = performance.now();
      v.recompute();
      const t1 = performance.now();
      v.draw();
      flush();
      const t2 = performance.now();
      whole.push(t2 - t0);
      recomputeAll.push(t1 - t0);
      drawAll.push(t2 - t1);
    }
    o.x = start.x;
    v.recompute();
    v.draw();
    flush();
    // Idle for a moment (up to 3 s), as between a load and a drag: the viewer
    // measures its objects' boxes meanwhile.
    for (let k = 0; k < 30 && v.boxesLeft > 0; k++) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    // A drag step, as the pointer handler takes it.
    const drag = [];
    v.pointerDown({x: o.x, y: o.y});
    // Where points lie on each other the last one drawn is grabbed.
    if (!v.dragging || !v.dragging.free) return {error: 'no point was grabbed'};
    for (let k = 1; k <= steps; k++) {
      const t0 = performance.now();
      v.pointerMove({x: start.x + k * 2, y: start.y + (k % 3)});
      flush();
      drag.push(performance.now() - t0);
    }
    out.wholeStepMs = median(whole);
    out.recomputeAllMs = median(recomputeAll);
    out.drawAllMs = median(drawAll);
    out.dragStepMs = median(drag);
    out.firstDragStepMs = drag[0];
    out.moved = v.lastRecomputed === undefined ? null : v.lastRecomputed;
    // What depends on the dragged point, found here from the parents.
    const depending = new Set([o]);
    v.objects.forEach((x) => {
      if (x.parents.some((p) => depending.has(p))) depending.add(x);
    });
    out.depending = depending.size;
    // What the drag left, against the same state recomputed and drawn whole.
    v.dragging = null;
    const pixels = () => ctx.getImageData(0, 0, v.width, v.height).data;
    const state = window.__viewerState(v);
    const drawn = pixels();
    v.recompute();
    v.draw();
    out.sameState = JSON.stringify(state) === JSON.stringify(window.__viewerState(v));
    const whole2 = pixels();
    let differ = 0;
    for (let k = 0; k < drawn.length; k++) if (drawn[k] !== whole2[k]) differ++;
    out.differingBytes = differ;
    return out;
  }, WHOLE_STEPS, STEPS);
  if (result.error) check('the drag could be timed', false, result.error);
  Object.assign(report, result);
  check('the dragged state equals a whole recompute', result.sameState === true, result);
  check('the drawn page equals a whole redraw', result.differingBytes === 0, result.differingBytes);
  // A viewer that recomputes everything at each step says nothing of it.
  if (result.moved !== null) {
    check('the drag recomputed exactly what depends on the point', result.moved === result.depending,
      {moved: result.moved, depending: result.depending});
  }
  check('no script error', errors.length === 0, errors);
} catch (error) {
  check('the page could be driven', false, String(error));
} finally {
  await browser.close();
  cleanUp();
}

console.log(JSON.stringify(report));
process.exit(report.failures.length ? 1 : 0);
