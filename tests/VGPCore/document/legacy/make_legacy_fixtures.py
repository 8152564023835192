#!/usr/bin/env python3
"""Writes the test documents of the two oldest binary generations.

Each file is laid out field by field from the published record tables, in
its own byte order: the native little-endian "VGPk" file and the magic-less
big-endian file of the older platform, whose points and rectangles are stored
vertical-first and whose strings carry a length byte. Nothing here is shared
with the program's reader. Run it to rewrite fixtures/ beside this script:

    python3 make_legacy_fixtures.py
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Old class codes, construction codes and measure codes used below.
CLASS_TEXT, CLASS_POINT, CLASS_STRAIGHT, CLASS_CIRCLE, CLASS_POLYGON = 0, 1, 2, 3, 5
CLASS_NONE = 6
CONS_FREE, CONS_MIDPOINT, CONS_SEGMENT, CONS_CIRCLE, CONS_ON_PATH = 0, 1, 2, 8, 9
CONS_POLYGON = 18
GENUS_POINT, GENUS_MEASURE = 3, 14
MEASURE_DISTANCE, MEASURE_CALCULATION = 0, 12

# Old calculation tokens.
TOK_PLUS, TOK_TIMES, TOK_NUMBER = 65535, 65533, 65512
TOK_FIRST_PARENT = 65436


class Obj:
    def __init__(self, cls, genus=0, cons=CONS_FREE, parents=(), color=0, hidden=0, style=0,
                 label=b"", label_shown=0, position=(0, 0), label_flags=0, label_font=0,
                 label_size=12, second_word=1, data=None, values=(0.0, 0.0)):
        self.cls, self.genus, self.cons, self.parents = cls, genus, cons, list(parents)
        self.color, self.hidden, self.style = color, hidden, style
        self.label, self.label_shown, self.position = label, label_shown, position
        self.label_flags, self.label_font, self.label_size = label_flags, label_font, label_size
        self.second_word = second_word
        self.values = values  # the two stored values: coordinates or parameters
        self.data = data  # (order) -> bytes


def native_record(o, byte_count):
    r = bytearray(116)
    struct.pack_into("<H", r, 0, o.genus)
    struct.pack_into("<I", r, 2, byte_count)
    struct.pack_into("<hh", r, 8, *o.position)
    struct.pack_into("<H", r, 16, len(o.parents))
    struct.pack_into("<f", r, 18, o.values[0])
    struct.pack_into("<f", r, 36, o.values[1])
    struct.pack_into("<HHH", r, 22, o.label_flags, o.label_font, o.label_size)
    r[28], r[29], r[30] = o.cls, o.color, o.cons
    r[31], r[32], r[33], r[34] = 0, o.second_word, o.hidden, o.style
    r[40] = o.label_shown
    r[41:41 + len(o.label)] = o.label
    return bytes(r)


def big_record(o):
    r = bytearray(136)
    x, y = o.position
    struct.pack_into(">hh", r, 0, y, x)  # vertical first
    struct.pack_into(">H", r, 8, len(o.parents))
    struct.pack_into(">f", r, 10, o.values[0])
    struct.pack_into(">f", r, 52, o.values[1])
    struct.pack_into(">H", r, 14, o.genus)
    r[16] = o.label_flags
    struct.pack_into(">HH", r, 18, o.label_font, o.label_size)
    r[39], r[40], r[43] = o.color, o.cons, o.cls
    r[46], r[47], r[48], r[49] = 0, o.second_word, o.hidden, o.style
    r[56] = o.label_shown
    r[58] = len(o.label)
    r[59:59 + len(o.label)] = o.label
    return bytes(r)


def end_marker(big):
    if big:
        r = bytearray(136)
        r[43] = 255
        return bytes(r)
    r = bytearray(116)
    r[28] = 255
    return bytes(r)


def object_bytes(o, big):
    data = o.data(big) if o.data else b""
    parents = b"".join(struct.pack(">H" if big else "<H", p) for p in o.parents)
    if big:
        return big_record(o) + data + parents
    return native_record(o, 116 + len(data) + len(parents)) + data + parents


# --- kind data, field by field ---------------------------------------------------
def point_data(x, y, dx=0, dy=0):
    def build(big):
        if big:
            return struct.pack(">ffhh", x, y, dy, dx)
        return struct.pack("<ffhh", x, y, dx, dy)
    return build


def straight_data(kind_byte, label_parameter=0.0):
    """30 bytes: the label's parameter as an f64 at 16, its two offsets at 24
    and 26, the type byte at 29."""
    def build(big):
        d = bytearray(30)
        struct.pack_into(">d" if big else "<d", d, 16, label_parameter)
        d[29] = kind_byte
        return bytes(d)
    return build


def circle_data(big):
    return struct.pack(">5f" if big else "<5f", 0, 0, 0, 1.0, -1.0)


def circle_direction_data(vx, vy):
    """Five f32: three not used here, then the label's direction (vx, vy)."""
    def build(big):
        return struct.pack(">5f" if big else "<5f", 0, 0, 0, vx, vy)
    return build


