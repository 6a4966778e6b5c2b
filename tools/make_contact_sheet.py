#!/usr/bin/python3
"""Make docs/contact-sheet.png: every picture in data/graph at 4x, on black.

Pixels are scaled nearest-neighbour so they stay visible. Bullets and the
mirror are shown twice: as the file is, and as the game shows them (drawn
normally and then added onto the black screen a second time), which is what
their glow is tuned for. Labels are drawn from the game's own font
(data/font/mogag.ttc) via fontTools, so the sheet does not depend on the
fonts installed on the machine.

Run after make_font.py and make_graphics.py:
    /usr/bin/python3 tools/make_contact_sheet.py
Needs: apt-get install python3-cairo python3-fonttools
"""

import os
import sys

import cairo
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTCollection

sys.dont_write_bytecode = True  # leave no __pycache__ in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_graphics  # noqa: E402  (same folder; shares the PNG writer and lists)

ROOT = make_graphics.ROOT
OUTPUT = os.path.join(ROOT, "docs", "contact-sheet.png")
FONT = os.path.join(ROOT, "data", "font", "mogag.ttc")

SCALE = 4
GAP = 40
LABEL_SIZE = 26
SHEET_WIDTH = 4 * 201 * SCALE + 5 * GAP  # four round enemies side by side
BACKGROUND = (0, 0, 0)
LABEL_COLOUR = (0.8, 0.85, 0.9)

# drawn twice by the game (normal + additive), so worth seeing both ways
GLOWING = ("mirror.png", "Bullet")

# one list per row of the sheet; icons are shown at their own size
ROWS = [
    ["enemy01.png", "enemy01b.png"],
    ["enemy01c.png", "player02.png", "mirror.png", "Bullet03.png", "Bullet99.png"],
    ["Bullet00_1.png", "Bullet00_2.png", "Bullet00_3.png", "Bullet00_4.png", "Bullet00_5.png",
     "Bullet01.png", "Bullet02.png"],
    ["enemy02a.png", "enemy02b.png", "enemy02c.png"] + ["icon %d" % n for n in (256, 128, 64, 48)],
    ["enemy03a.png", "enemy03b.png", "enemy03c.png"],
]


class CairoPen(BasePen):
    """Feeds fontTools glyph outlines into a cairo path."""

    def __init__(self, glyph_set, ctx):
        super().__init__(glyph_set)
        self.ctx = ctx

    def _moveTo(self, p):
        self.ctx.move_to(*p)

    def _lineTo(self, p):
        self.ctx.line_to(*p)

    def _curveToOne(self, p1, p2, p3):
        self.ctx.curve_to(*p1, *p2, *p3)

    def _closePath(self):
        self.ctx.close_path()


class Label:
    def __init__(self, path):
        self.font = TTCollection(path).fonts[0]
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upem = self.font["head"].unitsPerEm

    def width(self, text, size):
        return sum(self.glyphs[self.cmap[ord(c)]].width for c in text) * size / self.upem

    def draw(self, ctx, text, x, y, size, colour=LABEL_COLOUR):
        """Draw `text` with its baseline at y."""
        ctx.save()
        ctx.translate(x, y)
        k = size / self.upem
        ctx.scale(k, -k)  # font units point up
        ctx.set_source_rgb(*colour)
        for c in text:
            name = self.cmap[ord(c)]
            self.glyphs[name].draw(CairoPen(self.glyphs, ctx))
            ctx.fill()
            ctx.translate(self.glyphs[name].width, 0)
        ctx.restore()


def as_in_game(picture):
    """The picture as the screen shows it: drawn normally, then added again."""
    w, h = picture.get_width(), picture.get_height()
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.set_source_rgb(*BACKGROUND)
    ctx.paint()
    ctx.set_source_surface(picture)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_ADD)
    ctx.set_source_surface(picture)
    ctx.paint()
    return out


def load(name):
    """(label, surface, scale) tiles for one entry of ROWS."""
    if name.startswith("icon "):
        size = int(name.split()[1])
        surface = cairo.ImageSurface.create_from_png(make_graphics.icon_path(size))
        return [(name, surface, 1)]
    picture = cairo.ImageSurface.create_from_png(os.path.join(make_graphics.GRAPH_DIR, name))
    result = [(name, picture, SCALE)]
    if name.startswith(GLOWING):
        result.append(("(in game)", as_in_game(picture), SCALE))
    return result


def layout(label):
    """Place the rows; returns [(x, y, label, surface, scale)] and the sheet height."""
    placed = []
    y = GAP * 2 + LABEL_SIZE
    for row in ROWS:
        x, row_height = GAP, 0
        for name in row:
            for text, surface, scale in load(name):
                w = max(surface.get_width() * scale, label.width(text, LABEL_SIZE))
                placed.append((x, y, text, surface, scale))
                x += w + GAP
                row_height = max(row_height, surface.get_height() * scale + LABEL_SIZE + 16)
        if x - GAP > SHEET_WIDTH - GAP:
            raise SystemExit("make_contact_sheet: row too wide: %r" % row)
        y += row_height + GAP
    return placed, y


def draw_tile(ctx, x, y, text, surface, scale, label):
    w, h = surface.get_width() * scale, surface.get_height() * scale
    # a faint frame marks the picture's edge, so transparent margins show
    ctx.set_source_rgb(0.16, 0.16, 0.2)
    ctx.set_line_width(1)
    ctx.rectangle(x - 0.5, y - 0.5, w + 1, h + 1)
    ctx.stroke()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    pattern = cairo.SurfacePattern(surface)
    pattern.set_filter(cairo.FILTER_NEAREST)
    ctx.set_source(pattern)
    ctx.paint()
    ctx.restore()
    label.draw(ctx, text, x, y + h + LABEL_SIZE + 4, LABEL_SIZE)


def main():
    label = Label(FONT)
    placed, height = layout(label)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, SHEET_WIDTH, int(height))
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(*BACKGROUND)
    ctx.paint()
    label.draw(ctx, "Pravonel data/graph: every picture at 4x, nearest neighbour, on black. "
               "\"(in game)\" = the picture on its left drawn normally plus once more additively. "
               "Icons at 1x.",
               GAP, GAP + LABEL_SIZE, LABEL_SIZE, (1, 1, 1))
    for x, y, text, surface, scale in placed:
        draw_tile(ctx, x, y, text, surface, scale, label)
    make_graphics.save_png(sheet, OUTPUT, with_alpha=False, fast=True)
    print("make_contact_sheet: %s (%dx%d)" % (os.path.relpath(OUTPUT, ROOT), SHEET_WIDTH, height))


if __name__ == "__main__":
    main()
