#!/usr/bin/env python3
"""Draws the pictures of the boxes and the progress bar into resources/boxes/.

Plain Python (zlib and struct only): each picture is a list of shapes rendered with 4x4
supersampling, so the edges are smooth. Run it again after changing a shape.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "boxes")
SS = 4  # supersampling per axis


def write_png(path, w, h, pixels):
    """pixels: list of rows of (r, g, b, a)."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(w, h, shapes, background=(0, 0, 0, 0)):
    """shapes: list of (inside(x, y) -> bool, (r, g, b, a)); later shapes paint over earlier."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    col = background
                    for inside, c in shapes:
                        if inside(x, y):
                            col = c
                    a = col[3] / 255.0
                    acc[0] += col[0] * a
                    acc[1] += col[1] * a
                    acc[2] += col[2] * a
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [min(255, int(round(acc[i] / acc[3]))) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], int(round(alpha * 255))))
        rows.append(row)
    return rows


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c
    return inside


def thick_line(x1, y1, x2, y2, width):
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return polygon([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)])


def arc_band(cx, cy, r_in, r_out, a0, a1):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not (r_in <= d <= r_out):
            return False
        a = math.degrees(math.atan2(y - cy, x - cx))
        return a0 <= a <= a1
    return inside


BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
YELLOW = (255, 220, 0, 255)
RED = (220, 0, 0, 255)
BLUE = (0, 0, 255, 255)


def smiley():
    return render(32, 32, [
        (circle(16, 16, 15), BLACK),
        (circle(16, 16, 13.6), YELLOW),
        (ellipse(11, 12, 2, 3), BLACK),
        (ellipse(21, 12, 2, 3), BLACK),
        (arc_band(16, 15, 7, 9.5, 20, 160), RED),
    ])


def write():
    """A hand in a white glove writing with a yellow pen: the pen passes under the palm."""
    grey = (150, 150, 150, 255)
    pen = [(thick_line(6, 27, 27, 4, 4.6), BLACK), (thick_line(6.6, 26.4, 26.4, 4.6, 2.8), YELLOW),
           (polygon([(2.5, 30.5), (5.0, 24.4), (8.6, 28.0)]), BLACK)]
    glove = [
        (rounded(21, 21, 31, 31, 2.5), BLACK), (rounded(22.2, 22.2, 29.8, 29.8, 1.8), WHITE),
        (ellipse(18, 20, 8, 6), BLACK), (ellipse(18, 20, 6.8, 4.8), WHITE),
        (ellipse(11.5, 19.5, 3.6, 2.6), BLACK), (ellipse(11.5, 19.5, 2.5, 1.5), WHITE),
        (thick_line(15, 18, 22, 18, 0.9), grey), (thick_line(15, 21, 22, 21, 0.9), grey),
        (thick_line(16, 24, 22, 24, 0.9), grey),
    ]
    return render(32, 32, pen + glove)


def info():
    return render(32, 32, [
        (rounded(1, 2, 31, 24, 7), BLACK),
        (polygon([(7, 20), (6, 31), (16, 21)]), BLACK),
        (rounded(2.4, 3.4, 29.6, 22.6, 6), WHITE),
        (polygon([(8.4, 21), (7.6, 28.2), (14, 21)]), WHITE),
        (circle(16, 7.8, 2.2), BLUE),
        (rect(14.2, 11, 17.8, 20), BLUE),
        (rect(12.6, 11, 17.8, 12.6), BLUE),
        (rect(12.6, 18.4, 19.4, 20), BLUE),
    ])


def tiles():
    """The tile input box's picture: a prefix, a stem and a suffix tile."""
    shapes = []
    for i, (bg, fg) in enumerate([((255, 255, 0, 255), BLUE), ((255, 0, 0, 255), WHITE), ((0, 0, 255, 255), YELLOW)]):
        y = 2 + i * 10
        x = 2 + i * 4
        shapes += [(rect(x, y, x + 24, y + 9), BLACK), (rect(x + 1, y + 1, x + 23, y + 8), bg),
                   (rect(x + 4, y + 4, x + 17, y + 5), fg)]
    return render(32, 32, shapes)


def bar(w=222, h=12):
    rows = []
    mid = (h - 1) / 2
    for y in range(h):
        row = []
        for x in range(w):
            if x == 0 or y == 0 or x == w - 1 or y == h - 1:
                row.append((0, 64, 0, 255))
                continue
            t = abs(y - mid) / mid  # 0 in the middle, 1 at the edges
            g = int(230 - 110 * t)
            pale = max(0.0, 1 - abs(y - mid) / 1.6)
            r = int(40 + 170 * pale * 0.8)
            b = int(40 + 170 * pale * 0.8)
            row.append((r, min(255, g + int(25 * pale)), b, 255))
        rows.append(row)
    return rows


def trough(w, h):
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if x == 0 or y == 0 or x == w - 1 or y == h - 1:
                row.append((64, 64, 64, 255))
            elif y == 1:
                row.append((150, 150, 150, 255))
            elif y == h - 2:
                row.append((245, 245, 245, 255))
            else:
                row.append((212, 212, 212, 255))
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, rows in [("smiley", smiley()), ("write", write()), ("info", info()), ("tiles", tiles())]:
        write_png(os.path.join(OUT, name + ".png"), 32, 32, rows)
    write_png(os.path.join(OUT, "progressbar.png"), 222, 12, bar())
    write_png(os.path.join(OUT, "progressback.png"), 222, 12, trough(222, 12))
    write_png(os.path.join(OUT, "progressdefault.png"), 180, 19, trough(180, 19))


if __name__ == "__main__":
    main()
