#!/usr/bin/python3
"""Draws the icons the desktop shows for the program and its session files (Pillow, Debian
package python3-pil; fontTools, package python3-fonttools; and fonts-dejavu-core), in the
hicolor theme's layout below desktop/icons/:

- hicolor/scalable/apps/<id>.svg and hicolor/<n>x<n>/apps/<id>.png: the program's icon, the
  picture of resources/appicons/kalvento.png (a blue square with the tiles "ver", "lauf", "en");
- hicolor/scalable/mimetypes/application-x-tilvex.svg and .../<n>x<n>/mimetypes/...png: the
  icon of session files (*.tvq), the picture of data/morpheme.png.

The PNGs come from the drawing of tools/gen_pictures.py, the program's simplified below 33
pixels; the SVGs draw the same shapes on the same 256-unit grid. The SVG's words are the
outlines of their letters in DejaVu Sans Bold, placed as the PNGs place them, so the icon
looks the same whatever fonts the machine that draws it has.

    python3 tools/gen_desktop_icons.py
"""
import os

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from gen_pictures import APP_BACK, APP_TILES, BOLD, app_icon, session_icon

APP_ID = "io.github.kalvento.Kalvento"
MIME_ICON = "application-x-tilvex"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "desktop", "icons", "hicolor")

DARK = "#282828"


def number(v):
    """A coordinate with at most one decimal, as short as it can be written."""
    text = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def word_outline(font, text, size, box):
    """The SVG path of `text` in `font` at `size` units, its letters' ink centred in `box`."""
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    # Pen position of each letter (font units), then the ink's bounds of the whole word.
    placed, x = [], 0
    for ch in text:
        name = cmap[ord(ch)]
        placed.append((name, x))
        x += glyphs[name].width
    bounds = BoundsPen(glyphs)
    for name, dx in placed:
        glyphs[name].draw(TransformPen(bounds, (1, 0, 0, 1, dx, 0)))
    x_min, y_min, x_max, y_max = bounds.bounds
    # Font units grow upwards, the SVG's downwards.
    ox = (box[0] + box[2]) / 2 - (x_min + x_max) / 2 * scale
    oy = (box[1] + box[3]) / 2 + (y_min + y_max) / 2 * scale
    pen = SVGPathPen(glyphs, ntos=number)
    for name, dx in placed:
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, ox + dx * scale, oy)))
    return pen.getCommands()


def colour(rgb):
    return "#%02x%02x%02x" % rgb


def svg_tile(x0, y0, x1, y1, back, fore="", text="", size=0, font=None):
    out = (f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="10" '
           f'fill="{back}" stroke="{DARK}" stroke-width="5"/>\n')
    if text:
        out += (f'  <!-- {text} -->\n  <path fill="{fore}" '
                f'd="{word_outline(font, text, size, (x0, y0, x1, y1))}"/>\n')
    return out


def svg(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 256 256">\n' + body + '</svg>\n')


def app_svg():
    font = TTFont(BOLD)
    return svg(f'  <rect x="4" y="4" width="248" height="248" rx="40" fill="{colour(APP_BACK)}" '
               'stroke="none"/>\n'
               + "".join(svg_tile(*box, colour(back), colour(fore), text, size, font)
                         for box, back, fore, text, size in APP_TILES))


def session_svg():
    return svg('  <path d="M40 8 H176 L224 56 V248 H40 Z" fill="#fafaf0" stroke="#282828" '
               'stroke-width="6" stroke-linejoin="round"/>\n'
               '  <path d="M176 8 V56 H224 Z" fill="#d2d2c8" stroke="#282828" stroke-width="3"/>\n'
               + svg_tile(60, 80, 134, 126, "#ffff00")
               + svg_tile(100, 140, 200, 186, "#ff0000")
               + svg_tile(70, 196, 150, 240, "#0000ff"))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(data)


def main():
    write(os.path.join(OUT, "scalable", "apps", APP_ID + ".svg"), app_svg())
    write(os.path.join(OUT, "scalable", "mimetypes", MIME_ICON + ".svg"), session_svg())
    for n in SIZES:
        folder = os.path.join(OUT, f"{n}x{n}")
        os.makedirs(os.path.join(folder, "apps"), exist_ok=True)
        os.makedirs(os.path.join(folder, "mimetypes"), exist_ok=True)
        app_icon(n).save(os.path.join(folder, "apps", APP_ID + ".png"), optimize=True)
        session_icon(n).save(os.path.join(folder, "mimetypes", MIME_ICON + ".png"), optimize=True)
    print(f"{len(SIZES)} sizes and a scalable picture of {APP_ID} and {MIME_ICON}")


if __name__ == "__main__":
    main()
