#!/usr/bin/python3
"""Draws the program's own pictures with Pillow (Debian package python3-pil).

- resources/menuicons/<position>.png and resources/menuicons.qrc: the icons of the main
  window's image list, by position (":/menu/<position>.png");
- resources/appicons/: the program icon and the icon of session files (":/appicons/...");
- data/morpheme.png: the session files' icon as a file, for the file association that the
  options write for a program run from its build folder;
- data/bilder/vokale.png and data/bilder/vokale.ini: the chart of the vowel-sound window and
  the rectangles of its 38 click areas.

Letters are drawn with DejaVu Sans (fonts-dejavu-core). Everything is drawn from code, so a
run with the same Pillow and fonts gives the same files.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
REGULAR = FONT_DIR + "DejaVuSans.ttf"

# Tile colours of the program (as RGB).
RED = (255, 0, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
DARK = (40, 40, 40)
GREEN = (20, 150, 40)
GREY = (120, 120, 120)
PAPER = (250, 250, 240)
WOOD = (170, 110, 50)

S = 128  # drawing size; icons are scaled down to 32 pixels


def font(size, bold=True):
    return ImageFont.truetype(BOLD if bold else REGULAR, size)


def canvas():
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def centered_text(d, box, text, fill, size, bold=True):
    f = font(size, bold)
    l, t, r, b = d.textbbox((0, 0), text, font=f)
    x = box[0] + (box[2] - box[0] - (r - l)) / 2 - l
    y = box[1] + (box[3] - box[1] - (b - t)) / 2 - t
    d.text((x, y), text, font=f, fill=fill)


def tile(d, box, back, fore, text, size=64):
    d.rounded_rectangle(box, radius=10, fill=back, outline=DARK, width=5)
    if text:
        centered_text(d, box, text, fore, size)


def page(d, box):
    d.rectangle(box, fill=PAPER, outline=DARK, width=5)


def lines(d, x0, x1, y0, step, n, fill=GREY, width=7):
    for i in range(n):
        y = y0 + i * step
        d.line((x0, y, x1, y), fill=fill, width=width)


def check_mark(d, x, y, k=1.0, fill=GREEN, width=14):
    d.line((x, y + 20 * k, x + 22 * k, y + 44 * k, x + 64 * k, y - 10 * k), fill=fill,
           width=int(width * k), joint="curve")


def cross(d, box, fill=RED, width=16):
    d.line((box[0], box[1], box[2], box[3]), fill=fill, width=width)
    d.line((box[0], box[3], box[2], box[1]), fill=fill, width=width)


def pencil(d, x0, y0, x1, y1):
    d.line((x0, y0, x1, y1), fill=(240, 180, 0), width=22)
    d.line((x0, y0, x1, y1), fill=DARK, width=2)
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    tip = (x1 + ux * 22, y1 + uy * 22)
    px, py = -uy * 11, ux * 11
    d.polygon([(x1 + px, y1 + py), (x1 - px, y1 - py), tip], fill=(230, 200, 150), outline=DARK)


def book(d, box, cover=(30, 90, 180)):
    d.rounded_rectangle(box, radius=8, fill=cover, outline=DARK, width=5)
    d.rectangle((box[0] + 14, box[1] + 8, box[0] + 20, box[3] - 8), fill=WHITE)


def arrow(d, points, fill, width=14, head=22):
    d.line(points, fill=fill, width=width, joint="curve")
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    left = (x1 - head * math.cos(a - 0.6), y1 - head * math.sin(a - 0.6))
    right = (x1 - head * math.cos(a + 0.6), y1 - head * math.sin(a + 0.6))
    tip = (x1 + 8 * math.cos(a), y1 + 8 * math.sin(a))
    d.polygon([left, tip, right], fill=fill)


def arc_arrow(d, box, start, end, fill, clockwise=True):
    pts = []
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    rx, ry = (box[2] - box[0]) / 2, (box[3] - box[1]) / 2
    steps = 24
    for i in range(steps + 1):
        t = math.radians(start + (end - start) * i / steps)
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    arrow(d, pts, fill)


def folder(d, open_=False):
    d.polygon([(10, 30), (50, 30), (60, 42), (118, 42), (118, 108), (10, 108)], fill=(230, 180, 60),
              outline=DARK)
    if open_:
        d.polygon([(24, 58), (126, 58), (112, 108), (10, 108)], fill=(250, 210, 90), outline=DARK)


def three_tiles(d):
    tile(d, (4, 8, 64, 58), YELLOW, BLUE, "", 0)
    tile(d, (34, 40, 94, 90), RED, WHITE, "", 0)
    tile(d, (64, 72, 124, 122), BLUE, YELLOW, "", 0)


def icon(position):
    img, d = canvas()
    if position in (0, 56):
        tile(d, (6, 26, 122, 102), YELLOW, BLUE, "P")
    elif position in (1, 52):
        tile(d, (6, 26, 122, 102), RED, WHITE, "T")
    elif position in (2, 51):
        tile(d, (6, 26, 122, 102), BLUE, YELLOW, "S")
    elif position == 3:  # word list
        page(d, (18, 8, 110, 120))
        lines(d, 34, 94, 36, 24, 4)
        check_mark(d, 52, 60, 1.0)
    elif position == 4:  # games: a die
        d.rounded_rectangle((14, 14, 114, 114), radius=18, fill=WHITE, outline=DARK, width=6)
        for x, y in ((40, 40), (88, 40), (64, 64), (40, 88), (88, 88)):
            d.ellipse((x - 10, y - 10, x + 10, y + 10), fill=RED)
    elif position == 5:  # options: a cog
        cx = cy = 64
        for i in range(8):
            a = i * math.pi / 4
            d.line((cx, cy, cx + 54 * math.cos(a), cy + 54 * math.sin(a)), fill=GREY, width=22)
        d.ellipse((20, 20, 108, 108), fill=GREY, outline=DARK, width=4)
        d.ellipse((46, 46, 82, 82), fill=WHITE, outline=DARK, width=4)
    elif position == 6:  # quit: a door with an arrow
        d.rectangle((18, 8, 78, 120), fill=WOOD, outline=DARK, width=5)
        d.ellipse((62, 60, 72, 70), fill=YELLOW)
        arrow(d, [(62, 64), (118, 64)], RED)
    elif position == 7:  # word check
        check_mark(d, 14, 54, 1.5)
    elif position == 8:  # write one new tile
        tile(d, (6, 40, 86, 100), WHITE, DARK, "", 0)
        pencil(d, 112, 10, 66, 66)
    elif position == 9:  # dictionary
        book(d, (22, 10, 106, 118))
        centered_text(d, (30, 30, 106, 100), "A", WHITE, 54)
    elif position == 10:  # show the dictionary: book and lens
        book(d, (10, 10, 84, 112))
        d.ellipse((56, 52, 112, 108), fill=(200, 230, 255), outline=DARK, width=8)
        d.line((104, 100, 124, 122), fill=DARK, width=14)
    elif position == 11:  # game results: a cup
        d.pieslice((24, -20, 104, 84), 0, 180, fill=(240, 190, 0), outline=DARK, width=4)
        d.rectangle((58, 82, 70, 104), fill=(240, 190, 0), outline=DARK)
        d.rectangle((36, 104, 92, 118), fill=WOOD, outline=DARK, width=3)
    elif position in (12, 18):  # remove
        cross(d, (22, 22, 106, 106), RED if position == 12 else GREY, 20)
    elif position == 13:  # smiley
        d.ellipse((8, 8, 120, 120), fill=YELLOW, outline=DARK, width=6)
        d.ellipse((40, 40, 54, 58), fill=DARK)
        d.ellipse((74, 40, 88, 58), fill=DARK)
        d.arc((32, 44, 96, 98), 20, 160, fill=DARK, width=8)
    elif position == 14:  # show: an eye
        d.ellipse((6, 30, 122, 98), fill=WHITE, outline=DARK, width=6)
        d.ellipse((42, 38, 86, 90), fill=(40, 120, 200))
        d.ellipse((56, 52, 72, 76), fill=BLACK)
    elif position == 15:  # help
        d.ellipse((8, 8, 120, 120), fill=(30, 110, 210))
        centered_text(d, (8, 8, 120, 120), "?", WHITE, 84)
    elif position == 16:  # the program's sign
        three_tiles(d)
    elif position == 17:  # save: a disk
        d.rounded_rectangle((12, 12, 116, 116), radius=8, fill=(40, 70, 160), outline=DARK, width=4)
        d.rectangle((32, 12, 96, 50), fill=(220, 220, 220))
        d.rectangle((30, 70, 98, 116), fill=WHITE)
        d.rectangle((74, 20, 86, 44), fill=(40, 70, 160))
    elif position == 19:  # all kinds
        three_tiles(d)
    elif position == 20:  # copy
        page(d, (14, 8, 82, 92))
        page(d, (46, 36, 114, 120))
        lines(d, 58, 102, 62, 18, 3)
    elif position in (21, 23):  # open a folder
        folder(d, open_=True)
    elif position == 22:  # lists
        for i, c in enumerate((YELLOW, RED, BLUE)):
            y = 18 + i * 34
            d.rectangle((8, y, 30, y + 22), fill=c, outline=DARK, width=3)
            d.line((42, y + 11, 120, y + 11), fill=DARK, width=10)
    elif position == 24:  # print
        d.rectangle((30, 8, 98, 50), fill=WHITE, outline=DARK, width=4)
        d.rounded_rectangle((8, 44, 120, 100), radius=10, fill=GREY, outline=DARK, width=4)
        d.rectangle((30, 80, 98, 122), fill=WHITE, outline=DARK, width=4)
        lines(d, 40, 88, 96, 12, 2, DARK, 5)
    elif position == 25:  # edit
        page(d, (10, 10, 90, 118))
        lines(d, 24, 76, 34, 20, 4)
        pencil(d, 120, 30, 78, 92)
    elif position == 26:  # capitals
        centered_text(d, (0, 0, 80, 128), "A", DARK, 92)
        centered_text(d, (64, 30, 128, 128), "a", GREY, 60)
    elif position == 27:  # copying exercise: written lines and a pen
        page(d, (8, 14, 96, 118))
        lines(d, 20, 84, 40, 22, 4, (30, 80, 200))
        pencil(d, 124, 8, 84, 64)
    elif position == 28:  # web page: a globe
        d.ellipse((8, 8, 120, 120), fill=(120, 190, 250), outline=DARK, width=6)
        d.ellipse((40, 8, 88, 120), outline=DARK, width=5)
        d.line((8, 64, 120, 64), fill=DARK, width=5)
        d.arc((8, 8, 120, 60), 20, 160, fill=DARK, width=4)
        d.arc((8, 68, 120, 120), 200, 340, fill=DARK, width=4)
    elif position == 29:  # swap
        arrow(d, [(10, 40), (112, 40)], (30, 120, 210))
        arrow(d, [(118, 88), (16, 88)], (210, 90, 30))
    elif position == 30:  # place without overlap
        for i, c in enumerate((RED, YELLOW, BLUE, RED)):
            x, y = 10 + (i % 2) * 62, 14 + (i // 2) * 58
            d.rounded_rectangle((x, y, x + 46, y + 40), radius=6, fill=c, outline=DARK, width=4)
    elif position == 31:  # a star
        pts = []
        for i in range(10):
            r = 58 if i % 2 == 0 else 24
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
        d.polygon(pts, fill=(250, 200, 0), outline=DARK)
    elif position == 32:  # spelling tip: a light bulb
        d.ellipse((24, 6, 104, 86), fill=(255, 230, 60), outline=DARK, width=5)
        d.rectangle((46, 84, 82, 112), fill=GREY, outline=DARK, width=4)
        lines(d, 46, 82, 94, 9, 2, DARK, 3)
    elif position == 33:  # undo
        arc_arrow(d, (22, 24, 112, 110), -10, -200, (30, 120, 210))
    elif position == 34:  # redo
        arc_arrow(d, (16, 24, 106, 110), 190, 380, (30, 120, 210))
    elif position == 35:  # arrange: bars sorted by length
        for i in range(4):
            y = 12 + i * 28
            d.rectangle((12, y, 12 + 28 * (i + 1), y + 18), fill=RED, outline=DARK, width=3)
    else:
        raise ValueError(position)
    return img.resize((32, 32), Image.LANCZOS)


ICON_POSITIONS = list(range(36)) + [51, 52, 56]


APP_BACK = (0, 128, 192)
# The program icon's tiles: box, background, letters, word, letter size.
APP_TILES = [((20, 40, 112, 100), YELLOW, BLUE, "ver", 36),
             ((70, 104, 186, 164), RED, WHITE, "lauf", 40),
             ((150, 168, 236, 228), BLUE, YELLOW, "en", 38)]
# Up to 32 pixels the words would be grey smudges a pixel high: the small icon shows three
# larger tiles with a bold outline and no letters, as the session files' icon does.
SMALL_APP_ICON = 32
SMALL_APP_TILES = [((12, 20, 140, 96), YELLOW),
                   ((60, 90, 216, 166), RED),
                   ((116, 160, 244, 236), BLUE)]


def app_icon(size):
    img = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((4, 4, 252, 252), radius=40, fill=APP_BACK)
    if size <= SMALL_APP_ICON:
        for box, back in SMALL_APP_TILES:
            d.rounded_rectangle(box, radius=16, fill=back, outline=DARK, width=12)
    else:
        for box, back, fore, text, letters in APP_TILES:
            tile(d, box, back, fore, text, letters)
    return img.resize((size, size), Image.LANCZOS)


def session_icon(size):
    img = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(40, 8), (176, 8), (224, 56), (224, 248), (40, 248)], fill=PAPER, outline=DARK)
    d.line([(40, 8), (176, 8), (224, 56), (224, 248), (40, 248), (40, 8)], fill=DARK, width=6)
    d.polygon([(176, 8), (176, 56), (224, 56)], fill=(210, 210, 200), outline=DARK)
    tile(d, (60, 80, 134, 126), YELLOW, BLUE, "", 0)
    tile(d, (100, 140, 200, 186), RED, WHITE, "", 0)
    tile(d, (70, 196, 150, 240), BLUE, YELLOW, "", 0)
    return img.resize((size, size), Image.LANCZOS)


# The vowel chart: rows of (vowel, word, colour pieces of the word).
# Piece kinds: v stem vowel (red), h lengthening h (dark red), e ending's e (blue), - black.
SHORT_ROWS = [("a", [("l", "-"), ("a", "v"), ("ss", "-"), ("e", "e"), ("n", "-")]),
              ("e", [("k", "-"), ("e", "v"), ("nn", "-"), ("e", "e"), ("n", "-")]),
              ("i", [("b", "-"), ("i", "v"), ("tt", "-"), ("e", "e"), ("n", "-")]),
              ("o", [("k", "-"), ("o", "v"), ("mm", "-"), ("e", "e"), ("n", "-")]),
              ("u", [("z", "-"), ("u", "v"), ("ck", "-"), ("e", "e"), ("n", "-")]),
              ("ä", [("sch", "-"), ("ä", "v"), ("tz", "-"), ("e", "e"), ("n", "-")]),
              ("ö", [("k", "-"), ("ö", "v"), ("nn", "-"), ("e", "e"), ("n", "-")]),
              ("ü", [("r", "-"), ("ü", "v"), ("ck", "-"), ("e", "e"), ("n", "-")])]
LONG_ROWS = [("a", [("f", "-"), ("a", "v"), ("h", "h"), ("r", "-"), ("e", "e"), ("n", "-")]),
             ("e", [("g", "-"), ("e", "v"), ("h", "h"), ("e", "e"), ("n", "-")]),
             ("i", [("sp", "-"), ("ie", "v"), ("l", "-"), ("e", "e"), ("n", "-")]),
             ("o", [("h", "-"), ("o", "v"), ("l", "-"), ("e", "e"), ("n", "-")]),
             ("u", [("r", "-"), ("u", "v"), ("f", "-"), ("e", "e"), ("n", "-")]),
             ("ä", [("z", "-"), ("ä", "v"), ("h", "h"), ("l", "-"), ("e", "e"), ("n", "-")]),
             ("ö", [("h", "-"), ("ö", "v"), ("r", "-"), ("e", "e"), ("n", "-")]),
             ("ü", [("f", "-"), ("ü", "v"), ("h", "h"), ("r", "-"), ("e", "e"), ("n", "-")]),
             ("au", [("l", "-"), ("au", "v"), ("f", "-"), ("e", "e"), ("n", "-")]),
             ("ei", [("z", "-"), ("ei", "v"), ("g", "-"), ("e", "e"), ("n", "-")]),
             ("eu", [("h", "-"), ("eu", "v"), ("l", "-"), ("e", "e"), ("n", "-")])]
PIECE_COLOURS = {"v": (220, 0, 0), "h": (130, 0, 0), "e": (0, 0, 220), "-": BLACK}

CHART_W, CHART_H = 570, 516
ROW_H = 36
TOP = 72


def vowel_chart():
    img = Image.new("RGB", (CHART_W, CHART_H), WHITE)
    d = ImageDraw.Draw(img)
    head = font(24)
    vfont = font(26)
    wfont = font(24, bold=False)
    rects = []
    d.line((285, 20, 285, CHART_H - 20), fill=(200, 200, 200), width=2)

    def column(x, title, rows):
        d.text((x, 20), title, font=head, fill=BLACK)
        vowel_rects, word_rects = [], []
        for i, (vowel, pieces) in enumerate(rows):
            y = TOP + i * ROW_H
            d.text((x + 4, y), vowel, font=vfont, fill=PIECE_COLOURS["v"])
            vowel_rects.append((x, y - 2, 56, ROW_H - 2))
            wx = x + 70
            for text, kind in pieces:
                d.text((wx, y + 2), text, font=wfont, fill=PIECE_COLOURS[kind])
                wx += d.textlength(text, font=wfont)
            word_rects.append((x + 66, y - 2, int(wx - x - 66) + 8, ROW_H - 2))
        return vowel_rects, word_rects

    short_v, short_w = column(24, "Kurzvokale", SHORT_ROWS)
    long_v, long_w = column(305, "Langvokale", LONG_ROWS)
    # Label order of the window: short vowels, short words, long vowels, long words.
    rects = short_v + short_w + long_v + long_w
    return img, rects


def main():
    res = os.path.join(ROOT, "resources")
    os.makedirs(os.path.join(res, "menuicons"), exist_ok=True)
    os.makedirs(os.path.join(res, "appicons"), exist_ok=True)
    for p in ICON_POSITIONS:
        icon(p).save(os.path.join(res, "menuicons", f"{p}.png"), optimize=True)
    with open(os.path.join(res, "menuicons.qrc"), "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/menu">\n')
        for p in ICON_POSITIONS:
            f.write(f'    <file alias="{p}.png">menuicons/{p}.png</file>\n')
        f.write('  </qresource>\n  <qresource prefix="/appicons">\n'
                '    <file alias="kalvento.png">appicons/kalvento.png</file>\n'
                '    <file alias="session.png">appicons/session.png</file>\n'
                '  </qresource>\n</RCC>\n')

    app_icon(128).save(os.path.join(res, "appicons", "kalvento.png"), optimize=True)
    session_icon(128).save(os.path.join(res, "appicons", "session.png"), optimize=True)
    data = os.path.join(ROOT, "data")
    session_icon(128).save(os.path.join(data, "morpheme.png"), optimize=True)

    os.makedirs(os.path.join(data, "bilder"), exist_ok=True)
    chart, rects = vowel_chart()
    chart.save(os.path.join(data, "bilder", "vokale.png"), optimize=True)
    with open(os.path.join(data, "bilder", "vokale.ini"), "wb") as f:
        text = ["; Click areas of the vowel chart vokale.png, in picture pixels:",
                "; each key is the label index, each value left,top,width,height",
                "[Bild]", f"Breite={CHART_W}", f"Hoehe={CHART_H}", "[LblPlaySound]"]
        text += [f"{i}={x},{y},{w},{h}" for i, (x, y, w, h) in enumerate(rects)]
        f.write(("\r\n".join(text) + "\r\n").encode("utf-8"))
    print(f"{len(ICON_POSITIONS)} menu icons, 2 program icons, vowel chart with {len(rects)} areas")


if __name__ == "__main__":
    main()
