#!/usr/bin/env python3
"""Writes the seed inputs of the expression_compiler, code_pages and
kind_records and object_records fuzz targets into fuzz/corpus/<target>/: a few small valid inputs
of each target and a few large ones (hundreds of kilobytes). The output is the
same on every run; run it again after changing an input format."""

import random
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

# --- expression_compiler ------------------------------------------------------
# Byte 0: form (low bits mod 6), bit 3-4 angle unit, bit 6 implied
# multiplications, bit 7 the owner as parent 0. Byte 1: parent slots (low
# nibble) and distinct keys (high nibble). Then one byte per token of the
# calculator's vocabulary, or 0xF0 and a little-endian raw token.
DIGIT = {str(d): d for d in range(10)}
POINT, OPEN, CLOSE, PI, E, X = 10, 11, 12, 13, 14, 15
RADIANS, DEGREES, DIRECTED = 16, 17, 18
PIXELS, CM, INCHES = 19, 20, 21
ADD, SUB, MUL, DIV, POW, NEG = 22, 23, 24, 25, 26, 27
SIN, COS, TAN, ASIN, ACOS, ATAN, ABS, SQRT, LN, LOG, SGN, ROUND, TRUNC = range(28, 41)
P0, P1, P2, P3, P7 = 41, 42, 43, 44, 45
CALL0, CALL1, CALL2, CALL5 = 46, 47, 48, 49
FUNCTION_OF_X, CALCULATION = 0, 4


def number(text):
    return [POINT if c == "." else DIGIT[c] for c in text]


def expression(form, parents, tokens, flags=0):
    return bytes([form | flags, parents]) + bytes(tokens)


def raw(token):
    return bytes([0xF0]) + struct.pack("<H", token)


EXPRESSION_SEEDS = {
    "calculation": expression(CALCULATION, 0, [2, MUL, OPEN, 3, ADD, 4, CLOSE]),
    "function_with_implied_products": expression(
        FUNCTION_OF_X, 0, [SIN, X, CLOSE, ADD] + number("2.5") + [X, SUB, 3, OPEN, X, ADD, 1, CLOSE], 0x40),
    "parents_and_calls": expression(FUNCTION_OF_X, 0x33, [P0, ADD, P1, MUL, CALL0, X, POW, 2, CLOSE, DIV, P2]),
    "units": expression(CALCULATION, 0, number("30") + [DEGREES, ADD] + number("2") + [CM, MUL, PI], 1 << 3),
    "functions": expression(FUNCTION_OF_X, 0, [SQRT, ABS, LN, X, CLOSE, CLOSE, CLOSE, SUB, ROUND, LOG, E, CLOSE, CLOSE]),
    "raw_tokens": bytes([CALCULATION, 0]) + raw(0x3000) + bytes([ADD]) + raw(0x1007),
}


def large_expressions():
    rng = random.Random(1)
    # A long flat sum of the variable: compiles, and its vector program has
    # many repeated subexpressions.
    flat = [X] + [ADD, X] * 90000
    yield "long_sum", expression(FUNCTION_OF_X, 0, flat)
    # Bracket nests just inside the operator stack's depth, one after another.
    nest = []
    while len(nest) < 200000:
        depth = rng.randrange(1, 24)
        nest += [OPEN] * depth + [X] + [CLOSE] * depth + [rng.choice([ADD, SUB, MUL, DIV])]
    yield "many_nests", expression(FUNCTION_OF_X, 0, nest[:-1])
    # Parents, calls and numbers in a long chain.
    chain = []
    while len(chain) < 200000:
        chain += rng.choice([[P0], [P1], [P2], [P3], [CALL1, X, CLOSE], number(str(rng.randrange(1000)))])
        chain.append(rng.choice([ADD, SUB, MUL]))
    yield "long_chain_of_parents", expression(FUNCTION_OF_X, 0x44, chain[:-1])


# --- code_pages ----------------------------------------------------------------
# Byte 0: the encoding (a row of the table); the rest the bytes to decode.
UTF8, WESTERN, SHIFT_JIS, GBK, ISO_2022_JP, KOI8_R = 9, 3, 86, 87, 112, 124

CODE_PAGE_SEEDS = {
    "utf8": bytes([UTF8]) + "Größe ∠ABC = 45° · 三角形 ✓".encode("utf-8"),
    "western": bytes([WESTERN]) + "café ± ½ €".encode("cp1252"),
    "shift_jis": bytes([SHIFT_JIS]) + "日本の円".encode("shift_jis"),
    "gbk": bytes([GBK]) + "中文圆".encode("gbk"),
    "iso_2022_jp": bytes([ISO_2022_JP]) + "角と円".encode("iso2022_jp"),
    "koi8_r": bytes([KOI8_R]) + "Угол".encode("koi8_r"),
    "empty_row": bytes([0]) + b"plain",
}


