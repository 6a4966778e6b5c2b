#!/usr/bin/python3
"""Draw the game's pictures (data/graph/*.png) and application icons.

Everything is vector art drawn with pycairo (anti-aliased), then written by a
small PNG writer below that emits only IHDR/IDAT/IEND, so a second run gives
byte-identical files.

Run from anywhere:  /usr/bin/python3 tools/make_graphics.py
Needs: apt-get install python3-cairo

Conventions used throughout:
- The game places pixel (cx, cy) of a picture on the object's position and
  turns the picture about it. Each drawing function therefore works in a
  coordinate system whose origin is the CENTRE of that pixel, i.e. cairo
  point (cx + 0.5, cy + 0.5), and whose +x axis is "forward" (angle 0).
- Bullets and the mirror are drawn twice by the game, once normally and once
  added onto the screen, on a black background: they use transparent
  surroundings, soft glows and colours that stay readable when doubled.
  Enemy shots are warm (red, orange); the player's reflected bullets are
  cyan turning white with each reflection.
"""

import math
import os
import struct
import zlib

import cairo

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GRAPH_DIR = os.path.join(ROOT, "data", "graph")
ICON_DIR = os.path.join(ROOT, "data", "icons", "hicolor")
APP_ID = "io.github.pravonel.Pravonel"
ICON_SIZES = (48, 64, 128, 192, 256, 512)

TAU = 2 * math.pi


# ---------------------------------------------------------------------------
# PNG output
#
# cairo keeps pixels premultiplied; PNG wants straight alpha. We convert and
# write the file ourselves so no timestamp or library chunk ever gets in.
# ---------------------------------------------------------------------------

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(row, prev, bpp):
    """Pick the PNG filter with the smallest sum of signed residuals (libpng's heuristic)."""
    n = len(row)
    left = [row[i - bpp] if i >= bpp else 0 for i in range(n)]
    upleft = [prev[i - bpp] if i >= bpp else 0 for i in range(n)]
    candidates = (
        (0, bytes(row)),
        (1, bytes((row[i] - left[i]) & 0xFF for i in range(n))),
        (2, bytes((row[i] - prev[i]) & 0xFF for i in range(n))),
        (3, bytes((row[i] - ((left[i] + prev[i]) >> 1)) & 0xFF for i in range(n))),
        (4, bytes((row[i] - _paeth(left[i], prev[i], upleft[i])) & 0xFF for i in range(n))),
    )

    def cost(item):
        return sum(v if v < 128 else 256 - v for v in item[1])

    kind, data = min(candidates, key=cost)
    return bytes([kind]) + data


def _filter_row_fast(row, prev):
    # For the big contact sheet: rows repeated by nearest-neighbour scaling
    # become all zeros with the "Up" filter, which is most of the saving.
    if row == prev:
        return b"\x02" + bytes(len(row))
    return b"\x00" + row


