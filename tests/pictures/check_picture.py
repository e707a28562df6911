"""Makes one of the README's pictures again with tools/screenshot.sh and compares it with the
picture in docs/; fails when they differ.

    check_picture.py docs/<window>[-<percent>].png

The file's name says what it shows: intro, fs9 or fsx, and the display scaling when it is
not 100% (fsx-150.png: the FSX window at 150%). The picture made now is kept in
<build>/pictures/ to look at.
"""

import os
import pathlib
import re
import subprocess
import sys

# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from picture_difference import compare  # noqa: E402
from png_pixels import PngError, read_png  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
NAME = re.compile(r"(intro|fs9|fsx)(?:-(\d+))?")


def main(arguments):
    if len(arguments) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    picture = pathlib.Path(arguments[0])
    named = NAME.fullmatch(picture.stem)
    if picture.suffix != ".png" or not named:
        print(f"{picture.name} does not say which window it shows: name it <intro|fs9|fsx>[-<percent>].png",
              file=sys.stderr)
        return 1
    window, percent = named.group(1), named.group(2) or "100"
    build = pathlib.Path(os.environ.get("WINGDOCK_BUILD", ROOT / "build"))
    made = build / "pictures" / picture.name
    made.unlink(missing_ok=True)
    scale = [] if percent == "100" else ["--scale", percent]
    command = [str(ROOT / "tools" / "screenshot.sh"), *scale, window, str(made)]
    if subprocess.run(command, stdin=subprocess.DEVNULL).returncode != 0 or not made.exists():
        print(f"tools/screenshot.sh did not make {picture.name}", file=sys.stderr)
        return 1
    try:
        difference = compare(read_png(picture), read_png(made))
    except PngError as error:
        print(error, file=sys.stderr)
        return 1
    if difference.matches():
        print(f"{picture.name} shows the window as it is now: {difference.describe()}")
        return 0
    print(
        f"{picture} no longer shows the window: {difference.describe()}.\n"
        f"The window as it is now: {made}. If the change is meant, make the picture again:\n"
        f"  tools/screenshot.sh {' '.join(scale + [window])} docs/{picture.name}",
        file=sys.stderr,
    )
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
