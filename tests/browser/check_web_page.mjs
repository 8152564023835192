// Opens an exported web page in the system's headless Chromium and checks that
// the viewer made it live: every construction line was built, pixels appear
// where the objects lie, dragging a free point moves the midpoint built on it,
// and a hide button hides its targets; after the drags and the buttons'
// moves the page equals a whole recompute and redraw of it. Prints one JSON report; exits 1 on any
// failed check, 2 when the browser could not be run.
//
//   node check_web_page.mjs PAGE [SCREENSHOT] [EXPECTED]
//
// EXPECTED, when given, is a JSON list of {number, x, y}: where the program
// had the points of those lines; the viewer must put them there too.

import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launchChromium} from './chromium.mjs';
import {installViewerState} from './viewer_state.mjs';

const [page, screenshot, expectedFile] = process.argv.slice(2);
if (!page) {
  console.error('usage: node check_web_page.mjs PAGE [SCREENSHOT]');
  process.exit(2);
}

const profile = mkdtempSync(join(tmpdir(), 'quillory-chromium-'));
const report = {page, checks: [], failures: []};
function check(name, ok, detail) {
  report.checks.push({name, ok, detail});
  if (!ok) report.failures.push(name);
}

const browser = await launchChromium(profile, page, () => rmSync(profile, {recursive: true, force: true}));

