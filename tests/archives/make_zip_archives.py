#!/usr/bin/env python3
"""Writes the zip archives the ZipArchive tests read into the folder given as the
first argument.

Well-formed archives come from Python's own zipfile module, so the reader is
checked against an independent writer. Archives no well-behaved tool writes
(ZIP64 directories for small files, code page 437 names, damaged and hostile
archives) are packed field by field with struct.

The test reads the contents back and compares them with its own copy of the
same data (FILES below and ZipArchiveTest.cpp's kFiles)."""

import io
import os
import struct
import sys
import zipfile
import zlib

# 2004-06-15 12:30:44, local time, as a zip stores it.
DATE_TIME = (2004, 6, 15, 12, 30, 44)
DOS_TIME = (12 << 11) | (30 << 5) | (44 // 2)
DOS_DATE = ((2004 - 1980) << 9) | (6 << 5) | 15


def noise(size):
    """Bytes that don't compress: xorshift32 from a fixed seed (the test has the same)."""
    x = 2463534242
    out = bytearray(size)
    for i in range(size):
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        out[i] = x & 0xFF
    return bytes(out)


def lines(count):
    """Text that compresses well and spans many inflate chunks."""
    return "".join(f"line {i}\r\n" for i in range(count)).encode("ascii")


# The add-on every well-formed archive holds, in this order; None marks a folder.
FILES = [
    ("aircraft.cfg", b"[fltsim.0]\r\ntitle=Wingdock Test Cub\r\n"),
    ("model/", None),
    ("model/cub.mdl", noise(70000)),
    ("texture/", None),
    ("texture/readme.txt", lines(20000)),
    ("texture/empty.txt", b""),
]


def write_with_zipfile(target, method, comment=b"", force_zip64=False):
    with zipfile.ZipFile(target, "w", compression=method) as archive:
        for name, data in FILES:
            info = zipfile.ZipInfo(name, DATE_TIME)
            info.compress_type = method
            if data is None:
                info.external_attr = 0o40755 << 16 | 0x10
                archive.writestr(info, b"")
            else:
                with archive.open(info, "w", force_zip64=force_zip64) as entry:
                    entry.write(data)
        archive.comment = comment


class NonSeekable(io.RawIOBase):
    """A stream that can only be written, so zipfile follows each entry with a data descriptor."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        self.data += b
        return len(b)


def deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


class Entry:
    """One entry packed by hand; every field can be given to make it wrong on purpose."""

    def __init__(self, name, data=b"", method=8, flags=0, crc=None, size=None, payload=None,
                 raw_name=None, extra=b"", local_offset=None):
        self.raw_name = raw_name if raw_name is not None else name.encode("utf-8")
        self.flags = flags | (0x800 if raw_name is None and not name.isascii() else 0)
        self.method = method
        self.data = data
        self.payload = payload if payload is not None else (deflate(data) if method == 8 else data)
        self.crc = crc if crc is not None else zlib.crc32(data)
        self.size = size if size is not None else len(data)
        self.extra = extra
        self.local_offset = local_offset


def pack(entries, zip64=False, count=None, directory_offset=None, comment=b""):
    """The archive as bytes: local headers with data, the directory, and the end record(s)."""
    out = bytearray()
    offsets = []
    for e in entries:
        offsets.append(len(out))
        if zip64:
            local_extra = struct.pack("<HHQQ", 1, 16, e.size, len(e.payload))
            sizes = (0xFFFFFFFF, 0xFFFFFFFF)
        else:
            local_extra = b""
            sizes = (len(e.payload), e.size)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 45 if zip64 else 20, e.flags, e.method, DOS_TIME,
                           DOS_DATE, e.crc, *sizes, len(e.raw_name), len(local_extra))
        out += e.raw_name + local_extra + e.payload

    start = len(out)
    for e, offset in zip(entries, offsets):
        offset = e.local_offset if e.local_offset is not None else offset
        if zip64:
            extra = struct.pack("<HHQQQ", 1, 24, e.size, len(e.payload), offset) + e.extra
            fields = (0xFFFFFFFF, 0xFFFFFFFF)
            offset = 0xFFFFFFFF
        else:
            extra = e.extra
            fields = (len(e.payload), e.size)
        out += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45 if zip64 else 20, 45 if zip64 else 20, e.flags,
                           e.method, DOS_TIME, DOS_DATE, e.crc, *fields, len(e.raw_name), len(extra), 0, 0, 0, 0,
                           offset)
        out += e.raw_name + extra
    size = len(out) - start
    count = len(entries) if count is None else count
    start = start if directory_offset is None else directory_offset

    if zip64:
        record = len(out)
        out += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, size, start)
        out += struct.pack("<IIQI", 0x07064B50, 0, record, 1)
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                           len(comment))
    else:
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, size, start, len(comment))
    return bytes(out + comment)


def hand_packed_files():
    """FILES, with the empty entries marked deflated yet holding no data at all, as some tools write them."""
    return [Entry(name, data or b"", payload=None if data else b"") for name, data in FILES]


def unicode_path(raw_name, name):
    """Info-ZIP's extra field that carries a UTF-8 name beside a code page 437 one."""
    utf8 = name.encode("utf-8")
    return struct.pack("<HHBI", 0x7075, 5 + len(utf8), 1, zlib.crc32(raw_name)) + utf8


def one(name, data=b"data", **fields):
    """A sound first entry, then the entry under test."""
    return pack([Entry("aircraft.cfg", b"fine"), Entry(name, data, **fields)])


def archives():
    made = {}

    # Well-formed archives, written by zipfile.
    for name, method, comment, force in [
        ("stored.zip", zipfile.ZIP_STORED, b"", False),
        ("deflated.zip", zipfile.ZIP_DEFLATED, b"", False),
        # The comment holds an end-record signature of its own that must not be taken for the real one.
        ("comment.zip", zipfile.ZIP_DEFLATED, b"Wingdock test archive PK\x05\x06" + b"#" * 3000, False),
        # ZIP64 extra fields in the local headers only: their length must come from the local header.
        ("zip64-local.zip", zipfile.ZIP_DEFLATED, b"", True),
    ]:
        target = io.BytesIO()
        write_with_zipfile(target, method, comment, force)
        made[name] = target.getvalue()

    stream = NonSeekable()
    write_with_zipfile(stream, zipfile.ZIP_DEFLATED)
    made["descriptor.zip"] = bytes(stream.data)

    # A ZIP64 directory, end record and locator, as large archives have them.
    made["zip64.zip"] = pack(hand_packed_files(), zip64=True)

    utf8 = io.BytesIO()
    with zipfile.ZipFile(utf8, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("Ñandú/ñandú.txt", "Ñandú".encode("utf-8"))
        archive.writestr("日本語/飛行機.cfg", b"jet")
    made["utf8.zip"] = utf8.getvalue()

    box = "╔═╗ Ñandú.txt".encode("cp437")
    cafe = "Cafe.txt".encode("cp437")
    made["cp437.zip"] = pack([
        Entry("", b"box", raw_name=box),
        Entry("", b"cafe", raw_name=cafe, extra=unicode_path(cafe, "Café ✈.txt")),
    ])

    # Names as some tools write them: "." components, doubled separators, backslashes.
    made["separators.zip"] = pack([Entry("./Gauges//needle.gau", b"needle"), Entry("texture\\cub.bmp", b"bmp")])

    lzma = io.BytesIO()
    with zipfile.ZipFile(lzma, "w") as archive:
        archive.writestr("lzma.txt", b"lzma data", compress_type=zipfile.ZIP_LZMA)
        archive.writestr("bzip2.txt", b"bzip2 data", compress_type=zipfile.ZIP_BZIP2)
        archive.writestr("plain.txt", b"plain data", compress_type=zipfile.ZIP_DEFLATED)
    made["methods.zip"] = lzma.getvalue()
    made["more-methods.zip"] = pack([
        Entry("zstd.txt", method=93, payload=b"\x28\xb5\x2f\xfd" + b"\0" * 8, size=4),
        Entry("xz.txt", method=95, payload=b"\xfd7zXZ\0" + b"\0" * 8, size=4),
        Entry("encrypted.txt", b"secret", method=8, flags=1, payload=b"\x55" * 30),
        Entry("aes.txt", b"secret", method=99, flags=1, payload=b"\x55" * 30),
    ])

    # Hostile or damaged directories: Open must refuse them.
    made["not-a-zip.zip"] = b"This is a text file with a .zip name.\r\n" * 20
    made["empty.zip"] = b""
    made["cut-short.zip"] = made["deflated.zip"][: len(made["deflated.zip"]) // 2]
    made["last-byte-cut.zip"] = made["deflated.zip"][:-1]
    made["absolute.zip"] = one("/Windows/evil.dll")
    made["absolute-backslash.zip"] = one("\\Windows\\evil.dll")
    made["drive.zip"] = one("C:/Windows/evil.dll")
    made["dot-dot.zip"] = one("Gauges/../../evil.dll")
    made["case-duplicate.zip"] = pack([Entry("Gauges/Needle.gau", b"1"), Entry("gauges/NEEDLE.gau", b"2")])
    made["file-and-folder.zip"] = pack([Entry("Effects", b"1"), Entry("effects/fx_smoke.fx", b"2")])
    made["twice.zip"] = pack([Entry("panel/panel.cfg", b"1"), Entry("panel/panel.cfg", b"2")])
    made["colon.zip"] = one("texture/cub.bmp:hidden")
    made["device-name.zip"] = one("sound/con.wav")
    made["trailing-dot.zip"] = one("Gauges./needle.gau")
    made["bad-utf8.zip"] = one("", raw_name=b"caf\xc3", flags=0x800)
    made["count-too-high.zip"] = pack(hand_packed_files(), count=len(FILES) + 1)
    made["count-too-low.zip"] = pack(hand_packed_files(), count=len(FILES) - 1)
    made["directory-outside.zip"] = pack(hand_packed_files(), directory_offset=10**6)
    made["data-outside.zip"] = one("model/cub.mdl", local_offset=5000)
    made["zip64-missing.zip"] = made["zip64.zip"].replace(b"PK\x06\x06", b"XX\x06\x06")
    made["stored-sizes-differ.zip"] = one("aircraft.air", method=0, size=5)

    # Damaged data: Open reads the directory, Extract must refuse the entry.
    zeros = bytes(1 << 20)
    made["bomb.zip"] = one("model/bomb.mdl", payload=deflate(zeros), size=1000, crc=zlib.crc32(zeros[:1000]))
    made["crc-stored.zip"] = one("aircraft.air", b"stored data", method=0, crc=12345)
    made["crc-deflated.zip"] = one("aircraft.air", lines(1000), crc=12345)
    made["size-too-large.zip"] = one("aircraft.air", lines(1000), size=len(lines(1000)) + 1)
    made["deflate-cut.zip"] = one("aircraft.air", lines(1000), payload=deflate(lines(1000))[:40])
    made["deflate-garbage.zip"] = one("aircraft.air", lines(1000), payload=b"\xff" * 64)
    local = one("aircraft.air", b"data")
    second = local.index(b"PK\x03\x04", 4)
    made["local-header-missing.zip"] = local[:second] + b"XX" + local[second + 2:]
    return made


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in archives().items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)


if __name__ == "__main__":
    main()