def polygon_data(vertices, vector=(0.5, 0.0)):
    def build(big):
        e = ">" if big else "<"
        return struct.pack(e + "Hff", vertices, *vector) + bytes(8 * vertices)
    return build


def text_data(native_text, big_text):
    def build(big):
        if not big:
            return struct.pack("<HHH", 0, 0, len(native_text)) + native_text
        words = 2
        body = struct.pack(">HHH", 0, 0, len(big_text))  # n + 1 words, the last the length
        total = 14 + len(body) + len(big_text) + 3  # three bytes of padding left over
        return struct.pack(">IHHHHH", total, 0, 0, 0, 0, words) + body + big_text + b"\0\0\0"
    return build


def big_measure_texts():
    return bytes(1 + 255) + bytes(1 + 251) + b"\0" + bytes(251)


def measure_data(code):
    def build(big):
        d = bytearray(7)
        d[4] = code
        return bytes(d) + (big_measure_texts() if big else b"")
    return build


def calculation_data(tokens):
    """tokens: ints, or ('f', value) for a number operand."""
    def build(big):
        e = ">" if big else "<"
        words = b""
        count = 0
        for t in tokens:
            if isinstance(t, tuple):
                words += struct.pack(e + "f", t[1])
                count += 2
            else:
                words += struct.pack(e + "H", t)
                count += 1
        d = bytearray(7)
        d[4] = MEASURE_CALCULATION
        prefix = bytes(6 if big else 5)
        return bytes(d) + (big_measure_texts() if big else b"") + prefix + struct.pack(e + "H", count) + words
    return build


# --- headers ----------------------------------------------------------------------
def native_header(count, version=11, window=(10, 20, 640, 480), units=(0, 1), precisions=(1, 2, 3)):
    h = bytearray(322)
    struct.pack_into("<IHHH", h, 0, count, version, 0, 326)
    struct.pack_into("<hhhh", h, 10, *window)
    for k in range(7):
        name = b"Style%d" % k
        h[23 + 40 * k:23 + 40 * k + len(name)] = name
    angle, distance, other = precisions
    struct.pack_into("<HHH", h, 312, angle, distance, other)
    h[318], h[319] = units
    return b"VGPk" + bytes(h)


def big_header(count, version=12, frame=(20, 10, 520, 710), position=(30, 40), units=(2, 2),
               precisions=(0, 1, 2), side_palette=0):
    h = bytearray(356)
    struct.pack_into(">H", h, 0, version)
    top, left, bottom, right = frame
    struct.pack_into(">hhhh", h, 2, top, left, bottom, right)
    h[19] = side_palette
    x, y = position
    struct.pack_into(">hh", h, 20, y, x)
    for k in range(7):
        name = b"Style%d" % k
        h[24 + 42 * k] = len(name)
        h[25 + 42 * k:25 + 42 * k + len(name)] = name
    angle, distance, other = precisions
    struct.pack_into(">HHH", h, 328, angle, distance, other)
    h[334], h[335] = units
    return struct.pack(">I", count) + bytes(h)


def font_trailer(entries):
    table = b""
    for number, name in entries:
        table += struct.pack("<H", number) + name.ljust(32, b"\0")
    return struct.pack("<HI", 2001, len(table)) + table + struct.pack("<HI", 0, 0)


