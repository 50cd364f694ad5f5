"""Just enough PNG reading for the generators: the size of a picture and the box of its
non-transparent pixels (to crop character parts to what they draw)."""

import struct
import zlib


def size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    return w, h


def _chunks(data):
    i = 8
    while i < len(data):
        n, = struct.unpack(">I", data[i:i + 4])
        yield data[i + 4:i + 8], data[i + 8:i + 8 + n]
        i += 12 + n


def _rows(path):
    data = open(path, "rb").read()
    idat = b""
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or ctype not in (2, 6):
        raise ValueError("unsupported PNG %s" % path)
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    pos = 0
    for _ in range(h):
        ft = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if ft == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ft == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ft == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        yield w, bpp, line
        prev = line


def alpha_box(path):
    """(x0, y0, x1, y1) of pixels with alpha > 0, in pixels; None when fully clear."""
    x0 = y0 = 10 ** 9
    x1 = y1 = -1
    for y, (w, bpp, line) in enumerate(_rows(path)):
        if bpp == 3:
            return 0, 0, w, None
        alpha = line[3::4]
        if any(alpha):
            first = next(i for i, a in enumerate(alpha) if a)
            last = w - 1 - next(i for i, a in enumerate(reversed(alpha)) if a)
            x0, x1 = min(x0, first), max(x1, last)
            y0 = min(y0, y)
            y1 = y
    if x1 < 0:
        return None
    return x0, y0, x1 + 1, y1 + 1
