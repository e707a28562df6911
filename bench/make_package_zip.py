#!/usr/bin/env python3
"""Writes the benchmark's many-file package: a deflated zip archive of 30,000 small files
laid out like FSX's folders, straight from generated content (no folder on disk).

At the archive's top: SimObjects/Airplanes/Bench Jet 01..10, each an aircraft folder of
2,800 files (aircraft.cfg, model, panel, sound and twelve texture folders), with Effects
(500 files, and 500 more in Effects/texture) and Gauges (600 files, and four XML gauge
folders of 100) beside it. Each file is 256 bytes to 1 KiB of random content, so deflate
can't shrink it; the same seed writes the same archive every time.

Usage: make_package_zip.py <archive>"""

import os
import random
import sys
import zipfile

AIRCRAFT = 10
DATE = (2026, 12, 1, 12, 0, 0)


def aircraft_files(name):
    """The paths of one aircraft folder's 2,800 files."""
    top = "SimObjects/Airplanes/" + name + "/"
    paths = [top + "aircraft.cfg"]
    paths += [f"{top}model/part{i:02}.mdl" for i in range(9)]
    paths += [top + "panel/panel.cfg"] + [f"{top}panel/gauge{i:03}.bmp" for i in range(289)]
    paths += [top + "sound/sound.cfg"] + [f"{top}sound/sound{i:03}.wav" for i in range(99)]
    for texture in range(1, 13):
        paths += [f"{top}texture.{texture:02}/skin{i:03}.dds" for i in range(200)]
    return paths


def package_files():
    """Every file's path in the package, 30,000 in all."""
    paths = []
    for number in range(1, AIRCRAFT + 1):
        paths += aircraft_files(f"Bench Jet {number:02}")
    paths += [f"Effects/fx_bench{i:03}.fx" for i in range(500)]
    paths += [f"Effects/texture/fx_bench{i:03}.bmp" for i in range(500)]
    paths += [f"Gauges/bench{i:03}.gau" for i in range(600)]
    for gauge in range(1, 5):
        paths += [f"Gauges/BenchXml{gauge}/part{i:03}.xml" for i in range(100)]
    return paths


def content(path, rng):
    if path.endswith("/aircraft.cfg"):
        title = path.split("/")[2]
        return f"[fltsim.0]\ntitle={title}\nsim=bench\nmodel=\ntexture=01\n".encode()
    return rng.randbytes(rng.randint(256, 1024))


def main():
    archive = sys.argv[1]
    rng = random.Random(30000)
    paths = package_files()
    assert len(paths) == 30000, len(paths)
    partial = archive + ".part"
    written_folders = set()
    # Written under another name first, so an interrupted run leaves no archive that looks complete.
    with zipfile.ZipFile(partial, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=6) as packed:
        for path in paths:
            # Each folder's own entry before its first file, as zip tools write them.
            parts = path.split("/")[:-1]
            for depth in range(1, len(parts) + 1):
                folder = "/".join(parts[:depth]) + "/"
                if folder not in written_folders:
                    written_folders.add(folder)
                    entry = zipfile.ZipInfo(folder, DATE)
                    entry.external_attr = 0o40755 << 16 | 0x10  # a folder, to Unix and to Windows
                    packed.writestr(entry, b"")
            entry = zipfile.ZipInfo(path, DATE)
            entry.external_attr = 0o644 << 16
            packed.writestr(entry, content(path, rng), compress_type=zipfile.ZIP_DEFLATED)
    os.replace(partial, archive)


if __name__ == "__main__":
    main()