# --- the documents ----------------------------------------------------------------
def kinds_objects():
    """One object of each mappable kind, with their numbers (1-based)."""
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=5, label=b"A", label_shown=1, label_font=3,
            label_size=9, label_flags=1, data=point_data(100.0, 150.0, 4, -6)),              # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=13, label=b"B", label_shown=1,
            data=point_data(300.0, 150.0)),                                                 # 2
        Obj(CLASS_STRAIGHT, 10, CONS_SEGMENT, parents=(1, 2), color=20, style=1,
            data=straight_data(2)),                                                         # 3
        Obj(CLASS_POINT, GENUS_POINT, CONS_MIDPOINT, parents=(3,), color=4,
            data=point_data(0.0, 0.0)),                                                     # 4
        Obj(CLASS_CIRCLE, 0, CONS_CIRCLE, parents=(1, 2), color=12, data=circle_data),      # 5
        Obj(CLASS_POINT, GENUS_POINT, CONS_ON_PATH, parents=(5,), color=8,
            data=point_data(100.0, 350.0)),                                                 # 6
        Obj(CLASS_TEXT, 0, CONS_FREE, position=(50, 420),
            data=text_data(b"Caf\xe9", b"Caf\x8e")),                                         # 7
        Obj(CLASS_TEXT, GENUS_MEASURE, CONS_FREE, position=(400, 40),
            data=calculation_data([2, TOK_PLUS, TOK_NUMBER, ("f", 1.5), TOK_TIMES, 4])),                 # 8
        Obj(CLASS_TEXT, GENUS_MEASURE, 22, parents=(3,), position=(400, 80),
            data=measure_data(MEASURE_DISTANCE)),                                           # 9
        Obj(CLASS_TEXT, GENUS_MEASURE, CONS_FREE, parents=(9,), position=(400, 120),
            data=calculation_data([TOK_FIRST_PARENT, TOK_TIMES, 2])),                        # 10
        Obj(CLASS_POLYGON, 0, CONS_POLYGON, parents=(1, 2, 6), color=24,
            data=polygon_data(3)),                                                          # 11
    ]


CLASS_COORDINATES, CLASS_AXIS = 12, 13
CONS_UNIT_POINT, CONS_SYSTEM_BY_POINTS, CONS_FIRST_AXIS, CONS_SECOND_AXIS = 54, 50, 52, 53
TOK_X_COORDINATE = 65234
CONS_LINE_CIRCLE_FIRST = 11


def coordinate_objects():
    """An origin, a unit point, the system over them, its two axes (the
    second hidden), another point and a calculation of that point's x."""
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=4, data=point_data(200.0, 300.0)),              # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_UNIT_POINT, parents=(1,), color=4,
            data=point_data(250.0, 300.0)),                                                          # 2
        # The old system lists its unit point before its origin.
        Obj(CLASS_COORDINATES, 0, CONS_SYSTEM_BY_POINTS, parents=(2, 1), color=2, data=lambda big: bytes(16)),  # 3
        Obj(CLASS_AXIS, 0, CONS_FIRST_AXIS, parents=(1, 2), data=straight_data(0, 0.75)),             # 4
        Obj(CLASS_AXIS, 0, CONS_SECOND_AXIS, parents=(1, 2), hidden=1,
            data=straight_data(0, 0.4)),                                                               # 5
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=13, data=point_data(400.0, 100.0)),             # 6
        Obj(CLASS_TEXT, GENUS_MEASURE, CONS_FREE, parents=(6,), position=(20, 20),
            data=calculation_data([TOK_X_COORDINATE, TOK_FIRST_PARENT])),                             # 7
        Obj(CLASS_CIRCLE, 0, CONS_CIRCLE, parents=(1, 2), data=circle_data),                          # 8
        # The first crossings of the vertical and of the horizontal axis.
        Obj(CLASS_POINT, GENUS_POINT, CONS_LINE_CIRCLE_FIRST, parents=(5, 8), data=point_data(0.0, 0.0)),  # 9
        Obj(CLASS_POINT, GENUS_POINT, CONS_LINE_CIRCLE_FIRST, parents=(4, 8), data=point_data(0.0, 0.0)),  # 10
    ]


