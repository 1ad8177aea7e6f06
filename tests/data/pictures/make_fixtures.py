#!/usr/bin/env python3
"""Writes the small picture files the picture tests read. Run it from this folder; the tests
hold the pixels each file is expected to give."""
import struct


def bmp_file(info, palette, pixels):
    off = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", off + len(pixels), 0, 0, off) + info + palette + pixels


def info40(w, h, bpp, comp=0, image=0, colors=0):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, comp, image, 3780, 3780, colors, 0)


def bgr0(*rgb):
    return b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in rgb)


# 3 x 2, 4 bits: palette 0 black, 1 red, 2 green, 3 blue. Bottom-up rows.
# top row: red green blue; bottom row: blue black red.
pal = bgr0((0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255))
rows = bytes([0x30, 0x10, 0, 0]) + bytes([0x12, 0x30, 0, 0])  # bottom row first
open("pal4.bmp", "wb").write(bmp_file(info40(3, 2, 4, colors=4), pal, rows))

# 4 x 2, RLE8: bottom row "1 1 1 2", top row "3" then absolute "2 1 0"... then end.
rle = bytes([3, 1, 1, 2, 0, 0,   # run of three 1s, one 2, end of line
             1, 3, 0, 3, 2, 1, 0, 0,  # one 3, absolute run of three: 2 1 0 (+pad)
             0, 1])  # end of bitmap
open("rle8.bmp", "wb").write(bmp_file(info40(4, 2, 8, comp=1, image=len(rle), colors=4), pal, rle))

# 2 x 1, 16 bits 5-6-5 bit fields: pure red, pure blue.
masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
px = struct.pack("<HH", 0xF800, 0x001F)
info = info40(2, 1, 16, comp=3, image=4)
open("bits565.bmp", "wb").write(bmp_file(info, masks, px))

# 9 x 2, 1 bit, top-down: row 0 alternates starting with white, row 1 all black but the last.
pal1 = bgr0((0, 0, 0), (255, 255, 255))
row0 = bytes([0b10101010, 0b10000000, 0, 0])
row1 = bytes([0b00000000, 0b10000000, 0, 0])
open("topdown1.bmp", "wb").write(bmp_file(info40(9, -2, 1, colors=2), pal1, row0 + row1))


def ico(kind, entries):
    """entries: list of (w, h, hotx_or_planes, hoty_or_bpp, data)."""
    head = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    dirs, blobs = b"", b""
    for w, h, a, b, data in entries:
        dirs += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, a, b, len(data), offset + len(blobs))
        blobs += data
    return head + dirs + blobs


def icon_dib(w, h, bpp, palette, color_rows, mask_rows):
    return info40(w, h * 2, bpp, colors=len(palette) // 4) + palette + color_rows + mask_rows


# mask.ico: a 1 x 1 red image and the one read, 2 x 2 at 4 bits:
# top row red, green; bottom row blue, (masked out). AND mask rows are 1 bit, bottom-up.
small = icon_dib(1, 1, 4, pal, bytes([0x10, 0, 0, 0]), bytes([0, 0, 0, 0]))
color = bytes([0x30, 0, 0, 0]) + bytes([0x12, 0, 0, 0])  # bottom row first: blue, black
mask = bytes([0x40, 0, 0, 0]) + bytes([0x00, 0, 0, 0])  # bottom row: second pixel masked
big = icon_dib(2, 2, 4, pal, color, mask)
open("mask.ico", "wb").write(ico(1, [(1, 1, 1, 4, small), (2, 2, 1, 4, big)]))

# pointer.cur: 2 x 2 cursor, hot spot (1, 0), 1 bit: white top-left, rest black.
cur_color = bytes([0x00, 0, 0, 0]) + bytes([0x80, 0, 0, 0])
cur_mask = bytes([0, 0, 0, 0]) * 2
open("pointer.cur", "wb").write(ico(2, [(2, 2, 1, 0, icon_dib(2, 2, 1, pal1, cur_color, cur_mask))]))