def _unpremultiply(rgba):
    for i in range(0, len(rgba), 4):
        a = rgba[i + 3]
        if a == 255:
            continue
        if a == 0:
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0
            continue
        for j in range(i, i + 3):
            rgba[j] = min(255, (rgba[j] * 255 + a // 2) // a)


def surface_rows(surface, with_alpha=True):
    """Rows of straight RGBA (or RGB) bytes from an ARGB32 surface."""
    surface.flush()
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    little_endian = struct.pack("=I", 1)[0] == 1
    step = 4 if with_alpha else 3
    rows = []
    for y in range(height):
        line = data[y * stride:y * stride + width * 4]
        if little_endian:  # a native ARGB32 word is B, G, R, A in memory
            b, g, r, a = line[0::4], line[1::4], line[2::4], line[3::4]
        else:
            a, r, g, b = line[0::4], line[1::4], line[2::4], line[3::4]
        out = bytearray(width * step)
        out[0::step], out[1::step], out[2::step] = r, g, b
        if with_alpha:
            out[3::4] = a
            _unpremultiply(out)
        rows.append(bytes(out))
    return rows


def save_png(surface, path, with_alpha=True, fast=False):
    """Write a surface as an 8-bit RGBA (colour type 6) or RGB (type 2) PNG."""
    rows = surface_rows(surface, with_alpha)
    width, height = surface.get_width(), surface.get_height()
    bpp = 4 if with_alpha else 3
    raw = bytearray()
    prev = bytes(width * bpp)
    for row in rows:
        raw += _filter_row_fast(row, prev) if fast else _filter_row(row, prev, bpp)
        prev = row
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if with_alpha else 2, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE)
        f.write(_png_chunk(b"IHDR", header))
        f.write(_png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(_png_chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# Drawing helpers
# ---------------------------------------------------------------------------

def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def scale_rgb(c, k):
    return tuple(min(1.0, x * k) for x in c)


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def regular_polygon(ctx, n, radius, phase=0.0):
    polygon(ctx, [(radius * math.cos(phase + TAU * i / n), radius * math.sin(phase + TAU * i / n))
                  for i in range(n)])


def glow(ctx, x, y, radius, colour, alpha=1.0, inner=0.0):
    """A soft round light: full colour inside `inner`*radius, fading out to `radius`."""
    g = cairo.RadialGradient(x, y, 0, x, y, radius)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(inner, *colour, alpha)
    g.add_color_stop_rgba(inner + (1 - inner) * 0.45, *colour, alpha * 0.35)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    ctx.arc(x, y, radius, 0, TAU)
    ctx.fill()


def disc(ctx, x, y, radius, rgba):
    ctx.set_source_rgba(*rgba)
    ctx.arc(x, y, radius, 0, TAU)
    ctx.fill()


def ring(ctx, x, y, radius, width, rgba):
    ctx.set_source_rgba(*rgba)
    ctx.set_line_width(width)
    ctx.arc(x, y, radius, 0, TAU)
    ctx.stroke()


def star(ctx, n, outer, inner, phase=0.0):
    """An n-pointed star path centred on the origin, first point towards `phase`."""
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = phase + math.pi * i / n
        pts.append((r * math.cos(a), r * math.sin(a)))
    polygon(ctx, pts)


def fill_stroke(ctx, fill, stroke=None, width=1.0):
    ctx.set_source_rgba(*fill) if len(fill) == 4 else ctx.set_source_rgb(*fill)
    if stroke is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgba(*stroke) if len(stroke) == 4 else ctx.set_source_rgb(*stroke)
    ctx.set_line_width(width)
    ctx.stroke()


def canvas(width, height, cx, cy):
    """A transparent surface whose origin is the centre of anchor pixel (cx, cy)."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.translate(cx + 0.5, cy + 0.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


# ---------------------------------------------------------------------------
# The player's ship and mirror
# ---------------------------------------------------------------------------

SHIP_HULL = [(11.6, 0.0), (3.0, -3.4), (-3.2, -10.8), (-7.6, -10.8), (-5.0, -3.8),
             (-9.4, -2.8), (-9.4, 2.8), (-5.0, 3.8), (-7.6, 10.8), (-3.2, 10.8), (3.0, 3.4)]


def draw_ship(ctx, unit=1.0, core=True):
    """The player's dart-winged ship, nose towards +x; `unit` scales it (icons).

    The hit radius is 3 px, so the centre carries a white core inside a red
    ring of exactly that radius: the player can see what must not be touched.
    """
    ctx.save()
    ctx.scale(unit, unit)
    # engine flare first, so the hull overlaps it
    glow(ctx, -9.6, 0, 4.2, (1.0, 0.55, 0.15), 0.95, inner=0.2)
    polygon(ctx, SHIP_HULL)
    shade = cairo.LinearGradient(0, -11, 0, 11)
    shade.add_color_stop_rgb(0, 0.62, 0.76, 0.92)
    shade.add_color_stop_rgb(0.5, 0.36, 0.47, 0.66)
    shade.add_color_stop_rgb(1, 0.18, 0.24, 0.38)
    ctx.set_source(shade)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.86, 0.95, 1.0)
    ctx.set_line_width(0.8)
    ctx.stroke()
    # wing stripes give the ship a heading even when tiny
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(0.55, 0.9, 1.0, 0.9)
    for side in (-1, 1):
        ctx.move_to(-5.6, side * 9.6)
        ctx.line_to(-2.4, side * 5.0)
        ctx.stroke()
    if core:
        disc(ctx, 0, 0, 3.7, (0.04, 0.04, 0.1, 1))
        ring(ctx, 0, 0, 3.0, 1.0, (1.0, 0.3, 0.35, 1))
        disc(ctx, 0, 0, 2.1, (1, 1, 1, 1))
    ctx.restore()


def draw_player(ctx):
    draw_ship(ctx)


def draw_mirror(ctx, half_length=24.5, half_width=1.5):
    """The mirror: a glassy bright bar, upright at angle 0, white in the middle."""
    ctx.push_group()
    across = cairo.LinearGradient(-half_width, 0, half_width, 0)
    across.add_color_stop_rgba(0, 0.25, 0.65, 1.0, 0.75)
    across.add_color_stop_rgba(0.5, 0.92, 1.0, 1.0, 1.0)
    across.add_color_stop_rgba(1, 0.25, 0.65, 1.0, 0.75)
    ctx.set_source(across)
    ctx.rectangle(-half_width, -half_length, 2 * half_width, 2 * half_length)
    ctx.fill()
    ctx.pop_group_to_source()
    # the two end pixels fade so the segment looks like light, not a plank
    along = cairo.LinearGradient(0, -half_length, 0, half_length)
    fade = 1.5 / (2 * half_length)
    along.add_color_stop_rgba(0, 0, 0, 0, 0.45)
    along.add_color_stop_rgba(fade * 1.3, 0, 0, 0, 1)
    along.add_color_stop_rgba(1 - fade * 1.3, 0, 0, 0, 1)
    along.add_color_stop_rgba(1, 0, 0, 0, 0.45)
    ctx.mask(along)


# ---------------------------------------------------------------------------
# Bullets
# ---------------------------------------------------------------------------

def draw_reflected(ctx, size, level):
    """A bullet after `level` reflections (1..5): bigger and whiter each time.

    Level 5 is the only one that hurts the enemy, so it changes shape as well
    as brightness: a sharp white eight-rayed star instead of an orb, with dark
    gaps between the rays so it stays a star even when the game doubles it.
    """
    r = size / 2.0
    t = (level - 1) / 4.0
    halo = mix((0.05, 0.35, 1.0), (0.35, 0.9, 1.0), t)
    body = mix((0.25, 0.7, 1.0), (0.85, 1.0, 1.0), t)
    if level == 5:
        glow(ctx, 0, 0, r, (0.2, 0.75, 1.0), 0.55, inner=0.0)
        ring(ctx, 0, 0, r - 0.9, 0.9, (0.45, 0.95, 1.0, 0.75))
        ctx.set_source_rgba(0.7, 0.97, 1.0, 1)
        star(ctx, 4, r * 0.78, 1.3, phase=math.pi / 4)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 1)
        star(ctx, 4, r - 0.2, 1.6, phase=0)
        ctx.fill()
        disc(ctx, 0, 0, 2.2, (1, 1, 1, 1))
        return
    glow(ctx, 0, 0, r, halo, 0.5 + 0.4 * t, inner=0.15)
    disc(ctx, 0, 0, r * (0.5 + 0.06 * t), (*body, 0.95))
    # an opaque heart, cyan at first and white later, keeps even the
    # smallest bullet visible against a bright enemy
    disc(ctx, 0, 0, r * (0.22 + 0.12 * t), (*mix((0.6, 0.92, 1.0), (1, 1, 1), t), 1))
    if level >= 3:
        ring(ctx, 0, 0, r - 1.0, 0.8 + 0.2 * (level - 3), (*mix(halo, (1, 1, 1), 0.4), 0.55 + 0.2 * (level - 3)))


def draw_enemy_orb(ctx):
    """Bullet01: the enemy's round shot, hot pink-red with a white heart."""
    glow(ctx, 0, 0, 4.5, (1.0, 0.1, 0.3), 0.85, inner=0.3)
    disc(ctx, 0, 0, 3.1, (0.95, 0.16, 0.32, 1))
    ring(ctx, 0, 0, 3.1, 0.7, (1.0, 0.55, 0.7, 0.9))
    disc(ctx, 0, 0, 1.5, (1.0, 0.9, 0.92, 1))


def draw_enemy_dart(ctx):
    """Bullet02: an orange dart pointing to +x, centred on the origin."""
    dart = [(4.3, 0.0), (-3.9, -2.8), (-2.0, 0.0), (-3.9, 2.8)]
    polygon(ctx, dart)
    ctx.set_source_rgba(1.0, 0.35, 0.05, 0.45)
    ctx.set_line_width(1.2)
    ctx.stroke_preserve()
    ctx.set_source_rgba(1.0, 0.5, 0.1, 1)
    ctx.fill()
    ctx.set_source_rgba(1.0, 0.95, 0.7, 1)
    ctx.set_line_width(1.2)
    ctx.move_to(-1.6, 0)
    ctx.line_to(3.0, 0)
    ctx.stroke()


def draw_homing_bomb(ctx):
    """Bullet03: the homing bomb, a hot sphere with a prow towards +x.

    Its hit circle has radius 14, which the thin outer ring traces.
    """
    glow(ctx, 0, 0, 14.5, (1.0, 0.2, 0.05), 0.45, inner=0.55)
    ring(ctx, 0, 0, 13.2, 1.4, (1.0, 0.35, 0.12, 0.9))
    # tail fins
    for side in (-1, 1):
        a = math.pi + side * 0.75
        polygon(ctx, [(9.0 * math.cos(a - side * 0.35), 9.0 * math.sin(a - side * 0.35)),
                      (12.6 * math.cos(a), 12.6 * math.sin(a)),
                      (9.0 * math.cos(a + side * 0.45), 9.0 * math.sin(a + side * 0.45))])
        fill_stroke(ctx, (0.75, 0.15, 0.05, 1), (1.0, 0.55, 0.25, 1), 0.7)
    body = cairo.RadialGradient(2, -2.5, 0.5, 0, 0, 9.6)
    body.add_color_stop_rgb(0, 1.0, 0.95, 0.6)
    body.add_color_stop_rgb(0.35, 1.0, 0.55, 0.12)
    body.add_color_stop_rgb(0.8, 0.7, 0.12, 0.04)
    body.add_color_stop_rgb(1, 0.35, 0.04, 0.02)
    ctx.set_source(body)
    ctx.arc(0, 0, 9.6, 0, TAU)
    ctx.fill()
    # the prow, sticking out in the flight direction
    polygon(ctx, [(13.4, 0), (6.2, -5.6), (8.2, 0), (6.2, 5.6)])
    fill_stroke(ctx, (1.0, 0.9, 0.45, 1), (1.0, 0.5, 0.15, 1), 0.8)
    disc(ctx, 2.0, 0, 2.2, (1, 1, 0.9, 1))


def draw_particle(ctx):
    """Bullet99: an explosion spark, yellow-white with short rays."""
    glow(ctx, 0, 0, 4.5, (1.0, 0.5, 0.1), 0.8, inner=0.2)
    ctx.set_source_rgba(1.0, 0.85, 0.45, 0.95)
    star(ctx, 4, 4.3, 1.0, phase=0)
    ctx.fill()
    disc(ctx, 0, 0, 1.6, (1, 1, 0.85, 1))


# ---------------------------------------------------------------------------
# Enemies. Each has three forms (level 0, 1, 2): same body, more armour,
# spikes and hotter colours. Each also draws its exact hit shape as a bright
# outline, because only what a reflected bullet touches there counts.
# ---------------------------------------------------------------------------

HEAT = [  # accent colours per form: cool, amber, red-hot
    dict(accent=(0.55, 0.65, 1.0), light=(0.85, 0.92, 1.0)),
    dict(accent=(1.0, 0.66, 0.18), light=(1.0, 0.93, 0.7)),
    dict(accent=(1.0, 0.24, 0.12), light=(1.0, 0.85, 0.55)),
]


def hit_frame_rect(ctx, x0, y0, x1, y1, accent, light, level):
    """Outline of the whole hit rectangle with bright corner brackets."""
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    ctx.set_source_rgba(*accent, 0.95)
    ctx.set_line_width(2.0)
    ctx.rectangle(x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2)
    ctx.stroke()
    arm = 18 + 6 * level
    ctx.set_source_rgb(*light)
    ctx.set_line_width(4.0)
    for (x, y, dx, dy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        ctx.move_to(x + dx * 2, y + dy * (2 + arm))
        ctx.line_to(x + dx * 2, y + dy * 2)
        ctx.line_to(x + dx * (2 + arm), y + dy * 2)
        ctx.stroke()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)


def turret(ctx, x, y, radius, accent, hull):
    """A round gun turret with its barrel pointing down (towards the player)."""
    ctx.set_source_rgb(*scale_rgb(hull, 0.6))
    ctx.rectangle(x - radius * 0.28, y, radius * 0.56, radius * 2.0)
    ctx.fill()
    ctx.set_source_rgb(*accent)
    ctx.rectangle(x - radius * 0.28, y + radius * 1.7, radius * 0.56, radius * 0.35)
    ctx.fill()
    ctx.arc(x, y, radius, 0, TAU)
    fill_stroke(ctx, scale_rgb(hull, 1.7), accent, 1.2)
    disc(ctx, x, y, radius * 0.35, (*accent, 1))


def both_sides(ctx, width, draw_left):
    """Draws a left-hand part, then its mirror image across the picture's middle."""
    for mirrored in (False, True):
        ctx.save()
        if mirrored:
            ctx.translate(width, 0)
            ctx.scale(-1, 1)
        draw_left()
        ctx.restore()


def draw_enemy01(ctx, level):
    """The wide stage-1 battleship. Its hit box is the whole 400 x 120 picture."""
    heat = HEAT[level]
    accent, light = heat["accent"], heat["light"]
    hull_top = mix((0.24, 0.29, 0.38), (0.36, 0.16, 0.14), level / 2)
    hull_bottom = mix((0.08, 0.1, 0.15), (0.13, 0.04, 0.04), level / 2)
    ctx.translate(-200.5, -60.5)  # this one is easier in picture coordinates
    w, h = 400, 120

    # hull: the full rectangle with small chamfers
    c = 8
    polygon(ctx, [(3 + c, 3), (w - 3 - c, 3), (w - 3, 3 + c), (w - 3, h - 3 - c), (w - 3 - c, h - 3),
                  (3 + c, h - 3), (3, h - 3 - c), (3, 3 + c)])
    shade = cairo.LinearGradient(0, 0, 0, h)
    shade.add_color_stop_rgb(0, *hull_top)
    shade.add_color_stop_rgb(1, *hull_bottom)
    ctx.set_source(shade)
    ctx.fill()

    # panel seams
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(0, 0, 0, 0.45)
    for x in range(25, w, 25):
        ctx.move_to(x + 0.5, 6)
        ctx.line_to(x + 0.5, h - 6)
    for y in (40, 80):
        ctx.move_to(6, y + 0.5)
        ctx.line_to(w - 6, y + 0.5)
    ctx.stroke()

    # the two wings are mirror images: draw the left one twice
    both_sides(ctx, w, lambda: _enemy01_wing(ctx, level, accent, light, hull_top))

    # central body, raised
    polygon(ctx, [(130, 10), (270, 10), (290, 30), (290, 90), (270, 110), (130, 110), (110, 90), (110, 30)])
    body = cairo.LinearGradient(0, 10, 0, 110)
    body.add_color_stop_rgb(0, *scale_rgb(hull_top, 1.45))
    body.add_color_stop_rgb(1, *scale_rgb(hull_bottom, 1.3))
    ctx.set_source(body)
    ctx.fill_preserve()
    ctx.set_source_rgba(*accent, 0.8)
    ctx.set_line_width(2.0)
    ctx.stroke()
    if level >= 1:
        _hazard_stripes(ctx, 140, 14, 120, 10, accent)
    if level == 2:
        _enemy01_cracks(ctx, light)

    # reactor core in the middle
    ctx.save()
    ctx.translate(200, 60)
    regular_polygon(ctx, 6, 36, phase=math.pi / 6)
    fill_stroke(ctx, scale_rgb(hull_bottom, 0.8), accent, 3.0)
    glow(ctx, 0, 0, 30, accent, 1.0, inner=0.25)
    disc(ctx, 0, 0, 11, (*light, 1))
    if level == 2:  # the core splits like an eye when it is angry
        ctx.set_source_rgb(0.35, 0.02, 0.02)
        ctx.move_to(-4, -12)
        ctx.curve_to(-1.5, -4, -1.5, 4, -4, 12)
        ctx.line_to(4, 12)
        ctx.curve_to(1.5, 4, 1.5, -4, 4, -12)
        ctx.close_path()
        ctx.fill()
    ctx.restore()

    both_sides(ctx, w, lambda: _enemy01_guns(ctx, level, accent, hull_top))

    hit_frame_rect(ctx, 0, 0, w, h, accent, light, level)


def _enemy01_wing(ctx, level, accent, light, hull_top):
    """Left engine pod with vents, armour slab and (angry) spikes."""
    ctx.rectangle(12, 16, 100, 88)
    fill_stroke(ctx, scale_rgb(hull_top, 1.15), scale_rgb(accent, 0.55), 1.5)
    vents = 3 + level
    for i in range(vents):
        y = 26 + i * 48 / (vents - 1)
        ctx.rectangle(42, y - 2.5, 62, 5)
        ctx.set_source_rgba(*accent, 0.9)
        ctx.fill()
        ctx.rectangle(48, y - 1, 50, 2)
        ctx.set_source_rgba(*light, 0.9)
        ctx.fill()

    if level >= 1:  # bolted armour slab over the wing tip
        polygon(ctx, [(6, 10), (28, 10), (36, 20), (36, 100), (28, 110), (6, 110)])
        fill_stroke(ctx, scale_rgb(hull_top, 1.7), accent, 2.0)
        for y in (24, 60, 96):
            disc(ctx, 21, y, 3.0, (*light, 1))
    if level == 2:  # spikes along the top, inside the hit box
        for x in (52, 76, 100):
            polygon(ctx, [(x - 6, 16), (x, 4), (x + 6, 16)])
            fill_stroke(ctx, mix(accent, light, 0.3), accent, 1.0)


def _enemy01_guns(ctx, level, accent, hull_top):
    """Guns along the lower edge of the left half, more on later forms."""
    for x in {0: (150,), 1: (70, 150), 2: (60, 100, 150)}[level]:
        turret(ctx, x, 92, 9, accent, hull_top)


def _hazard_stripes(ctx, x, y, w, h, colour):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgba(*colour, 0.95)
    for sx in range(int(x) - 20, int(x + w), 12):
        polygon(ctx, [(sx, y + h), (sx + 6, y + h), (sx + 6 + h, y), (sx + h, y)])
        ctx.fill()
    ctx.restore()


def _enemy01_cracks(ctx, light):
    """Glowing cracks: the hull is overheating."""
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(*light, 0.85)
    for path in (((118, 45), (128, 52), (122, 61), (133, 70)),
                 ((282, 45), (272, 53), (279, 62), (268, 72))):
        ctx.move_to(*path[0])
        for p in path[1:]:
            ctx.line_to(*p)
        ctx.stroke()


def draw_enemy02(ctx, level):
    """The round stage-2 enemy, an armoured eye; hit circle radius 100."""
    heat = HEAT[level]
    accent, light = heat["accent"], heat["light"]
    hull_in = mix((0.3, 0.2, 0.45), (0.42, 0.12, 0.16), level / 2)
    hull_out = mix((0.08, 0.05, 0.15), (0.14, 0.03, 0.05), level / 2)

    glow(ctx, 0, 0, 100, accent, 0.35, inner=0.86)
    body = cairo.RadialGradient(-20, -25, 10, 0, 0, 96)
    body.add_color_stop_rgb(0, *hull_in)
    body.add_color_stop_rgb(1, *hull_out)
    ctx.set_source(body)
    ctx.arc(0, 0, 95, 0, TAU)
    ctx.fill()

    # armour ring: segments, more and thicker on later forms
    segments = (8, 12, 16)[level]
    gap = math.radians(5)
    for i in range(segments):
        a0 = TAU * i / segments + gap / 2
        a1 = TAU * (i + 1) / segments - gap / 2
        ctx.arc(0, 0, 86, a0, a1)
        ctx.arc_negative(0, 0, 60 - 4 * level, a1, a0)
        ctx.close_path()
        fill_stroke(ctx, scale_rgb(hull_in, 1.25), (*accent, 0.85), 1.5)
        mid = (a0 + a1) / 2
        disc(ctx, 73 * math.cos(mid), 73 * math.sin(mid), 3 + level, (*accent, 1))

    if level >= 1:  # bolts between the segments
        for i in range(segments):
            a = TAU * i / segments
            disc(ctx, 90 * math.cos(a), 90 * math.sin(a), 2.5 + level, (*light, 1))
    if level == 2:
        _enemy02_spikes(ctx, segments, accent, light)

    # the eye
    ring(ctx, 0, 0, 50 - 4 * level, 3, (*accent, 1))
    iris = cairo.RadialGradient(0, 0, 4, 0, 0, 40)
    iris.add_color_stop_rgb(0, *light)
    iris.add_color_stop_rgb(0.45, *accent)
    iris.add_color_stop_rgb(1, *scale_rgb(hull_out, 0.8))
    ctx.set_source(iris)
    ctx.arc(0, 0, 40 - 3 * level, 0, TAU)
    ctx.fill()
    pupil_width = (12, 8, 5)[level]
    ctx.save()
    ctx.scale(pupil_width / 14.0, 1)
    disc(ctx, 0, 0, 14 + 2 * level, (0.03, 0.0, 0.05, 1))
    ctx.restore()
    disc(ctx, -4, -6, 3, (1, 1, 1, 0.9))

    # hit circle and its ticks
    ring(ctx, 0, 0, 99.0, 2.2, (*accent, 1))
    ctx.set_source_rgba(*light, 0.95)
    ctx.set_line_width(2.0)
    for i in range(4 * (level + 2)):
        a = TAU * i / (4 * (level + 2))
        ctx.move_to(92 * math.cos(a), 92 * math.sin(a))
        ctx.line_to(98.5 * math.cos(a), 98.5 * math.sin(a))
    ctx.stroke()


def _enemy02_spikes(ctx, segments, accent, light):
    for i in range(segments):
        a = TAU * (i + 0.5) / segments
        half = math.radians(6)
        polygon(ctx, [(88 * math.cos(a - half), 88 * math.sin(a - half)),
                      (97 * math.cos(a), 97 * math.sin(a)),
                      (88 * math.cos(a + half), 88 * math.sin(a + half))])
        fill_stroke(ctx, mix(accent, light, 0.4), accent, 1.0)


def diamond(ctx, d):
    polygon(ctx, [(0, -d), (d, 0), (0, d), (-d, 0)])


def draw_enemy03(ctx, level):
    """The stage-3 crystal; its hit shape is a diamond with half-diagonals 100."""
    heat = HEAT[level]
    accent, light = heat["accent"], heat["light"]
    gem = mix((0.12, 0.45, 0.3), (0.5, 0.12, 0.08), level / 2)
    if level == 1:
        gem = (0.38, 0.36, 0.12)
    d = 100.0
    body = d - 1 if level < 2 else 86.0

    # faceted body: a bevel of eight facets around the inner layers, each
    # shaded by how much it faces a light at the top left
    corners = [(0, -body), (body, 0), (0, body), (-body, 0)]
    inner = d * 0.62
    light_dir = (-0.6, -0.8)
    for i in range(4):
        p, q = corners[i], corners[(i + 1) % 4]
        pi, qi = (p[0] * inner / body, p[1] * inner / body), (q[0] * inner / body, q[1] * inner / body)
        m, mi = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2), ((pi[0] + qi[0]) / 2, (pi[1] + qi[1]) / 2)
        normal = ((p[0] + q[0]) / body / math.sqrt(2), (p[1] + q[1]) / body / math.sqrt(2))
        facing = normal[0] * light_dir[0] + normal[1] * light_dir[1]
        for half, (outer_pts, inner_pts) in enumerate((((p, m), (mi, pi)), ((m, q), (qi, mi)))):
            k = 0.9 + 0.5 * facing + (0.15 if half == 0 else -0.1)
            polygon(ctx, [outer_pts[0], outer_pts[1], inner_pts[0], inner_pts[1]])
            fill_stroke(ctx, scale_rgb(gem, k), (*scale_rgb(gem, 2.0), 0.9), 1.0)

    if level == 2:
        _enemy03_spikes(ctx, body, d, accent, light)

    # inner layers
    for k, frac in enumerate((0.62, 0.42)):
        diamond(ctx, d * frac)
        fill_stroke(ctx, scale_rgb(gem, 0.5 - 0.15 * k), (*accent, 1), 2.5)
    if level >= 1:  # armour band with bolts on the corners
        diamond(ctx, d * 0.78)
        ctx.set_source_rgba(*accent, 0.9)
        ctx.set_line_width(4 + 2 * level)
        ctx.stroke()
        for (x, y) in ((0, -78), (78, 0), (0, 78), (-78, 0), (39, -39), (39, 39), (-39, 39), (-39, -39)):
            disc(ctx, x, y, 3.5 + level, (*light, 1))
    glow(ctx, 0, 0, 34, accent, 1.0, inner=0.2)
    ctx.set_source_rgba(*light, 1)
    star(ctx, 4, 22 + 4 * level, 6)
    ctx.fill()
    disc(ctx, 0, 0, 6, (1, 1, 1, 1))

    # hit diamond and corner marks
    diamond(ctx, d - 1.2)
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    ctx.set_source_rgba(*accent, 1)
    ctx.set_line_width(2.2)
    ctx.stroke()
    for (x, y) in ((0, -d), (d, 0), (0, d), (-d, 0)):
        disc(ctx, x * 0.97, y * 0.97, 3.2, (*light, 1))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)


def _enemy03_spikes(ctx, body, d, accent, light):
    """Shards between the shrunken body and the hit edge."""
    n = 5
    corners = [(0, -1), (1, 0), (0, 1), (-1, 0)]
    for i in range(4):
        p, q = corners[i], corners[(i + 1) % 4]
        normal = ((p[0] + q[0]) / math.sqrt(2), (p[1] + q[1]) / math.sqrt(2))
        for j in range(n):
            t0, t1 = (j + 0.15) / n, (j + 0.85) / n
            tm = (j + 0.5) / n
            a = (body * (p[0] + (q[0] - p[0]) * t0), body * (p[1] + (q[1] - p[1]) * t0))
            b = (body * (p[0] + (q[0] - p[0]) * t1), body * (p[1] + (q[1] - p[1]) * t1))
            base = (d * (p[0] + (q[0] - p[0]) * tm), d * (p[1] + (q[1] - p[1]) * tm))
            tip = (base[0] - normal[0] * 2, base[1] - normal[1] * 2)
            polygon(ctx, [a, tip, b])
            fill_stroke(ctx, mix(accent, light, 0.35), accent, 1.0)


# ---------------------------------------------------------------------------
# Application icon: the ship before a glowing mirror, a bullet bouncing off.
# Drawn anew at each size so small icons keep clean, thick shapes.
# ---------------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def reflect(direction, mirror_angle):
    """Direction after bouncing off a mirror lying along `mirror_angle`."""
    nx, ny = -math.sin(mirror_angle), math.cos(mirror_angle)
    dot = direction[0] * nx + direction[1] * ny
    return (direction[0] - 2 * dot * nx, direction[1] - 2 * dot * ny)


def draw_icon(ctx, size):
    """An enemy shot (red) comes down, bounces off the mirror and flies back
    up as the player's star; the ship sits below, nose up."""
    s = float(size)
    margin = max(1.0, s * 0.03)
    rounded_rect(ctx, margin, margin, s - 2 * margin, s - 2 * margin, s * 0.2)
    plate = cairo.LinearGradient(0, 0, 0, s)
    plate.add_color_stop_rgb(0, 0.1, 0.12, 0.25)
    plate.add_color_stop_rgb(1, 0.02, 0.02, 0.07)
    ctx.set_source(plate)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.35, 0.5, 0.85, 0.9)
    ctx.set_line_width(max(1.0, s / 64))
    ctx.stroke()

    line = max(1.6, s / 26)
    mirror_angle = math.radians(-6)
    hit = (s * 0.45, s * 0.44)
    start = (s * 0.12, s * 0.17)
    d = (hit[0] - start[0], hit[1] - start[1])
    length = math.hypot(*d)
    out = reflect((d[0] / length, d[1] / length), mirror_angle)
    end = (hit[0] + out[0] * length * 0.9, hit[1] + out[1] * length * 0.9)

    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    trail = cairo.LinearGradient(*start, *hit)
    trail.add_color_stop_rgba(0, 1.0, 0.25, 0.35, 0.25)
    trail.add_color_stop_rgba(1, 1.0, 0.3, 0.4, 1.0)
    ctx.set_source(trail)
    ctx.set_line_width(line * 0.85)
    ctx.move_to(*start)
    ctx.line_to(*hit)
    ctx.stroke()
    ctx.set_source_rgba(0.5, 0.95, 1.0, 1)
    ctx.set_line_width(line)
    ctx.move_to(*hit)
    ctx.line_to(*end)
    ctx.stroke()

    # the mirror
    ctx.save()
    ctx.translate(*hit)
    ctx.rotate(mirror_angle + math.pi / 2)  # the bar is drawn upright
    glow(ctx, 0, 0, s * 0.28, (0.3, 0.7, 1.0), 0.5)
    draw_mirror(ctx, half_length=s * 0.25, half_width=max(1.3, s * 0.032))
    ctx.restore()

    # the reflected bullet, now a star
    ctx.save()
    ctx.translate(*end)
    glow(ctx, 0, 0, s * 0.13, (0.3, 0.85, 1.0), 0.9, inner=0.1)
    ctx.set_source_rgba(1, 1, 1, 1)
    star(ctx, 4, s * 0.1, max(0.8, s * 0.022))
    ctx.fill()
    ctx.restore()

    # the ship, nose up
    ctx.save()
    ctx.translate(s * 0.5, s * 0.75)
    ctx.rotate(math.radians(-90))
    draw_ship(ctx, unit=s / 54.0, core=s >= 64)
    ctx.restore()