def large_code_pages():
    rng = random.Random(2)
    words = ["angle", "Größe", "∠ABC", "三角形", "円周", "Окружность", "γωνία", "✓", "\U0001D465"]
    text = " ".join(rng.choice(words) for _ in range(30000))
    yield "utf8_mixed_scripts", bytes([UTF8]) + text.encode("utf-8")[:250000]
    yield "western_every_byte", bytes([WESTERN]) + bytes(range(256)) * 800
    han = "".join(chr(rng.randrange(0x4E00, 0x9FA5)) for _ in range(60000))
    yield "gbk_han", bytes([GBK]) + han.encode("gbk", errors="ignore")


# --- kind_records ------------------------------------------------------------
# Byte 0: the family (0 geometry, 1 class data, 2 transformation records, 3
# parameter streams); byte 1 picks the decoder, layout and version; then the body.
def doubles(*values):
    return b"".join(struct.pack("<d", v) for v in values)


def record(family, selector, body):
    return bytes([family, selector]) + body


KIND_SEEDS = {
    "point": record(0, 0, doubles(12.5, -3.25)),
    "straight": record(0, 1, doubles(0, 0, 100, 50)),
    "circle": record(0, 2, doubles(10, 20, 30)),
    "polygon": record(0, 3, struct.pack("<I", 3) + doubles(0, 0, 10, 0, 5, 8)),
    "arc": record(0, 4, doubles(0, 0, 5, 0, 1.5) + struct.pack("<h", 1)),
    "coordinate_system": record(1, 1 | (5 << 1), struct.pack("<4h", 1, 1, 0, 0)),
    "axis": record(1, 0, struct.pack("<2h", 1, 1)),
    "rotation_record": record(2, 2, struct.pack("<I", 30) + doubles(0.5, 0.866, 30) + struct.pack("<i", 1)),
    "legacy_record": record(2, 0x80 | 2, struct.pack("<I", 30) + doubles(0.5, 0.866)),
    "point_on_path": record(3, 0 | (4 << 4), struct.pack("<HH", 32, 28) + doubles(0.25)),
    "colour_by_value": record(3, 1 | (4 << 4), struct.pack("<I", 0x32) + doubles(1, 10) + bytes(4)),
}


def large_kind_records():
    rng = random.Random(3)
    count = 12000
    vertices = doubles(*(rng.uniform(-1000, 1000) for _ in range(2 * count)))
    yield "polygon_of_many_vertices", record(0, 3, struct.pack("<I", count) + vertices)
    # A parameter record followed by a long run of a later version's fields.
    tail = bytes(rng.randrange(256) for _ in range(200000))
    yield "point_on_path_with_long_tail", record(3, 0 | (4 << 4), struct.pack("<HH", 32, 28) + doubles(0.25) + tail)


# --- object_records ----------------------------------------------------------
# Byte 0: save type (mod 3), byte 1: object count, then the records of a page.
def tagged(tag, payload):
    pad = b"\0" if len(payload) % 2 else b""
    return struct.pack("<II", len(payload), tag) + payload + pad


def object_header(construction, kind, genus):
    return struct.pack("<6HIHHiI", construction, 0, 0, kind, genus, 0x111, 0x336699, 0xFFFF, 0, -999999, 0)


def free_point(x, y):
    return tagged(2000, object_header(0, 1, 4)) + tagged(2201, doubles(x, y)) + tagged(2007, b"")


def segment(a, b):
    return (tagged(2000, object_header(2, 2, 14)) + tagged(2002, struct.pack("<III", 2, a, b)) +
            tagged(2005, struct.pack("<7H", 7, 1, 0, 0, 0, 0, 0) + doubles(0.5) + struct.pack("<H", 2) + b"AB\0\0") +
            tagged(2008, struct.pack("<H", 0)) + tagged(2007, b""))


def free_polygon(*xy):
    return (tagged(2000, object_header(0, 4, 52)) + tagged(2204, struct.pack("<I", len(xy) // 2) + doubles(*xy)) +
            tagged(2007, b""))


OBJECT_SEEDS = {
    "points_and_segment": bytes([2, 3]) + free_point(1, 2) + free_point(30, 40) + segment(1, 2),
    "triangle": bytes([2, 1]) + free_polygon(0, 0, 10, 0, 0, 10),
    "oldest_points": bytes([0, 2]) + b"".join(
        tagged(2000, struct.pack("<6H", 0, 0, 0, 1, 4, 0)) + tagged(2201, doubles(i, i)) for i in range(2)),
}


def write(target, seeds):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    for name, data in seeds:
        (folder / name).write_bytes(data)


def main():
    write("expression_compiler", list(EXPRESSION_SEEDS.items()) + list(large_expressions()))
    write("code_pages", list(CODE_PAGE_SEEDS.items()) + list(large_code_pages()))
    write("kind_records", list(KIND_SEEDS.items()) + list(large_kind_records()))
    write("object_records", list(OBJECT_SEEDS.items()))


if __name__ == "__main__":
    main()
