// Weblet viewer: makes a page saved by Quillory live in the browser.
//
// The page carries the construction in an APPLET element, one line per object
// in the "Construction" parameter. This script, loaded from the file the page
// names as its archive, finds every such element, reads its parameters, puts a
// canvas in its place and keeps the construction computed while free points
// are dragged and buttons act. Plain JavaScript: no build step, no network.
(function () {
  'use strict';

  var HIT = 7;

  // ---- reading the construction ------------------------------------------

  // One line: {n} Keyword(list)(list)[format];  Texts stand between
  // apostrophes, with an apostrophe doubled and a double quote as four.
  function parseLine(line) {
    var i = 0;
    function fail(why) {
      throw new Error(why);
    }
    function skipBlanks() {
      while (i < line.length && line[i] === ' ') i++;
    }
    if (line[i] !== '{') fail('no number');
    var close = line.indexOf('}', i);
    if (close < 0) fail('no number');
    var number = parseInt(line.substring(i + 1, close), 10);
    i = close + 1;
    skipBlanks();
    var open = line.indexOf('(', i);
    if (open < 0) fail('no arguments');
    var keyword = line.substring(i, open);
    i = open;
    function quoted() {
      var text = '';
      i++;
      for (;;) {
        if (i >= line.length) fail('unterminated text');
        if (line[i] === "'") {
          if (line.substr(i, 4) === "''''") {
            text += '"';
            i += 4;
          } else if (line[i + 1] === "'") {
            text += "'";
            i += 2;
          } else {
            i++;
            return {text: text};
          }
        } else {
          text += line[i++];
        }
      }
    }
    function item(stops) {
      skipBlanks();
      if (line[i] === "'") return quoted();
      var start = i;
      var depth = 0;
      while (i < line.length) {
        var c = line[i];
        if (c === "'") {
          // A text inside an item, as in label('A'): its own end, with '' inside it.
          i++;
          while (i < line.length && !(line[i] === "'" && line[i + 1] !== "'")) i += line[i] === "'" ? 2 : 1;
          i++;
          continue;
        }
        if (c === '(') depth++;
        if (c === ')' && depth > 0) {
          depth--;
          i++;
          continue;
        }
        if (depth === 0 && stops.indexOf(c) >= 0) break;
        i++;
      }
      var word = line.substring(start, i).trim();
      if (word !== '' && !isNaN(Number(word))) return Number(word);
      return word;
    }
    var lists = [];
    while (line[i] === '(') {
      i++;
      var list = [];
      skipBlanks();
      if (line[i] !== ')') {
        for (;;) {
          list.push(item(',)'));
          if (line[i] === ',') {
            i++;
            continue;
          }
          if (line[i] === ')') break;
          fail('bad list');
        }
      }
      i++;
      lists.push(list);
    }
    var format = [];
    if (line[i] === '[') {
      i++;
      for (;;) {
        format.push(item(',]'));
        if (line[i] === ',') {
          i++;
          continue;
        }
        if (line[i] === ']') break;
        fail('bad format');
      }
      i++;
    }
    skipBlanks();
    if (line[i] !== ';') fail('no end');
    return {number: number, keyword: keyword, lists: lists, format: format};
  }

  var NAMED = {
    black: [0, 0, 0], red: [255, 0, 0], yellow: [255, 255, 0], blue: [0, 0, 255],
    white: [255, 255, 255], magenta: [255, 0, 255], cyan: [0, 255, 255], green: [0, 255, 0]
  };

  function readFormat(items) {
    var style = {color: [0, 0, 0], hidden: false, traced: false, width: 1, pattern: 'solid', size: 2, label: null};
    items.forEach(function (f) {
      if (typeof f !== 'string' && !(f && f.text !== undefined)) return;
      var s = typeof f === 'string' ? f : f.text;
      var m;
      if (NAMED[s]) style.color = NAMED[s];
      else if ((m = /^color\((\d+),(\d+),(\d+)\)$/.exec(s))) style.color = [+m[1], +m[2], +m[3]];
      else if ((m = /^label\('((?:[^']|'')*)'\)$/.exec(s))) style.label = m[1].replace(/''/g, "'");
      else if (s === 'hidden') style.hidden = true;
      else if (s === 'traced') style.traced = true;
      else if (s === 'hairline') style.width = 0.5;
      else if (s === 'mediumLine') style.width = 2;
      else if (s === 'thick') style.width = 3;
      else if (s === 'dotted') style.pattern = 'dotted';
      else if (s === 'dashed') style.pattern = 'dashed';
      else if (s === 'dot') style.size = 1;
      else if (s === 'mediumPoint') style.size = 3;
      else if (s === 'large') style.size = 4;
    });
    return style;
  }

  // ---- geometry -------------------------------------------------------------

  function dist(a, b) {
    return Math.hypot(a.x - b.x, a.y - b.y);
  }
  function lineLine(a1, a2, b1, b2) {
    var d = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
    if (Math.abs(d) < 1e-12) return null;
    var t = ((b1.x - a1.x) * (b2.y - b1.y) - (b1.y - a1.y) * (b2.x - b1.x)) / d;
    return {t: t, u: ((b1.x - a1.x) * (a2.y - a1.y) - (b1.y - a1.y) * (a2.x - a1.x)) / d,
      x: a1.x + t * (a2.x - a1.x), y: a1.y + t * (a2.y - a1.y)};
  }
  // Where a straight meets a circle, by growing parameter along the straight.
  function lineCircle(p1, p2, c, r) {
    var dx = p2.x - p1.x, dy = p2.y - p1.y;
    var a = dx * dx + dy * dy, b = 2 * (dx * (p1.x - c.x) + dy * (p1.y - c.y));
    var k = (p1.x - c.x) * (p1.x - c.x) + (p1.y - c.y) * (p1.y - c.y) - r * r;
    var disc = b * b - 4 * a * k;
    if (a === 0 || disc < 0) return [];
    var s = Math.sqrt(disc);
    return [(-b - s) / (2 * a), (-b + s) / (2 * a)].map(function (t) {
      return {t: t, x: p1.x + t * dx, y: p1.y + t * dy};
    });
  }
  function circleCircle(c1, r1, c2, r2) {
    var d = dist(c1, c2);
    if (d === 0 || d > r1 + r2 || d < Math.abs(r1 - r2)) return [];
    var a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    var h = Math.sqrt(Math.max(0, r1 * r1 - a * a));
    var mx = c1.x + a * (c2.x - c1.x) / d, my = c1.y + a * (c2.y - c1.y) / d;
    var ox = h * (c2.y - c1.y) / d, oy = h * (c2.x - c1.x) / d;
    return [{x: mx + ox, y: my - oy}, {x: mx - ox, y: my + oy}];
  }
  // Rotation by an angle that counts counter-clockwise on the screen.
  function rotate(p, c, angle) {
    var dx = p.x - c.x, dy = p.y - c.y, cs = Math.cos(angle), sn = Math.sin(angle);
    return {x: c.x + dx * cs + dy * sn, y: c.y - dx * sn + dy * cs};
  }

  // ---- expressions ------------------------------------------------------------

  var FUNCTIONS = {
    '@sin_': Math.sin, '@cos_': Math.cos, '@tan_': Math.tan, '@asin': Math.asin, '@acos': Math.acos,
    '@atan': Math.atan, '@abs_': Math.abs, '@sqrt': Math.sqrt, '@ln__': Math.log, '@log_': Math.log10,
    '@sgn_': Math.sign, '@rond': Math.round, '@trnc': Math.trunc
  };
  var TRIG = {'@sin_': 1, '@cos_': 1, '@tan_': 1};
  var INVERSE = {'@asin': 1, '@acos': 1, '@atan': 1};

  // Postfix tokens separated by blanks; A, B, ... are the parents' values, "x"
  // the function's variable and "@fA" a call of parent function A.
  function evaluate(text, parents, x, viewer) {
    var stack = [];
    var tokens = text.split(' ').filter(function (t) {
      return t !== '';
    });
    for (var k = 0; k < tokens.length; k++) {
      var t = tokens[k], a, b;
      if (t === 'x') stack.push(x);
      else if (/^[A-Z]$/.test(t)) {
        var p = parents[t.charCodeAt(0) - 65];
        stack.push(p ? p.value : NaN);
      } else if (/^@f[A-Z]$/.test(t)) {
        var f = parents[t.charCodeAt(2) - 65];
        a = stack.pop();
        stack.push(f && f.evaluateAt ? f.evaluateAt(a) : NaN);
      } else if (FUNCTIONS[t]) {
        a = stack.pop();
        if (TRIG[t] && viewer.degrees) a = a * Math.PI / 180;
        a = FUNCTIONS[t](a);
        if (INVERSE[t] && viewer.degrees) a = a * 180 / Math.PI;
        stack.push(a);
      } else if (t === '!') stack.push(-stack.pop());
      else if ('+-*/^'.indexOf(t) >= 0 && t.length === 1) {
        b = stack.pop();
        a = stack.pop();
        stack.push(t === '+' ? a + b : t === '-' ? a - b : t === '*' ? a * b : t === '/' ? a / b : Math.pow(a, b));
      } else if (!isNaN(Number(t))) stack.push(Number(t));
      else throw new Error('unknown token ' + t);
    }
    return stack.length ? stack[stack.length - 1] : NaN;
  }

  function formatNumber(v) {
    if (!isFinite(v)) return 'undefined';
    return (Math.round(v * 100) / 100).toFixed(2);
  }

  // ---- the objects -------------------------------------------------------------

  // Each builder answers an object with a type and a compute() that sets its
  // geometry from its parents and says whether it is defined.
  function build(viewer, line) {
    var L = line.lists;
    var args = L[0] || [];
    var ref = function (n) {
      var o = viewer.byNumber[n];
      if (!o) throw new Error('unknown object ' + n);
      return o;
    };
    var refs = function (list) {
      return list.map(ref);
    };
    var o = {number: line.number, keyword: line.keyword, style: readFormat(line.format), defined: true};
    var ppu = viewer.pixelsPerUnit;
    var K = line.keyword;
    function point(compute) {
      o.type = 'point';
      o.compute = compute;
      return o;
    }
    function straight(kind, a, b) {
      o.type = 'straight';
      o.kind = kind;
      o.compute = function () {
        var e = a(), f = b();
        if (!e || !f || (e.x === f.x && e.y === f.y)) return false;
        o.p1 = e;
        o.p2 = f;
        return true;
      };
      return o;
    }
    function value(measure, unit) {
      o.type = 'value';
      o.x = args[args.length - 3];
      o.y = args[args.length - 2];
      o.caption = (args[args.length - 1] || {}).text || '';
      o.compute = function () {
        o.value = measure();
        return isFinite(o.value);
      };
      o.text = function () {
        return o.caption + formatNumber(o.value) + (unit ? unit() : '');
      };
      return o;
    }
    var lengthUnit = function () {
      return ppu === 1 ? ' pix' : ppu > 90 ? ' in' : ' cm';
    };
    var areaUnit = function () {
      return lengthUnit() + '\u00b2';
    };
    var angleUnit = function () {
      return viewer.degrees ? '\u00b0' : ' rad';
    };
    function angleOut(radians) {
      return viewer.degrees ? radians * 180 / Math.PI : radians;
    }
    function angleIn(v) {
      return viewer.degrees ? v * Math.PI / 180 : v;
    }
    function straightLength(s) {
      return dist(s.p1, s.p2);
    }
    function transformed(source, map) {
      o.type = source.type;
      o.kind = source.kind;
      o.source = source;
      o.compute = function () {
        if (!source.defined) return false;
        var m = map();
        if (!m) return false;
        if (source.type === 'point') {
          var q = m(source);
          o.x = q.x;
          o.y = q.y;
        } else if (source.type === 'straight') {
          o.p1 = m(source.p1);
          o.p2 = m(source.p2);
        } else if (source.type === 'circle') {
          o.c = m(source.c);
          o.r = dist(o.c, m({x: source.c.x + source.r, y: source.c.y}));
        } else if (source.type === 'polygon' || source.type === 'locus') {
          o.points = source.points.map(m);
        } else {
          return false;
        }
        return true;
      };
      return o;
    }
    var P, Q, R, S;
    switch (K) {
      case 'Point':
      case 'FixedPoint':
        o.x = args[0];
        o.y = args[1];
        o.free = K === 'Point';
        return point(function () {
          return true;
        });
      case 'Midpoint':
        P = ref(args[0]);
        return point(function () {
          if (!P.defined) return false;
          var a = P.p1 || (P.points && P.points[0]), b = P.p2 || (P.points && P.points[1]);
          o.x = (a.x + b.x) / 2;
          o.y = (a.y + b.y) / 2;
          return true;
        });
      case 'Segment':
      case 'Ray':
      case 'Line':
        // The page names the parents last first.
        P = ref(args[1]);
        Q = ref(args[0]);
        return straight(K.toLowerCase(), function () {
          return P.defined && P;
        }, function () {
          return Q.defined && Q;
        });
      case 'Perpendicular':
      case 'Parallel': {
        var ps = refs(args);
        P = ps.filter(function (p) {
          return p.type === 'point';
        })[0];
        Q = ps.filter(function (p) {
          return p.type === 'straight';
        })[0];
        if (!P || !Q) throw new Error('needs a point and a straight');
        return straight('line', function () {
          return P.defined && P;
        }, function () {
          if (!Q.defined) return null;
          var dx = Q.p2.x - Q.p1.x, dy = Q.p2.y - Q.p1.y;
          return K === 'Parallel' ? {x: P.x + dx, y: P.y + dy} : {x: P.x - dy, y: P.y + dx};
        });
      }
      case 'Bisector':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        return straight('ray', function () {
          return Q.defined && Q;
        }, function () {
          if (!P.defined || !R.defined) return null;
          var a = dist(P, Q), c = dist(R, Q);
          if (!a || !c) return null;
          return {x: Q.x + (P.x - Q.x) / a + (R.x - Q.x) / c, y: Q.y + (P.y - Q.y) / a + (R.y - Q.y) / c};
        });
      case 'Circle':
      case 'Circle by radius':
        P = ref(args[0]);
        Q = ref(args[1]);
        o.type = 'circle';
        o.compute = function () {
          if (!P.defined || !Q.defined) return false;
          o.c = {x: P.x, y: P.y};
          if (K === 'Circle') o.r = dist(P, Q);
          else if (Q.type === 'straight') o.r = straightLength(Q);
          else o.r = Q.value * (Q.unitScale || ppu);
          return o.r >= 0;
        };
        return o;
      case 'Circle interior':
        P = ref(args[0]);
        o.type = 'interior';
        o.compute = function () {
          if (!P.defined) return false;
          o.c = P.c;
          o.r = P.r;
          return true;
        };
        return o;
      case 'Polygon': {
        var vertices = refs(args);
        o.type = 'polygon';
        o.compute = function () {
          if (!vertices.every(function (v) {
            return v.defined;
          })) return false;
          o.points = vertices.map(function (v) {
            return {x: v.x, y: v.y};
          });
          return true;
        };
        return o;
      }
      case 'Intersect':
        P = ref(args[0]);
        Q = ref(args[1]);
        return point(function () {
          if (!P.defined || !Q.defined) return false;
          var hit = lineLine(P.p1, P.p2, Q.p1, Q.p2);
          if (!hit || !onStraight(P, hit.t) || !onStraight(Q, hit.u)) return false;
          o.x = hit.x;
          o.y = hit.y;
          return true;
        });
      case 'Intersect1':
      case 'Intersect2':
        P = ref(args[0]);
        Q = ref(args[1]);
        return point(function () {
          if (!P.defined || !Q.defined) return false;
          var which = K === 'Intersect1' ? 0 : 1, hits;
          if (P.type === 'straight' || Q.type === 'straight') {
            var s = P.type === 'straight' ? P : Q, c = s === P ? Q : P;
            // The first is nearer the straight's first point; a root off a
            // segment or ray gives way to the other one.
            hits = lineCircle(s.p1, s.p2, c.c, c.r);
            if (hits.length < 2) return false;
            if (!onStraight(s, hits[which].t)) which = 1 - which;
            if (!onStraight(s, hits[which].t)) return false;
          } else {
            hits = circleCircle(P.c, P.r, Q.c, Q.r);
            if (hits.length < 2) return false;
          }
          o.x = hits[which].x;
          o.y = hits[which].y;
          return true;
        });
      case 'Point on object':
        P = ref(args[0]);
        o.t = args[1];
        o.path = P;
        return point(function () {
          if (!P.defined) return false;
          var q = pointOnPath(P, o.t);
          if (!q) return false;
          o.x = q.x;
          o.y = q.y;
          return true;
        });
      case 'Reflection':
        P = ref(args[0]);
        Q = ref(args[1]);
        return transformed(P, function () {
          if (!Q.defined) return null;
          var a = Q.p1, b = Q.p2, dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
          return function (p) {
            var t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l;
            var fx = a.x + t * dx, fy = a.y + t * dy;
            return {x: 2 * fx - p.x, y: 2 * fy - p.y};
          };
        });
      case 'VectorTranslation':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        return transformed(P, function () {
          if (!Q.defined || !R.defined) return null;
          return function (p) {
            return {x: p.x + R.x - Q.x, y: p.y + R.y - Q.y};
          };
        });
      case 'Translation':
        P = ref(args[0]);
        if (typeof args[1] === 'number' && typeof args[2] === 'number' && args.length === 3) {
          // A vector in pixels along the page's axes: y grows upwards.
          return transformed(P, function () {
            return function (p) {
              return {x: p.x + args[1], y: p.y - args[2]};
            };
          });
        }
        throw new Error('bad translation');
      case 'Translation/MarkedAngle/FixedDistance':
      case 'Translation/MarkedAngle/MarkedDistance':
      case 'Translation/FixedAngle/MarkedDistance': {
        var parts = args.slice(1);
        P = ref(args[0]);
        return transformed(P, function () {
          var angle, length, k = 0;
          var objects = parts.filter(function (a) {
            return typeof a === 'number';
          });
          if (K === 'Translation/FixedAngle/MarkedDistance') {
            angle = parts[parts.length - 1];
            R = ref(parts[0]);
            length = R.type === 'straight' ? straightLength(R) : R.value * ppu;
          } else {
            R = ref(objects[k++]);
            angle = angleIn(R.value);
            if (K === 'Translation/MarkedAngle/FixedDistance') length = parts[parts.length - 1];
            else {
              S = ref(objects[k]);
              length = S.type === 'straight' ? straightLength(S) : S.value * ppu;
            }
          }
          if (!isFinite(angle) || !isFinite(length)) return null;
          return function (p) {
            return {x: p.x + length * Math.cos(angle), y: p.y - length * Math.sin(angle)};
          };
        });
      }
      case 'Rotation':
      case 'Rotation/MarkedAngle':
      case 'Rotation/MeasuredAngle':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = K === 'Rotation' ? null : ref(args[args.length - 1]);
        return transformed(P, function () {
          if (!Q.defined) return null;
          var angle = K === 'Rotation' ? args[2] : angleIn(R.value);
          return function (p) {
            return rotate(p, Q, angle);
          };
        });
      case 'Dilation':
      case 'Dilation/SegmentRatio':
      case 'Dilation/3PtRatio':
      case 'Dilation/MarkedRatio':
        P = ref(args[0]);
        Q = ref(args[1]);
        return transformed(P, function () {
          if (!Q.defined) return null;
          var k;
          if (K === 'Dilation') k = args[2];
          else if (K === 'Dilation/MarkedRatio') k = ref(args[2]).value;
          else if (K === 'Dilation/SegmentRatio') k = straightLength(ref(args[2])) / straightLength(ref(args[3]));
          else k = dist(ref(args[2]), ref(args[3])) / dist(ref(args[2]), ref(args[4]));
          if (!isFinite(k)) return null;
          return function (p) {
            return {x: Q.x + k * (p.x - Q.x), y: Q.y + k * (p.y - Q.y)};
          };
        });
      case 'UnitPoint':
        P = ref(args[0]);
        // The unit's length in pixels.
        return point(function () {
          o.x = P.x + args[1];
          o.y = P.y;
          return P.defined;
        });
      case 'SquareUnitPoint':
        P = ref(args[0]);
        Q = ref(args[1]);
        return point(function () {
          o.x = P.x;
          o.y = P.y - dist(P, Q);
          return P.defined && Q.defined;
        });
      case 'RectangularUnitPoint':
        P = ref(args[0]);
        return point(function () {
          o.x = P.x;
          o.y = P.y - args[args.length - 1];
          return P.defined;
        });
      case 'HorizontalAxis':
      case 'VerticalAxis':
        P = ref(args[0]);
        Q = ref(args[1]);
        o.axis = true;
        return straight('line', function () {
          return P.defined && P;
        }, function () {
          return Q.defined && Q;
        });
      case 'CoordSysByAxes':
        P = ref(args[0]);
        Q = ref(args[1]);
        o.type = 'system';
        o.compute = function () {
          if (!P.defined || !Q.defined) return false;
          o.origin = {x: P.p1.x, y: P.p1.y};
          o.ux = dist(P.p1, P.p2);
          o.uy = dist(Q.p1, Q.p2);
          return o.ux > 0 && o.uy > 0;
        };
        o.toScreen = function (x, y) {
          return {x: o.origin.x + x * o.ux, y: o.origin.y - y * o.uy};
        };
        return o;
      case 'PlotXY':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        return point(function () {
          if (!P.defined || !Q.defined || !R.defined) return false;
          var q = R.toScreen(P.value, Q.value);
          o.x = q.x;
          o.y = q.y;
          return true;
        });
      case 'PlotFixedXY':
        P = ref(args[0]);
        return point(function () {
          if (!P.defined) return false;
          var q = P.toScreen(args[1], args[2]);
          o.x = q.x;
          o.y = q.y;
          return true;
        });
      case 'Coordinates':
      case 'Abscissa':
      case 'Ordinate':
      case 'CoordinateDistance': {
        var targets = refs(args.slice(0, args.length - 3));
        var system = targets[targets.length - 1];
        value(function () {
          var p = targets[0];
          if (!p.defined || !system.defined) return NaN;
          var x = (p.x - system.origin.x) / system.ux, y = (system.origin.y - p.y) / system.uy;
          o.pair = [x, y];
          if (K === 'Abscissa') return x;
          if (K === 'Ordinate') return y;
          if (K === 'CoordinateDistance') {
            var q = targets[1];
            return Math.hypot((q.x - p.x) / system.ux, (q.y - p.y) / system.uy);
          }
          return x;
        });
        if (K === 'Coordinates') {
          o.text = function () {
            return o.caption + '(' + formatNumber(o.pair[0]) + ', ' + formatNumber(o.pair[1]) + ')';
          };
        }
        return o;
      }
      case 'Length':
      case 'Distance':
      case 'Perimeter':
      case 'Circumference':
      case 'Radius':
      case 'Area':
      case 'Slope':
      case 'Angle':
      case 'Ratio/Segments':
      case 'Ratio/Points': {
        var on = refs(args.slice(0, args.length - 3));
        var unit = {Area: areaUnit, Angle: angleUnit, Slope: null, 'Ratio/Segments': null, 'Ratio/Points': null};
        value(function () {
          if (!on.every(function (p) {
            return p.defined;
          })) return NaN;
          var a = on[0], b = on[1], c = on[2];
          switch (K) {
            case 'Length':
              return straightLength(a) / ppu;
            case 'Distance':
              if (a.type === 'straight' || b.type === 'straight') {
                var s = a.type === 'straight' ? a : b, p = s === a ? b : a;
                var dx = s.p2.x - s.p1.x, dy = s.p2.y - s.p1.y;
                return Math.abs((p.x - s.p1.x) * dy - (p.y - s.p1.y) * dx) / Math.hypot(dx, dy) / ppu;
              }
              return dist(a, b) / ppu;
            case 'Perimeter':
              return perimeter(a.points) / ppu;
            case 'Circumference':
              return 2 * Math.PI * a.r / ppu;
            case 'Radius':
              return a.r / ppu;
            case 'Area':
              if (a.points) return Math.abs(signedArea(a.points)) / (ppu * ppu);
              return Math.PI * a.r * a.r / (ppu * ppu);
            case 'Slope':
              return -(a.p2.y - a.p1.y) / (a.p2.x - a.p1.x);
            case 'Angle': {
              var u = Math.atan2(-(a.y - b.y), a.x - b.x), v = Math.atan2(-(c.y - b.y), c.x - b.x);
              var d = Math.abs(u - v);
              if (d > Math.PI) d = 2 * Math.PI - d;
              return angleOut(d);
            }
            case 'Ratio/Segments':
              return straightLength(a) / straightLength(b);
            default:
              return dist(a, c) / dist(a, b);
          }
        }, K in unit ? unit[K] : lengthUnit);
        if (K === 'Angle') o.unitScale = null;
        return o;
      }
      case 'Parameter':
        o.value = args[0];
        value(function () {
          return o.value;
        });
        return o;
      case 'FixedText':
        o.type = 'text';
        o.x = args[0];
        o.y = args[1];
        o.caption = (args[2] || {}).text || '';
        o.compute = function () {
          return true;
        };
        o.text = function () {
          return o.caption;
        };
        return o;
      case 'PeggedText':
        P = ref(args[0]);
        o.type = 'pegged';
        o.compute = function () {
          return P.defined;
        };
        return o;
      case 'Calculate':
      case 'Function': {
        var ps2 = refs(L[1] || []);
        var expression = (args[3] || {}).text;
        if (expression === undefined) throw new Error('no expression');
        o.type = 'value';
        o.x = args[0];
        o.y = args[1];
        o.caption = (args[2] || {}).text || '';
        // Reject a malformed expression now rather than at every draw.
        evaluate(expression, ps2, 0, viewer);
        if (K === 'Function') {
          o.isFunction = true;
          o.evaluateAt = function (x) {
            return evaluate(expression, ps2, x, viewer);
          };
          o.compute = function () {
            return true;
          };
          o.text = function () {
            return o.caption;
          };
        } else {
          o.compute = function () {
            if (!ps2.every(function (p) {
              return p.defined;
            })) return false;
            o.value = evaluate(expression, ps2, 0, viewer);
            return isFinite(o.value);
          };
          o.text = function () {
            return o.caption + formatNumber(o.value);
          };
        }
        return o;
      }
      case 'FunctionPlot': {
        var fn = ref(args[0]);
        var sys = args.length > 5 ? ref(args[1]) : null;
        var samples = args[args.length - 4], from = args[args.length - 3], to = args[args.length - 2];
        var form = args[args.length - 1];
        o.type = 'locus';
        o.compute = function () {
          var s = sys || viewer.objects.filter(function (q) {
            return q.type === 'system' && q.defined;
          })[0];
          if (!fn.defined || !s || !s.defined) return false;
          o.points = [];
          var n = Math.max(2, Math.min(samples, 5000));
          for (var k = 0; k < n; k++) {
            var x = from + (to - from) * k / (n - 1), y = fn.evaluateAt(x);
            if (!isFinite(y)) {
              o.points.push(null);
              continue;
            }
            if (form === 1) o.points.push(s.toScreen(y, x));
            else if (form === 2) o.points.push(s.toScreen(y * Math.cos(x), y * Math.sin(x)));
            else o.points.push(s.toScreen(x, y));
          }
          return true;
        };
        return o;
      }
      case 'Locus':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        o.type = 'locus';
        o.compute = function () {
          if (!R.defined || !Q.path) return false;
          var n = Math.max(2, Math.min(args[3] || 100, 5000)), saved = Q.t;
          var range = pathRange(R);
          o.points = [];
          for (var k = 0; k < n; k++) {
            Q.t = range[0] + (range[1] - range[0]) * k / (n - 1);
            viewer.recomputeFrom(Q, P);
            o.points.push(P.defined && P.type === 'point' ? {x: P.x, y: P.y} : null);
          }
          Q.t = saved;
          viewer.recomputeFrom(Q, P);
          return true;
        };
        return o;
      case 'ToggleVisibilityButton':
      case 'HideButton':
      case 'ShowButton':
      case 'MoveButton':
      case 'AnimateButton': {
        o.type = 'button';
        o.x = args[0];
        o.y = args[1];
        var label = args[args.length - 1];
        o.caption = label && label.text !== undefined ? label.text : '';
        if (K === 'ToggleVisibilityButton') {
          var two = o.caption.split('|');
          o.captions = [two[0], two[1] === undefined ? two[0] : two[1]];
        }
        o.targets = refs(L[1] || []);
        if (K === 'MoveButton') o.speed = args[2];
        if (K === 'AnimateButton') {
          o.speeds = L[2] || [];
          o.directions = L[3] || [];
          o.pathFlags = L[4] || [];
          o.running = false;
        }
        o.compute = function () {
          return true;
        };
        o.text = function () {
          if (K !== 'ToggleVisibilityButton') return o.caption;
          var allHidden = o.targets.every(function (t) {
            return t.style.hidden;
          });
          return allHidden ? o.captions[1] : o.captions[0];
        };
        return o;
      }
      default:
        if (/^Colorized_/.test(K)) {
          P = ref(args[0]);
          var values = refs(args.slice(1, args.length - 3));
          var start = args[args.length - 3], end = args[args.length - 2], cycle = args[args.length - 1];
          transformed(P, function () {
            return function (p) {
              return {x: p.x, y: p.y};
            };
          });
          var base = o.compute;
          o.compute = function () {
            if (!base() || !values.every(function (v) {
              return v.defined;
            })) return false;
            o.style.color = colorize(K, values.map(function (v) {
              return v.value;
            }), start, end, cycle);
            return true;
          };
          return o;
        }
        throw new Error('unknown keyword');
    }
  }

  function onStraight(s, t) {
    if (s.kind === 'segment') return t >= -1e-9 && t <= 1 + 1e-9;
    if (s.kind === 'ray') return t >= -1e-9;
    return true;
  }
  function perimeter(points) {
    var sum = 0;
    for (var k = 0; k < points.length; k++) sum += dist(points[k], points[(k + 1) % points.length]);
    return sum;
  }
  function signedArea(points) {
    var sum = 0;
    for (var k = 0; k < points.length; k++) {
      var a = points[k], b = points[(k + 1) % points.length];
      sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
  }
  function pathRange(path) {
    if (path.type === 'straight' && path.kind !== 'segment') return path.kind === 'ray' ? [0, 10] : [-10, 10];
    if (path.type === 'circle' || path.type === 'interior') return [0, 2 * Math.PI];
    return [0, 1];
  }
  // A point's place on a path: along a straight from its first point, an
  // angle clockwise on the screen around a circle (the page turns the
  // sketch's angle round), a share of a polygon's perimeter.
  function pointOnPath(path, t) {
    if (path.type === 'straight' || path.type === 'axis') {
      return {x: path.p1.x + t * (path.p2.x - path.p1.x), y: path.p1.y + t * (path.p2.y - path.p1.y)};
    }
    if (path.type === 'circle' || path.type === 'interior') {
      return {x: path.c.x + path.r * Math.cos(t), y: path.c.y + path.r * Math.sin(t)};
    }
    if (path.type === 'polygon' || path.type === 'locus') {
      var pts = path.points.filter(Boolean);
      if (pts.length < 2) return null;
      var closed = path.type === 'polygon';
      var total = 0, k, n = closed ? pts.length : pts.length - 1;
      for (k = 0; k < n; k++) total += dist(pts[k], pts[(k + 1) % pts.length]);
      var want = (((t % 1) + 1) % 1) * total;
      for (k = 0; k < n; k++) {
        var a = pts[k], b = pts[(k + 1) % pts.length], l = dist(a, b);
        if (want <= l || k === n - 1) {
          var f = l ? Math.min(1, want / l) : 0;
          return {x: a.x + f * (b.x - a.x), y: a.y + f * (b.y - a.y)};
        }
        want -= l;
      }
    }
    return null;
  }
  // The parameter of the place on the path nearest to a screen point.
  function nearestOnPath(path, p) {
    if (path.type === 'straight') {
      var dx = path.p2.x - path.p1.x, dy = path.p2.y - path.p1.y;
      var t = ((p.x - path.p1.x) * dx + (p.y - path.p1.y) * dy) / (dx * dx + dy * dy);
      if (path.kind === 'segment') t = Math.max(0, Math.min(1, t));
      if (path.kind === 'ray') t = Math.max(0, t);
      return t;
    }
    if (path.type === 'circle' || path.type === 'interior') return Math.atan2(p.y - path.c.y, p.x - path.c.x);
    var best = 0, bestDistance = Infinity;
    for (var k = 0; k <= 400; k++) {
      var q = pointOnPath(path, k / 400);
      if (q && dist(q, p) < bestDistance) {
        bestDistance = dist(q, p);
        best = k / 400;
      }
    }
    return best;
  }

  function hsvToRgb(h, s, v) {
    var i = Math.floor(h * 6), f = h * 6 - i, p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    var rgb = [[v, t, p], [q, v, p], [p, v, t], [p, q, v], [t, p, v], [v, p, q]][((i % 6) + 6) % 6];
    return rgb.map(function (c) {
      return Math.round(c * 255);
    });
  }
  // The cycle form: 0 clamps, 1 repeats, 2 bounces.
  function share(v, start, end, cycle) {
    var f = end === start ? 0 : (v - start) / (end - start);
    if (cycle === 1) f = f - Math.floor(f);
    else if (cycle === 2) {
      f = Math.abs(f) % 2;
      if (f > 1) f = 2 - f;
    } else f = Math.max(0, Math.min(1, f));
    return f;
  }
  function colorize(keyword, values, start, end, cycle) {
    var f = values.map(function (v) {
      return share(v, start, end, cycle);
    });
    if (keyword === 'Colorized_Grayscale') {
      var g = Math.round(f[0] * 255);
      return [g, g, g];
    }
    if (keyword === 'Colorized_RGB') {
      return [f[0], f[1] === undefined ? 0 : f[1], f[2] === undefined ? 0 : f[2]].map(function (c) {
        return Math.round(c * 255);
      });
    }
    if (keyword === 'Colorized_HSV') return hsvToRgb(f[0], f[1] === undefined ? 1 : f[1], f[2] === undefined ? 1 : f[2]);
    return hsvToRgb(f[0] * 0.8, 1, 1);
  }

  // ---- one viewer per applet --------------------------------------------------

  function Viewer(applet) {
    var params = {};
    Array.prototype.forEach.call(applet.querySelectorAll('param'), function (p) {
      params[(p.getAttribute('name') || '').toLowerCase()] = p.getAttribute('value') || '';
    });
    this.applet = applet;
    this.width = parseInt(applet.getAttribute('width'), 10) || 400;
    this.height = parseInt(applet.getAttribute('height'), 10) || 300;
    this.degrees = params.measureindegrees === '1';
    this.pixelsPerUnit = parseFloat(params.pixelsperlengthunit) || 1;
    this.background = 'rgb(' + (+params.backred || 0) + ',' + (+params.backgreen || 0) + ',' +
      (+params.backblue || 0) + ')';
    if (params.backred === undefined) this.background = 'white';
    this.objects = [];
    this.byNumber = {};
    this.failures = [];
    this.renders = 0;
    this.load(params.construction || '');
    this.mount();
    this.recompute();
    this.draw();
  }

  Viewer.prototype.load = function (text) {
    var self = this;
    // A text of several rows goes on in the rows after its line's first.
    var lines = [];
    text.split(/\r?\n/).forEach(function (raw) {
      if (/^\s*\{\d+\}/.test(raw) || lines.length === 0) lines.push(raw);
      else lines[lines.length - 1] += '\n' + raw;
    });
    lines.forEach(function (raw) {
      var line = raw.trim();
      if (line === '') return;
      try {
        var parsed = parseLine(line);
        var o = build(self, parsed);
        self.objects.push(o);
        self.byNumber[o.number] = o;
      } catch (e) {
        self.failures.push({line: line, reason: e.message});
      }
    });
  };

  Viewer.prototype.mount = function () {
    var self = this;
    // The applet's fallback text ("Please install ...") is not needed any more.
    Array.prototype.forEach.call(this.applet.childNodes, function (n) {
      if (n.nodeType === 3) n.textContent = '';
      else if (n.nodeType === 1 && n.tagName.toLowerCase() !== 'param') n.style.display = 'none';
    });
    var canvas = document.createElement('canvas');
    canvas.width = this.width;
    canvas.height = this.height;
    canvas.className = 'weblet-canvas';
    canvas.style.touchAction = 'none';
    canvas.style.display = 'inline-block';
    this.applet.appendChild(canvas);
    this.applet.style.display = 'inline-block';
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    if (this.failures.length) {
      var list = document.createElement('div');
      list.className = 'weblet-failures';
      list.style.cssText = 'font:12px sans-serif;color:#a00;text-align:left';
      list.textContent = 'Lines this viewer could not build: ' + this.failures.map(function (f) {
        return f.line + ' (' + f.reason + ')';
      }).join('; ');
      this.applet.appendChild(list);
    }
    canvas.addEventListener('pointerdown', function (e) {
      self.pointerDown(self.at(e));
      if (self.dragging) canvas.setPointerCapture(e.pointerId);
    });
    canvas.addEventListener('pointermove', function (e) {
      self.pointerMove(self.at(e));
    });
    canvas.addEventListener('pointerup', function () {
      self.dragging = null;
    });
  };

  Viewer.prototype.at = function (e) {
    var r = this.canvas.getBoundingClientRect();
    return {x: (e.clientX - r.left) * this.width / r.width, y: (e.clientY - r.top) * this.height / r.height};
  };

  Viewer.prototype.recompute = function () {
    this.recomputeFrom(null, null);
  };
  // Recomputes in line order from one object (all when null) up to another.
  Viewer.prototype.recomputeFrom = function (first, last) {
    var started = first === null;
    for (var k = 0; k < this.objects.length; k++) {
      var o = this.objects[k];
      if (o === first) started = true;
      if (!started) continue;
      if (o.type === 'locus' && last) continue;
      try {
        o.defined = !!o.compute();
      } catch (e) {
        o.defined = false;
      }
      if (o === last) return;
    }
  };

  Viewer.prototype.textBox = function (o) {
    var ctx = this.context;
    ctx.font = '13px sans-serif';
    var w = ctx.measureText(o.text()).width;
    if (o.type === 'button') return {x: o.x, y: o.y, w: w + 12, h: 20};
    return {x: o.x, y: o.y - 12, w: w, h: 16};
  };

  Viewer.prototype.pointerDown = function (p) {
    var k, o;
    for (k = this.objects.length - 1; k >= 0; k--) {
      o = this.objects[k];
      if (o.type !== 'button' || o.style.hidden) continue;
      var b = this.textBox(o);
      if (p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h) {
        this.press(o);
        return;
      }
    }
    for (k = this.objects.length - 1; k >= 0; k--) {
      o = this.objects[k];
      if (o.type !== 'point' || !o.defined || o.style.hidden) continue;
      if (!(o.free || o.path)) continue;
      if (dist(o, p) <= HIT) {
        this.dragging = o;
        return;
      }
    }
  };

  Viewer.prototype.pointerMove = function (p) {
    var o = this.dragging;
    if (!o) return;
    if (o.free) {
      o.x = p.x;
      o.y = p.y;
    } else {
      o.t = nearestOnPath(o.path, p);
    }
    this.recompute();
    this.draw();
  };

  Viewer.prototype.press = function (button) {
    var self = this;
    switch (button.keyword) {
      case 'HideButton':
      case 'ShowButton':
        button.targets.forEach(function (t) {
          t.style.hidden = button.keyword === 'HideButton';
        });
        break;
      case 'ToggleVisibilityButton': {
        var hide = !button.targets.every(function (t) {
          return t.style.hidden;
        });
        button.targets.forEach(function (t) {
          t.style.hidden = hide;
        });
        break;
      }
      case 'MoveButton':
        this.move(button);
        return;
      case 'AnimateButton':
        button.running = !button.running;
        if (button.running) this.animate(button);
        return;
    }
    this.recompute();
    this.draw();
  };

  // Moves the second target onto the first: at once for speed 0, else over a
  // time that shrinks as the speed grows.
  Viewer.prototype.move = function (button) {
    var self = this, to = button.targets[0], point = button.targets[1];
    if (!to || !point || !point.free) return;
    var from = {x: point.x, y: point.y}, started = performance.now();
    var duration = button.speed ? 1500 / button.speed : 0;
    function step(now) {
      var f = duration ? Math.min(1, (now - started) / duration) : 1;
      point.x = from.x + f * (to.x - from.x);
      point.y = from.y + f * (to.y - from.y);
      self.recompute();
      self.draw();
      if (f < 1) requestAnimationFrame(step);
    }
    step(started);
  };

  Viewer.prototype.animate = function (button) {
    var self = this, last = performance.now();
    var targets = [];
    for (var k = 0; k < button.targets.length; k += 2) targets.push(button.targets[k]);
    function step(now) {
      if (!button.running) return;
      var seconds = (now - last) / 1000;
      last = now;
      targets.forEach(function (t, i) {
        var speed = button.speeds[i] || 1, back = button.directions[i] === 1 ? -1 : 1;
        var range = pathRange(t.path);
        var span = range[1] - range[0];
        t.t += back * speed * 0.05 * span * seconds;
        if (t.t > range[1]) t.t = button.pathFlags[i] ? range[0] + (t.t - range[1]) : range[1];
        if (t.t < range[0]) t.t = range[0];
      });
      self.recompute();
      self.draw();
      requestAnimationFrame(step);
    }
    requestAnimationFrame(step);
  };

  function css(color) {
    return 'rgb(' + color[0] + ',' + color[1] + ',' + color[2] + ')';
  }

  Viewer.prototype.draw = function () {
    var ctx = this.context, self = this;
    this.renders++;
    ctx.setLineDash([]);
    ctx.fillStyle = this.background;
    ctx.fillRect(0, 0, this.width, this.height);
    var visible = this.objects.filter(function (o) {
      return o.defined && !o.style.hidden;
    });
    var layers = [['polygon', 'interior'], ['straight', 'circle', 'locus'], ['point'], ['value', 'text', 'button']];
    layers.forEach(function (types) {
      visible.forEach(function (o) {
        if (types.indexOf(o.type) >= 0) self.drawObject(o);
      });
    });
  };

  Viewer.prototype.drawObject = function (o) {
    var ctx = this.context, s = o.style, W = this.width, H = this.height;
    ctx.strokeStyle = css(s.color);
    ctx.fillStyle = css(s.color);
    ctx.lineWidth = s.width;
    ctx.setLineDash(s.pattern === 'dotted' ? [1, 3] : s.pattern === 'dashed' ? [6, 4] : []);
    switch (o.type) {
      case 'point': {
        var r = s.size + 1;
        ctx.beginPath();
        ctx.arc(o.x, o.y, r, 0, 2 * Math.PI);
        ctx.fill();
        if (s.label) {
          ctx.font = 'italic 13px serif';
          ctx.fillText(s.label, o.x + 5, o.y - 5);
        }
        break;
      }
      case 'straight': {
        var a = o.p1, b = o.p2, dx = b.x - a.x, dy = b.y - a.y, far = (W + H) * 4 / Math.hypot(dx, dy);
        var t0 = o.kind === 'segment' || o.kind === 'ray' ? 0 : -far, t1 = o.kind === 'segment' ? 1 : far;
        ctx.beginPath();
        ctx.moveTo(a.x + t0 * dx, a.y + t0 * dy);
        ctx.lineTo(a.x + t1 * dx, a.y + t1 * dy);
        ctx.stroke();
        break;
      }
      case 'circle':
        ctx.beginPath();
        ctx.arc(o.c.x, o.c.y, o.r, 0, 2 * Math.PI);
        ctx.stroke();
        break;
      case 'interior':
        ctx.globalAlpha = 0.3;
        ctx.beginPath();
        ctx.arc(o.c.x, o.c.y, o.r, 0, 2 * Math.PI);
        ctx.fill();
        ctx.globalAlpha = 1;
        break;
      case 'polygon':
        ctx.globalAlpha = 0.3;
        ctx.beginPath();
        o.points.forEach(function (p, k) {
          if (k) ctx.lineTo(p.x, p.y);
          else ctx.moveTo(p.x, p.y);
        });
        ctx.closePath();
        ctx.fill();
        ctx.globalAlpha = 1;
        break;
      case 'locus': {
        ctx.beginPath();
        var pen = false;
        o.points.forEach(function (p) {
          if (!p) {
            pen = false;
            return;
          }
          if (pen) ctx.lineTo(p.x, p.y);
          else ctx.moveTo(p.x, p.y);
          pen = true;
        });
        ctx.stroke();
        break;
      }
      case 'value':
      case 'text':
      case 'button': {
        var box = this.textBox(o);
        ctx.setLineDash([]);
        if (o.type === 'button') {
          ctx.fillStyle = '#e8e8e8';
          ctx.fillRect(box.x, box.y, box.w, box.h);
          ctx.strokeStyle = '#555';
          ctx.lineWidth = 1;
          ctx.strokeRect(box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
          ctx.fillStyle = '#000';
          ctx.font = '13px sans-serif';
          ctx.fillText(o.text(), box.x + 6, box.y + 14);
        } else {
          ctx.font = '13px sans-serif';
          o.text().split('\n').forEach(function (row, k) {
            ctx.fillText(row, o.x, o.y + k * 16);
          });
        }
        break;
      }
    }
  };

  var api = {viewers: [], parseLine: parseLine, evaluate: evaluate};
  window.WebletViewer = api;

  function start() {
    Array.prototype.forEach.call(document.getElementsByTagName('applet'), function (applet) {
      if (applet.weblet) return;
      applet.weblet = new Viewer(applet);
      api.viewers.push(applet.weblet);
    });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
