#!/usr/bin/env python3
"""Draws Sorvane's pictures and writes them into resources/.

    make_assets.py           write sorvane.ico, page_icons.bmp and credits.bmp
    make_assets.py --check   verify the committed files: well formed, and
                             byte for byte what this script draws now

Standard library only. Every shape is a signed distance function; a pixel
far from an edge is filled or left alone at once, a pixel near an edge is
supersampled, which keeps edges smooth at 256 px and crisp at 16 px. The
build does not run this script: its outputs are committed beside it.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "resources"))

ICON_SIZES = (256, 128, 96, 72, 64, 48, 32, 24, 16)
# Icon images above this size are stored as PNG, as Windows has read them
# since Vista; the sizes the window and the tray use stay DIBs, so drawing
# them never needs a PNG decoder.
LARGEST_DIB_ICON = 48
PAGE_ICON_COUNT = 8
PAGE_ICON_SIZE = 16
CREDITS_SIZE = (400, 300)
VERSION = "1.0.0"

SUPERSAMPLE = 5  # per axis, for pixels an edge passes through


# ---------------------------------------------------------------- colours

def rgb(hex_text, alpha=1.0):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, alpha)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def vertical_gradient(top, bottom, y0, y1):
    span = max(y1 - y0, 1e-6)

    def paint(_x, y):
        return mix(top, bottom, min(max((y - y0) / span, 0.0), 1.0))
    return paint


# ----------------------------------------------------------------- shapes
# Each shape has sdf(x, y): negative inside, in pixels, never larger in size
# than the true distance (so the fast in/out test below is safe), and a
# bounding box (x0, y0, x1, y1).

class Shape:
    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Subtract(self, other)

    def __and__(self, other):
        return Intersect(self, other)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry, angle=0.0):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        a = math.radians(angle)
        self.c, self.s = math.cos(a), math.sin(a)
        r = max(rx, ry)
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        u = (dx * self.c + dy * self.s) / self.rx
        v = (-dx * self.s + dy * self.c) / self.ry
        # Scaled by the smaller radius: an underestimate of the distance.
        return (math.hypot(u, v) - 1.0) * min(self.rx, self.ry)


class RoundRect(Shape):
    def __init__(self, x0, y0, x1, y1, r):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.hx, self.hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
        self.r = r
        self.box = (x0, y0, x1, y1)

    def sdf(self, x, y):
        qx = abs(x - self.cx) - self.hx
        qy = abs(y - self.cy) - self.hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.r


class Segment(Shape):
    """A stroke of width w from (x0, y0) to (x1, y1) with round ends."""

    def __init__(self, x0, y0, x1, y1, w):
        self.ax, self.ay, self.bx, self.by, self.h = x0, y0, x1, y1, w / 2
        self.dx, self.dy = x1 - x0, y1 - y0
        self.len2 = self.dx * self.dx + self.dy * self.dy or 1e-12
        h = self.h
        self.box = (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h)

    def sdf(self, x, y):
        px, py = x - self.ax, y - self.ay
        t = min(max((px * self.dx + py * self.dy) / self.len2, 0.0), 1.0)
        return math.hypot(px - self.dx * t, py - self.dy * t) - self.h


class Arc(Shape):
    """A stroke of width w along a circle, from angle start through sweep
    degrees (angles grow clockwise on screen: 0 right, 90 down), round ends."""

    def __init__(self, cx, cy, r, start, sweep, w):
        self.cx, self.cy, self.r, self.h = cx, cy, r, w / 2
        self.start, self.sweep = start % 360.0, sweep
        a0, a1 = math.radians(start), math.radians(start + sweep)
        self.ends = ((cx + r * math.cos(a0), cy + r * math.sin(a0)),
                     (cx + r * math.cos(a1), cy + r * math.sin(a1)))
        e = r + self.h
        self.box = (cx - e, cy - e, cx + e, cy + e)

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        t = (math.degrees(math.atan2(dy, dx)) - self.start) % 360.0
        if t <= self.sweep:
            d = abs(math.hypot(dx, dy) - self.r)
        else:
            d = min(math.hypot(x - ex, y - ey) for ex, ey in self.ends)
        return d - self.h


class Polygon(Shape):
    def __init__(self, points):
        self.p = list(points)
        xs, ys = [q[0] for q in self.p], [q[1] for q in self.p]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def sdf(self, x, y):
        p = self.p
        best = float("inf")
        inside = False
        j = len(p) - 1
        for i in range(len(p)):
            (xi, yi), (xj, yj) = p[i], p[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (yi > y) != (yj > y) and x < xi + (y - yi) * ex / ey:
                inside = not inside
            j = i
        return -best if inside else best


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts
        self.box = (min(p.box[0] for p in parts), min(p.box[1] for p in parts),
                    max(p.box[2] for p in parts), max(p.box[3] for p in parts))

    def sdf(self, x, y):
        return min(p.sdf(x, y) for p in self.parts)


class Subtract(Shape):
    def __init__(self, a, b):
        self.a, self.b, self.box = a, b, a.box

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), -self.b.sdf(x, y))


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
                    min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), self.b.sdf(x, y))


class Grown(Shape):
    """The shape made thicker (d > 0) or thinner (d < 0) on every side."""

    def __init__(self, shape, d):
        self.shape, self.d = shape, d
        b = shape.box
        self.box = (b[0] - d, b[1] - d, b[2] + d, b[3] + d)

    def sdf(self, x, y):
        return self.shape.sdf(x, y) - self.d


# ----------------------------------------------------------------- canvas

class Canvas:
    """RGBA pixels, premultiplied floats, row 0 at the top."""

    def __init__(self, width, height, fill=(0.0, 0.0, 0.0, 0.0)):
        self.w, self.h = width, height
        r, g, b, a = fill
        self.px = [[r * a, g * a, b * a, a] for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        r, g, b, a = colour
        a *= coverage
        if a <= 0.0:
            return
        p = self.px[y * self.w + x]
        k = 1.0 - a
        p[0] = r * a + p[0] * k
        p[1] = g * a + p[1] * k
        p[2] = b * a + p[2] * k
        p[3] = a + p[3] * k

    def fill(self, shape, paint, soft=0.0):
        """Paints shape with a colour or a paint(x, y) function. soft > 0
        blurs the edge over that many pixels (shadows, glows)."""
        colour_at = paint if callable(paint) else (lambda _x, _y: paint)
        x0, y0, x1, y1 = shape.box
        pad = 1 + soft
        ix0, iy0 = max(int(math.floor(x0 - pad)), 0), max(int(math.floor(y0 - pad)), 0)
        ix1, iy1 = min(int(math.ceil(x1 + pad)), self.w), min(int(math.ceil(y1 + pad)), self.h)
        n = SUPERSAMPLE
        offsets = [(i + 0.5) / n for i in range(n)]
        for y in range(iy0, iy1):
            for x in range(ix0, ix1):
                d = shape.sdf(x + 0.5, y + 0.5)
                if soft > 0.0:
                    t = min(max(0.5 - d / soft, 0.0), 1.0)
                    cover = t * t * (3 - 2 * t)
                elif d >= 0.75:       # farther than half a pixel's diagonal
                    continue
                elif d <= -0.75:
                    cover = 1.0
                else:
                    hits = 0
                    for oy in offsets:
                        for ox in offsets:
                            if shape.sdf(x + ox, y + oy) <= 0.0:
                                hits += 1
                    cover = hits / (n * n)
                if cover > 0.0:
                    self.blend(x, y, colour_at(x + 0.5, y + 0.5), cover)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                src = other.px[y * other.w + x]
                a = src[3]
                if a <= 0.0:
                    continue
                p = self.px[(y + oy) * self.w + x + ox]
                k = 1.0 - a
                for i in range(4):
                    p[i] = src[i] + p[i] * k

    def rgba8(self):
        """Straight (not premultiplied) 8-bit RGBA rows, top row first.
        Fully transparent pixels are written as 0, 0, 0, 0."""
        rows = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                a8 = int(round(min(max(a, 0.0), 1.0) * 255))
                if a8 == 0:
                    row += b"\0\0\0\0"
                    continue
                row += bytes(int(round(min(max(c / a, 0.0), 1.0) * 255)) for c in (r, g, b))
                row.append(a8)
            rows.append(bytes(row))
        return rows


# ------------------------------------------------------------ program icon

# The mark: a white magnifying glass over a rounded blue tile. Geometry per
# size: below 48 px the strokes are fitted to the pixel grid by hand, above
# it everything scales with the size.
ICON_GEOMETRY = {
    # size: (tile inset, corner radius, lens centre, lens radius, ring width,
    #        handle end, handle width)
    16: (0.0, 3.0, 6.5, 3.5, 1.6, 12.9, 2.4),
    24: (0.5, 4.0, 10.0, 5.0, 2.2, 19.2, 3.2),
    32: (1.0, 5.5, 13.0, 6.5, 2.8, 25.5, 4.0),
}


def icon_geometry(size):
    if size in ICON_GEOMETRY:
        return ICON_GEOMETRY[size]
    s = float(size)
    return (s * 0.045, s * 0.19, s * 0.42, s * 0.205, s * 0.08, s * 0.76, s * 0.115)


TILE_TOP = rgb("#4DA8FF")
TILE_BOTTOM = rgb("#1458C8")
WHITE = rgb("#FFFFFF")


def draw_mark(canvas, size, ox=0.0, oy=0.0):
    inset, corner, c, lens_r, ring_w, hand_end, hand_w = icon_geometry(size)
    x0, y0, x1, y1 = ox + inset, oy + inset, ox + size - inset, oy + size - inset
    big = size >= 48
    if big:  # a soft shadow below the tile lifts it off light backgrounds
        shadow = RoundRect(x0 + size * 0.01, y0 + size * 0.025, x1 - size * 0.01,
                           y1 + size * 0.01, corner)
        canvas.fill(shadow, rgb("#0A2A60", 0.35), soft=size * 0.03)
    tile = RoundRect(x0, y0, x1, y1, corner)
    canvas.fill(tile, vertical_gradient(TILE_TOP, TILE_BOTTOM, y0, y1))
    if big:  # a gentle sheen over the upper half of the tile
        sheen = tile & Circle(ox + size * 0.5, oy - size * 0.55, size * 1.0)
        canvas.fill(sheen, rgb("#FFFFFF", 0.12))
    cx, cy = ox + c, oy + c
    glass = Circle(cx, cy, lens_r)
    canvas.fill(glass, rgb("#FFFFFF", 0.22 if big else 0.16))
    # The handle starts under the ring so the two join without a seam.
    k = (lens_r + ring_w * 0.2) / math.sqrt(2.0)
    handle = Segment(cx + k, cy + k, ox + hand_end, oy + hand_end, hand_w)
    ring = Arc(cx, cy, lens_r, 0, 360, ring_w)
    if big:
        canvas.fill(Grown(ring | handle, size * 0.012), rgb("#06306E", 0.35), soft=size * 0.02)
    canvas.fill(ring | handle, WHITE)
    if big:  # a glint on the glass
        canvas.fill(Arc(cx, cy, lens_r * 0.62, 200, 60, ring_w * 0.45), rgb("#FFFFFF", 0.75))


def draw_icon_image(size):
    canvas = Canvas(size, size)
    draw_mark(canvas, size)
    return canvas


# -------------------------------------------------------------- page icons
# Our own small marks, each in its provider's colour. Drawn on a 16 x 16 grid.

def icon_paw(c):
    blue = rgb("#2A34E0")
    toes = [Ellipse(3.2, 7.0, 1.55, 2.0, -20), Ellipse(6.1, 3.6, 1.6, 2.1, -8),
            Ellipse(9.9, 3.6, 1.6, 2.1, 8), Ellipse(12.8, 7.0, 1.55, 2.0, 20)]
    palm = Ellipse(8.0, 11.3, 4.1, 3.5) | Ellipse(8.0, 9.6, 2.6, 2.0)
    c.fill(Union(palm, *toes), blue)


def icon_g(c):
    # Centres and widths put the bowl's sides and the stem on whole pixels.
    blue = rgb("#3B72E8")
    bowl = Arc(7.0, 6.0, 3.0, 0, 360, 2.0)
    stem = Segment(10.0, 3.0, 10.0, 11.5, 2.0)
    tail = Arc(6.8, 11.5, 3.2, 0, 145, 2.0)
    c.fill(Union(bowl, stem, tail), blue)


class Scaled(Shape):
    """shape, drawn around the origin, stretched by sx along x and moved to
    (cx, cy). The distance is scaled by the smaller factor (an underestimate)."""

    def __init__(self, shape, cx, cy, sx, sy):
        self.shape, self.cx, self.cy, self.sx, self.sy = shape, cx, cy, sx, sy
        b = shape.box
        self.box = (cx + b[0] * sx, cy + b[1] * sy, cx + b[2] * sx, cy + b[3] * sy)
        self.k = min(sx, sy)

    def sdf(self, x, y):
        return self.shape.sdf((x - self.cx) / self.sx, (y - self.cy) / self.sy) * self.k


def provider_tile(c, colour_top, colour_bottom, round_=3.5):
    c.fill(RoundRect(0.5, 0.5, 15.5, 15.5, round_),
           vertical_gradient(colour_top, colour_bottom, 0.5, 15.5))


def icon_soso(c):
    provider_tile(c, rgb("#3CC25E"), rgb("#1E8F3C"))
    c.fill(Scaled(Union(Arc(0, -2.05, 2.05, 90, 230, 1.9), Arc(0, 2.05, 2.05, 270, 230, 1.9)),
                  8.0, 8.3, 1.15, 1.0), WHITE)


def icon_youdao(c):
    provider_tile(c, rgb("#F0483E"), rgb("#C41A12"))
    y_shape = Union(Segment(4.6, 4.2, 8.0, 10.2, 2.1), Segment(11.4, 4.2, 6.2, 13.2, 2.1))
    c.fill(y_shape, WHITE)


def icon_yahoo(c):
    provider_tile(c, rgb("#8A2BD6"), rgb("#5A0AA0"))
    y_shape = Union(Segment(2.9, 4.0, 6.1, 8.6, 2.0), Segment(9.3, 4.0, 6.1, 8.6, 2.0),
                    Segment(6.1, 8.6, 6.1, 12.4, 2.0))
    bang = Union(Segment(12.3, 3.8, 12.3, 9.4, 2.0), Circle(12.3, 12.2, 1.15))
    c.fill(y_shape | bang, WHITE)


def icon_eye(c):
    red = rgb("#D42A2A")
    frame = RoundRect(1.0, 1.0, 15.0, 15.0, 1.5) - RoundRect(3.0, 3.0, 13.0, 13.0, 0.5)
    c.fill(frame, red)
    # An almond (the overlap of two circles) with an iris and a pupil.
    half_w, half_h = 4.6, 3.1
    r = (half_w * half_w + half_h * half_h) / (2 * half_h)
    almond = Circle(8.0, 8.0 + r - half_h, r) & Circle(8.0, 8.0 - r + half_h, r)
    c.fill(almond, rgb("#333A44"))
    c.fill(Grown(almond, -0.9), WHITE)
    c.fill(Circle(8.0, 8.0, 2.3), rgb("#2F6FBF"))
    c.fill(Circle(8.0, 8.0, 1.0), rgb("#111111"))


def icon_sogou(c):
    orange = rgb("#FF7A1A")
    c.fill(Circle(8.0, 8.0, 7.5), vertical_gradient(orange, rgb("#E5470A"), 0.5, 15.5))
    c.fill(Scaled(Union(Arc(0, -2.2, 2.2, 85, 240, 2.0), Arc(0, 2.2, 2.2, 265, 240, 2.0)),
                  8.0, 8.0, 1.2, 1.0), WHITE)


def icon_gougou(c):
    brown, dark = rgb("#D9913F"), rgb("#7A4A1E")
    ears = Ellipse(3.0, 6.6, 2.0, 3.9, 18) | Ellipse(13.0, 6.6, 2.0, 3.9, -18)
    head = Ellipse(8.0, 8.8, 5.2, 5.8)
    c.fill(Grown(head, 0.7) | ears, dark)
    c.fill(head, brown)
    c.fill(Ellipse(8.0, 11.6, 3.0, 2.3), rgb("#F5D7A8"))
    c.fill(Circle(5.9, 7.6, 0.95) | Circle(10.1, 7.6, 0.95), rgb("#1A1A1A"))
    c.fill(Ellipse(8.0, 10.6, 1.5, 1.05), rgb("#1A1A1A"))


# Images of the tab control's list, in list order.
PAGE_ICONS = (icon_paw, icon_g, icon_soso, icon_youdao, icon_yahoo, icon_eye, icon_sogou,
              icon_gougou)


def draw_page_icons():
    strip = Canvas(PAGE_ICON_SIZE * PAGE_ICON_COUNT, PAGE_ICON_SIZE)
    for i, draw in enumerate(PAGE_ICONS):
        one = Canvas(PAGE_ICON_SIZE, PAGE_ICON_SIZE)
        draw(one)
        strip.paste(one, i * PAGE_ICON_SIZE, 0)
    return strip


# ------------------------------------------------------- credits picture

# A 5 x 7 pixel font of our own for the Latin letters the picture uses.
FONT = {
    " ": ["     "] * 7,
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    ",": ["     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "],
    "-": ["     ", "     ", "     ", "#### ", "     ", "     ", "     "],
    "(": ["  #  ", " #   ", "#    ", "#    ", "#    ", " #   ", "  #  "],
    ")": ["  #  ", "   # ", "    #", "    #", "    #", "   # ", "  #  "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "a": ["     ", "     ", " ### ", "    #", " ####", "#   #", " ####"],
    "b": ["#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#### "],
    "c": ["     ", "     ", " ### ", "#    ", "#    ", "#   #", " ### "],
    "d": ["    #", "    #", " ## #", "#  ##", "#   #", "#   #", " ####"],
    "e": ["     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "],
    "f": ["  ## ", " #  #", " #   ", "###  ", " #   ", " #   ", " #   "],
    "h": ["#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #"],
    "i": ["  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "],
    "k": ["#    ", "#    ", "#  # ", "# #  ", "##   ", "# #  ", "#  # "],
    "l": [" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "n": ["     ", "     ", "# ## ", "##  #", "#   #", "#   #", "#   #"],
    "o": ["     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### "],
    "p": ["     ", "     ", "#### ", "#   #", "#### ", "#    ", "#    "],
    "r": ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    "s": ["     ", "     ", " ####", "#    ", " ### ", "    #", "#### "],
    "t": [" #   ", " #   ", "###  ", " #   ", " #   ", " #  #", "  ## "],
    "u": ["     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"],
    "v": ["     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "w": ["     ", "     ", "#   #", "#   #", "# # #", "# # #", " # # "],
    "y": ["     ", "     ", "#   #", "#   #", " ####", "    #", " ### "],
}
GLYPH_W, GLYPH_H = 5, 7


def text_width(text, scale, spacing=1):
    return (len(text) * (GLYPH_W + spacing) - spacing) * scale


def text_shape(text, x, y, scale, spacing=1, round_=0.0):
    """The text's lit font pixels as one shape, each a scale-sized square."""
    cells = []
    for i, ch in enumerate(text):
        rows = FONT[ch]  # a KeyError here names a letter the font lacks
        gx = x + i * (GLYPH_W + spacing) * scale
        for r, row in enumerate(rows):
            for col, bit in enumerate(row):
                if bit == "#":
                    px, py = gx + col * scale, y + r * scale
                    cells.append(RoundRect(px, py, px + scale, py + scale,
                                           min(round_, scale / 2)))
    return Union(*cells) if cells else None


