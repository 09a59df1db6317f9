# SPDX-License-Identifier: GPL-3.0-or-later
"""Small bitmap files of every header kind and bit depth, as the fuzzer's
starting corpus."""

import struct


def _file(header, tables, pixels):
    offset = 14 + len(header) + len(tables)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + tables + pixels


def _info(size, width, height, bits, compression=0, colors=0, masks=()):
    body = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835, colors, 0)
    if size > 40:
        body += b"".join(struct.pack("<I", m) for m in masks)
    return body + bytes(size - len(body))


def _rows(width, height, bits):
    stride = (width * bits + 31) // 32 * 4
    return bytes((17 * i + 3) & 0xFF for i in range(stride * abs(height)))


def seeds():
    palette16 = b"".join(bytes((16 * i, 255 - 16 * i, 8 * i, 0)) for i in range(16))
    out = {
        "1bit.bmp": _file(_info(40, 9, 3, 1), bytes((0, 0, 0, 0, 255, 255, 255, 0)), _rows(9, 3, 1)),
        "4bit.bmp": _file(_info(40, 5, 3, 4, colors=16), palette16, _rows(5, 3, 4)),
        "8bit_short_palette.bmp": _file(_info(40, 3, 2, 8, colors=3), palette16[:12], _rows(3, 2, 8)),
        "16bit_555.bmp": _file(_info(40, 3, 2, 16), b"", _rows(3, 2, 16)),
        "16bit_565.bmp": _file(_info(40, 3, 2, 16, compression=3),
                               struct.pack("<III", 0xF800, 0x07E0, 0x001F), _rows(3, 2, 16)),
        "24bit_top_down.bmp": _file(_info(40, 3, -2, 24), b"", _rows(3, 2, 24)),
        "32bit_v4.bmp": _file(_info(108, 2, 2, 32, compression=3,
                                    masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000)), b"", _rows(2, 2, 32)),
        "32bit_v5_alpha.bmp": _file(_info(124, 2, 2, 32, compression=3,
                                          masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000)), b"", _rows(2, 2, 32)),
        "core_8bit.bmp": _file(struct.pack("<IHHHH", 12, 3, 2, 1, 8),
                               b"".join(bytes((i, i, i)) for i in range(4)), _rows(3, 2, 8)),
    }
    return out
