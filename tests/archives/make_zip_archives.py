#!/usr/bin/env python3
"""Writes the zip archives the ZipArchive and archive install tests read into the
folder given as the first argument, and the install tests' add-on unpacked beside
them (in "unpacked").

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


# The add-on the install tests read, packed as its author would: its own folder
# "Cub" (effect files and textures, gauges with a subfolder, an empty folder, names
# beyond ASCII, folders listed and folders only implied), and a readme beside it.
CUB = [
    ("Cub/", None),
    ("Cub/aircraft.cfg", b"[fltsim.0]\r\ntitle=Wingdock Zip Cub\r\n"),
    ("Cub/model/", None),
    ("Cub/model/cub.mdl", noise(70000)),
    ("Cub/texture/\u00d1and\u00fa_t.bmp", lines(20000)),
    ("Cub/texture/\u98db\u884c\u6a5f.txt", b"jet"),
    ("Cub/Effects/fx_cub.fx", b"[Library Effect]\r\n"),
    ("Cub/Effects/texture/fx_cub.bmp", noise(5000)),
    ("Cub/Gauges/cub.gau", lines(300)),
    ("Cub/Gauges/extras/extra.gau", b"extra gauge"),
    ("Cub/panel/", None),
    ("Cub/sound/empty.wav", b""),
    ("Readme.txt", b"Unpack Cub into your aircraft folder.\r\n"),
]

HIDDEN = 0x02
SYSTEM = 0x04

# One add-on folder per case of the install's steps and their emptiness tests
# (InstallArchiveTest.cpp's table names the same folders): name, data (None for a
# folder entry), DOS attributes.
STEP_CASES = {
    "All Three": [("Effects/texture/fx_tex.bmp", b"t"), ("Effects/fx_a.fx", b"e"), ("Gauges/g.gau", b"g"),
                  ("aircraft.cfg", b"c")],
    "No Effects Or Gauges": [("aircraft.cfg", b"c")],
    "Only Effect Textures": [("Effects/texture/t.bmp", b"t")],
    "Empty Folders": [("Effects/", None), ("Effects/texture/", None), ("Gauges/", None), ("aircraft.cfg", b"c")],
    "Gauges Subfolder Only": [("Gauges/sub/x.gau", b"x")],
    "Gauges Subfolder Beside Files": [("Gauges/g.gau", b"g"), ("Gauges/sub/x.gau", b"x")],
    "Only Hidden Gauges": [("Gauges/h.gau", b"h", HIDDEN)],
    "Only System Effects": [("Effects/s.fx", b"s", SYSTEM), ("Effects/texture/t.bmp", b"t")],
    "Hidden Beside Ordinary": [("Gauges/g.gau", b"g"), ("Gauges/h.gau", b"h", HIDDEN)],
    "Lower Case Folders": [("effects/TEXTURE/t.bmp", b"t"), ("effects/e.fx", b"e"), ("gauges/g.gau", b"g")],
}


def write_with_zipfile(target, method, comment=b"", force_zip64=False, files=None):
    with zipfile.ZipFile(target, "w", compression=method) as archive:
        for name, data in files or FILES:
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
                 raw_name=None, extra=b"", local_offset=None, local_name=None, local_flags=None,
                 claimed_compressed=None):
        self.raw_name = raw_name if raw_name is not None else name.encode("utf-8")
        self.flags = flags | (0x800 if raw_name is None and not name.isascii() else 0)
        self.method = method
        self.data = data
        self.payload = payload if payload is not None else (deflate(data) if method == 8 else data)
        self.crc = crc if crc is not None else zlib.crc32(data)
        self.size = size if size is not None else len(data)
        self.extra = extra
        self.local_offset = local_offset
        # The local header's own name and flags, when they differ from the directory's.
        self.local_name = local_name if local_name is not None else self.raw_name
        self.local_flags = local_flags if local_flags is not None else self.flags
        # The compressed size the directory claims, when it differs from the data's.
        self.claimed_compressed = claimed_compressed


def pack(entries, zip64=False, count=None, directory_offset=None, comment=b"", disks=1, same_data=None):
    """The archive as bytes: local headers with data, the directory, and the end record(s).
    `same_data` maps an entry's index to another's: its directory record then points at
    that entry's local header and data, as in a zip bomb."""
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
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 45 if zip64 else 20, e.local_flags, e.method, DOS_TIME,
                           DOS_DATE, e.crc, *sizes, len(e.local_name), len(local_extra))
        out += e.local_name + local_extra + e.payload

    start = len(out)
    for index, (e, offset) in enumerate(zip(entries, offsets)):
        offset = e.local_offset if e.local_offset is not None else offset
        if same_data and index in same_data:
            offset = offsets[same_data[index]]
        if zip64:
            extra = struct.pack("<HHQQQ", 1, 24, e.size, len(e.payload), offset) + e.extra
            fields = (0xFFFFFFFF, 0xFFFFFFFF)
            offset = 0xFFFFFFFF
        else:
            extra = e.extra
            fields = (len(e.payload) if e.claimed_compressed is None else e.claimed_compressed, e.size)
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
        out += struct.pack("<IIQI", 0x07064B50, 0, record, disks)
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