class Cells(Shape):
    """Many small squares; looks up only the cells near a point."""

    def __init__(self, union, cell):
        self.parts = union.parts
        self.box = union.box
        self.cell = cell
        self.grid = {}
        for p in self.parts:
            key = (int(p.box[0] // cell), int(p.box[1] // cell))
            self.grid.setdefault(key, []).append(p)

    def sdf(self, x, y):
        gx, gy = int(x // self.cell), int(y // self.cell)
        best = float("inf")
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                for p in self.grid.get((gx + dx, gy + dy), ()):
                    best = min(best, p.sdf(x, y))
        # Nothing within a cell: at least that far away.
        return best if best != float("inf") else self.cell * 0.5


def draw_text(canvas, text, x, y, scale, colour, shadow=None, spacing=1, round_=0.0):
    shape = Cells(text_shape(text, x, y, scale, spacing, round_), scale)
    if shadow:
        off, shadow_colour = shadow
        moved = Cells(text_shape(text, x + off, y + off, scale, spacing, round_), scale)
        canvas.fill(moved, shadow_colour, soft=off * 0.8)
    canvas.fill(shape, colour)


def draw_credits():
    w, h = CREDITS_SIZE
    c = Canvas(w, h)
    c.fill(RoundRect(-2, -2, w + 2, h + 2, 0), vertical_gradient(rgb("#0E3C8C"), rgb("#061A3E"), 0, h))
    # Wide, faint circles give the background some depth.
    c.fill(Circle(w * 0.86, h * 0.12, 150), rgb("#5AB0FF", 0.10), soft=60)
    c.fill(Circle(w * 0.08, h * 1.02, 130), rgb("#4D8CFF", 0.10), soft=50)
    c.fill(Arc(w * 0.5, h * 1.55, 330, 200, 140, 1.2), rgb("#8FC8FF", 0.25))
    c.fill(Arc(w * 0.5, h * 1.62, 330, 200, 140, 1.2), rgb("#8FC8FF", 0.15))

    mark = 112
    mx, my = (w - mark) // 2, 34
    draw_mark(c, mark, mx, my)

    title, scale = "Sorvane", 6
    tx = (w - text_width(title, scale)) / 2
    ty = my + mark + 22
    draw_text(c, title, tx, ty, scale, WHITE, shadow=(3, rgb("#000814", 0.55)), round_=1.2)

    line = "Version " + VERSION
    draw_text(c, line, (w - text_width(line, 2)) / 2, ty + 7 * scale + 16, 2, rgb("#BFDFFF"))
    small = "(C) Sorvane developers"
    draw_text(c, small, (w - text_width(small, 1)) / 2, h - 22, 1, rgb("#8FB6E8"))
    return c


# ---------------------------------------------------------------- writers

def png_bytes(canvas):
    raw = b"".join(b"\0" + row for row in canvas.rgba8())  # filter 0 on every row

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bgra_bottom_up(rows):
    out = bytearray()
    for row in reversed(rows):
        for i in range(0, len(row), 4):
            r, g, b, a = row[i:i + 4]
            out += bytes((b, g, r, a))
    return bytes(out)


def dib_icon_image(canvas):
    """An icon image as Windows keeps it below 256 px: a 32-bit DIB twice
    the height (colour, then the AND mask), non-premultiplied alpha."""
    rows = canvas.rgba8()
    colour = bgra_bottom_up(rows)
    mask_stride = ((canvas.w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x in range(canvas.w):
            if row[x * 4 + 3] == 0:  # transparent: set in the AND mask
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h * 2, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + bytes(mask)


def ico_bytes(images):
    """images: (size, data) in directory order."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def bmp_bytes(canvas, bits):
    """A bottom-up BI_RGB bitmap file: 32-bit BGRA with the alpha in the
    fourth byte (what LoadImage with LR_CREATEDIBSECTION keeps and a 32-bit
    image list reads), or 24-bit BGR for an opaque picture."""
    rows = canvas.rgba8()
    if bits == 32:
        pixels = bgra_bottom_up(rows)
    else:
        stride = (canvas.w * 3 + 3) // 4 * 4
        out = bytearray()
        for row in reversed(rows):
            line = bytearray()
            for i in range(0, len(row), 4):
                line += bytes((row[i + 2], row[i + 1], row[i]))
            out += line + bytes(stride - len(line))
        pixels = bytes(out)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, bits, 0, len(pixels),
                       2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0,
                              14 + len(info))
    return file_header + info + pixels


def build_assets():
    images = []
    for size in ICON_SIZES:
        canvas = draw_icon_image(size)
        png = size > LARGEST_DIB_ICON
        images.append((size, png_bytes(canvas) if png else dib_icon_image(canvas)))
    return {
        "sorvane.ico": ico_bytes(images),
        "page_icons.bmp": bmp_bytes(draw_page_icons(), 32),
        "credits.bmp": bmp_bytes(draw_credits(), 24),
    }


# ------------------------------------------------------------------ check

def check_ico(data):
    problems = []
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        return ["not an icon file"]
    sizes = []
    for i in range(count):
        w, h, colours, _, planes, bpp, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        sizes.append(w)
        image = data[offset:offset + length]
        if len(image) != length:
            problems.append("image %d runs past the end of the file" % i)
            continue
        if (w != h) or bpp != 32 or planes != 1 or colours != 0:
            problems.append("image %d: %dx%d, %d bpp, %d planes" % (i, w, h, bpp, planes))
        if image.startswith(b"\x89PNG"):
            if w <= LARGEST_DIB_ICON:
                problems.append("image %d: a %d px image must not need a PNG decoder" % (i, w))
            problems += ["image %d: %s" % (i, p) for p in check_png(image, w, h)]
        elif w > LARGEST_DIB_ICON:
            problems.append("image %d: a %d px image is stored uncompressed, not as PNG" % (i, w))
        else:
            hsize, dw, dh, _, dbpp, comp = struct.unpack_from("<IiiHHI", image, 0)
            expected = 40 + w * h * 4 + ((w + 31) // 32) * 4 * h
            if (hsize, dw, dh, dbpp, comp) != (40, w, 2 * h, 32, 0) or len(image) != expected:
                problems.append("image %d: DIB header or length wrong" % i)
            alphas = image[40 + 3:40 + w * h * 4:4]
            if min(alphas) == 255 or max(alphas) != 255:
                problems.append("image %d: alpha is not used" % i)
            # The AND mask marks exactly the fully transparent pixels, for
            # whatever draws the icon without its alpha.
            stride = ((w + 31) // 32) * 4
            mask = image[40 + w * h * 4:]
            for n, a in enumerate(alphas):
                x = n % w
                bit = mask[(n // w) * stride + x // 8] >> (7 - x % 8) & 1
                if bit != (a == 0):
                    problems.append("image %d: AND mask disagrees with alpha" % i)
                    break
    if sorted(sizes, reverse=True) != sorted(ICON_SIZES, reverse=True):
        problems.append("icon sizes %s" % sizes)
    return problems


def check_png(data, width, height):
    """An 8-bit RGBA PNG of that size as png_bytes writes it (filter 0 on
    every row), its chunks intact and its alpha used."""
    chunks, at = {}, 8
    while at + 12 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        crc = data[at + 8 + length:at + 12 + length]
        if len(body) != length or len(crc) != 4:
            return ["PNG chunk %r runs past the end" % kind]
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + body) & 0xFFFFFFFF:
            return ["PNG chunk %r fails its CRC" % kind]
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    if at != len(data) or b"IHDR" not in chunks or b"IDAT" not in chunks or b"IEND" not in chunks:
        return ["PNG chunks incomplete"]
    header = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if header != (width, height, 8, 6, 0, 0, 0):
        return ["PNG header %s, not %dx%d 8-bit RGBA" % (header, width, height)]
    try:
        raw = zlib.decompress(chunks[b"IDAT"])
    except zlib.error as error:
        return ["PNG data: %s" % error]
    stride = 1 + width * 4
    if len(raw) != stride * height or any(raw[y * stride] for y in range(height)):
        return ["PNG rows are not what png_bytes writes"]
    alphas = [raw[y * stride + 4 + 4 * x] for y in range(height) for x in range(width)]
    if min(alphas) == 255 or max(alphas) != 255:
        return ["PNG alpha is not used"]
    return []


def check_bmp(data, width, height, bits):
    if data[:2] != b"BM":
        return ["not a bitmap file"]
    _, _, _, start = struct.unpack_from("<IHHI", data, 2)
    hsize, w, h, _, bpp, comp = struct.unpack_from("<IiiHHI", data, 14)
    if (hsize, w, h, bpp, comp) != (40, width, height, bits, 0):
        return ["bitmap header: %d, %dx%d, %d bpp, compression %d" % (hsize, w, h, bpp, comp)]
    if bits == 32:
        alphas = data[start + 3:start + w * h * 4:4]
        if min(alphas) == 255 or max(alphas) != 255:
            return ["bitmap alpha is not used"]
    return []


def check(assets):
    on_disk = {}
    problems = []
    for name in assets:
        path = os.path.join(RESOURCES, name)
        if not os.path.exists(path):
            problems.append("%s is missing" % name)
            continue
        with open(path, "rb") as f:
            on_disk[name] = f.read()
    if "sorvane.ico" in on_disk:
        problems += ["sorvane.ico: " + p for p in check_ico(on_disk["sorvane.ico"])]
    if "page_icons.bmp" in on_disk:
        problems += ["page_icons.bmp: " + p for p in
                     check_bmp(on_disk["page_icons.bmp"], PAGE_ICON_SIZE * PAGE_ICON_COUNT,
                               PAGE_ICON_SIZE, 32)]
    if "credits.bmp" in on_disk:
        problems += ["credits.bmp: " + p for p in check_bmp(on_disk["credits.bmp"], *CREDITS_SIZE, 24)]
    for name, data in assets.items():
        if name in on_disk and on_disk[name] != data:
            problems.append("%s differs from what make_assets.py draws: run it again" % name)
    return problems


def main(argv):
    assets = build_assets()
    if argv[1:] == ["--check"]:
        problems = check(assets)
        for p in problems:
            print(p, file=sys.stderr)
        return 1 if problems else 0
    if argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    for name, data in assets.items():
        with open(os.path.join(RESOURCES, name), "wb") as f:
            f.write(data)
        print("wrote resources/%s (%d bytes)" % (name, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
