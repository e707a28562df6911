"""Reads a PNG file's pixels with the standard library alone (zlib for the image data).

Enough of PNG for pictures of windows: 8 bits a sample, grey, RGB, palette, grey with alpha
or RGBA, not interlaced. Anything else is refused with a PngError saying what it is.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"

# Samples a pixel has, by colour type: grey, RGB, palette index, grey + alpha, RGBA.
SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(Exception):
    pass


class Picture:
    """A picture's size and its pixels as RGBA bytes, row after row."""

    def __init__(self, width, height, rgba):
        self.width = width
        self.height = height
        self.rgba = rgba

    def pixel(self, x, y):
        at = (y * self.width + x) * 4
        return tuple(self.rgba[at : at + 4])


def _chunks(data, path):
    if not data.startswith(SIGNATURE):
        raise PngError(f"{path} is not a PNG file")
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        if len(body) != length:
            break
        yield kind, body
        if kind == b"IEND":
            return
        at += 12 + length
    raise PngError(f"{path} ends before its IEND chunk")


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    to_left, to_up, to_up_left = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def _unfilter(raw, height, stride, step, path):
    """The scanlines' bytes with each row's filter undone (PNG's filter types 0 to 4)."""
    if len(raw) < height * (stride + 1):
        raise PngError(f"{path} holds less image data than its size needs")
    rows = bytearray()
    prior = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1 : start + 1 + stride])
        if kind == 1:
            for i in range(step, stride):
                line[i] = (line[i] + line[i - step]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, prior))
        elif kind == 3:
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                line[i] = (line[i] + ((left + prior[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                up_left = prior[i - step] if i >= step else 0
                line[i] = (line[i] + _paeth(left, prior[i], up_left)) & 0xFF
        elif kind != 0:
            raise PngError(f"{path} has row {y} filtered with unknown type {kind}")
        rows += line
        prior = line
    return rows


def _to_rgba(rows, colour, palette, transparency, count):
    if colour == 6:
        return bytes(rows)
    out = bytearray(count * 4)
    if colour == 2:
        out[0::4], out[1::4], out[2::4] = rows[0::3], rows[1::3], rows[2::3]
        out[3::4] = b"\xff" * count
    elif colour == 0:
        out[0::4] = out[1::4] = out[2::4] = rows
        out[3::4] = b"\xff" * count
    elif colour == 4:
        out[0::4] = out[1::4] = out[2::4] = rows[0::2]
        out[3::4] = rows[1::2]
    else:
        alpha = transparency + b"\xff" * (256 - len(transparency))
        lookup = [palette[i * 3 : i * 3 + 3] + alpha[i : i + 1] for i in range(len(palette) // 3)]
        lookup += [b"\0\0\0\xff"] * (256 - len(lookup))
        out = bytearray(b"".join(lookup[index] for index in rows))
    return bytes(out)


def read_png(path):
    """The picture in the PNG file at `path`."""
    with open(path, "rb") as file:
        data = file.read()
    header, palette, transparency, compressed = None, b"", b"", bytearray()
    for kind, body in _chunks(data, path):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise PngError(f"{path} has no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in SAMPLES:
        raise PngError(f"{path} has {depth}-bit samples of colour type {colour}; only 8-bit ones are read")
    if interlace != 0:
        raise PngError(f"{path} is interlaced, which is not read")
    if colour == 3 and not palette:
        raise PngError(f"{path} has palette colours but no palette")
    try:
        raw = zlib.decompress(bytes(compressed))
    except zlib.error as error:
        raise PngError(f"{path} has damaged image data: {error}") from error
    step = SAMPLES[colour]
    rows = _unfilter(raw, height, width * step, step, path)
    return Picture(width, height, _to_rgba(rows, colour, palette, transparency, width * height))
