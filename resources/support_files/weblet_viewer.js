// Weblet viewer: makes a page saved by Quillory live in the browser.
//
// The page carries the construction in an APPLET element, one line per object
// in the "Construction" parameter. This script, loaded from the file the page
// names as its archive, finds every such element, reads its parameters, puts a
// canvas in its place and keeps the construction computed while free points
// are dragged and buttons act. Plain JavaScript: no build step, no network.
//
// Every object knows its parents (o.parents) and computes itself from them
// alone (o.compute), so that what a drag changes can be found by walking the
// children: a drag recomputes only the objects that depend on what moves, in
// line order, which is the order of the sketch's own construction, and draws
// again only the part of the canvas that their old and new places cover.
(function () {
  'use strict';

  var HIT = 7;
  // The texts the viewer adds to a page are the program's own.
  var TEXT = {
    failures: '此查看器无法构造的行：',
    // Why a line was not built, as the reader is told it.
    reasons: {
      unreadable: '无法读取',
      keyword: '未知的构造',
      object: '引用的对象不存在',
      token: '表达式无法识别',
      expression: '缺少表达式',
      parents: '所依赖的对象不合适',
      other: '无法构造'
    },
    undefinedValue: '未定义',
    units: {pixel: '像素', cm: '厘米', inch: '英寸', radian: '弧度', degree: '\u00b0'}
  };
  // A line the viewer refuses: the reason shown to the reader and, for the
  // one who reads the console, what exactly was wrong.
  function refusal(reason, detail) {
    var e = new Error(detail);
    e.reason = reason;
    return e;
  }
  var FONT = '16px "Noto Sans CJK SC", "WenQuanYi Zen Hei", "Microsoft YaHei", sans-serif';
  var LABEL_FONT = 'bold italic 18px "Times New Roman", serif';
  // The window's place for a point's name that was never moved: the name's
  // top-left corner this far from the point.
  var POINT_LABEL_OFFSET = {x: 8, y: 5};
  var PRECISION = 2;  // the program's default for distances, angles and other values

  // ---- reading the construction ------------------------------------------

  // One line: {n} Keyword(list)(list)[format];  Texts stand between
  // apostrophes, with an apostrophe doubled and a double quote as four.
  function parseLine(line) {
    var i = 0;
    function fail(why) {
      throw refusal(TEXT.reasons.unreadable, why);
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
    var style = {color: null, hidden: false, traced: false, width: 1, pattern: 'solid', size: 1, label: null,
      labelAt: null};
    items.forEach(function (f) {
      if (typeof f !== 'string' && !(f && f.text !== undefined)) return;
      var s = typeof f === 'string' ? f : f.text;
      var m;
      if (NAMED[s]) style.color = NAMED[s];
      else if ((m = /^color\((\d+),(\d+),(\d+)\)$/.exec(s))) style.color = [+m[1], +m[2], +m[3]];
      else if ((m = /^label\('((?:[^']|'')*)'(?:,(-?\d+),(-?\d+))?\)$/.exec(s))) {
        style.label = m[1].replace(/''/g, "'");
        // A name that is not a point's comes with its top-left corner.
        if (m[2] !== undefined) style.labelAt = {x: +m[2], y: +m[3]};
      }
      // The units of a number typed with its unit, as the sketch shows them.
      else if ((m = /^units\((-?\d+),(-?\d+)\)$/.exec(s))) style.units = {a: +m[1], d: +m[2]};
      else if (s === 'hidden') style.hidden = true;
      else if (s === 'traced') style.traced = true;
      else if (s === 'hairline') style.width = 0;
      else if (s === 'mediumLine') style.width = 2;
      else if (s === 'thick') style.width = 3;
      else if (s === 'dotted') style.pattern = 'dotted';
      else if (s === 'dashed') style.pattern = 'dashed';
      else if (s === 'dot') style.size = 0;
      else if (s === 'mediumPoint') style.size = 2;
      else if (s === 'large') style.size = 3;
    });
    return style;
  }

  // ---- geometry, as the sketch's solvers compute it ----------------------------

  var PARALLEL = 1e-8;        // two lines closer to parallel meet nowhere
  var TANGENT = 0.0002;       // a circle this close to a line touches it
  var BELOW_START = -5e-16;   // a parameter this far before a segment's start is on it
  var BEYOND_END = 1.0000000000000004;
  var ROOT_END = 0.00005;     // a root of a line and a circle this close past an end still counts
  var PROJECTION = 0.0004;    // below this a direction is taken for none
  var RATIO = 0.0004;         // below this |B - A|^2 three points give no ratio
  var BISECTOR = 9000;        // squared length of the bisector's defining directions
  var AXIS_SPAN = 100;        // an axis is defined by points this far either side of its origin

  function dist(a, b) {
    return Math.sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
  }
  function lineRecord(p0, p1) {
    var dx = p1.x - p0.x, dy = p1.y - p0.y;
    return {p0: p0, p1: p1, dx: dx, dy: dy, slope: dx !== 0 ? dy / dx : Infinity};
  }
  // Limits u by a line type; null when it lies outside.
  function limit(kind, u) {
    if (kind === 'segment') {
      if (u < BELOW_START || u > BEYOND_END) return null;
      return Math.min(1, Math.max(0, u));
    }
    if (kind === 'ray') {
      if (u < BELOW_START) return null;
      return u < 0 ? 0 : u;
    }
    return u;
  }
  function intersectLines(l1, k1, l2, k2) {
    var det = l2.dx * l1.dy - l1.dx * l2.dy;
    if (Math.abs(det) < PARALLEL) return null;
    var x0 = l1.p0.x, y0 = l1.p0.y, x1 = l1.p1.x, y1 = l1.p1.y;
    var x0b = l2.p0.x, y0b = l2.p0.y, y1b = l2.p1.y, x1b = l2.p1.x;
    var u = limit(k1, (x0 * l2.dy + x0b * (y0 - y1b) + x1b * (y0b - y0)) / det);
    if (u === null) return null;
    var v = limit(k2, -((x0 * (y0b - y1) + x1 * (y0 - y0b) + l1.dy * x0b) / det));
    if (v === null) return null;
    return {x: x0 + u * l1.dx, y: y0 + u * l1.dy};
  }
  // Root 1 is the one of smaller parameter along the line, -1 the other.
  function intersectLineCircle(line, kind, centre, r, root) {
    var cx = centre.x, cy = centre.y, outer = r + TANGENT, inner = r - TANGENT;
    var u1, u2, m = 0, k = 0, freeIsX, divisor;
    if (line.dx !== 0) {
      freeIsX = Math.abs(line.slope) <= 1;
      var cu, cw;
      if (freeIsX) {
        m = line.slope;
        k = line.p0.y - m * line.p0.x;
        cu = cx;
        cw = cy;
      } else {
        m = line.dx / line.dy;
        k = line.p0.x - m * line.p0.y;
        cu = cy;
        cw = cx;
      }
      var a = 1 + m * m, b = 2 * (m * (k - cw) - cu), c0 = cu * cu + (k - cw) * (k - cw);
      var disc = function (radius) {
        return b * b - 4 * a * (c0 - radius * radius);
      };
      if (disc(outer) < 0) return null;
      if (disc(Math.max(inner, 0)) <= 0) {
        u1 = u2 = -b / (2 * a);
      } else {
        var s = Math.sqrt(disc(r));
        u1 = (-b - s) / (2 * a);
        u2 = (-b + s) / (2 * a);
      }
      divisor = freeIsX ? line.dx : line.dy;
    } else {
      freeIsX = false;
      var offset = cx - line.p0.x, offsetSquared = offset * offset;
      if (offsetSquared > outer * outer) return null;
      if (offsetSquared > inner * inner) {
        u1 = u2 = cy;
      } else {
        var sq = Math.sqrt(r * r - offsetSquared);
        u1 = cy - sq;
        u2 = cy + sq;
      }
      divisor = line.dy;
    }
    if (divisor === 0) divisor = 1;
    var start = freeIsX ? line.p0.x : line.p0.y;
    var t1 = (u1 - start) / divisor, t2 = (u2 - start) / divisor, swap;
    if (t2 < t1) {
      swap = t1;
      t1 = t2;
      t2 = swap;
      swap = u1;
      u1 = u2;
      u2 = swap;
    }
    var smaller = root === 1;
    var t = smaller ? t1 : t2, u = smaller ? u1 : u2;
    var tolerance = Math.abs(ROOT_END / divisor);
    if ((kind === 'ray' || kind === 'segment') && t < -tolerance) return null;
    if (kind === 'segment' && t > 1 + tolerance) return null;
    if (line.dx === 0) return {x: line.p0.x, y: u};
    return freeIsX ? {x: u, y: m * u + k} : {x: m * u + k, y: u};
  }
  function intersectCircles(a, ra, b, rb, root) {
    var dx = b.x - a.x, dy = b.y - a.y, d = dx * dx + dy * dy;
    if (d === 0) return null;
    var sum = ra + rb, difference = ra - rb;
    var e = -((sum * sum - d) * (difference * difference - d));
    if (e < 0) return null;
    var k = d + ra * ra - rb * rb, h = Math.sqrt(e), p;
    if (root === 1) p = {x: a.x + (k * dx + h * dy) / (2 * d), y: a.y + (k * dy - h * dx) / (2 * d)};
    else p = {x: a.x + (k * dx - h * dy) / (2 * d), y: a.y + (k * dy + h * dx) / (2 * d)};
    return isFinite(p.x) && isFinite(p.y) ? p : null;
  }
  // The sketch's projection of p on the line from a through b: the side, the
  // unit (dot, cross) and the angle; null when the line has no direction.
  function project(p, a, b) {
    var ux = b.x - a.x, uy = b.y - a.y, vx = p.x - a.x, vy = p.y - a.y;
    var dot = ux * vx + uy * vy, cross = ux * vy - uy * vx;
    if (ux * ux + uy * uy < PROJECTION) return null;
    var out = {side: Math.abs(cross) < PROJECTION ? 0 : cross > 0 ? 1 : -1, dot: dot, cross: cross};
    var length = Math.sqrt(dot * dot + cross * cross);
    out.unit = length < PROJECTION ? null : {x: dot / length, y: cross / length};
    var dotZero = Math.abs(dot) < PROJECTION, crossZero = Math.abs(cross) < PROJECTION;
    if (dotZero && crossZero) out.angle = null;
    else if (dotZero) out.angle = cross > 0 ? Math.PI / 2 : -Math.PI / 2;
    else if (crossZero) out.angle = dot > 0 ? 0 : Math.PI;
    else out.angle = Math.atan2(cross, dot);
    return out;
  }
  // The signed angle from the ray to `from` to the ray to `to` about `centre`,
  // counter-clockwise on the screen positive.
  function angleAbout(centre, from, to) {
    var fx = from.x - centre.x, fy = from.y - centre.y, tx = to.x - centre.x, ty = to.y - centre.y;
    if (fx * fx + fy * fy < PROJECTION) return null;
    if (Math.abs(fx * tx + fy * ty) <= PROJECTION && Math.abs(fx * ty - fy * tx) <= PROJECTION) return null;
    var p = project(to, centre, from);
    if (!p || p.angle === null) return null;
    return p.side === 0 ? p.angle : -p.angle;
  }
  function reflectPoint(p, first, second) {
    var dx = second.x - first.x, dy = second.y - first.y, l = dx * dx + dy * dy;
    var t = l === 0 ? 0 : ((p.x - first.x) * dx + (p.y - first.y) * dy) / l;
    return {x: 2 * (first.x + t * dx) - p.x, y: 2 * (first.y + t * dy) - p.y};
  }
  function rotateAbout(p, t) {
    var u = p.x - t.cx, v = p.y - t.cy;
    if (t.cos === 1) return {x: p.x, y: p.y};
    if (t.sin === 1) return {x: t.cx - v, y: t.cy + u};
    if (t.sin === -1) return {x: t.cx + v, y: t.cy - u};
    if (t.cos === -1) return {x: 2 * t.cx - p.x, y: 2 * t.cy - p.y};
    return {x: t.cx + (t.cos * u - t.sin * v), y: t.cy + (t.cos * v + t.sin * u)};
  }
  function perimeterOf(points) {
    var sum = 0;
    for (var k = 0; k < points.length; k++) sum += dist(points[k], points[(k + 1) % points.length]);
    return sum;
  }

  // ---- expressions ------------------------------------------------------------

  var FUNCTIONS = {
    '@sin_': Math.sin, '@cos_': Math.cos, '@tan_': Math.tan, '@asin': Math.asin, '@acos': Math.acos,
    '@atan': Math.atan, '@abs_': Math.abs, '@sqrt': Math.sqrt, '@ln__': Math.log, '@log_': Math.log10,
    '@sgn_': Math.sign, '@rond': function (x) {
      return x < 0 ? -Math.floor(-x + 0.5) : Math.floor(x + 0.5);
    }, '@trnc': Math.trunc
  };
  var TRIG = {'@sin_': 1, '@cos_': 1, '@tan_': 1};
  var INVERSE = {'@asin': 1, '@acos': 1, '@atan': 1};
  var DOMAIN = {'@sqrt': 1, '@ln__': 1, '@log_': 1};

  // Postfix tokens separated by blanks; A, B, ... are the parents' values, "x"
  // the function's variable and "@fA" a call of parent function A. NaN when
  // the expression cannot be evaluated.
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
        if (!p || !p.defined) return NaN;
        stack.push(p.value);
      } else if (/^@f[A-Z]$/.test(t)) {
        var f = parents[t.charCodeAt(2) - 65];
        a = stack.pop();
        stack.push(f && f.evaluateAt ? f.evaluateAt(a) : NaN);
      } else if (FUNCTIONS[t]) {
        a = stack.pop();
        if (DOMAIN[t] && !(a >= 0)) return NaN;
        if (TRIG[t] && viewer.degrees) a = a * Math.PI / 180;
        a = FUNCTIONS[t](a);
        if (INVERSE[t] && viewer.degrees) a = a * 180 / Math.PI;
        stack.push(a);
      } else if (t === '!') stack.push(-stack.pop());
      else if ('+-*/^'.indexOf(t) >= 0 && t.length === 1) {
        b = stack.pop();
        a = stack.pop();
        stack.push(t === '+' ? a + b : t === '-' ? a - b : t === '*' ? a * b : t === '/' ? a / b : power(a, b));
      } else if (!isNaN(Number(t))) stack.push(Number(t));
      else throw refusal(TEXT.reasons.token, 'unknown token ' + t);
    }
    var value = stack.length ? stack[stack.length - 1] : NaN;
    return value;
  }
  // A negative number to a power that is the reciprocal of an odd number has a real root.
  function power(a, b) {
    if (a < 0 && b !== Math.round(b)) {
      var q = 1 / b;
      if (Math.abs(q - Math.round(q)) < 1e-9 && Math.round(q) % 2 !== 0) return -Math.pow(-a, b);
    }
    return Math.pow(a, b);
  }
  // The units of an expression over its parents' units, as the sketch
  // infers them: {a, d} powers of angle and distance, and whether they mix.
  function expressionUnits(text, parents) {
    var stack = [];
    var tokens = text.split(' ').filter(function (t) {
      return t !== '';
    });
    var mixed = function (u) {
      return {a: u.a, d: u.d, mixed: true};
    };
    var hasUnit = function (u) {
      return u.a !== 0 || u.d !== 0;
    };
    var pop = function () {
      return stack.length ? stack.pop() : {a: 0, d: 0, mixed: true};
    };
    var integerExponent = false, exponent = 0;
    for (var k = 0; k < tokens.length; k++) {
      var t = tokens[k], a, b, integerBefore = integerExponent;
      integerExponent = false;
      if (t === 'x') {
        stack.push({a: 0, d: 0, mixed: false});
      } else if (/^[A-Z]$/.test(t)) {
        var p = parents[t.charCodeAt(0) - 65];
        stack.push(p && p.units ? p.units : {a: 0, d: 0, mixed: !p});
      } else if (/^@f[A-Z]$/.test(t)) {
        pop();
        stack.push({a: 0, d: 0, mixed: false});
      } else if (FUNCTIONS[t]) {
        a = pop();
        if (TRIG[t] || t === '@sgn_') a = {a: 0, d: 0, mixed: false};
        else if (INVERSE[t]) a = {a: 1, d: 0, mixed: false};
        else if (t === '@sqrt') a = a.a % 2 === 0 && a.d % 2 === 0 ? {a: a.a / 2, d: a.d / 2, mixed: a.mixed} : mixed(a);
        else if ((t === '@ln__' || t === '@log_') && hasUnit(a)) a = mixed(a);
        stack.push(a);
      } else if (t === '!') {
        // Negation keeps its operand's units; the page spells a negative
        // constant as its magnitude negated.
        if (integerBefore) {
          integerExponent = true;
          exponent = -exponent;
        }
      } else if (t.length === 1 && '+-*/^'.indexOf(t) >= 0) {
        b = pop();
        a = pop();
        var m = a.mixed || b.mixed;
        if (t === '+' || t === '-') stack.push(a.a === b.a && a.d === b.d ? {a: a.a, d: a.d, mixed: m} : mixed(a));
        else if (t === '*') stack.push({a: a.a + b.a, d: a.d + b.d, mixed: m});
        else if (t === '/') stack.push({a: a.a - b.a, d: a.d - b.d, mixed: m});
        else if (integerBefore) stack.push({a: a.a * exponent, d: a.d * exponent, mixed: a.mixed});
        else if (hasUnit(a) || a.mixed) stack.push(mixed(a));
        else stack.push({a: 0, d: 0, mixed: hasUnit(b) || b.mixed});
      } else {
        var c = Number(t);
        stack.push({a: 0, d: 0, mixed: false});
        if (c === Math.floor(c) && Math.abs(c) < 1e6) {
          integerExponent = true;
          exponent = c;
        }
      }
    }
    return stack.length ? stack[stack.length - 1] : {a: 0, d: 0, mixed: false};
  }

  function formatNumber(v, precision) {
    if (!isFinite(v)) return TEXT.undefinedValue;
    var text = v.toFixed(precision === undefined ? PRECISION : precision);
    if (/^-0(\.0*)?$/.test(text)) text = text.substring(1);
    // The program writes a negative number with an en dash.
    return text.replace('-', '\u2013');
  }

  // ---- the objects -------------------------------------------------------------

  function isStraight(o) {
    return o && (o.type === 'straight' || o.type === 'axis');
  }
  function isCircular(o) {
    return o && (o.type === 'circle' || o.type === 'interior');
  }
  function isPoint(o) {
    return o && o.type === 'point';
  }

  // Each builder answers an object with a type, its parents and a compute()
  // that sets its geometry from them and says whether it is defined.
  function build(viewer, line) {
    var L = line.lists;
    var args = L[0] || [];
    var ref = function (n) {
      var o = viewer.byNumber[n];
      if (!o) throw refusal(TEXT.reasons.object, 'unknown object ' + n);
      return o;
    };
    var refs = function (list) {
      return list.map(ref);
    };
    var o = {number: line.number, keyword: line.keyword, style: readFormat(line.format), defined: true, parents: []};
    var K = line.keyword;
    var uses = function (list) {
      o.parents = o.parents.concat(list);
      return list;
    };
    function point(compute) {
      o.type = 'point';
      o.compute = function () {
        var p = compute();
        if (!p || !isFinite(p.x) || !isFinite(p.y)) return false;
        o.x = p.x;
        o.y = p.y;
        return true;
      };
      return o;
    }
    // A straight object from its two defining points, in the sketch's order.
    function straight(kind, points) {
      o.type = 'straight';
      o.kind = kind;
      o.compute = function () {
        var two = points();
        if (!two || (two[0].x === two[1].x && two[0].y === two[1].y)) return false;
        o.p1 = two[0];
        o.p2 = two[1];
        o.line = lineRecord(two[0], two[1]);
        return true;
      };
      return o;
    }
    function allDefined(list) {
      return list.every(function (p) {
        return p.defined;
      });
    }
    var ppu = viewer.pixelsPerUnit;
    function angleIn(v) {
      return viewer.degrees ? v * Math.PI / 180 : v;
    }
    function measuredAngle(radians) {
      if (!viewer.degrees) return radians;
      var d = radians * 180 / Math.PI;
      return viewer.directed ? d : Math.abs(d);
    }
    // A measurement or value: its caption stands at (x, y).
    function value(x, y, caption, measure, units) {
      o.type = 'value';
      o.x = x;
      o.y = y;
      o.caption = caption && caption.text !== undefined ? caption.text : '';
      o.units = units || {d: 0, a: 0};
      o.compute = function () {
        var v = measure();
        if (v === null || v === undefined || isNaN(v)) return false;
        o.value = v;
        return true;
      };
      o.text = function () {
        return o.caption + (o.defined ? formatNumber(o.value) + viewer.unitText(o.units) : TEXT.undefinedValue);
      };
      return o;
    }
    function measurement(parents, measure, units) {
      uses(parents);
      return value(args[args.length - 3], args[args.length - 2], args[args.length - 1], function () {
        if (!allDefined(parents)) return null;
        return measure.apply(null, parents);
      }, units);
    }
    var DISTANCE = {d: 1, a: 0}, AREA = {d: 2, a: 0}, ANGLE = {d: 0, a: 1};

    // A transformed image: the source's own geometry mapped point by point.
    function transformed(source, params, parents) {
      uses([source].concat(parents));
      o.type = source.type;
      o.kind = source.kind;
      o.source = source;
      o.compute = function () {
        if (!source.defined || !allDefined(parents)) return false;
        var t = params();
        if (!t) return false;
        var map = t.map;
        if (source.type === 'point') {
          var q = map(source);
          o.x = q.x;
          o.y = q.y;
        } else if (isStraight(source)) {
          o.p1 = map(source.p1);
          o.p2 = map(source.p2);
          o.line = lineRecord(o.p1, o.p2);
          if (o.line.dx === 0 && o.line.dy === 0) return false;
        } else if (isCircular(source)) {
          o.c = map(source.c);
          o.r = t.length ? t.length(source.r) : source.r;
        } else if (source.type === 'polygon') {
          o.points = source.points.map(map);
        } else if (source.type === 'locus') {
          o.points = source.points.map(function (p) {
            return p && map(p);
          });
        } else {
          return false;
        }
        return isFinite(o.x === undefined ? 0 : o.x);
      };
      return o;
    }
    function translation(dx, dy) {
      return {map: function (p) {
        return {x: p.x + dx, y: p.y + dy};
      }};
    }
    function rotation(cx, cy, sin, cos) {
      var t = {cx: cx, cy: cy, sin: sin, cos: cos};
      return {map: function (p) {
        return rotateAbout(p, t);
      }};
    }
    function dilation(c, ratio, sourceIsPoint) {
      if (!isFinite(ratio) || (ratio === 0 && !sourceIsPoint)) return null;
      return {map: function (p) {
        return {x: c.x + ratio * (p.x - c.x), y: c.y + ratio * (p.y - c.y)};
      }, length: function (l) {
        return Math.abs(ratio * l);
      }};
    }
    function valueOf(p) {
      return p.defined && isFinite(p.value) ? p.value : null;
    }

    var P, Q, R, S;
    switch (K) {
      case 'Point':
      case 'FixedPoint':
        o.x = args[0];
        o.y = args[1];
        o.free = K === 'Point';
        o.type = 'point';
        o.compute = function () {
          return true;
        };
        return o;
      case 'Midpoint':
        P = uses([ref(args[0])])[0];
        return point(function () {
          if (!P.defined || !P.line) return null;
          return {x: (P.line.p0.x + P.line.p1.x) / 2, y: (P.line.p0.y + P.line.p1.y) / 2};
        });
      case 'Segment':
      case 'Ray':
      case 'Line':
        // The page names the parents last first.
        P = ref(args[1]);
        Q = ref(args[0]);
        uses([P, Q]);
        return straight(K.toLowerCase(), function () {
          return isPoint(P) && isPoint(Q) && P.defined && Q.defined && [P, Q];
        });
      case 'Perpendicular':
      case 'Parallel':
        // Last first: the straight, then the point.
        Q = ref(args[0]);
        P = ref(args[1]);
        uses([P, Q]);
        if (!isPoint(P) || !isStraight(Q)) throw refusal(TEXT.reasons.parents, 'needs a point and a straight');
        return straight('line', function () {
          if (!P.defined || !Q.defined) return null;
          var dx = Q.line.dx, dy = Q.line.dy;
          if (K === 'Perpendicular') {
            return [{x: P.x + dy / 2, y: P.y - dx / 2}, {x: P.x - dy / 2, y: P.y + dx / 2}];
          }
          return [{x: P.x - dx / 2, y: P.y - dy / 2}, {x: P.x + dx / 2, y: P.y + dy / 2}];
        });
      case 'Bisector':
        uses(refs(args.slice(0, 3)));
        P = o.parents[0];
        Q = o.parents[1];
        R = o.parents[2];
        return straight('ray', function () {
          if (!allDefined([P, Q, R])) return null;
          if ((P.x === Q.x && P.y === Q.y) || (R.x === Q.x && R.y === Q.y)) return null;
          var ax = P.x - Q.x, ay = P.y - Q.y, cx = R.x - Q.x, cy = R.y - Q.y;
          var ka = Math.sqrt(BISECTOR / (ax * ax + ay * ay)), kc = Math.sqrt(BISECTOR / (cx * cx + cy * cy));
          var tip = {x: Q.x + (ax * ka + cx * kc) / 2, y: Q.y + (ay * ka + cy * kc) / 2};
          if (Math.abs(tip.x - Q.x) <= 0.01 && Math.abs(tip.y - Q.y) <= 0.01) return null;
          return [{x: Q.x, y: Q.y}, tip];
        });
      case 'Circle':
      case 'Circle by radius':
        P = ref(args[0]);
        Q = ref(args[1]);
        uses([P, Q]);
        o.type = 'circle';
        o.compute = function () {
          if (!P.defined || !Q.defined || !isPoint(P)) return false;
          o.c = {x: P.x, y: P.y};
          if (K === 'Circle') o.r = dist(P, Q);
          else if (isStraight(Q)) o.r = Math.sqrt(Q.line.dx * Q.line.dx + Q.line.dy * Q.line.dy);
          else {
            var v = valueOf(Q);
            if (v === null || !(v > 0)) return false;
            o.r = v * ppu;
          }
          return isFinite(o.r);
        };
        return o;
      case 'Circle interior':
        P = uses([ref(args[0])])[0];
        o.type = 'interior';
        o.compute = function () {
          if (!P.defined || !isCircular(P)) return false;
          o.c = {x: P.c.x, y: P.c.y};
          o.r = P.r;
          return true;
        };
        return o;
      case 'Polygon': {
        var vertices = uses(refs(args));
        o.type = 'polygon';
        o.compute = function () {
          if (!allDefined(vertices)) return false;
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
        uses([P, Q]);
        return point(function () {
          if (!P.defined || !Q.defined || !isStraight(P) || !isStraight(Q)) return null;
          return intersectLines(P.line, P.kind, Q.line, Q.kind);
        });
      case 'Intersect1':
      case 'Intersect2':
        P = ref(args[0]);
        Q = ref(args[1]);
        uses([P, Q]);
        return point(function () {
          if (!P.defined || !Q.defined) return null;
          var root = K === 'Intersect1' ? 1 : -1;
          if (isStraight(P) && isStraight(Q)) return intersectLines(P.line, P.kind, Q.line, Q.kind);
          if (isStraight(P) && isCircular(Q)) {
            // Seen from the line the root is the one named; failing it, the other.
            return intersectLineCircle(P.line, P.kind, Q.c, Q.r, root) ||
              intersectLineCircle(P.line, P.kind, Q.c, Q.r, -root);
          }
          if (isCircular(P) && isStraight(Q)) {
            // Named for the curves in their order: the line second turns it round.
            return intersectLineCircle(Q.line, Q.kind, P.c, P.r, -root) ||
              intersectLineCircle(Q.line, Q.kind, P.c, P.r, root);
          }
          if (isCircular(P) && isCircular(Q)) {
            return intersectCircles(P.c, P.r, Q.c, Q.r, root) || intersectCircles(P.c, P.r, Q.c, Q.r, -root);
          }
          return null;
        });
      case 'Point on object':
        P = uses([ref(args[0])])[0];
        o.path = P;
        o.t = args[1];
        // A point on a polygon also names the edge its fraction runs along.
        o.edge = typeof args[2] === 'number' ? args[2] : null;
        return point(function () {
          if (!P.defined) return null;
          return pointOnPath(P, o.t, o.edge);
        });
      case 'Reflection':
        P = ref(args[0]);
        Q = ref(args[1]);
        return transformed(P, function () {
          if (!isStraight(Q)) return null;
          var first = Q.line.p0, second = Q.line.p1;
          return {map: function (p) {
            return reflectPoint(p, first, second);
          }};
        }, [Q]);
      case 'VectorTranslation':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        return transformed(P, function () {
          return translation(R.x - Q.x, R.y - Q.y);
        }, [Q, R]);
      case 'Translation':
        // The vector in pixels along the page's axes: its y grows upwards.
        P = ref(args[0]);
        if (args.length !== 3) throw refusal(TEXT.reasons.unreadable, 'bad translation');
        return transformed(P, function () {
          return translation(args[1], -args[2]);
        }, []);
      case 'Translation/MarkedAngle/FixedDistance':
        P = ref(args[0]);
        Q = ref(args[1]);
        return transformed(P, function () {
          var w = valueOf(Q), d = args[2];
          if (w === null) return null;
          w = angleIn(w);
          return translation(d * Math.cos(w), d * -Math.sin(w));
        }, [Q]);
      case 'Translation/MarkedAngle/MarkedDistance':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        return transformed(P, function () {
          var w = valueOf(Q), d = valueOf(R);
          if (w === null || d === null) return null;
          w = angleIn(w);
          d *= ppu;
          return translation(d * Math.cos(w), d * -Math.sin(w));
        }, [Q, R]);
      case 'Translation/FixedAngle/MarkedDistance':
        P = ref(args[0]);
        Q = ref(args[1]);
        return transformed(P, function () {
          var d = valueOf(Q), a = args[2];
          if (d === null) return null;
          d *= ppu;
          return translation(d * Math.cos(a), d * -Math.sin(a));
        }, [Q]);
      case 'Rotation':
        P = ref(args[0]);
        Q = ref(args[1]);
        return transformed(P, function () {
          return isPoint(Q) && rotation(Q.x, Q.y, -Math.sin(args[2]), Math.cos(args[2]));
        }, [Q]);
      case 'Rotation/MarkedAngle':
        // The angle from A to C about B.
        P = ref(args[0]);
        Q = ref(args[1]);
        R = refs(args.slice(2, 5));
        return transformed(P, function () {
          var p = project(R[2], R[1], R[0]);
          if (!p || !p.unit) return null;
          return rotation(Q.x, Q.y, p.unit.y, p.unit.x);
        }, [Q].concat(R));
      case 'Rotation/MeasuredAngle':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        return transformed(P, function () {
          var w = valueOf(R);
          if (w === null) return null;
          w = angleIn(w);
          return rotation(Q.x, Q.y, -Math.sin(w), Math.cos(w));
        }, [Q, R]);
      case 'Dilation':
        P = ref(args[0]);
        Q = ref(args[1]);
        return transformed(P, function () {
          return dilation(Q, args[2], isPoint(P));
        }, [Q]);
      case 'Dilation/SegmentRatio':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        S = ref(args[3]);
        return transformed(P, function () {
          if (!isStraight(R) || !isStraight(S)) return null;
          var l2 = S.line.dx * S.line.dx + S.line.dy * S.line.dy;
          if (l2 === 0) return null;
          return dilation(Q, Math.sqrt((R.line.dx * R.line.dx + R.line.dy * R.line.dy) / l2), isPoint(P));
        }, [Q, R, S]);
      case 'Dilation/3PtRatio':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = refs(args.slice(2, 5));
        return transformed(P, function () {
          var a = R[0], b = R[1], c = R[2], bx = b.x - a.x, by = b.y - a.y, l2 = bx * bx + by * by;
          if (Math.abs(l2) < RATIO) return null;
          return dilation(Q, (bx * (c.x - a.x) + by * (c.y - a.y)) / l2, isPoint(P));
        }, [Q].concat(R));
      case 'Dilation/MarkedRatio':
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        return transformed(P, function () {
          var k = valueOf(R);
          return k === null ? null : dilation(Q, k, isPoint(P));
        }, [Q, R]);
      case 'UnitPoint':
        // To the right of the origin by a length in pixels.
        P = uses([ref(args[0])])[0];
        o.origin = P;
        o.horizontal = true;
        return point(function () {
          return P.defined && {x: P.x + args[1], y: P.y};
        });
      case 'SquareUnitPoint':
      case 'RectangularUnitPoint':
        // Above the origin of the first unit point: as far as it, or by its own length.
        P = uses([ref(args[0])])[0];
        if (!P.origin) throw refusal(TEXT.reasons.parents, 'needs a unit point');
        o.origin = P.origin;
        o.horizontal = !P.horizontal;
        return point(function () {
          var origin = P.origin;
          if (!P.defined || !origin.defined) return null;
          var d = K === 'SquareUnitPoint' ? (P.horizontal ? P.x - origin.x : origin.y - P.y) : args[1];
          return o.horizontal ? {x: origin.x + d, y: origin.y} : {x: origin.x, y: origin.y - d};
        });
      case 'HorizontalAxis':
      case 'VerticalAxis':
        P = ref(args[0]);
        Q = ref(args[1]);
        uses([P, Q]);
        o.type = 'axis';
        o.kind = 'axis';
        o.horizontal = K === 'HorizontalAxis';
        o.compute = function () {
          if (!isPoint(P) || !isPoint(Q) || !P.defined || !Q.defined) return false;
          var scale = o.horizontal ? Q.x - P.x : P.y - Q.y;
          if (!(scale > 0) || !isFinite(scale)) return false;
          o.origin = {x: P.x, y: P.y};
          o.scale = scale;
          o.p1 = o.horizontal ? {x: P.x - AXIS_SPAN, y: P.y} : {x: P.x, y: P.y - AXIS_SPAN};
          o.p2 = o.horizontal ? {x: P.x + AXIS_SPAN, y: P.y} : {x: P.x, y: P.y + AXIS_SPAN};
          o.line = lineRecord(o.p1, o.p2);
          return true;
        };
        return o;
      case 'CoordSysByAxes':
        P = ref(args[0]);
        Q = ref(args[1]);
        uses([P, Q]);
        if (P.type !== 'axis' || Q.type !== 'axis') throw refusal(TEXT.reasons.parents, 'needs two axes');
        o.type = 'system';
        o.axes = [P, Q];
        o.compute = function () {
          if (!P.defined || !Q.defined) return false;
          var firstIsX = P.horizontal || !Q.horizontal;
          o.origin = {x: P.origin.x, y: P.origin.y};
          o.ux = firstIsX ? P.scale : Q.scale;
          o.uy = firstIsX ? Q.scale : P.scale;
          return true;
        };
        o.toScreen = function (x, y) {
          return {x: o.origin.x + x * o.ux, y: o.origin.y - y * o.uy};
        };
        o.fromScreen = function (p) {
          return {x: (p.x - o.origin.x) / o.ux + 0, y: -(p.y - o.origin.y) / o.uy + 0};
        };
        return o;
      case 'PlotXY':
        // The y value first, then the system, the x value last.
        Q = ref(args[0]);
        R = ref(args[1]);
        P = ref(args[2]);
        uses([P, Q, R]);
        return point(function () {
          var x = valueOf(P), y = valueOf(Q);
          if (x === null || y === null || !R.defined || R.type !== 'system') return null;
          return R.toScreen(x, y);
        });
      case 'PlotFixedXY':
        P = uses([ref(args[0])])[0];
        return point(function () {
          return P.defined && P.type === 'system' && P.toScreen(args[1], args[2]);
        });
      case 'Coordinates':
      case 'Abscissa':
      case 'Ordinate':
      case 'CoordinateDistance': {
        var on = refs(args.slice(0, args.length - 3));
        var system = on[on.length - 1];
        if (system.type !== 'system') throw refusal(TEXT.reasons.parents, 'needs a coordinate system');
        measurement(on, function () {
          var a = system.fromScreen(on[0]);
          o.pair = [a.x, a.y];
          if (K === 'Abscissa') return a.x;
          if (K === 'Ordinate') return a.y;
          if (K === 'CoordinateDistance') {
            var b = system.fromScreen(on[1]);
            return Math.sqrt((a.y - b.y) * (a.y - b.y) + (a.x - b.x) * (a.x - b.x));
          }
          return 0;
        });
        if (K === 'Coordinates') {
          o.type = 'text';
          o.text = function () {
            return o.caption + (o.defined ? '(' + formatNumber(o.pair[0]) + ', ' + formatNumber(o.pair[1]) + ')' :
              TEXT.undefinedValue);
          };
        }
        return o;
      }
      case 'Length':
        return measurement(refs(args.slice(0, 1)), function (s) {
          return isStraight(s) ? Math.sqrt(s.line.dx * s.line.dx + s.line.dy * s.line.dy) / ppu : null;
        }, DISTANCE);
      case 'Distance': {
        // Last first: a point and a point, or a straight and a point.
        var two = refs(args.slice(0, 2)).reverse();
        return measurement(two, function (a, b) {
          var p = isPoint(a) ? a : b, other = p === a ? b : a;
          if (!isPoint(p)) return null;
          if (isPoint(other)) return dist(p, other) / ppu;
          if (!isStraight(other)) return null;
          var l = other.line;
          if (l.dx !== 0) {
            var m = l.dy / l.dx;
            return Math.abs((p.x - l.p0.x) * m + (l.p0.y - p.y)) / Math.sqrt(m * m + 1) / ppu;
          }
          return Math.abs(l.p0.x - p.x) / ppu;
        }, DISTANCE);
      }
      case 'Perimeter':
        return measurement(refs(args.slice(0, 1)), function (s) {
          return s.type === 'polygon' ? perimeterOf(s.points) / ppu : null;
        }, DISTANCE);
      case 'Circumference':
        return measurement(refs(args.slice(0, 1)), function (c) {
          return isCircular(c) ? 2 * Math.PI * c.r / ppu : null;
        }, DISTANCE);
      case 'Radius':
        return measurement(refs(args.slice(0, 1)), function (c) {
          return isCircular(c) ? c.r / ppu : null;
        }, DISTANCE);
      case 'Area':
        return measurement(refs(args.slice(0, 1)), function (s) {
          if (isCircular(s)) {
            var r = s.r / ppu;
            return Math.PI * r * r;
          }
          if (s.type !== 'polygon') return null;
          var sum = 0, n = s.points.length;
          for (var k = 0; k < n; k++) {
            var a = s.points[k], b = s.points[(k + 1) % n];
            sum += a.x * b.y - b.x * a.y;
          }
          return Math.abs(sum) / 2 * (1 / ppu) * (1 / ppu);
        }, AREA);
      case 'Slope':
        return measurement(refs(args.slice(0, 1)), function (s) {
          return isStraight(s) && s.line.dx !== 0 ? -(s.line.dy / s.line.dx) : null;
        });
      case 'Angle':
        return measurement(refs(args.slice(0, 3)), function (a, b, c) {
          var radians = angleAbout(b, a, c);
          return radians === null ? null : measuredAngle(radians);
        }, ANGLE);
      case 'Ratio/Segments':
        return measurement(refs(args.slice(0, 2)), function (a, b) {
          if (!isStraight(a) || !isStraight(b)) return null;
          var top = a.line.dx * a.line.dx + a.line.dy * a.line.dy, bottom = b.line.dx * b.line.dx + b.line.dy * b.line.dy;
          if (bottom === 0) return top !== 0 ? Infinity : null;
          return Math.sqrt(top / bottom);
        });
      case 'Ratio/Points':
        return measurement(refs(args.slice(0, 3)), function (a, b, c) {
          var dx = b.x - a.x, dy = b.y - a.y, along = dx * dx + dy * dy;
          if (along === 0) return c.x === a.x && c.y === a.y ? null : Infinity;
          return ((c.x - a.x) * dx + (c.y - a.y) * dy) / along;
        });
      case 'Parameter':
        o.value = args[0];
        value(args[1], args[2], args[3], function () {
          return o.value;
        }, o.style.units);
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
        // A text that follows a point; the page carries no caption for it.
        P = uses([ref(args[0])])[0];
        o.type = 'pegged';
        o.compute = function () {
          return P.defined;
        };
        return o;
      case 'Calculate':
      case 'Function': {
        var operands = uses(refs(L[1] || []));
        var expression = (args[3] || {}).text;
        if (expression === undefined) throw refusal(TEXT.reasons.expression, 'no expression');
        // Reject a malformed expression now rather than at every draw.
        evaluate(expression, operands.map(function () {
          return {defined: true, value: 1, evaluateAt: function () {
            return 1;
          }};
        }), 1, viewer);
        if (K === 'Function') {
          o.type = 'value';
          o.x = args[0];
          o.y = args[1];
          o.caption = (args[2] || {}).text || '';
          o.isFunction = true;
          o.evaluateAt = function (x) {
            return evaluate(expression, operands, x, viewer);
          };
          o.compute = function () {
            return allDefined(operands);
          };
          o.text = function () {
            return o.caption;
          };
          return o;
        }
        value(args[0], args[1], args[2], function () {
          return evaluate(expression, operands, 0, viewer);
        });
        var computeValue = o.compute;
        o.compute = function () {
          o.units = o.style.units || expressionUnits(expression, operands);
          return computeValue();
        };
        return o;
      }
      case 'FunctionPlot': {
        var fn = ref(args[0]);
        var sys = ref(args[1]);
        uses([fn, sys]);
        var samples = args[2], from = Math.min(args[3], args[4]), to = Math.max(args[3], args[4]);
        var form = args[5];
        o.type = 'locus';
        o.samples = samples;
        // The point at a share u of the domain as written, where a point on the plot stands.
        o.pointAtShare = function (u) {
          if (!fn.defined || !sys.defined) return null;
          var x = args[3] + u * (args[4] - args[3]);
          var y = fn.evaluateAt(form === 2 && viewer.degrees ? x * 180 / Math.PI : x);
          if (!isFinite(y)) return null;
          if (form === 1) return sys.toScreen(y, x);
          if (form === 2) return {x: sys.origin.x + sys.ux * y * Math.cos(x), y: sys.origin.y - sys.uy * y * Math.sin(x)};
          return sys.toScreen(x, y);
        };
        o.compute = function () {
          if (!fn.defined || !sys.defined || sys.type !== 'system') return false;
          o.points = [];
          var n = Math.max(1, Math.min(samples, 100000)), step = n > 1 ? (to - from) / (n - 1) : 0;
          for (var k = 0; k < n; k++) {
            var x = k === n - 1 ? to : from + k * step;
            var arg = form === 2 && viewer.degrees ? x * 180 / Math.PI : x;
            var y = fn.evaluateAt(arg);
            if (!isFinite(y)) {
              o.points.push(null);
              continue;
            }
            if (form === 1) o.points.push(sys.toScreen(y, x));
            else if (form === 2) o.points.push({x: sys.origin.x + sys.ux * y * Math.cos(x),
              y: sys.origin.y - sys.uy * y * Math.sin(x)});
            else o.points.push(sys.toScreen(x, y));
          }
          return true;
        };
        return o;
      }
      case 'Locus':
        // The traced object, its driver, the driver's path, the samples.
        P = ref(args[0]);
        Q = ref(args[1]);
        R = ref(args[2]);
        uses([P, R, Q]);
        if (Q.keyword !== 'Point on object') throw refusal(TEXT.reasons.parents, 'the driver lies on no path');
        o.type = 'locus';
        o.traced = P;
        o.samples = args[3];
        o.closed = isCircular(R) || R.type === 'polygon';
        // The traced point with the driver at a share u of its path's range.
        o.pointAtShare = function (u) {
          if (!R.defined || P.type !== 'point') return null;
          var saved = Q.t, savedEdge = Q.edge, chain = viewer.chainFrom(Q, P), at = pathRange(R, viewer).at(u);
          Q.t = at.t;
          Q.edge = at.edge;
          viewer.recomputeList(chain);
          var p = P.defined ? {x: P.x, y: P.y} : null;
          Q.t = saved;
          Q.edge = savedEdge;
          viewer.recomputeList(chain);
          return p;
        };
        o.compute = function () {
          if (!R.defined) return false;
          var n = Math.max(2, Math.min(args[3] || 100, 20000)), saved = Q.t, savedEdge = Q.edge;
          var range = pathRange(R, viewer);
          o.points = [];
          o.segments = [];
          var chain = viewer.chainFrom(Q, P);
          for (var k = 0; k < n; k++) {
            var at = range.at(k === n - 1 ? 1 : k / (n - 1));
            Q.t = at.t;
            Q.edge = at.edge;
            viewer.recomputeList(chain);
            if (P.type === 'point') o.points.push(P.defined ? {x: P.x, y: P.y} : null);
            else o.segments.push(P.defined && P.line ? [{x: P.p1.x, y: P.p1.y}, {x: P.p2.x, y: P.p2.y}] : null);
          }
          Q.t = saved;
          Q.edge = savedEdge;
          viewer.recomputeList(chain);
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
          var captions = o.caption.split('|');
          o.captions = [captions[0], captions[1] === undefined ? captions[0] : captions[1]];
        }
        if (K === 'AnimateButton') {
          // Each target with its path; then speeds, directions and path flags.
          var pairs = L[1] || [];
          o.targets = [];
          for (var k2 = 0; k2 < pairs.length; k2 += 2) o.targets.push(ref(pairs[k2]));
          o.speeds = L[2] || [];
          o.directions = L[3] || [];
          o.pathFlags = L[4] || [];
          o.running = false;
        } else {
          o.targets = refs(L[1] || []);
        }
        if (K === 'MoveButton') o.speed = args[2];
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
        if (/^Colorized_(Spectrum|Grayscale|RGB|HSV)$/.test(K)) {
          P = ref(args[0]);
          var values = refs(args.slice(1, args.length - 3));
          var start = args[args.length - 3], end = args[args.length - 2], cycle = args[args.length - 1];
          if (values.length !== 1 && values.length !== 3) throw refusal(TEXT.reasons.parents, 'needs one or three values');
          transformed(P, function () {
            return {map: function (p) {
              return {x: p.x, y: p.y};
            }};
          }, values);
          var base = o.compute;
          o.compute = function () {
            if (!base()) return false;
            var numbers = values.map(valueOf);
            if (numbers.some(function (v) {
              return v === null;
            })) return false;
            o.style.color = colorize(K, numbers, start, end, cycle);
            return true;
          };
          if (P.type === 'point') o.style.size = P.style.size;
          o.style.width = P.style.width;
          o.style.pattern = P.style.pattern;
          return o;
        }
        throw refusal(TEXT.reasons.keyword, 'unknown keyword');
    }
  }

  // The range a locus's driver runs over, as a function of a share 0..1.
  function pathRange(path, viewer) {
    if (path.type === 'circle' || path.type === 'interior') {
      return {at: function (f) {
        return {t: -2 * Math.PI * f, edge: null};
      }};
    }
    if (path.type === 'polygon') {
      return {at: function (f) {
        var pts = path.points, n = pts.length, total = perimeterOf(pts), want = f * total;
        for (var k = 0; k < n; k++) {
          var l = dist(pts[k], pts[(k + 1) % n]);
          if (want <= l || k === n - 1) return {t: l ? Math.min(1, want / l) : 0, edge: k};
          want -= l;
        }
        return {t: 0, edge: 0};
      }};
    }
    if (isStraight(path) && path.kind !== 'segment') {
      // The part of the straight inside the sketch's window, as the sketch
      // takes it when the locus is made: a ray from its start.
      var clip = clipToRect(path.line, viewer.width, viewer.height);
      var range = path.kind === 'ray' ? (clip && Math.max(0, clip[0]) < clip[1] ? [Math.max(0, clip[0]), clip[1]] :
        [0, 2]) : clip || [-1, 2];
      return {at: function (f) {
        return {t: f === 1 ? range[1] : range[0] + (range[1] - range[0]) * f, edge: null};
      }};
    }
    return {at: function (f) {
      return {t: f, edge: null};
    }};
  }
  // The parameters along a line between which it lies inside the rectangle
  // (0, 0) to (w, h); null when it misses it.
  function clipToRect(line, w, h) {
    var low = -Infinity, high = Infinity;
    var sides = [[line.dx, line.p0.x, 0, w], [line.dy, line.p0.y, 0, h]];
    for (var k = 0; k < 2; k++) {
      var d = sides[k][0], p = sides[k][1], a = sides[k][2], b = sides[k][3];
      if (d === 0) {
        if (p < a || p > b) return null;
        continue;
      }
      var t1 = (a - p) / d, t2 = (b - p) / d;
      low = Math.max(low, Math.min(t1, t2));
      high = Math.min(high, Math.max(t1, t2));
    }
    return low < high ? [low, high] : null;
  }

  // A point's place on a path: along a straight from its first point, an
  // angle clockwise on the screen around a circle (the page turns the
  // sketch's angle round), a fraction of one edge of a polygon.
  function pointOnPath(path, t, edge) {
    if (isStraight(path)) return {x: path.line.p0.x + t * path.line.dx, y: path.line.p0.y + t * path.line.dy};
    if (isCircular(path)) return {x: path.c.x + path.r * Math.cos(t), y: path.c.y + path.r * Math.sin(t)};
    if (path.type === 'polygon') {
      var pts = path.points, n = pts.length;
      if (edge === null || edge === undefined) return null;
      if (edge >= n) return null;
      var a = pts[edge], b = pts[(edge + 1) % n];
      return {x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t};
    }
    if (path.type === 'locus' && path.pointAtShare) {
      // A share of the curve's own range; a closed curve goes round.
      return path.pointAtShare(path.closed ? t - Math.floor(t) : t);
    }
    return null;
  }
  // The place on the path nearest to a screen point, as the point's t and edge.
  function nearestOnPath(path, p) {
    if (isStraight(path)) {
      var l = path.line, t = ((p.x - l.p0.x) * l.dx + (p.y - l.p0.y) * l.dy) / (l.dx * l.dx + l.dy * l.dy);
      if (path.kind === 'segment') t = Math.max(0, Math.min(1, t));
      if (path.kind === 'ray') t = Math.max(0, t);
      return {t: t, edge: null};
    }
    if (isCircular(path)) return {t: Math.atan2(p.y - path.c.y, p.x - path.c.x), edge: null};
    if (path.type === 'polygon') {
      var best = null, pts = path.points, n = pts.length;
      for (var k = 0; k < n; k++) {
        var a = pts[k], b = pts[(k + 1) % n], dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        if (l2 === 0) continue;
        var u = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2));
        var d = dist({x: a.x + u * dx, y: a.y + u * dy}, p);
        if (!best || d < best.d) best = {d: d, t: u, edge: k};
      }
      return best ? {t: best.t, edge: best.edge} : null;
    }
    if (path.type === 'locus') {
      var samples = path.points || [], bestK = -1, bestD = Infinity;
      for (var s = 0; s < samples.length; s++) {
        if (!samples[s]) continue;
        var ds = dist(samples[s], p);
        if (ds < bestD) {
          bestD = ds;
          bestK = s;
        }
      }
      return bestK < 0 ? null : {t: samples.length > 1 ? bestK / (samples.length - 1) : 0, edge: null};
    }
    return null;
  }

  // ---- colours from values, as the sketch makes them ----------------------------

  function colorFraction(start, value, form, end) {
    if (end === start || !isFinite(value)) return 0;
    var t = (value - start) / (end - start);
    if (form === 0) return Math.min(1, Math.max(0, t));
    var cycle = Math.floor(t), fraction = t - cycle, odd = Math.abs(cycle) % 2 === 1;
    if (fraction === 0 && odd) return 1;
    if (form === 2 && odd) fraction = 1 - fraction;
    return Math.min(1, Math.max(0, fraction));
  }
  function byte(v) {
    return Math.floor(Math.min(255, Math.max(0, v)));
  }
  function spectrum(f) {
    var w = 3850 + 2900 * f, r = 0, g = 0, b = 0;
    if (w < 4400) {
      r = (4400 - w) / 600;
      b = 1;
    } else if (w < 5100) {
      g = 1 - ((5100 - w) / 700) * ((5100 - w) / 700);
      b = 1 - ((w - 4400) / 700) * ((w - 4400) / 700);
    } else if (w < 6450) {
      // Green gives way to red through yellow, as in the program.
      r = 1 - ((6450 - w) / 1350) * ((6450 - w) / 1350);
      g = 1 - ((w - 5100) / 1350) * ((w - 5100) / 1350);
    } else {
      r = 1;
    }
    var intensity = w > 7000 ? 255 * (0.3 + 0.7 * (7800 - w) / 800) : 255;
    return [byte(intensity * r), byte(intensity * g), byte(intensity * b)];
  }
  function colorize(keyword, values, start, end, form) {
    var f = values.map(function (v) {
      return colorFraction(start, v, form, end);
    });
    if (keyword === 'Colorized_Spectrum') return spectrum(f[0]);
    if (keyword === 'Colorized_Grayscale') return [byte(255 * f[0]), byte(255 * f[0]), byte(255 * f[0])];
    if (keyword === 'Colorized_RGB') return [byte(255 * f[0]), byte(255 * f[1]), byte(255 * f[2])];
    var h = f[0] * 6, s = f[1], v = f[2], sector = Math.min(Math.floor(h), 5), part = h - sector;
    var p = v * (1 - s), q = v * (1 - s * part), t = v * (1 - s * (1 - part));
    var rgb = [[v, t, p], [q, v, p], [p, v, t], [p, q, v], [t, p, v], [v, p, q]][sector];
    return [byte(255 * rgb[0]), byte(255 * rgb[1]), byte(255 * rgb[2])];
  }

  // ---- one viewer per applet --------------------------------------------------

  // The program's units are pixels, centimetres and inches; the page writes
  // their scale with six digits, which the viewer reads back exactly.
  function unitScale(written) {
    var known = [1, 96 / 2.54, 96];
    for (var k = 0; k < known.length; k++) {
      if (Math.abs(written - known[k]) <= 5e-6 * known[k]) return known[k];
    }
    return written;
  }

  function Viewer(applet) {
    var params = {};
    Array.prototype.forEach.call(applet.querySelectorAll('param'), function (p) {
      params[(p.getAttribute('name') || '').toLowerCase()] = p.getAttribute('value') || '';
    });
    this.applet = applet;
    this.width = parseInt(applet.getAttribute('width'), 10) || 400;
    this.height = parseInt(applet.getAttribute('height'), 10) || 300;
    this.degrees = params.measureindegrees === '1';
    this.directed = params.directedangles !== '0';
    this.pixelsPerUnit = unitScale(parseFloat(params.pixelsperlengthunit) || 1);
    this.background = params.backred === undefined ? [255, 255, 255] :
      [+params.backred || 0, +params.backgreen || 0, +params.backblue || 0];
    this.objects = [];
    this.byNumber = {};
    this.failures = [];
    this.renders = 0;
    this.load(params.construction || '');
    this.objects.forEach(function (o, k) {
      o.children = [];
      o.index = k;
    });
    // What each recent move changes, by the numbers of what moves.
    this.movingSets = new Map();
    // Where each object is drawn, by its index: a box, null when it is not
    // drawn. A box counts only while its generation is the viewer's: a whole
    // recompute forgets them all at once by starting a new generation (a
    // drag keeps the boxes of what it moves up to date).
    this.drawnBoxes = new Array(this.objects.length).fill(null);
    this.boxGenerations = new Uint32Array(this.objects.length);
    this.boxGeneration = 0;
    this.forgetBoxes();
    this.hasTraces = this.objects.some(function (o) {
      return o.style.traced;
    });
    this.objects.forEach(function (o) {
      o.parents.forEach(function (p) {
        p.children.push(o);
      });
    });
    this.indexChildren();
    this.mount();
    this.recompute();
    this.draw();
  }

  // The children of every object by index, in one flat list (those of
  // object k from childStart[k] up to childStart[k + 1]), and a mark per
  // object: the search for what a move changes reads and writes nothing
  // else.
  Viewer.prototype.indexChildren = function () {
    var objects = this.objects, n = objects.length, start = new Int32Array(n + 1), k, j;
    for (k = 0; k < n; k++) start[k + 1] = start[k] + objects[k].children.length;
    var list = new Int32Array(start[n]);
    for (k = 0; k < n; k++) {
      var children = objects[k].children;
      for (j = 0; j < children.length; j++) list[start[k] + j] = children[j].index;
    }
    this.childStart = start;
    this.childList = list;
    this.marks = new Uint32Array(n);
    this.lastMark = 0;
    this.searchStack = new Int32Array(list.length + n);
    this.searchFound = new Int32Array(n);
  };

  // The distance unit's name in captions.
  Viewer.prototype.unitText = function (units) {
    if (!units || units.mixed || (!units.d && !units.a)) return '';
    var ppu = this.pixelsPerUnit;
    var length = ppu === 1 ? TEXT.units.pixel : ppu === 96 ? TEXT.units.inch : TEXT.units.cm;
    var angle = this.degrees ? TEXT.units.degree : TEXT.units.radian;
    var sup = function (n) {
      return n === 1 ? '' : String(n).replace(/./g, function (c) {
        return {'-': '\u207b', 2: '\u00b2', 3: '\u00b3'}[c] || c;
      });
    };
    // One distance or one angle follows the number; other powers stand apart.
    if (units.a === 1 && !units.d) return angle;
    if (units.d === 1 && !units.a) return length;
    var parts = [];
    if (units.d) parts.push(length + sup(units.d));
    if (units.a) parts.push(angle + sup(units.a));
    return ' ' + parts.join('\u00b7');
  };

  Viewer.prototype.load = function (text) {
    var self = this;
    // A line ends at a break outside its texts: a text of several rows
    // keeps its breaks, and no row of a caption is read as a line of its own.
    // Apostrophes inside a text are doubled, so each one turns the state.
    var lines = [], start = 0, quoted = false;
    text = text.replace(/\r\n?/g, '\n');
    for (var k = 0; k <= text.length; k++) {
      if (text[k] === "'") quoted = !quoted;
      else if (k === text.length || (text[k] === '\n' && !quoted)) {
        lines.push(text.substring(start, k));
        start = k + 1;
      }
    }
    lines.forEach(function (raw) {
      var line = raw.trim();
      if (line === '') return;
      try {
        var parsed = parseLine(line);
        var o = build(self, parsed);
        self.objects.push(o);
        self.byNumber[o.number] = o;
      } catch (e) {
        self.failures.push({line: line, reason: e.reason || TEXT.reasons.other, detail: e.message});
      }
    });
  };

  Viewer.prototype.mount = function () {
    var self = this;
    // The applet's fallback text ("Please install ...") is for browsers of
    // old: the sketch takes its place.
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
    canvas.style.width = this.width + 'px';
    canvas.style.height = this.height + 'px';
    this.applet.appendChild(canvas);
    this.applet.style.display = 'inline-block';
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.tracedAt = {};
    this.traces = document.createElement('canvas');
    this.traces.width = this.width;
    this.traces.height = this.height;
    if (this.failures.length) {
      var list = document.createElement('div');
      list.className = 'weblet-failures';
      list.style.cssText = 'font:12px sans-serif;color:#a00;text-align:left';
      list.textContent = TEXT.failures + this.failures.map(function (f) {
        return f.line + '（' + f.reason + '）';
      }).join('；');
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

  Viewer.prototype.computeOne = function (o) {
    try {
      o.defined = !!o.compute();
    } catch (e) {
      o.defined = false;
    }
  };
  // A whole recompute, after which any object may lie elsewhere.
  Viewer.prototype.recompute = function () {
    this.forgetBoxes();
    this.recomputeList(this.objects);
  };
  Viewer.prototype.recomputeList = function (list) {
    for (var k = 0; k < list.length; k++) this.computeOne(list[k]);
  };
  // The objects that depend on `from` and lead to `to`, in line order: what
  // a locus recomputes as its driver moves.
  Viewer.prototype.chainFrom = function (from, to) {
    var reach = new Set([from]);
    var out = [];
    var k;
    for (k = 0; k < this.objects.length; k++) {
      var o = this.objects[k];
      if (o === from || o.type === 'locus') continue;
      if (o.parents.some(function (p) {
        return reach.has(p);
      })) {
        reach.add(o);
        out.push(o);
      }
      if (o === to) break;
    }
    return [from].concat(out);
  };

  // The objects that depend on any of `sources`, the sources among them, in
  // line order: all that a move of the sources can change. A drag asks for
  // the same set at every step, so the last few sets are kept. The search
  // marks what it reaches; the lines are already in an order where parents
  // come first, so a large set is read off that order instead of sorted, and
  // a set of every object is the list of objects itself.
  Viewer.prototype.dependents = function (sources) {
    var key = sources.map(function (s) {
      return s.number;
    }).join(' ');
    var known = this.movingSets.get(key);
    if (known) return known;
    var mark = ++this.lastMark, marks = this.marks, stack = this.searchStack, start = this.childStart;
    var list = this.childList, found = this.searchFound, objects = this.objects, n = objects.length;
    var first = n, count = 0, top = 0, k, j;
    // An index enters the stack once per link from a parent, a source once
    // more: the stack has room for all of them.
    for (k = 0; k < sources.length && top < n; k++) stack[top++] = sources[k].index;
    while (top > 0) {
      k = stack[--top];
      if (marks[k] === mark) continue;
      marks[k] = mark;
      found[count++] = k;
      if (k < first) first = k;
      for (j = start[k]; j < start[k + 1]; j++) if (marks[list[j]] !== mark) stack[top++] = list[j];
    }
    var out;
    if (count === n) {
      out = objects;
    } else if (count * 16 < n - first) {
      out = Array.from(found.subarray(0, count).sort(), function (i) {
        return objects[i];
      });
    } else {
      out = [];
      for (k = first; k < n; k++) if (marks[k] === mark) out.push(objects[k]);
    }
    if (this.movingSets.size >= 4) this.movingSets.delete(this.movingSets.keys().next().value);
    this.movingSets.set(key, out);
    return out;
  };

  // Moves `sources` by `change`, then recomputes what depends on them and
  // draws again where they and their dependents were and now are.
  // Where more than half the objects move (a chain where everything does),
  // or traces build up, the whole canvas is drawn again anyway: their boxes
  // are neither read nor measured, only forgotten, so the step costs what a
  // whole recompute and drawing cost.
  Viewer.prototype.follow = function (sources, change) {
    var moving = this.dependents(sources), k;
    if (this.hasTraces || moving.length * 2 > this.objects.length) {
      change();
      this.recomputeList(moving);
      this.lastRecomputed = moving.length;
      if (moving === this.objects) {
        this.forgetBoxes();
      } else {
        for (k = 0; k < moving.length; k++) this.boxGenerations[moving[k].index] = 0;
      }
      this.draw();
      return;
    }
    var before = new Array(moving.length);
    for (k = 0; k < moving.length; k++) before[k] = this.drawnBox(moving[k]);
    change();
    this.recomputeList(moving);
    this.lastRecomputed = moving.length;
    this.redraw(moving, before);
  };

  Viewer.prototype.textBox = function (o) {
    var ctx = this.context;
    ctx.font = FONT;
    var rows = o.text().split('\n');
    var w = 0;
    rows.forEach(function (row) {
      w = Math.max(w, ctx.measureText(row).width);
    });
    if (o.type === 'button') return {x: o.x, y: o.y, w: w + 12, h: 24};
    return {x: o.x, y: o.y - 15, w: w, h: 20 * rows.length};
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
        // A free point moves by the pointer's motion, as it does in the sketch.
        this.dragging = o;
        this.grab = {x: p.x, y: p.y, ox: o.x, oy: o.y};
        return;
      }
    }
  };

  Viewer.prototype.pointerMove = function (p) {
    var o = this.dragging, grab = this.grab;
    if (!o) return;
    if (o.free) {
      this.follow([o], function () {
        o.x = grab.ox + (p.x - grab.x);
        o.y = grab.oy + (p.y - grab.y);
      });
      return;
    }
    var at = nearestOnPath(o.path, {x: grab.ox + (p.x - grab.x), y: grab.oy + (p.y - grab.y)});
    if (!at) return;
    this.follow([o], function () {
      o.t = at.t;
      o.edge = at.edge;
    });
  };

  Viewer.prototype.press = function (button) {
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
      self.follow([point], function () {
        point.x = from.x + f * (to.x - from.x);
        point.y = from.y + f * (to.y - from.y);
      });
      if (f < 1) requestAnimationFrame(step);
    }
    step(started);
  };

  // Runs each target along its path: a closed path round and round, an open
  // one to its end and back.
  Viewer.prototype.animate = function (button) {
    var self = this, last = performance.now();
    button.targets.forEach(function (t, i) {
      t.animation = {f: self.shareOf(t), back: button.directions[i] === 1 ? -1 : 1};
    });
    function step(now) {
      if (!button.running) return;
      var seconds = Math.min(0.1, (now - last) / 1000);
      last = now;
      self.follow(button.targets, function () {
        button.targets.forEach(function (t, i) {
          if (!t.path || !t.path.defined) return;
          var speed = button.speeds[i] || 1, a = t.animation;
          var closed = isCircular(t.path) || t.path.type === 'polygon';
          a.f += a.back * speed * 0.05 * seconds;
          if (closed) a.f -= Math.floor(a.f);
          else if (a.f > 1 || a.f < 0) {
            a.f = a.f > 1 ? 2 - a.f : -a.f;
            a.back = -a.back;
          }
          var at = pathRange(t.path, self).at(a.f);
          t.t = at.t;
          t.edge = at.edge;
        });
      });
      requestAnimationFrame(step);
    }
    requestAnimationFrame(step);
  };
  // Where along its path's range a point on a path stands, 0..1.
  Viewer.prototype.shareOf = function (t) {
    if (!t.path) return 0;
    if (isCircular(t.path)) return (((-t.t / (2 * Math.PI)) % 1) + 1) % 1;
    if (t.path.type === 'polygon') {
      var pts = t.path.points, total = perimeterOf(pts), before = 0;
      for (var k = 0; k < (t.edge || 0); k++) before += dist(pts[k], pts[(k + 1) % pts.length]);
      var e = t.edge || 0;
      return total ? (before + t.t * dist(pts[e], pts[(e + 1) % pts.length])) / total : 0;
    }
    if (isStraight(t.path) && t.path.kind === 'segment') return Math.min(1, Math.max(0, t.t));
    return 0.5;
  };

  function css(color, alpha) {
    return 'rgba(' + color[0] + ',' + color[1] + ',' + color[2] + ',' + (alpha === undefined ? 1 : alpha) + ')';
  }
  // The colour an object takes when the page gives it none.
  function defaultColor(o) {
    if (o.type === 'point') return [255, 0, 0];
    if (o.type === 'polygon' || o.type === 'interior') return [255, 255, 0];
    if (o.type === 'circle' || o.type === 'locus') return [0, 128, 0];
    if (o.type === 'straight') return [0, 0, 255];
    return [0, 0, 0];
  }

  // Where a traced object stands, as one text: its place, its ends, its
  // centre and radius, its vertices or samples, and its colour.
  function tracePlace(o) {
    var p = function (q) {
      return q ? q.x + ',' + q.y : '';
    };
    return [o.x, o.y, p(o.p1), p(o.p2), p(o.c), o.r, (o.points || []).map(p).join(';'),
      o.style.color ? o.style.color.join() : ''].join('|');
  }

  Viewer.prototype.draw = function () {
    var ctx = this.context, self = this;
    this.renders++;
    ctx.setLineDash([]);
    ctx.fillStyle = css(this.background);
    ctx.fillRect(0, 0, this.width, this.height);
    var visible = this.objects.filter(function (o) {
      return o.defined && !o.style.hidden;
    });
    // Traced objects leave their marks on a layer of their own.
    var traced = visible.filter(function (o) {
      return o.style.traced;
    });
    if (traced.length) {
      var keep = this.context;
      this.context = this.traces.getContext('2d');
      this.tracing = true;
      // An object leaves a mark where it has moved to, once: drawing the
      // page again without a move leaves the trace as it was.
      traced.forEach(function (o) {
        var at = tracePlace(o);
        if (self.tracedAt[o.number] === at) return;
        self.tracedAt[o.number] = at;
        self.drawObject(o);
      });
      this.tracing = false;
      this.context = keep;
      ctx.drawImage(this.traces, 0, 0);
    }
    this.drawLayers(visible);
  };

  var LAYERS = [['system'], ['polygon', 'interior'], ['axis', 'straight', 'circle', 'locus'], ['point'],
    ['value', 'text', 'button', 'pegged']];
  // Draws the objects of `list` (in line order) layer by layer: grids under
  // interiors, under lines and curves, under points, under texts.
  Viewer.prototype.drawLayers = function (list) {
    var self = this;
    LAYERS.forEach(function (types) {
      list.forEach(function (o) {
        if (types.indexOf(o.type) >= 0) self.drawObject(o);
      });
    });
  };

  // Draws again only the part of the canvas that the moved objects covered
  // before (`before`, their boxes) and cover now: the background there, then
  // every visible object that reaches into it, in the order of a whole
  // drawing. Inside the part the pixels are those of a whole drawing;
  // outside it nothing has changed. A part as large as half the canvas
  // costs as much as the whole, which is then drawn instead.
  Viewer.prototype.redraw = function (moving, before) {
    var W = this.width, H = this.height, dirty = null, k, o, box;
    for (k = 0; k < moving.length; k++) {
      o = moving[k];
      box = this.measureBox(o);
      dirty = unite(unite(dirty, before[k]), box);
    }
    if (!dirty) return;
    var left = Math.max(0, Math.floor(dirty[0])), top = Math.max(0, Math.floor(dirty[1]));
    var right = Math.min(W, Math.ceil(dirty[2])), bottom = Math.min(H, Math.ceil(dirty[3]));
    if (!(left < right && top < bottom)) return;
    if ((right - left) * (bottom - top) * 2 > W * H) {
      this.draw();
      return;
    }
    // Every box is known here but for those measured neither while idle nor
    // since; a hidden or undefined object has none.
    var reaching = [], objects = this.objects, boxes = this.drawnBoxes, n = objects.length;
    var generations = this.boxGenerations, generation = this.boxGeneration;
    for (k = 0; k < n; k++) {
      box = generations[k] === generation ? boxes[k] : this.measureBox(objects[k]);
      if (box !== null && box[0] < right && box[2] > left && box[1] < bottom && box[3] > top) reaching.push(objects[k]);
    }
    // Drawn whole on a canvas of their own and the part copied: an object
    // cut by a clip can come out a shade apart at its edges.
    var keep = this.context, w = right - left, h = bottom - top;
    if (!this.part) {
      this.part = document.createElement('canvas');
      this.part.width = W;
      this.part.height = H;
    }
    var ctx = this.part.getContext('2d');
    this.context = ctx;
    this.renders++;
    ctx.setLineDash([]);
    ctx.fillStyle = css(this.background);
    ctx.fillRect(left, top, w, h);
    this.drawLayers(reaching);
    this.context = keep;
    keep.drawImage(this.part, left, top, w, h, left, top, w, h);
  };

  function unite(a, b) {
    if (!a) return b;
    if (!b) return a;
    return [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
  }

  // Forgets every box and measures them again a slice at a time while the
  // page is idle, so that a drag's first step need not measure them all.
  // Between tasks every object is drawn as it stands, so a box measured
  // then is the box of its drawing.
  Viewer.prototype.forgetBoxes = function () {
    var self = this, generation = ++this.boxGeneration, next = 0;
    this.boxesLeft = this.objects.length;
    var later = window.requestIdleCallback || function (slice) {
      setTimeout(function () {
        slice({timeRemaining: function () {
          return 5;
        }});
      }, 0);
    };
    var slice = function (deadline) {
      // Forgotten since by a whole recompute, which measures afresh.
      if (self.boxGeneration !== generation || !self.context) return;
      while (next < self.objects.length && deadline.timeRemaining() > 1) {
        for (var end = Math.min(self.objects.length, next + 500); next < end; next++) self.drawnBox(self.objects[next]);
      }
      self.boxesLeft = self.objects.length - next;
      if (next < self.objects.length) later(slice);
    };
    later(slice);
  };
  // Where an object was last drawn.
  Viewer.prototype.drawnBox = function (o) {
    return this.boxGenerations[o.index] === this.boxGeneration ? this.drawnBoxes[o.index] : this.measureBox(o);
  };
  // Measures where an object is drawn as it stands, and keeps it.
  Viewer.prototype.measureBox = function (o) {
    var box = o.defined && !o.style.hidden ? this.bounds(o) : null;
    this.drawnBoxes[o.index] = box;
    this.boxGenerations[o.index] = this.boxGeneration;
    return box;
  };

  // A box [left, top, right, bottom] that holds every pixel drawObject can
  // touch for `o`, with room for antialiasing and the widest line; null when
  // it draws nothing. The grids, the axes and any place not finite take the
  // whole canvas. Asked for every object after each whole recompute, so the
  // plain shapes take no closures and no boxes in between.
  var MARGIN = 4;
  // Where a name the window placed stands: first where the window had it,
  // then as far from the object's nearest place (a point's own place) as it
  // was then, so that it follows the object as the object moves. A point's
  // name without a place of its own stands where the window puts a name
  // nothing has moved: its top-left corner below and to the right of the point.
  Viewer.prototype.labelPlace = function (o) {
    var at = o.style.labelAt;
    if (!o.style.label || !o.defined) return null;
    if (o.type === 'point') {
      if (!at) return {x: o.x + POINT_LABEL_OFFSET.x, y: o.y + POINT_LABEL_OFFSET.y};
      if (!o.labelAnchor) o.labelAnchor = {dx: at.x - o.x, dy: at.y - o.y};
      return {x: o.x + o.labelAnchor.dx, y: o.y + o.labelAnchor.dy};
    }
    if (!at) return null;
    if (!o.labelAnchor) {
      var near = nearestOnPath(o, at);
      var from = near ? pointOnPath(o, near.t, near.edge) : null;
      o.labelAnchor = from ? {t: near.t, edge: near.edge, dx: at.x - from.x, dy: at.y - from.y} :
        {t: null, edge: null, dx: at.x, dy: at.y};
    }
    var a = o.labelAnchor;
    if (a.t === null) return {x: a.dx, y: a.dy};
    var p = pointOnPath(o, a.t, a.edge);
    return p ? {x: p.x + a.dx, y: p.y + a.dy} : null;
  };
  Viewer.prototype.bounds = function (o) {
    var W = this.width, H = this.height, ctx = this.context, s = o.style;
    var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity, k, p, x, y, r;
    // The ink of a text drawn at (x, y) in the font set.
    var text = function (row, tx, ty) {
      var m = ctx.measureText(row);
      left = Math.min(left, tx - m.actualBoundingBoxLeft - 2);
      top = Math.min(top, ty - m.actualBoundingBoxAscent - 2);
      right = Math.max(right, tx + m.actualBoundingBoxRight + 2);
      bottom = Math.max(bottom, ty + m.actualBoundingBoxDescent + 2);
    };
    switch (o.type) {
      case 'point':
        r = POINT_RADIUS[s.size] + MARGIN;
        left = o.x - r;
        top = o.y - r;
        right = o.x + r;
        bottom = o.y + r;
        break;
      case 'straight': {
        var a = o.line.p0, dx = o.line.dx, dy = o.line.dy, far = (W + H) * 4 / Math.sqrt(dx * dx + dy * dy);
        var t0 = o.kind === 'segment' || o.kind === 'ray' ? 0 : -far, t1 = o.kind === 'segment' ? 1 : far;
        var x0 = a.x + t0 * dx, y0 = a.y + t0 * dy, x1 = a.x + t1 * dx, y1 = a.y + t1 * dy;
        left = Math.min(x0, x1) - MARGIN;
        top = Math.min(y0, y1) - MARGIN;
        right = Math.max(x0, x1) + MARGIN;
        bottom = Math.max(y0, y1) + MARGIN;
        break;
      }
      case 'circle':
      case 'interior':
        r = Math.abs(o.r) + MARGIN;
        left = o.c.x - r;
        top = o.c.y - r;
        right = o.c.x + r;
        bottom = o.c.y + r;
        break;
      case 'polygon':
      case 'locus': {
        // A curve's joins are mitred: at a sharp turn the corner reaches out
        // up to the miter limit (10) times half the line's width.
        var room = o.type === 'locus' ? Math.max(MARGIN, 5 * LINE_WIDTH[s.width] + 2) : MARGIN;
        var corners = [];
        for (k = 0; o.points && k < o.points.length; k++) {
          if (o.points[k]) corners.push(o.points[k]);
        }
        for (k = 0; o.segments && k < o.segments.length; k++) {
          if (o.segments[k]) corners.push(o.segments[k][0], o.segments[k][1]);
        }
        for (k = 0; k < corners.length; k++) {
          p = corners[k];
          left = Math.min(left, p.x - room);
          top = Math.min(top, p.y - room);
          right = Math.max(right, p.x + room);
          bottom = Math.max(bottom, p.y + room);
        }
        if (!corners.length) return null;
        break;
      }
      case 'value':
      case 'text':
      case 'button': {
        var b = this.textBox(o);
        if (o.type === 'button') {
          left = b.x - 1;
          top = b.y - 1;
          right = b.x + b.w + 1;
          bottom = b.y + b.h + 1;
          text(o.text(), b.x + 6, b.y + 18);
        } else {
          o.text().split('\n').forEach(function (row, n) {
            text(row, o.x, o.y + n * 20);
          });
        }
        break;
      }
      case 'pegged':
        return null;
      default:
        return [0, 0, W, H];
    }
    var place = this.labelPlace(o);
    if (place) {
      ctx.font = LABEL_FONT;
      ctx.textBaseline = 'top';
      text(s.label, place.x, place.y);
      ctx.textBaseline = 'alphabetic';
    }
    x = right - left;
    y = bottom - top;
    // Not finite, or a NaN anywhere: the whole canvas.
    if (!(isFinite(x) && isFinite(y))) return [0, 0, W, H];
    return [left, top, right, bottom];
  };

  Viewer.prototype.drawGrid = function (o) {
    var ctx = this.context, W = this.width, H = this.height;
    // One line per unit, thinned out until lines stand at least 8 pixels apart.
    var steps = function (unit) {
      var k = 1;
      while (unit * k < 8) k *= 2;
      return unit * k;
    };
    var sx = steps(o.ux), sy = steps(o.uy), x, y;
    ctx.strokeStyle = 'rgb(200,200,200)';
    ctx.lineWidth = 1;
    ctx.setLineDash([]);
    ctx.beginPath();
    for (x = o.origin.x - Math.floor(o.origin.x / sx) * sx; x <= W; x += sx) {
      ctx.moveTo(Math.round(x) + 0.5, 0);
      ctx.lineTo(Math.round(x) + 0.5, H);
    }
    for (y = o.origin.y - Math.floor(o.origin.y / sy) * sy; y <= H; y += sy) {
      ctx.moveTo(0, Math.round(y) + 0.5);
      ctx.lineTo(W, Math.round(y) + 0.5);
    }
    ctx.stroke();
  };

  Viewer.prototype.drawAxis = function (o, color) {
    var ctx = this.context, W = this.width, H = this.height;
    ctx.strokeStyle = css(color);
    ctx.fillStyle = css(color);
    ctx.lineWidth = 1;
    ctx.beginPath();
    if (o.horizontal) {
      ctx.moveTo(0, Math.round(o.origin.y) + 0.5);
      ctx.lineTo(W, Math.round(o.origin.y) + 0.5);
    } else {
      ctx.moveTo(Math.round(o.origin.x) + 0.5, 0);
      ctx.lineTo(Math.round(o.origin.x) + 0.5, H);
    }
    ctx.stroke();
    // Ticks at whole units, numbers at steps of 1, 2 or 5 times a power of
    // ten that keep them apart: wider apart along the x axis, where they
    // stand side by side.
    var room = o.horizontal ? 120 : 60, step = 1;
    while (o.scale * step < room) {
      var next = String(step)[0] === '2' ? step * 2.5 : step * 2;
      if (next === step) break;
      step = next;
    }
    while (o.scale * step > room * 5 && step > 1e-6) {
      step = String(step)[0] === '5' ? step / 2.5 : step / 2;
    }
    ctx.font = '13px sans-serif';
    var extent = o.horizontal ? W : H;
    var at0 = o.horizontal ? o.origin.x : o.origin.y;
    var tick = o.scale >= 6 ? 1 : step;
    var low = Math.ceil((0 - at0) / (o.scale * tick)), high = Math.floor((extent - at0) / (o.scale * tick));
    ctx.beginPath();
    for (var k = low; k <= high && high - low < 2000; k++) {
      var n = k * tick, at = at0 + n * o.scale;
      if (n === 0) continue;
      var labelled = Math.abs(n / step - Math.round(n / step)) < 1e-9;
      var value = o.horizontal ? n : -n;
      var number = String(Number(value.toPrecision(12))).replace('-', '\u2013');
      if (o.horizontal) {
        ctx.moveTo(Math.round(at) + 0.5, o.origin.y - 3);
        ctx.lineTo(Math.round(at) + 0.5, o.origin.y + 4);
        if (labelled) ctx.fillText(number, at - ctx.measureText(number).width / 2, o.origin.y + 17);
      } else {
        ctx.moveTo(o.origin.x - 3, Math.round(at) + 0.5);
        ctx.lineTo(o.origin.x + 4, Math.round(at) + 0.5);
        if (labelled) ctx.fillText(number, o.origin.x - 6 - ctx.measureText(number).width, at + 5);
      }
    }
    ctx.stroke();
  };

  // The radius of a point by its size: dot, small, medium, large.
  var POINT_RADIUS = [1.5, 3, 4, 5.5];
  var LINE_WIDTH = [0.5, 1, 2, 3];

  Viewer.prototype.drawObject = function (o) {
    var ctx = this.context, s = o.style, W = this.width, H = this.height;
    var color = s.color || defaultColor(o);
    ctx.strokeStyle = css(color);
    ctx.fillStyle = css(color);
    ctx.lineWidth = LINE_WIDTH[s.width];
    ctx.setLineDash(s.pattern === 'dotted' ? [1, 3] : s.pattern === 'dashed' ? [6, 4] : []);
    switch (o.type) {
      case 'system':
        this.drawGrid(o);
        break;
      case 'axis':
        this.drawAxis(o, color);
        break;
      case 'point': {
        var r = POINT_RADIUS[s.size];
        ctx.setLineDash([]);
        ctx.beginPath();
        ctx.arc(o.x, o.y, r, 0, 2 * Math.PI);
        ctx.fill();
        // A trace is the point's colour alone; the point itself has a rim.
        if (this.tracing) break;
        ctx.lineWidth = 1;
        ctx.strokeStyle = 'rgb(0,0,0)';
        ctx.stroke();
        break;
      }
      case 'straight': {
        var a = o.line.p0, dx = o.line.dx, dy = o.line.dy, far = (W + H) * 4 / Math.sqrt(dx * dx + dy * dy);
        var t0 = o.kind === 'segment' || o.kind === 'ray' ? 0 : -far, t1 = o.kind === 'segment' ? 1 : far;
        ctx.beginPath();
        ctx.moveTo(a.x + t0 * dx, a.y + t0 * dy);
        ctx.lineTo(a.x + t1 * dx, a.y + t1 * dy);
        ctx.stroke();
        break;
      }
      case 'circle':
        ctx.beginPath();
        ctx.arc(o.c.x, o.c.y, Math.abs(o.r), 0, 2 * Math.PI);
        ctx.stroke();
        break;
      case 'interior':
        ctx.fillStyle = css(color, 0.35);
        ctx.beginPath();
        ctx.arc(o.c.x, o.c.y, Math.abs(o.r), 0, 2 * Math.PI);
        ctx.fill();
        break;
      case 'polygon':
        ctx.fillStyle = css(color, 0.35);
        ctx.beginPath();
        o.points.forEach(function (p, k) {
          if (k) ctx.lineTo(p.x, p.y);
          else ctx.moveTo(p.x, p.y);
        });
        ctx.closePath();
        ctx.fill();
        break;
      case 'locus': {
        ctx.beginPath();
        var pen = false;
        (o.points || []).forEach(function (p) {
          if (!p) {
            pen = false;
            return;
          }
          if (pen) ctx.lineTo(p.x, p.y);
          else ctx.moveTo(p.x, p.y);
          pen = true;
        });
        (o.segments || []).forEach(function (two) {
          if (!two) return;
          ctx.moveTo(two[0].x, two[0].y);
          ctx.lineTo(two[1].x, two[1].y);
        });
        ctx.stroke();
        break;
      }
      case 'value':
      case 'text':
      case 'button': {
        var box = this.textBox(o);
        ctx.setLineDash([]);
        ctx.font = FONT;
        if (o.type === 'button') {
          ctx.fillStyle = 'rgb(236,236,236)';
          ctx.fillRect(box.x, box.y, box.w, box.h);
          ctx.strokeStyle = 'rgb(90,90,90)';
          ctx.lineWidth = 1;
          ctx.strokeRect(box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
          ctx.fillStyle = 'rgb(0,0,0)';
          ctx.fillText(o.text(), box.x + 6, box.y + 18);
        } else {
          ctx.fillStyle = css(s.color || [0, 0, 0]);
          o.text().split('\n').forEach(function (row, k) {
            ctx.fillText(row, o.x, o.y + k * 20);
          });
        }
        break;
      }
    }
    var place = this.tracing ? null : this.labelPlace(o);
    if (place) {
      ctx.fillStyle = 'rgb(0,0,0)';
      ctx.font = LABEL_FONT;
      ctx.textBaseline = 'top';
      ctx.fillText(s.label, place.x, place.y);
      ctx.textBaseline = 'alphabetic';
    }
  };

  var api = {viewers: [], parseLine: parseLine, evaluate: evaluate, texts: TEXT};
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
