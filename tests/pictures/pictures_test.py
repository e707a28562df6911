"""The PNG reader and the comparison the picture checks rely on: the reader against
ImageMagick over PNG's colour types and row filters, and where the comparison draws the line
between a picture that matches and one that does not."""

import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = pathlib.Path(__file__).resolve().parent
# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE))
from picture_difference import CHANNEL_TOLERANCE, DIFFERING_PIXELS_ALLOWED, compare  # noqa: E402
from png_pixels import Picture, PngError, read_png  # noqa: E402

# A README picture: its text, icons, gradients and flat panels make ImageMagick's adaptive
# filtering use every row filter.
SOURCE = HERE.parents[1] / "docs" / "fsx.png"


def header_and_filters(path):
    """The size and colour type in the file's header, and the set of row filters its rows use."""
    data = path.read_bytes()
    width, height, _, colour = struct.unpack(">IIBB", data[16:26])
    compressed, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        if kind == b"IDAT":
            compressed += data[at + 8 : at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = len(raw) // height
    return (width, height), colour, {raw[y * stride] for y in range(height)}


def imagemagick_rgba(path):
    return subprocess.run(["convert", str(path), "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout


class ReaderTest(unittest.TestCase):
    def test_reads_each_colour_type_and_filter_as_imagemagick_does(self):
        adaptive = ["-define", "png:compression-filter=5"]
        cases = [
            # (what, convert's output options, colour type)
            ("RGBA", [*adaptive, "PNG32:{}"], 6),
            ("RGB", [*adaptive, "PNG24:{}"], 2),
            ("palette", ["PNG8:{}"], 3),
            ("grey", ["-colorspace", "Gray", "-define", "png:color-type=0", *adaptive, "{}"], 0),
            ("grey and alpha", ["-colorspace", "Gray", "-define", "png:color-type=4", *adaptive, "{}"], 4),
        ]
        filters_read = set()
        with tempfile.TemporaryDirectory() as folder:
            for what, options, colour in cases:
                with self.subTest(what):
                    path = pathlib.Path(folder) / f"{what}.png"
                    target = [option.format(path) for option in options]
                    subprocess.run(["convert", str(SOURCE), *target], check=True)
                    size, written_colour, filters = header_and_filters(path)
                    self.assertEqual(written_colour, colour, "ImageMagick wrote another colour type")
                    filters_read |= filters
                    picture = read_png(path)
                    self.assertEqual((picture.width, picture.height), size)
                    self.assertEqual(picture.rgba, imagemagick_rgba(path))
        self.assertEqual(filters_read, {0, 1, 2, 3, 4}, "not every row filter was read")

    def test_refuses_what_is_no_png(self):
        with tempfile.TemporaryDirectory() as folder:
            cases = {
                "not a PNG": b"GIF89a" + bytes(40),
                "cut short": SOURCE.read_bytes()[:5000],
            }
            for what, content in cases.items():
                with self.subTest(what):
                    path = pathlib.Path(folder) / "picture.png"
                    path.write_bytes(content)
                    with self.assertRaises(PngError):
                        read_png(path)


def flat(width, height, rgb):
    return Picture(width, height, bytes([*rgb, 255]) * (width * height))


def with_pixels(picture, changes):
    """A copy of `picture` with the pixels at the (x, y) keys of `changes` set to their RGB."""
    rgba = bytearray(picture.rgba)
    for (x, y), rgb in changes.items():
        at = (y * picture.width + x) * 4
        rgba[at : at + 3] = bytes(rgb)
    return Picture(picture.width, picture.height, bytes(rgba))


class ComparisonTest(unittest.TestCase):
    def test_matches_within_the_tolerance_and_not_beyond(self):
        base = flat(40, 30, (100, 150, 200))
        beyond = (100, 150, 200 - CHANNEL_TOLERANCE - 1)
        spots = [(3 + i % 10, 5 + i // 10) for i in range(DIFFERING_PIXELS_ALLOWED + 1)]
        cases = [
            # (what, picture made now, matches, differing pixels, box)
            ("the same picture", base, True, 0, None),
            ("every channel off by the tolerance", flat(40, 30, (100 + CHANNEL_TOLERANCE, 150, 200)), True, 0, None),
            ("as many differing pixels as allowed", with_pixels(base, dict.fromkeys(spots[:-1], beyond)), True,
             DIFFERING_PIXELS_ALLOWED, None),
            ("one more", with_pixels(base, dict.fromkeys(spots, beyond)), False, DIFFERING_PIXELS_ALLOWED + 1,
             (3, 5, 12, 5 + DIFFERING_PIXELS_ALLOWED // 10)),
            ("a block in a corner", with_pixels(base, {(x, y): (0, 0, 0) for x in range(34, 40) for y in range(25, 30)}),
             False, 30, (34, 25, 39, 29)),
        ]
        for what, now, matches, differing, box in cases:
            with self.subTest(what):
                difference = compare(base, now)
                self.assertEqual(difference.matches(), matches, difference.describe())
                self.assertEqual(difference.differing, differing)
                if box is not None:
                    self.assertEqual(difference.box, box)

    def test_alpha_is_not_compared(self):
        base = flat(4, 4, (10, 20, 30))
        clear = Picture(4, 4, bytes([10, 20, 30, 0]) * 16)
        self.assertEqual(compare(base, clear).differing, 0)

    def test_another_size_never_matches(self):
        difference = compare(flat(40, 30, (0, 0, 0)), flat(40, 31, (0, 0, 0)))
        self.assertFalse(difference.matches())
        self.assertEqual(difference.size_mismatch, "40 x 31 against 40 x 30")


if __name__ == "__main__":
    unittest.main()
