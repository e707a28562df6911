#!/usr/bin/env python3
"""Renders Wingdock's artwork from the editable sources in resources/art/.

Window pictures are composed from shared SVG layers (ground, panels, banner,
footer) plus the layers of each window, rendered with rsvg-convert for each
display scaling the windows are drawn at (100%, 125%, 150%, 175% and 200%) and
stored as palette PNGs. The icon is rendered from SVG (icon.svg; icon-16.svg and
icon-20.svg, drawn on their pixel grids, for 16 and 20 pixels) and written as a
.ico holding 16, 20, 24, 32, 40 and 48 pixel images, each as 32-bit with alpha
and as 256 colours with a transparency mask, and a 256 pixel PNG. The cursor is
drawn as a character grid for 32 x 32 (16 colours with a transparency mask) and
as an SVG for the larger sizes a scaled display asks for (40, 48, 56 and 64,
32-bit with alpha), all in one .cur.

Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and the fonts listed
in tools/packages.txt. Usage: tools/render-artwork.py [--keep-svg DIR]
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "resources", "art")
OUT = os.path.join(ROOT, "resources")

WIDTH, HEIGHT = 648, 504
SHARED = ["ground.svg", "panels.svg", "banner.svg", "footer.svg"]
PICTURES = {
    "Intro": SHARED + ["intro-fsx-box.svg", "intro-fs9-cover.svg"],
    "InstallFs9": SHARED + ["install-discs.svg", "install-addon.svg", "install-fs9-text.svg"],
    "InstallFsx": SHARED + ["install-discs.svg", "install-addon.svg", "install-fsx-text.svg"],
}
# Display scalings in percent, and what the picture files for each are called after the
# picture's name ("Intro.png", "Intro-125.png", ...).
SCALES = {100: "", 125: "-125", 150: "-150", 175: "-175", 200: "-200"}

ICON_SOURCES = {48: "icon.svg", 40: "icon.svg", 32: "icon.svg", 24: "icon.svg", 20: "icon-20.svg",
                16: "icon-16.svg"}  # size -> drawing
ICON_PNG_SIZE = 256  # stored as a PNG, as Windows stores its large icons
ICON_OUTLINE = (0x55, 0x55, 0x55)  # the aircraft's outline colour, see icon.svg
CURSOR_HOT_SPOT = (12, 1)
CURSOR_SIZES = [40, 48, 56, 64]  # drawn from cursor.svg; 32 comes from cursor.txt
CURSOR_COLOURS = {  # character -> (red, green, blue); '.' is transparent
    "K": (0, 0, 0),
    "G": (128, 128, 128),
    "L": (200, 200, 200),
    "W": (255, 255, 255),
    "N": (0, 0, 128),
    "B": (0, 128, 255),
}


FONTS = ["Quicksand", "Comfortaa", "DejaVu Sans"]


def check_fonts():
    """The renderer would silently fall back to another face; refuse instead."""
    families = run("fc-list", ":", "family").decode()
    missing = [font for font in FONTS if font not in families]
    if missing:
        sys.exit("missing fonts: " + ", ".join(missing) + " (see tools/packages.txt)")


def run(*command, stdin=None):
    return subprocess.run(command, check=True, input=stdin, stdout=subprocess.PIPE).stdout


def layer_body(name):
    """The content of one layer file, without its outer <svg> element."""
    with open(os.path.join(ART, name), encoding="utf-8") as source:
        text = source.read()
    match = re.search(r"<svg\b[^>]*>(.*)</svg>", text, re.S)
    if not match:
        sys.exit(f"{name}: no <svg> element")
    return f"  <!-- {name} -->\n  <g>{match.group(1)}</g>\n"


def compose(layers):
    body = "".join(layer_body(name) for name in layers)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">\n{body}</svg>\n')


def picture_files():
    return [name + suffix + ".png" for name in PICTURES for suffix in SCALES.values()]


def render_pictures(work):
    """Renders every window picture at every scaling from its SVG layers, then stores the
    pictures of one scaling with one shared palette, so the parts they share (ground,
    banner, panels, footer) are identical pixel for pixel."""
    svgs = {}
    for name, layers in PICTURES.items():
        svgs[name] = os.path.join(work, name + ".svg")
        with open(svgs[name], "w", encoding="utf-8") as target:
            target.write(compose(layers))
    for percent, suffix in SCALES.items():
        width, height = WIDTH * percent // 100, HEIGHT * percent // 100
        rendered = []
        for name, svg in svgs.items():
            full = os.path.join(work, name + suffix + ".png")
            run("rsvg-convert", "--background-color=white", "-w", str(width), "-h", str(height), "-o", full, svg)
            rendered.append(full)
        palette = os.path.join(work, f"palette{suffix}.png")
        run("convert", *rendered, "-append", "-alpha", "off", "-dither", "None", "-colors", "256",
            "-unique-colors", palette)
        # No dithering: a gradient stays the same across every row.
        for name, full in zip(PICTURES, rendered):
            run("convert", full, "-alpha", "off", "-dither", "None", "-remap", palette, "-strip",
                "-define", "png:compression-level=9", "PNG8:" + os.path.join(OUT, name + suffix + ".png"))


def rgb_pixels(png, colours):
    """Pixels of `png` as (r, g, b) tuples, reduced to at most `colours` colours unless None."""
    reduce = ["-dither", "None", "-colors", str(colours)] if colours else []
    raw = run("convert", png, "-alpha", "off", *reduce, "-depth", "8", "rgb:-")
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def bitmap_image(width, height, bits, palette, indices, mask):
    """A BITMAPINFOHEADER image as stored in .ico and .cur files: palette,
    colour rows and 1-bit AND mask rows, both bottom-up, rows padded to 4 bytes."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0, len(palette), 0)
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    per_byte = 8 // bits
    row_bytes = (width * bits + 31) // 32 * 4
    colour_rows = []
    for y in reversed(range(height)):
        row = bytearray(row_bytes)
        for x in range(width):
            index = indices[y * width + x]
            shift = (per_byte - 1 - x % per_byte) * bits
            row[x // per_byte] |= index << shift
        colour_rows.append(bytes(row))
    return header + colour_table + b"".join(colour_rows) + mask_rows(width, height, mask)


def mask_rows(width, height, mask):
    """The 1-bit AND mask (1 = transparent), bottom-up, rows padded to 4 bytes."""
    mask_bytes = (width + 31) // 32 * 4
    rows = []
    for y in reversed(range(height)):
        row = bytearray(mask_bytes)
        for x in range(width):
            if mask[y * width + x]:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def alpha_image(width, height, rgba, mask):
    """A 32-bit BITMAPINFOHEADER image: BGRA rows with straight (not premultiplied)
    alpha, bottom-up, then the AND mask for programs that ignore the alpha."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b, a = rgba[y * width + x]
            row += bytes((b, g, r, a)) if a else bytes(4)
        rows.append(bytes(row))
    return header + b"".join(rows) + mask_rows(width, height, mask)


def write_icon_file(path, kind, entries):
    """kind 1 = icon (fields: planes, bit count), 2 = cursor (fields: hot spot x, y);
    entries are (width, height, colour count, field 1, field 2, image)."""
    directory = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    images = b""
    for width, height, colour_count, field1, field2, image in entries:
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, colour_count % 256, 0, field1, field2,
                                 len(image), offset + len(images))
        images += image
    with open(path, "wb") as target:
        target.write(directory + images)


def rgba_pixels(png):
    raw = run("convert", png, "-depth", "8", "rgba:-")
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def render_icon(work):
    """Each size as 32-bit with alpha and as 256 colours. In both, a pixel at least half
    covered by the drawing is opaque; the 256-colour image has no partial transparency,
    so its edge pixels take the colour they would have over the outline grey."""
    entries = []
    previews = []
    for size, source in ICON_SOURCES.items():
        png = os.path.join(work, f"icon-{size}.png")
        run("rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, os.path.join(ART, source))
        rgba = rgba_pixels(png)
        mask = [1 if a < 128 else 0 for _, _, _, a in rgba]
        # Index 0 is black for the transparent pixels: black XOR under a set AND bit
        # leaves the screen unchanged.
        flat = os.path.join(work, f"icon-{size}-flat.png")
        run("convert", png, "-background", "#%02x%02x%02x" % ICON_OUTLINE, "-alpha", "remove", flat)
        exact = rgb_pixels(flat, None)
        opaque = [c for c, m in zip(exact, mask) if not m]
        pixels = exact if len(set(opaque)) <= 255 else rgb_pixels(flat, 255)
        palette = [(0, 0, 0)] + sorted(set(c for c, m in zip(pixels, mask) if not m) - {(0, 0, 0)})
        if len(palette) > 256:
            sys.exit(f"icon {size}: more than 256 colours after reduction")
        palette += [(0, 0, 0)] * (256 - len(palette))
        lookup = {colour: i for i, colour in reversed(list(enumerate(palette)))}
        indices = [0 if m else lookup[c] for c, m in zip(pixels, mask)]
        entries.append((size, size, 0, 1, 32, alpha_image(size, size, rgba, mask)))
        entries.append((size, size, 0, 1, 8, bitmap_image(size, size, 8, palette, indices, mask)))
        previews.append((size, png))
    large = os.path.join(work, f"icon-{ICON_PNG_SIZE}.png")
    run("rsvg-convert", "-w", str(ICON_PNG_SIZE), "-h", str(ICON_PNG_SIZE), "-o", large, os.path.join(ART, "icon.svg"))
    stored = os.path.join(work, f"icon-{ICON_PNG_SIZE}-stored.png")
    run("convert", large, "-strip", "-define", "png:compression-level=9", "PNG32:" + stored)
    with open(stored, "rb") as source:
        entries.insert(0, (ICON_PNG_SIZE, ICON_PNG_SIZE, 0, 1, 32, source.read()))
    write_icon_file(os.path.join(OUT, "Wingdock.ico"), 1, entries)
    # Enlarged previews on white and on dark grey, for looking at the drawing.
    for ground, name in (("white", "light"), ("#303030", "dark")):
        frames = []
        for size, png in previews:
            frame = os.path.join(work, f"icon-{size}-{name}.png")
            run("convert", "-size", f"{size}x{size}", "xc:" + ground, png, "-compose", "over", "-composite",
                "-filter", "point", "-resize", "256x256", frame)
            frames.append(frame)
        run("convert", *frames, "+append", os.path.join(work, f"icon-preview-{name}.png"))


def render_cursor(work):
    with open(os.path.join(ART, "cursor.txt"), encoding="utf-8") as source:
        rows = [line.rstrip("\n") for line in source if not line.startswith("#")]
    if len(rows) != 32 or any(len(row) != 32 for row in rows):
        sys.exit("cursor.txt: the grid must be 32 rows of 32 characters")
    hot_x, hot_y = CURSOR_HOT_SPOT
    if rows[hot_y][hot_x] == "." or rows[hot_y][:hot_x].strip(".") or any(r.strip(".") for r in rows[:hot_y]):
        sys.exit("cursor.txt: the hot spot must be the top-left pixel of the fingertip")
    palette = [(0, 0, 0)] + [CURSOR_COLOURS[c] for c in "KGLWNB" if CURSOR_COLOURS[c] != (0, 0, 0)]
    palette += [(0, 0, 0)] * (16 - len(palette))
    indices, mask = [], []
    for row in rows:
        for char in row:
            if char == ".":
                indices.append(0)  # black XOR under a set AND bit leaves the screen unchanged
                mask.append(1)
            else:
                indices.append(palette.index(CURSOR_COLOURS[char]))
                mask.append(0)
    image = bitmap_image(32, 32, 4, palette, indices, mask)
    entries = [(32, 32, 16, hot_x, hot_y, image)]
    for size in CURSOR_SIZES:
        png = os.path.join(work, f"cursor-{size}.png")
        run("rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, os.path.join(ART, "cursor.svg"))
        rgba = rgba_pixels(png)
        mask = [1 if a < 128 else 0 for _, _, _, a in rgba]
        # The hot spot, as in the grid: the top-left pixel of the fingertip.
        top = min(i for i, m in enumerate(mask) if not m) // size
        left = min(x for x in range(size) if not mask[top * size + x])
        entries.append((size, size, 0, left, top, alpha_image(size, size, rgba, mask)))
    write_icon_file(os.path.join(OUT, "Hand.cur"), 2, entries)
    # An enlarged preview on grey, for looking at the drawing.
    preview = bytearray()
    for row in rows:
        for char in row:
            preview += bytes(CURSOR_COLOURS.get(char, (230, 200, 230)))
    run("convert", "-size", "32x32", "-depth", "8", "rgb:-", "-scale", "800%",
        os.path.join(work, "cursor-preview.png"), stdin=bytes(preview))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep-svg", metavar="DIR", help="keep the composed SVGs and previews in DIR")
    args = parser.parse_args()
    check_fonts()
    with tempfile.TemporaryDirectory() as temporary:
        work = args.keep_svg or temporary
        os.makedirs(work, exist_ok=True)
        render_pictures(work)
        render_icon(work)
        render_cursor(work)
    for name in picture_files() + ["Wingdock.ico", "Hand.cur"]:
        print(f"{name}: {os.path.getsize(os.path.join(OUT, name))} bytes")


if __name__ == "__main__":
    main()
