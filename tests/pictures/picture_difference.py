"""How far a picture made now is from the one expected: the pixels that differ beyond a
small tolerance, and where they lie."""

# A pixel differs when one of its colour channels is off by more than this (out of 255):
# less is the kind of shading a font's edges may take on another machine.
CHANNEL_TOLERANCE = 24
# The picture still matches with at most this many differing pixels. The "Installed add-ons"
# link alone differs in some 340; a list line's name in a hundred or more.
DIFFERING_PIXELS_ALLOWED = 24


class Difference:
    def __init__(self, size_mismatch=None, differing=0, box=None, worst=0):
        self.size_mismatch = size_mismatch  # "648 x 504 against 640 x 480", or None
        self.differing = differing  # pixels off by more than the tolerance
        self.box = box  # (left, top, right, bottom) around them, inclusive, or None
        self.worst = worst  # the largest channel difference

    def matches(self):
        return self.size_mismatch is None and self.differing <= DIFFERING_PIXELS_ALLOWED

    def describe(self):
        if self.size_mismatch is not None:
            return f"the sizes differ: {self.size_mismatch}"
        if self.differing == 0:
            return f"no pixel differs by more than {CHANNEL_TOLERANCE} (largest difference {self.worst})"
        left, top, right, bottom = self.box
        return (
            f"{self.differing} pixels differ by more than {CHANNEL_TOLERANCE} in a colour channel "
            f"(up to {self.worst}; {DIFFERING_PIXELS_ALLOWED} allowed), "
            f"between x {left}..{right} and y {top}..{bottom}"
        )


def compare(expected, actual):
    """The Difference between two png_pixels.Picture objects; alpha is not compared."""
    if (expected.width, expected.height) != (actual.width, actual.height):
        return Difference(size_mismatch=f"{actual.width} x {actual.height} against {expected.width} x {expected.height}")
    stride = expected.width * 4
    differing, worst = 0, 0
    left, top, right, bottom = expected.width, expected.height, -1, -1
    for y in range(expected.height):
        row = slice(y * stride, (y + 1) * stride)
        was, now = expected.rgba[row], actual.rgba[row]
        if was == now:
            continue
        for x in range(expected.width):
            at = x * 4
            off = max(abs(was[at + c] - now[at + c]) for c in range(3))
            worst = max(worst, off)
            if off > CHANNEL_TOLERANCE:
                differing += 1
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
    box = (left, top, right, bottom) if differing else None
    return Difference(differing=differing, box=box, worst=worst)
