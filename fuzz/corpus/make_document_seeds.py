#!/usr/bin/env python3
"""Writes the seed inputs of the document_file fuzz target into
fuzz/corpus/document_file/: small documents assembled record by record (one
and two empty pages in each format version, a menu section, a tool section
that needs a newer reader), the same on every run. The folder's two picture
seeds (pictures_v5, pictures_v4) are documents that the program's own writer
wrote; a test of the reader opens them, so they stay documents."""

import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def record(tag, payload=b""):
    data = struct.pack("<II", len(payload), tag) + payload
    return data + (b"\0" if len(payload) & 1 else b"")


def header(version, pages, tools, menus, sections, current=0):
    fields = [version, pages, tools, menus, 0, 0, 1, 1 if version == 1 else 4, current, 640, 480, 9, sections, 0]
    return b"VGP4" + record(900, struct.pack("<14H", *fields))


def notice(kind, written, required, actions=(3, 3, 2)):
    empty = struct.pack("<HH", 0, 0)
    return record(902, struct.pack("<8H", kind, written, required, *actions, 0, 0) + empty * 3)


def sketch_header(page_id, objects):
    return struct.pack("<IhhhHIHHHHIII", 0, 0, 0, page_id, 0, 0, 1, 0, 0, 0, objects, 0, 0)


def page(page_id, version=4):
    body = record(1000, sketch_header(page_id, 0))
    body += b"".join(record(2400 + k, struct.pack("<3H", k, 0, 0)) for k in range(20))
    body += record(2399, struct.pack("<3H", 1, 0, 0))
    body += record(9004, b"VGP5_w_1074K/Apr 19 2013\0\0")
    body += record(9008, struct.pack("<I", 96))
    body += record(1001)
    return notice(1, version, version) + body + record(903)


def pictures():
    return notice(5, 5, 5, (3, 3, 4)) + record(1006) + record(1007) + record(903)


def menus():
    return notice(3, 1, 1, (4, 3, 4)) + record(1004, b"\1\2\3\4\5") + record(1005) + record(903)


def newer_tool():
    body = record(1002, sketch_header(0, 0)) + record(1204, struct.pack("<I", 0)) + record(1003)
    return notice(2, 6, 6, (3, 3, 4)) + body + record(903)


SEEDS = {
    "one_page_v5": header(5, 1, 0, 0, 2) + pictures() + page(-32000) + record(901),
    "two_pages_v5": header(5, 2, 0, 0, 3, 1) + pictures() + page(-32000) + page(-31000) + record(901),
    "two_pages_v4": header(4, 2, 0, 0, 2) + page(-32000) + page(-31000) + record(901),
    "one_page_v1": header(1, 1, 0, 0, 1) + page(-32000, 1) + record(901),
    "menus_v5": header(5, 1, 0, 1, 3) + pictures() + page(-32000) + menus() + record(901),
    "newer_tool_v5": header(5, 1, 1, 0, 3) + pictures() + page(-32000) + newer_tool() + record(901),
}


def main():
    folder = HERE / "document_file"
    folder.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