GENUS_INTERIOR = 16


def label_objects():
    """Labelled paths whose labels were placed by a stored direction: a circle
    labelled up and to the left, a triangle labelled a sixth of the way
    round, and a triangle's interior labelled down and to the right."""
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(200.0, 200.0)),                       # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(300.0, 200.0)),                       # 2
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(250.0, 100.0)),                       # 3
        Obj(CLASS_CIRCLE, 0, CONS_CIRCLE, parents=(1, 2), label=b"c", label_shown=1,
            data=circle_direction_data(-1.5, -2.0)),                                                   # 4
        Obj(CLASS_POLYGON, 0, CONS_POLYGON, parents=(1, 2, 3), label=b"p", label_shown=1,
            data=polygon_data(3, (0.5, 0.0))),                                                         # 5
        Obj(CLASS_POLYGON, GENUS_INTERIOR, CONS_POLYGON, parents=(1, 2, 3), label=b"q", label_shown=1,
            data=polygon_data(3, (2.0, 1.0))),                                                         # 6
    ]


CLASS_BUTTON, CONS_BUTTON = 7, 28
OLD_MOVE, OLD_SHOW, OLD_HIDE, OLD_ANIMATE, OLD_PRESENTATION = 0, 1, 2, 3, 4


def animate_data(records):
    """An animate button's block: for each animated point a 16-byte record of
    the direction (0 forward, 1 back and forth, 2 backward) and the speed
    index (slow, medium, fast) as 32-bit words, then the numbers of the point
    and of its path and a word not used."""
    def build(big):
        e = ">" if big else "<"
        block = struct.pack(e + "HII", OLD_ANIMATE, len(records), 0)
        for direction, speed, point, path in records:
            block += struct.pack(e + "IIHHH", direction, speed, point, path, 0) + bytes(2)
        return struct.pack(e + "I", len(block)) + block
    return build


def button_data(old_type, further=0, records=0):
    """A u32 byte count of the block, then the type and a further byte in one
    16-bit word, the count of animation records and a word not used, then
    16 bytes per record."""
    def build(big):
        e = ">" if big else "<"
        block = struct.pack(e + "HII", further << 8 | old_type, records, 0) + bytes(16 * records)
        return struct.pack(e + "I", len(block)) + block
    return build


def button_objects():
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=5, data=point_data(100.0, 100.0)),                 # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=13, data=point_data(200.0, 100.0)),                # 2
        Obj(CLASS_BUTTON, 0, CONS_BUTTON, parents=(1, 2), position=(30, 200), label=b"Show",
            data=button_data(OLD_SHOW)),                                                                 # 3
        Obj(CLASS_BUTTON, 0, CONS_BUTTON, parents=(2,), position=(30, 240), data=button_data(OLD_HIDE)),  # 4
        Obj(CLASS_BUTTON, 0, CONS_BUTTON, parents=(1,), position=(30, 280),
            data=button_data(OLD_MOVE, further=2)),                                                      # 5
        Obj(CLASS_BUTTON, 0, CONS_BUTTON, parents=(1,), position=(30, 320),
            data=button_data(OLD_ANIMATE)),                                                              # 6
    ]


CLASS_LOCUS, CONS_LOCUS = 14, 63


def locus_data(samples, flag):
    def build(big):
        e = ">" if big else "<"
        return struct.pack(e + "HH", 0, samples) + bytes([0, flag])
    return build


def locus_objects():
    """A point driven around a circle, the midpoint between it and the centre,
    and the locus of that midpoint."""
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=5, data=point_data(200.0, 200.0)),                 # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=5, data=point_data(300.0, 200.0)),                 # 2
        Obj(CLASS_CIRCLE, 0, CONS_CIRCLE, parents=(1, 2), color=12, data=circle_data),                    # 3
        Obj(CLASS_POINT, GENUS_POINT, CONS_ON_PATH, parents=(3,), color=8, data=point_data(200.0, 100.0)),  # 4
        Obj(CLASS_STRAIGHT, 10, CONS_SEGMENT, parents=(1, 4), data=straight_data(2)),                     # 5
        Obj(CLASS_POINT, GENUS_POINT, CONS_MIDPOINT, parents=(5,), color=20, data=point_data(0.0, 0.0)),  # 6
        Obj(CLASS_LOCUS, 0, CONS_LOCUS, parents=(3, 4, 6), color=20, data=locus_data(50, 1)),             # 7
    ]