# ---------------------------------------------------------------------------
# What to make
# ---------------------------------------------------------------------------

# (file, width, height, anchor x, anchor y, drawing function)
PICTURES = [
    ("player02.png", 25, 25, 12, 12, draw_player),
    ("mirror.png", 3, 49, 1, 24, draw_mirror),
] + [
    ("Bullet00_%d.png" % k, 5 + 2 * k, 5 + 2 * k, 2 + k, 2 + k,
     (lambda k: lambda ctx: draw_reflected(ctx, 5 + 2 * k, k))(k))
    for k in range(1, 6)
] + [
    ("Bullet01.png", 9, 9, 4, 4, draw_enemy_orb),
    # Bullet02 is shared by shots anchored at pixel (4, 4) (declared 9 x 9) and
    # at pixel (5, 3) (declared 11 x 7). The dart's centre goes midway between
    # those two pixel centres, cairo point (5, 4), half a pixel from each; a
    # 10 x 8 picture has exactly that point as its middle. canvas() adds 0.5
    # to the anchor it is given, hence (4.5, 3.5) here.
    ("Bullet02.png", 10, 8, 4.5, 3.5, draw_enemy_dart),
    ("Bullet03.png", 29, 29, 14, 14, draw_homing_bomb),
    ("Bullet99.png", 9, 9, 4, 4, draw_particle),
] + [
    (name, 400, 120, 200, 60, (lambda lv: lambda ctx: draw_enemy01(ctx, lv))(lv))
    for lv, name in enumerate(("enemy01.png", "enemy01b.png", "enemy01c.png"))
] + [
    (name, 201, 201, 100, 100, (lambda lv: lambda ctx: draw_enemy02(ctx, lv))(lv))
    for lv, name in enumerate(("enemy02a.png", "enemy02b.png", "enemy02c.png"))
] + [
    (name, 201, 201, 100, 100, (lambda lv: lambda ctx: draw_enemy03(ctx, lv))(lv))
    for lv, name in enumerate(("enemy03a.png", "enemy03b.png", "enemy03c.png"))
]


def make_pictures():
    for name, w, h, cx, cy, draw in PICTURES:
        surface, ctx = canvas(w, h, cx, cy)
        draw(ctx)
        save_png(surface, os.path.join(GRAPH_DIR, name))
        print("make_graphics: data/graph/%s (%dx%d)" % (name, w, h))


def icon_path(size):
    return os.path.join(ICON_DIR, "%dx%d" % (size, size), "apps", APP_ID + ".png")


def make_icons():
    for size in ICON_SIZES:
        surface, ctx = canvas(size, size, -0.5, -0.5)
        draw_icon(ctx, size)
        save_png(surface, icon_path(size))
        print("make_graphics: %s" % os.path.relpath(icon_path(size), ROOT))


def main():
    make_pictures()
    make_icons()


if __name__ == "__main__":
    main()
