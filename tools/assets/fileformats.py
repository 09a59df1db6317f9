# SPDX-License-Identifier: GPL-3.0-or-later
"""Writers (and a reader for our own output) of BMP, PNG and WAV files."""

import struct
import zlib


def _file_header(pixel_offset, total):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, pixel_offset)


def _info_header(width, height, bits, image_size, colors=0, compression=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size,
                       2835, 2835, colors, 0)


def bmp24(rows):
    """A bottom-up 24-bit file of top-down rows of (r, g, b)."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        data += line
    offset = 14 + 40
    return _file_header(offset, offset + len(data)) + _info_header(width, height, 24, len(data)) + bytes(data)


def bmp4(rows, palette):
    """A bottom-up 4-bit file: rows of palette indices, palette of (r, g, b)."""
    assert len(palette) <= 16
    height, width = len(rows), len(rows[0])
    stride = (width * 4 + 31) // 32 * 4
    data = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(row):
            line[x // 2] |= index << 4 if x % 2 == 0 else index
        data += line
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    return (_file_header(offset, offset + len(data)) +
            _info_header(width, height, 4, len(data), colors=len(palette)) + table + bytes(data))


def bmp32_alpha(rows):
    """A bottom-up 32-bit file with a V5 header whose bit-field masks include
    alpha: rows of (r, g, b, a), straight (not premultiplied) alpha."""
    height, width = len(rows), len(rows[0])
    data = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header = struct.pack("<IiiHHIIiiII", 124, width, height, 1, 32, 3, len(data), 2835, 2835, 0, 0)
    header += masks
    header += b"sRGB"[::-1]           # colour space LCS_sRGB
    header += bytes(36 + 12)         # end points and gamma, unused for sRGB
    header += struct.pack("<IIII", 4, 0, 0, 0)  # intent: images; no profile
    assert len(header) == 124
    offset = 14 + 124
    return _file_header(offset, offset + len(data)) + header + bytes(data)


def read_bmp24(data):
    """Reads back the 24-bit files that bmp24 writes (for the preview)."""
    assert data[:2] == b"BM"
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 24 and height > 0
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        rows.append([(data[start + 3 * x + 2], data[start + 3 * x + 1], data[start + 3 * x])
                     for x in range(width)])
    return rows


def png(rows, alpha=False):
    """An 8-bit PNG of top-down rows of (r, g, b), or with alpha of
    (r, g, b, a) in straight alpha."""
    height, width = len(rows), len(rows[0])
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel[:channels])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def wav16_mono(samples, rate):
    """16-bit mono PCM; samples are integers in -32768..32767."""
    data = b"".join(struct.pack("<h", s) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(path, data):
    """Writes through a temporary file, so a failed run leaves the old file."""
    import os
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(data)
    os.replace(tmp, path)
