#!/usr/bin/env python3
"""Packs an add-on folder into a zip archive for the benchmark, the folder itself at
the archive's top level and each file with its date, either stored or deflated.

Python's zipfile deflates every file it is told to; Info-ZIP's zip would store the
benchmark's random data instead, since it does not shrink, and so never test inflating.

Usage: zip_addon.py <add-on folder> <archive> <stored|deflated>"""

import os
import sys
import zipfile


def main():
    folder, archive, kind = sys.argv[1:4]
    method = {"stored": zipfile.ZIP_STORED, "deflated": zipfile.ZIP_DEFLATED}[kind]
    top = os.path.basename(os.path.normpath(folder))
    partial = archive + ".part"
    # Written under another name first, so an interrupted run leaves no archive that looks complete.
    with zipfile.ZipFile(partial, "w", compression=method, compresslevel=6 if kind == "deflated" else None,
                         allowZip64=True) as packed:
        for parent, folders, files in os.walk(folder):
            folders.sort()
            relative = os.path.relpath(parent, folder)
            inside = top if relative == "." else top + "/" + relative.replace(os.sep, "/")
            packed.write(parent, inside + "/")
            for name in sorted(files):
                packed.write(os.path.join(parent, name), inside + "/" + name)
    os.replace(partial, archive)


if __name__ == "__main__":
    main()