def cp437_entries(files):
    """Entries named in code page 437 without the UTF-8 flag, as old DOS and Windows
    tools write them; a name code page 437 can't hold gets Info-ZIP's UTF-8 name field."""
    entries = []
    for name, data in files:
        try:
            entries.append(Entry("", data or b"", method=0 if data is None else 8, raw_name=name.encode("cp437")))
        except UnicodeEncodeError:
            raw = name.encode("cp437", errors="replace")
            entries.append(Entry("", data or b"", raw_name=raw, extra=unicode_path(raw, name)))
    return entries


def with_attributes(target, files):
    """zipfile's archive of `files` (name, data or None, DOS attributes); an entry with
    attributes is marked as made on MS-DOS, where the low byte holds them."""
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data, *attributes in files:
            info = zipfile.ZipInfo(name, DATE_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            if attributes:
                info.create_system = 0
                info.external_attr = attributes[0]
            archive.writestr(info, b"" if data is None else data)


def write_unpacked(folder, files):
    """`files` as a folder on disk, as unpacking the archive would leave them."""
    for name, data in files:
        target = os.path.join(folder, *name.rstrip("/").split("/"))
        if data is None:
            os.makedirs(target, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as file:
                file.write(data)


def pad_to_blocks(archive, block=10240):
    """The archive padded with zeros to whole blocks, as bsdtar writes to a pipe."""
    return archive + bytes(-len(archive) % block)


def with_declared_comment(archive, declared):
    """The archive (whose end record ends the file, with no comment) declaring a comment of
    `declared` bytes, which is then cut short."""
    return archive[:-2] + struct.pack("<H", declared) + b"A comment cut short by a careless tool."[:declared // 3]


def symbolic_link(archive, name, target):
    """A symbolic link as Info-ZIP zip -y and bsdtar store it on Unix: its target is its data."""
    info = zipfile.ZipInfo(name, DATE_TIME)
    info.create_system = 3
    info.external_attr = 0o120777 << 16
    archive.writestr(info, target)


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

    # The install tests' add-on, packed in every way the reader handles.
    for name, method, force in [("cub-stored.zip", zipfile.ZIP_STORED, False),
                                ("cub-deflated.zip", zipfile.ZIP_DEFLATED, False),
                                ("cub-zip64-local.zip", zipfile.ZIP_DEFLATED, True)]:
        target = io.BytesIO()
        write_with_zipfile(target, method, force_zip64=force, files=CUB)
        made[name] = target.getvalue()
    stream = NonSeekable()
    write_with_zipfile(stream, zipfile.ZIP_DEFLATED, files=CUB)
    made["cub-descriptor.zip"] = bytes(stream.data)
    made["cub-zip64.zip"] = pack([Entry(name, data or b"", method=0 if data is None else 8) for name, data in CUB],
                                 zip64=True)
    made["cub-cp437.zip"] = pack(cp437_entries(CUB))

    steps = io.BytesIO()
    with_attributes(steps, [(case + "/" + entry[0], *entry[1:]) for case, files in STEP_CASES.items()
                            for entry in files])
    made["steps.zip"] = steps.getvalue()

    top = io.BytesIO()
    with_attributes(top, [("aircraft.cfg", b"[fltsim.0]\r\ntitle=Top\r\n"), ("Effects/fx_top.fx", b"fx"),
                          ("Effects/texture/fx_top.bmp", b"bmp"), ("Gauges/top.gau", b"gauge"),
                          ("model/top.mdl", noise(3000))])
    made["top-level.zip"] = top.getvalue()

    nested = io.BytesIO()
    with_attributes(nested, [
        ("Pack/Readme.txt", b"readme"),
        ("Pack/Aircraft/Cub Special/aircraft.cfg", b"[fltsim.0]\r\n"),
        ("Pack/Aircraft/Cub Special/Gauges/special.gau", b"special gauge"),
        ("Pack/Aircraft/Cub Special/Effects/texture/special.bmp", b"special texture"),
        ("Pack/Aircraft/Cub Special/model/special.mdl", noise(2000)),
        ("Pack/Aircraft/Other/aircraft.cfg", b"[fltsim.0]\r\n"),
        ("Pack/Aircraft/Sim Only/sim.cfg", b"[fltsim.0]\r\n"),
        ("Pack/Aircraft/Sim Only/model/x.mdl", b"x"),
        ("Pack/Docs/manual.txt", b"manual"),
    ])
    made["nested.zip"] = nested.getvalue()

    # A download with a version for each simulator side by side, in a folder of its own, as
    # many are shipped: its folders only implied by the files' names.
    versions = io.BytesIO()
    with_attributes(versions, [
        ("Comet 4 v2/Readme.txt", b"Open the version for your simulator.\r\n"),
        ("Comet 4 v2/FS2004 version/Aircraft/Comet 4/aircraft.cfg", b"[fltsim.0]\r\ntitle=Comet 4 FS2004\r\n"),
        ("Comet 4 v2/FS2004 version/Aircraft/Comet 4/model/comet.mdl", noise(2000)),
        ("Comet 4 v2/FS2004 version/Gauges/comet9.gau", b"FS2004 gauge"),
        ("Comet 4 v2/FSX version/SimObjects/Airplanes/Comet 4/aircraft.cfg", b"[fltsim.0]\r\ntitle=Comet 4 FSX\r\n"),
        ("Comet 4 v2/FSX version/SimObjects/Airplanes/Comet 4/model/comet.mdl", noise(3000)),
        ("Comet 4 v2/FSX version/Gauges/cometx.gau", b"FSX gauge"),
    ])
    made["versions.zip"] = versions.getvalue()

    # Folders listed, folders only implied, one folder spelled in two letter cases.
    browse = io.BytesIO()
    with_attributes(browse, [("Zulu/", None), ("alpha/file.txt", b"a"), ("Bravo/deep/er/x.txt", b"x"),
                             ("bravo/other.txt", b"o"), ("Charlie/", None), ("charlie/sub/y.txt", b"y"),
                             ("top.txt", b"t"), ("\u00c4rger/z.txt", b"z")])
    made["browse.zip"] = browse.getvalue()
    # The low byte of the external attributes, from systems that have DOS attributes and one that doesn't.
    attributes = io.BytesIO()
    with zipfile.ZipFile(attributes, "w") as archive:
        for name, system, external in [("dos-hidden.txt", 0, HIDDEN), ("ntfs-read-only.txt", 10, 0x21),
                                       ("vfat-system.txt", 14, SYSTEM), ("unix.txt", 3, (0o644 << 16) | HIDDEN)]:
            info = zipfile.ZipInfo(name, DATE_TIME)
            info.create_system = system
            info.external_attr = external
            archive.writestr(info, b"x")
    made["attributes.zip"] = attributes.getvalue()

    # Two archives of one size that list different folders.
    for name, folder in [("cache-a.zip", "Alpha"), ("cache-b.zip", "Omega")]:
        target = io.BytesIO()
        with zipfile.ZipFile(target, "w", zipfile.ZIP_STORED) as archive:
            archive.writestr(zipfile.ZipInfo(folder + "/aircraft.cfg", DATE_TIME), b"c")
        made[name] = target.getvalue()

    # Add-ons that can't be installed: found out before anything is written, or (the
    # zip bomb) while writing, and then undone.
    made["encrypted-entry.zip"] = pack([Entry("aircraft.cfg", b"fine"), Entry("Gauges/g.gau", b"gauge"),
                                        Entry("model/secret.mdl", b"secret", flags=1, payload=b"\x55" * 30)])
    made["lzma-entry.zip"] = pack([Entry("aircraft.cfg", b"fine"), Entry("Gauges/g.gau", b"gauge"),
                                   Entry("model/cub.mdl", method=14, payload=b"\0" * 20, size=100)])
    megabyte_of_zeros = bytes(1 << 20)
    made["local-name-addon.zip"] = pack([
        Entry("Gauges/g.gau", b"new gauge"), Entry("Effects/fx.fx", b"new effect"), Entry("aircraft.cfg", b"fine"),
        Entry("model/cub.mdl", b"model", local_name=b"model/cub.mdL"),
    ])
    made["bomb-addon.zip"] = pack([
        Entry("Gauges/g.gau", b"new gauge"), Entry("Effects/fx.fx", b"new effect"), Entry("aircraft.cfg", b"fine"),
        Entry("model/bomb.mdl", payload=deflate(megabyte_of_zeros), size=1000, crc=zlib.crc32(megabyte_of_zeros[:1000])),
    ])
    # Gauges that unpack to far more than the archive takes: the free space needed is the unpacked size.
    for name, size in [("space-fits.zip", 512 * 1024), ("space-short.zip", 1536 * 1024)]:
        made[name] = pack([Entry("aircraft.cfg", b"c"), Entry("Gauges/big.gau", bytes(size))])
    made["replaces-itself.zip"] = pack([Entry("aircraft.cfg", b"c"),
                                        Entry("Gauges/replaces-itself.zip", b"not the archive")])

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
    # A local header that names another file than the directory (one byte off), or
    # disagrees on whether the entry is encrypted.
    made["local-name-differs.zip"] = one("aircraft.air", b"data", local_name=b"aircraft.aiR")
    made["local-encryption-differs.zip"] = one("aircraft.air", b"data", local_flags=1)

    # What other tools write, read as they read it: bytes after the end record (bsdtar
    # writing to a pipe pads to blocks of 10,240 bytes; other tools leave junk, here with a
    # false end-record signature in it), a comment shorter than its declared length, and
    # "./" entries, which tar-based tools write for the folder they archive.
    made["padded.zip"] = pad_to_blocks(made["deflated.zip"])
    made["zip64-padded.zip"] = pad_to_blocks(made["zip64.zip"])
    made["junk-after.zip"] = made["deflated.zip"] + b"PK\x05\x06 is not an end record" + noise(3000)
    made["comment-cut.zip"] = with_declared_comment(made["deflated.zip"], 120)
    # The end record as far from the file's end as it can be found: a comment of nearly the
    # longest length a zip holds (65,535 bytes) followed by padding, and more than 64 KB of
    # junk after an archive without a comment.
    target = io.BytesIO()
    write_with_zipfile(target, zipfile.ZIP_DEFLATED, b"Wingdock test archive, a long comment: " + b"#" * 65461)
    made["long-comment-padded.zip"] = target.getvalue() + bytes(5000)
    made["junk-64k-after.zip"] = made["deflated.zip"] + noise(70000)
    target = io.BytesIO()
    write_with_zipfile(target, zipfile.ZIP_DEFLATED, files=[("./", None)] + [("./" + n, d) for n, d in FILES])
    made["dot-slash.zip"] = target.getvalue()
    made["dot-file.zip"] = one(".", b"a file with no name")
    made["zip64-two-disks.zip"] = pack(hand_packed_files(), zip64=True, disks=2)
    # Two end records, both damaged: the real one, whose comment reaches the file's end, points
    # outside the file; its comment holds a false one, nearer the end, for a second disk.
    false_end = struct.pack("<IHHHHIIH", 0x06054B50, 1, 1, 6, 6, 100, 0, 0)
    made["two-damaged-ends.zip"] = pack(hand_packed_files(), directory_offset=10**6,
                                        comment=b"A false end record: " + false_end + b" and words after it")

    # Deep nesting: one entry 6,000 folders deep (24 KB), 16,000 and 32,000 deep; the
    # deepest that opens (128 folders) and one folder deeper. Long names: one of 256
    # characters, and a path longer than Windows can hold (127 folders of 255 characters).
    made["deep.zip"] = pack([Entry("a/" * 6000 + "aircraft.cfg", b"6000 deep")])
    made["deeper.zip"] = pack([Entry("a/" * 16000 + "aircraft.cfg", b"16000 deep")])
    made["deepest.zip"] = pack([Entry("a/" * 32000 + "aircraft.cfg", b"32000 deep")])
    made["deep-enough.zip"] = pack([Entry("a/" * 128 + "aircraft.cfg", b"128 deep")])
    made["too-deep.zip"] = pack([Entry("aircraft.cfg", b"fine"), Entry("a/" * 129 + "x.gau", b"x")])
    made["long-name.zip"] = pack([Entry("aircraft.cfg", b"fine"), Entry("Gauges/" + "n" * 252 + ".gau", b"x")])
    made["too-long.zip"] = pack([Entry("aircraft.cfg", b"fine"), Entry(("f" * 255 + "/") * 127 + "g" * 250 + ".gau", b"x")])

    # Entries that share their data: two directory records pointing at one local header
    # (the classic zip bomb), one whose data runs over the next entry's header, and one
    # whose data runs into the directory.
    zeros = bytes(1 << 20)
    made["shared-data.zip"] = pack([Entry("aircraft.cfg", b"fine"), Entry("Gauges/a.gau", zeros),
                                    Entry("Gauges/b.gau", zeros)], same_data={2: 1})
    text = lines(1000)
    made["overlapping-data.zip"] = pack([Entry("aircraft.cfg", b"fine"),
                                         Entry("Gauges/a.gau", text, claimed_compressed=len(deflate(text)) + 60),
                                         Entry("Gauges/b.gau", lines(100))])
    made["data-into-directory.zip"] = one("Gauges/a.gau", text, claimed_compressed=len(deflate(text)) + 10)

    # Symbolic links stored as Unix stores them: unpacked as small files holding their target.
    links = io.BytesIO()
    with zipfile.ZipFile(links, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(zipfile.ZipInfo("aircraft.cfg", DATE_TIME), b"[fltsim.0]\r\n")
        archive.writestr(zipfile.ZipInfo("model/real.mdl", DATE_TIME), b"the model")
        symbolic_link(archive, "model/link.mdl", b"real.mdl")
        symbolic_link(archive, "model/outside", b"../../../../Windows/System32")
    made["links.zip"] = links.getvalue()
    return made


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in archives().items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)
    write_unpacked(os.path.join(folder, "unpacked"), CUB)


if __name__ == "__main__":
    main()