try {
  const tab = await browser.newPage();
  const errors = [];
  tab.on('pageerror', (e) => errors.push(String(e)));
  // Nothing may leave the machine: only the page's own folder is read.
  await tab.setRequestInterception(true);
  tab.on('request', (r) => (r.url().startsWith('file:') ? r.continue() : r.abort()));
  await tab.goto(pathToFileURL(page).href, {waitUntil: 'load'});
  await tab.waitForFunction(() => window.WebletViewer && window.WebletViewer.viewers.length > 0, {timeout: 5000});

  const state = () => tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const rect = v.canvas.getBoundingClientRect();
    return {
      failures: v.failures,
      rect: {x: rect.left, y: rect.top},
      objects: v.objects.map((o) => ({number: o.number, keyword: o.keyword, type: o.type, defined: o.defined,
        hidden: o.style.hidden, x: o.x, y: o.y, value: o.value, free: !!o.free})),
      fallbackShown: Array.from(document.querySelectorAll('applet')).some((a) =>
        Array.from(a.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim() !== '')),
    };
  });
  const pixel = (x, y) => tab.evaluate((px, py) => {
    const v = window.WebletViewer.viewers[0];
    const d = v.context.getImageData(Math.round(px), Math.round(py), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, x, y);
  const background = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const d = v.context.getImageData(0, 0, 1, 1).data;
    return [d[0], d[1], d[2]];
  });

  let s = await state();
  check('every line was built', s.failures.length === 0, s.failures);
  check('no script error', errors.length === 0, errors);
  check('the fallback text is hidden', !s.fallbackShown);
  if (expectedFile) {
    const expected = JSON.parse(readFileSync(expectedFile, 'utf8'));
    const differ = (e) => {
      const o = s.objects.find((x) => x.number === e.number);
      if (!o || !o.defined) return true;
      if (e.value !== undefined) return Math.abs(o.value - e.value) > 1e-6 * Math.max(1, Math.abs(e.value));
      return Math.hypot(o.x - e.x, o.y - e.y) > 0.5;
    };
    const report = (list) => list.filter(differ).map((e) => ({expected: e,
      viewer: s.objects.find((x) => x.number === e.number)}));
    const placed = expected.filter((e) => e.value === undefined);
    const measured = expected.filter((e) => e.value !== undefined);
    check('every point where the sketch has it', placed.length > 0 && report(placed).length === 0, report(placed));
    if (measured.length) {
      check('every measurement as the sketch has it', report(measured).length === 0, report(measured));
    }
    // A point's name stands where the window has it: its top-left corner
    // within a pixel, whether the window placed it clear of the lines
    // through the point or left it where a name nothing moved goes.
    const named = expected.filter((e) => e.labelX !== undefined);
    if (named.length) {
      const places = await tab.evaluate((numbers) => {
        const v = window.WebletViewer.viewers[0];
        return numbers.map((n) => {
          const o = v.objects.find((x) => x.number === n);
          return o ? v.labelPlace(o) : null;
        });
      }, named.map((e) => e.number));
      const off = named.map((e, i) => ({expected: e, viewer: places[i]})).filter((d) =>
        !d.viewer || Math.abs(d.viewer.x - d.expected.labelX) > 1 || Math.abs(d.viewer.y - d.expected.labelY) > 1);
      check('every point\'s name where the window has it', off.length === 0, off);
    }
  }
  const points = s.objects.filter((o) => o.type === 'point' && o.defined && !o.hidden);
  check('the page has points', points.length > 0, points.length);
  for (const p of points) {
    const c = await pixel(p.x, p.y);
    check(`pixels at point ${p.number}`, c.join() !== background.join(), {at: [p.x, p.y], c, background});
  }

  // The midpoint of a segment between two free points follows a drag.
  const chain = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    for (const m of v.objects) {
      if (m.keyword !== 'Midpoint') continue;
      const line = v.objects.find((o) => o.keyword === 'Segment' && o.p1 && o.p2 &&
        Math.abs((o.p1.x + o.p2.x) / 2 - m.x) < 1e-6 && Math.abs((o.p1.y + o.p2.y) / 2 - m.y) < 1e-6);
      if (!line) continue;
      const free = v.objects.find((o) => o.free && (o === line.p1 || o === line.p2));
      if (free) return {midpoint: m.number, free: free.number};
    }
    return null;
  });
  check('a midpoint on a segment of a free point', chain !== null, chain);
  if (chain) {
    const before = (await state()).objects;
    const freeBefore = before.find((o) => o.number === chain.free);
    const midBefore = before.find((o) => o.number === chain.midpoint);
    const at = {x: s.rect.x + freeBefore.x, y: s.rect.y + freeBefore.y};
    await tab.mouse.move(at.x, at.y);
    await tab.mouse.down();
    await tab.mouse.move(at.x + 20, at.y + 15, {steps: 4});
    await tab.mouse.move(at.x + 40, at.y + 30, {steps: 4});
    await tab.mouse.up();
    const after = (await state()).objects;
    const freeAfter = after.find((o) => o.number === chain.free);
    const midAfter = after.find((o) => o.number === chain.midpoint);
    check('the free point follows the pointer',
      Math.abs(freeAfter.x - freeBefore.x - 40) < 1.5 && Math.abs(freeAfter.y - freeBefore.y - 30) < 1.5,
      {freeBefore, freeAfter});
    check('the midpoint moves half as far',
      Math.abs(midAfter.x - midBefore.x - 20) < 1 && Math.abs(midAfter.y - midBefore.y - 15) < 1,
      {midBefore, midAfter});
    const c = await pixel(midAfter.x, midAfter.y);
    check('the moved midpoint is drawn', c.join() !== background.join(), c);
  }

  // A hide button hides what it names.
  const hide = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const b = v.objects.find((o) => o.keyword === 'HideButton' && o.defined);
    if (!b) return null;
    const box = v.textBox(b);
    return {x: box.x + 4, y: box.y + 4, targets: b.targets.map((t) => t.number)};
  });
  if (hide) {
    await tab.mouse.click(s.rect.x + hide.x, s.rect.y + hide.y);
    s = await state();
    const hidden = hide.targets.every((n) => s.objects.find((o) => o.number === n).hidden);
    check('a hide button hides its targets', hidden, hide);
  }

  // What the page has of the rest is tried as a reader would: press, drag, wait.
  const find = (keyword) => tab.evaluate((k) => {
    const v = window.WebletViewer.viewers[0];
    const o = v.objects.find((x) => x.keyword === k && x.defined);
    return o ? o.number : null;
  }, keyword);
  const press = async (number) => {
    const at = await tab.evaluate((n) => {
      const v = window.WebletViewer.viewers[0];
      const box = v.textBox(v.byNumber[n]);
      return {x: box.x + 4, y: box.y + 4};
    }, number);
    await tab.mouse.click(s.rect.x + at.x, s.rect.y + at.y);
  };
  const look = (number) => tab.evaluate((n) => {
    const o = window.WebletViewer.viewers[0].byNumber[n];
    return {hidden: o.style.hidden, x: o.x, y: o.y, t: o.t, value: o.value, defined: o.defined,
      text: o.text ? o.text() : null, samples: o.points ? o.points.filter(Boolean).length : 0,
      targets: o.targets ? o.targets.map((t) => t.number) : []};
  }, number);

  const onCircle = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const o = v.objects.find((x) => x.keyword === 'Point on object' && x.defined && x.path.type === 'circle');
    return o ? {number: o.number, x: o.x, y: o.y} : null;
  });
  if (onCircle) {
    await tab.mouse.move(s.rect.x + onCircle.x, s.rect.y + onCircle.y);
    await tab.mouse.down();
    await tab.mouse.move(s.rect.x + onCircle.x + 60, s.rect.y + onCircle.y + 80, {steps: 5});
    await tab.mouse.up();
    const stays = await tab.evaluate((n) => {
      const o = window.WebletViewer.viewers[0].byNumber[n];
      return {moved: o.t, off: Math.abs(Math.hypot(o.x - o.path.c.x, o.y - o.path.c.y) - o.path.r)};
    }, onCircle.number);
    const after = await look(onCircle.number);
    check('a point on a circle moves along it', stays.off < 1e-6 &&
      Math.hypot(after.x - onCircle.x, after.y - onCircle.y) > 5, {onCircle, after, stays});
  }

  const length = await find('Length');
  if (length && chain) {
    const before = await look(length);
    const free = (await state()).objects.find((o) => o.number === chain.free);
    await tab.mouse.move(s.rect.x + free.x, s.rect.y + free.y);
    await tab.mouse.down();
    await tab.mouse.move(s.rect.x + free.x - 30, s.rect.y + free.y - 10, {steps: 3});
    await tab.mouse.up();
    const after = await look(length);
    check('a measurement follows a drag', after.value !== before.value && after.text !== before.text,
      {before, after});
  }

  const toggle = await find('ToggleVisibilityButton');
  if (toggle) {
    const before = await look(toggle);
    await press(toggle);
    const pressed = await look(toggle);
    const target = await look(pressed.targets[0]);
    await press(toggle);
    const again = await look(pressed.targets[0]);
    check('a toggle button hides, then shows, and says which it will do',
      target.hidden && !again.hidden && pressed.text !== before.text, {before, pressed});
  }

  const show = await find('ShowButton');
  if (show) {
    const button = await look(show);
    await tab.evaluate((ns) => ns.forEach((n) => {
      window.WebletViewer.viewers[0].byNumber[n].style.hidden = true;
    }), button.targets);
    await press(show);
    const shown = await Promise.all(button.targets.map(look));
    check('a show button shows its targets', shown.every((t) => !t.hidden), button);
  }

  const moveButton = await find('MoveButton');
  if (moveButton) {
    const button = await look(moveButton);
    const [to, moving] = await Promise.all(button.targets.map(look));
    await press(moveButton);
    // Frames may come slowly on a busy machine: wait for the end of the move, not for a set time.
    await tab.waitForFunction((n, x, y) => {
      const o = window.WebletViewer.viewers[0].byNumber[n];
      return Math.hypot(o.x - x, o.y - y) < 1;
    }, {timeout: 5000}, button.targets[1], to.x, to.y).catch(() => null);
    const moved = await look(button.targets[1]);
    check('a move button brings its point to the destination',
      Math.hypot(moved.x - to.x, moved.y - to.y) < 1 && Math.hypot(moving.x - to.x, moving.y - to.y) > 1,
      {to, moving, moved});
  }

  const animate = await find('AnimateButton');
  if (animate) {
    const button = await look(animate);
    const before = await look(button.targets[0]);
    await press(animate);
    await tab.waitForFunction((n, t) => window.WebletViewer.viewers[0].byNumber[n].t !== t,
      {timeout: 5000}, button.targets[0], before.t).catch(() => null);
    await press(animate);
    const after = await look(button.targets[0]);
    check('an animate button moves its point along its path', after.t !== before.t, {before, after});
  }

  // The drags and the buttons' moves recomputed and drew again only what
  // they changed: the page equals a whole recompute and redraw of it.
  await installViewerState(tab);
  const whole = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const pixels = () => v.context.getImageData(0, 0, v.width, v.height).data;
    const state = JSON.stringify(window.__viewerState(v));
    const drawn = pixels();
    v.recompute();
    v.draw();
    const redrawn = pixels();
    let differingBytes = 0;
    for (let k = 0; k < redrawn.length; k++) if (drawn[k] !== redrawn[k]) differingBytes++;
    return {sameState: state === JSON.stringify(window.__viewerState(v)), differingBytes};
  });
  check('after the drags and moves the page equals a whole recompute and redraw',
    whole.sameState && whole.differingBytes === 0, whole);

  for (const keyword of ['Locus', 'FunctionPlot']) {
    const number = await find(keyword);
    if (number) {
      const curve = await look(number);
      check(`a ${keyword} is sampled`, curve.samples > 1, curve);
    }
  }
  if (screenshot) await tab.screenshot({path: screenshot});
} catch (error) {
  check('the page could be driven', false, String(error));
} finally {
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}

console.log(JSON.stringify(report));
process.exit(report.failures.length ? 1 : 0);
