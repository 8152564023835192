// Everything the viewer has computed for its objects, as one plain value:
// each object's own fields but its functions, numbers written exactly (so
// that -0, NaN and the last bit count), another object by its line number.
// Runs inside the page: install it with installViewerState(tab), then call
// window.__viewerState(viewer).

function viewerState(viewer) {
  const objects = new Set(viewer.objects);
  const skip = new Set(['parents', 'children', 'index']);
  const plain = (value, depth) => {
    if (typeof value === 'number') return Object.is(value, -0) ? '-0' : String(value);
    if (value === null || value === undefined || typeof value !== 'object') return value;
    if (objects.has(value)) return `#${value.number}`;
    if (depth > 6) return '...';
    if (Array.isArray(value)) return value.map((item) => plain(item, depth + 1));
    const out = {};
    for (const key of Object.keys(value).sort()) {
      if (typeof value[key] === 'function' || skip.has(key)) continue;
      out[key] = plain(value[key], depth + 1);
    }
    return out;
  };
  return viewer.objects.map((o) => {
    const out = {};
    for (const key of Object.keys(o).sort()) {
      if (typeof o[key] === 'function' || skip.has(key)) continue;
      out[key] = plain(o[key], 0);
    }
    return out;
  });
}

export async function installViewerState(tab) {
  await tab.evaluate(`window.__viewerState = ${viewerState.toString()};`);
}