CLASS_TABLE, CONS_TABLE = 4, 27


def table_data(rows_of_values, numbers=None):
    """A u32 byte count, then the record: four 16-bit words (the second the
    column count, the third the row count); native files put the byte count
    of their column block at offset 13 and the block (5 bytes a column) after
    the record; big-endian files keep 32 bytes of name and 6 bytes of entry
    per column inside it. The cells, one f32 each, end the record."""
    columns = len(rows_of_values[0])
    numbers = numbers or list(range(1, columns + 1))

    def build(big):
        e = ">" if big else "<"
        cells = b"".join(struct.pack(e + "f", v) for row in rows_of_values for v in row)
        head = struct.pack(e + "HHHH", 0, columns, len(rows_of_values), 0)
        if big:
            names = bytes(32 * columns)
            entries = b"".join(struct.pack(e + "H", n) + bytes(4) for n in numbers)
            record = head + bytes(2) + names + entries + cells
            return struct.pack(e + "I", len(record)) + record
        block = b"".join(struct.pack(e + "H", n) + bytes(3) for n in numbers)
        record = head + bytes(5) + struct.pack(e + "I", len(block)) + cells
        return struct.pack(e + "I", len(record)) + record + block
    return build


def table_objects(numbers=None, rows=3):
    values = [[1.5 * r, 10.0 + r] for r in range(rows)]
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(100.0, 100.0)),                       # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(200.0, 100.0)),                       # 2
        Obj(CLASS_STRAIGHT, 10, CONS_SEGMENT, parents=(1, 2), data=straight_data(2)),                  # 3
        Obj(CLASS_TEXT, GENUS_MEASURE, 22, parents=(3,), position=(300, 50),
            data=measure_data(MEASURE_DISTANCE)),                                                      # 4
        Obj(CLASS_TEXT, GENUS_MEASURE, CONS_FREE, position=(300, 90), data=calculation_data([7])),     # 5
        Obj(CLASS_TABLE, 0, CONS_TABLE, parents=(4, 5), position=(300, 150),
            data=table_data(values, numbers)),                                                         # 6
    ]


CONS_FIXED_ROTATION = 14


def transform_objects():
    """B turned a quarter about A by a stored angle."""
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(100.0, 150.0)),                       # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(300.0, 150.0)),                       # 2
        Obj(CLASS_POINT, GENUS_POINT, CONS_FIXED_ROTATION, parents=(2, 1), values=(math.pi / 2, 0.0),
            data=point_data(0.0, 0.0)),                                                                # 3
    ]


CONS_MARKED_RATIO_VALUE_FIRST, CONS_MARKED_RATIO_PARAMETER_FIRST = 57, 58


def marked_ratio_objects():
    """A dilated about B by the marked value 2 (A') and by its inverse (A''),
    each with the ratio it was saved with and where it stood."""
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=5, label=b"A", label_shown=1,
            data=point_data(150.0, 200.0)),                                                            # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, color=13, label=b"B", label_shown=1,
            data=point_data(300.0, 200.0)),                                                            # 2
        Obj(CLASS_TEXT, GENUS_MEASURE, CONS_FREE, position=(40, 40), data=calculation_data([2])),      # 3
        Obj(CLASS_POINT, GENUS_POINT, CONS_MARKED_RATIO_VALUE_FIRST, parents=(1, 2, 3), color=4,
            label=b"A'", label_shown=1, values=(2.0, 0.0), data=point_data(0.0, 200.0)),               # 4
        Obj(CLASS_POINT, GENUS_POINT, CONS_MARKED_RATIO_PARAMETER_FIRST, parents=(1, 2, 3), color=20,
            label=b"A''", label_shown=1, values=(0.5, 0.0), data=point_data(225.0, 200.0)),            # 5
        Obj(CLASS_STRAIGHT, 10, CONS_SEGMENT, parents=(4, 1), color=2, data=straight_data(2)),        # 6
    ]


