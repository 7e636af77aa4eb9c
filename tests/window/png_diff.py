#!/usr/bin/env python3
"""Compares two PNG screenshots of the same size pixel by pixel.

    png_diff.py A.png B.png TOLERANCE MAX_SHARE

A pixel of A differs when every pixel of B within one pixel of it (the same
place or a neighbour) has a channel more than TOLERANCE (0-255) away: two
renderers may place an edge half a pixel apart, which is not a different
picture. Passes (exit 0) when at most MAX_SHARE (0-1) of the pixels differ;
prints the figures either way. Only the standard library: 8-bit RGB or RGBA, not interlaced,
as SDL_image writes them.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def main():
    a_path, b_path, tolerance, max_share = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    wa, ha, ca, ra = read_png(a_path)
    wb, hb, cb, rb = read_png(b_path)
    if (wa, ha) != (wb, hb):
        print(f"png_diff: {a_path} is {wa}x{ha}, {b_path} is {wb}x{hb}")
        return 1
    differing, worst = 0, 0
    for y in range(ha):
        row_a = ra[y]
        near = [rb[j] for j in (y - 1, y, y + 1) if 0 <= j < ha]
        for x in range(wa):
            r, g, b = row_a[x * ca], row_a[x * ca + 1], row_a[x * ca + 2]
            best = 255
            for row_b in near:
                for i in (x - 1, x, x + 1):
                    if 0 <= i < wa:
                        o = i * cb
                        d = max(abs(r - row_b[o]), abs(g - row_b[o + 1]), abs(b - row_b[o + 2]))
                        if d < best:
                            best = d
                            if d <= tolerance:
                                break
                if best <= tolerance:
                    break
            worst = max(worst, best)
            if best > tolerance:
                differing += 1
    share = differing / (wa * ha)
    ok = share <= max_share
    print(f"png_diff: {a_path} vs {b_path}: {differing} of {wa * ha} pixels ({share:.4%}) differ by more "
          f"than {tolerance} from every pixel near them, the most {worst}: {'within' if ok else 'over'} {max_share:.2%}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