def animate_objects():
    """Q on the circle about O through P, animated back and forth fast; R on
    it backward and slow."""
    return [
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, label=b"O", label_shown=1, data=point_data(300.0, 250.0)),  # 1
        Obj(CLASS_POINT, GENUS_POINT, CONS_FREE, data=point_data(420.0, 250.0)),                           # 2
        Obj(CLASS_CIRCLE, 0, CONS_CIRCLE, parents=(1, 2), color=12, data=circle_data),                    # 3
        Obj(CLASS_POINT, GENUS_POINT, CONS_ON_PATH, parents=(3,), color=5, label=b"Q", label_shown=1,
            data=point_data(300.0, 130.0)),                                                                # 4
        Obj(CLASS_POINT, GENUS_POINT, CONS_ON_PATH, parents=(3,), color=13, label=b"R", label_shown=1,
            data=point_data(300.0, 370.0)),                                                                # 5
        Obj(CLASS_BUTTON, 0, CONS_BUTTON, parents=(5, 4), position=(30, 60), label=b"Animate",
            data=animate_data([(1, 2, 4, 3), (2, 0, 5, 3)])),                                              # 6
    ]


def document(objects, big, header_args=None, trailer=b"", end=False):
    header_args = header_args or {}
    count = len(objects) + (1 if end else 0)
    head = big_header(count, **header_args) if big else native_header(count, **header_args)
    body = b"".join(object_bytes(o, big) for o in objects)
    if end:
        body += end_marker(big)
    return head + body + (b"" if big else trailer)


def write(name, data):
    with open(os.path.join(HERE, "fixtures", name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(os.path.join(HERE, "fixtures"), exist_ok=True)
    objects = kinds_objects()
    write("native_kinds.bin", document(objects, False, trailer=font_trailer([(3, b"Geneva")])))
    write("bigendian_kinds.bin", document(objects, True))
    # The end marker as the third record: two objects.
    write("native_end_marker.bin", native_header(5) + object_bytes(objects[0], False) +
          object_bytes(objects[1], False) + end_marker(False) + font_trailer([(3, b"Geneva")]))
    # An object without a counterpart, and one that names it as a parent.
    unmapped = Obj(CLASS_POINT, GENUS_POINT, 17, parents=(1,), data=point_data(0.0, 0.0))
    child = Obj(CLASS_POINT, GENUS_POINT, CONS_MIDPOINT, parents=(2,), data=point_data(0.0, 0.0))
    write("native_dropped.bin", document([objects[0], unmapped, child], False))
    for big in (False, True):
        name = "bigendian_transform.bin" if big else "native_transform.bin"
        write(name, document(transform_objects(), big, trailer=font_trailer([])))
    for big in (False, True):
        name = "bigendian_table.bin" if big else "native_table.bin"
        write(name, document(table_objects(), big, trailer=font_trailer([])))
    write("native_table_unordered.bin", document(table_objects(numbers=[2, 1]), False, trailer=font_trailer([])))
    write("native_table_51_rows.bin", document(table_objects(rows=51), False, trailer=font_trailer([])))
    for big in (False, True):
        name = "bigendian_locus.bin" if big else "native_locus.bin"
        write(name, document(locus_objects(), big, trailer=font_trailer([])))
    for big in (False, True):
        name = "bigendian_buttons.bin" if big else "native_buttons.bin"
        write(name, document(button_objects(), big, trailer=font_trailer([])))
    for big in (False, True):
        name = "bigendian_coordinates.bin" if big else "native_coordinates.bin"
        write(name, document(coordinate_objects(), big, trailer=font_trailer([])))
    for big in (False, True):
        name = "bigendian_labels.bin" if big else "native_labels.bin"
        write(name, document(label_objects(), big, trailer=font_trailer([])))
    for big in (False, True):
        name = "bigendian_marked_ratio.bin" if big else "native_marked_ratio.bin"
        write(name, document(marked_ratio_objects(), big, trailer=font_trailer([])))
    for big in (False, True):
        name = "bigendian_animate.bin" if big else "native_animate.bin"
        write(name, document(animate_objects(), big, trailer=font_trailer([])))


if __name__ == "__main__":
    main()
