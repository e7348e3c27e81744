#!/usr/bin/env python3
"""Draw every image Glossamer ships, from simple shapes in a unit square.

Writes:
  * the program icon (an open book with a bold "G" rising from it):
      src/mainwindow/images/glossamer.png            32x32, 16-colour VGA palette
      packaging/icons/hicolor/<N>x<N>/apps/org.glossamer.Glossamer.png
                                                     16, 32, 48, 128, 256 px RGBA
      packaging/icons/hicolor/scalable/apps/org.glossamer.Glossamer.svg
  * the Inkmoth Software marks for the About box:
      src/help/images/logo.png    154x150, a moth with quill-feather wings on cyan
      src/help/images/emblem.png  32x32, the same moth in black on cyan

Run from the repository root:
    python3 packaging/icons/draw_icons.py

Only the standard library is used. The output is byte-for-byte the same on
every run: nothing random, no timestamps, fixed zlib settings.
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The classic 16-colour VGA palette, in its usual order.
VGA = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
    (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]
# Bright magenta is the traditional colour key; the icon never uses it.
VGA_TRANSPARENT = 13

CYAN = (0, 255, 255)


# ---------------------------------------------------------------- shapes ---
# A drawing is a list of shapes painted in order, later ones on top. Every
# coordinate is in the unit square, y pointing down, so one design serves
# every output size.

class Poly:
    """A filled polygon; with `outline`, a round-joined rim painted under it."""

    def __init__(self, points, colour, outline=None, width=0.0):
        self.points, self.colour = points, colour
        self.outline, self.width = outline, width


class Ellipse:
    def __init__(self, cx, cy, rx, ry, colour, angle=0.0):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.colour, self.angle = colour, angle


class Line:
    """A polyline with round caps and joins; `closed` joins the ends too."""

    def __init__(self, points, width, colour, closed=False):
        self.points, self.width, self.colour = points, width, colour
        self.closed = closed


def arc(cx, cy, r, a0, a1, steps):
    """Points on a circle from angle a0 to a1 (degrees, counter-clockwise)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


def quad(p0, p1, p2, steps):
    """Points on a quadratic Bezier curve."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                    u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return pts


def mirror(points):
    return [(1 - x, y) for x, y in points]


def reflect(shape):
    """The same shape mirrored about the vertical centre line."""
    if isinstance(shape, Poly):
        return Poly(mirror(shape.points), shape.colour, shape.outline, shape.width)
    if isinstance(shape, Line):
        return Line(mirror(shape.points), shape.width, shape.colour, shape.closed)
    return Ellipse(1 - shape.cx, shape.cy, shape.rx, shape.ry, shape.colour, -shape.angle)


# ----------------------------------------------------------- program icon ---
# Each colour has a full-colour value and the VGA index that stands in for it
# in the 16-colour image.
ICON_COLOURS = {
    "cover": ((36, 72, 168), 1),
    "ink": ((20, 24, 60), 0),
    "page": ((255, 255, 255), 15),
    "text": ((150, 160, 184), 7),
    "letter": ((208, 36, 36), 4),
}

# Sizes below are chosen on a 1/32 grid so the 16- and 32-pixel images keep
# whole-pixel strokes.
PX = 1 / 32


def page_top(top, spine_top, x0=0.08, x1=0.5, steps=16):
    """The upper edge of the left page, bowed up as an open page is."""
    return quad((x0, top), (0.28, top - 0.10), (x1, spine_top), steps)


def page(top, spine_top, bottom, spine_bottom):
    """The left page of the open book: a sheet whose edges curve to the spine."""
    lower = quad((0.5, spine_bottom), (0.28, bottom - 0.10), (0.08, bottom), 16)
    return page_top(top, spine_top) + lower


def letter_g(cx, cy, outer, inner):
    """A bold geometric G: a ring open at the upper right, with a crossbar."""
    steps = 48
    bar = outer - inner
    pts = arc(cx, cy, outer, 45, 360, steps)
    pts += [(cx, cy), (cx, cy + bar)]
    inner_end = 360 - math.degrees(math.asin(bar / inner))
    pts += arc(cx, cy, inner, inner_end, 45, steps)
    return pts


def icon_design():
    shapes = []
    # The cover shows beside and below the pages, so the book reads as open.
    cover = [(0.03, 0.62), (0.5, 0.70), (0.97, 0.62), (0.97, 0.90),
             (0.5, 0.97), (0.03, 0.90)]
    shapes.append(Poly(cover, "cover", "ink", 2 * PX))
    top, spine_top = 0.54, 0.60
    left = page(top, spine_top, top + 0.27, spine_top + 0.27)
    # Both page rims go down before either page, so neither rim covers the
    # other page and the spine stays centred.
    shapes.append(Line(left, 2 * PX, "ink", closed=True))
    shapes.append(reflect(shapes[-1]))
    shapes.append(Poly(left, "page"))
    shapes.append(reflect(shapes[-1]))
    for k in (1, 2):
        line = page_top(top + 3 * PX * k, spine_top + 3 * PX * k, 0.15, 0.42, 12)
        shapes.append(Line(line, PX, "text"))
        shapes.append(reflect(shapes[-1]))
    shapes.append(Line([(0.5, spine_top), (0.5, spine_top + 0.27)], 2 * PX, "ink"))
    shapes.append(Poly(letter_g(0.5, 10 * PX, 9 * PX, 5 * PX), "letter", "ink", 2 * PX))
    return shapes


# ------------------------------------------------------------ the moth ---
LOGO_COLOURS = {
    "vane": (50, 32, 104),
    "vane_light": (92, 68, 166),
    "hind": (86, 30, 96),
    "hind_light": (140, 62, 142),
    "barb": (150, 128, 214),
    "spot_ring": (250, 196, 64),
    "spot": (24, 18, 52),
    "rachis": (246, 238, 214),
    "quill": (246, 238, 214),
    "body": (58, 38, 24),
    "body_band": (124, 90, 56),
    "eye": (250, 196, 64),
}

# In the emblem the moth is a black figure; only the shafts stay open so the
# wings still read as feathers.
EMBLEM_COLOURS = {name: (0, 0, 0) for name in LOGO_COLOURS}
EMBLEM_COLOURS["rachis"] = (0, 0, 0)


class Feather:
    """A quill feather along a gently bent shaft from base to tip."""

    START = 0.14  # share of the shaft that is bare quill, below the vane

    def __init__(self, base, tip, bend):
        self.base, self.tip = base, tip
        (bx, by), (tx, ty) = base, tip
        length = math.hypot(tx - bx, ty - by)
        nx, ny = (by - ty) / length, (tx - bx) / length
        self.ctrl = ((bx + tx) / 2 + nx * bend, (by + ty) / 2 + ny * bend)
        self.angle = math.degrees(math.atan2(ty - by, tx - bx))

    def at(self, t):
        (bx, by), (cx, cy), (tx, ty) = self.base, self.ctrl, self.tip
        u = 1 - t
        return (u * u * bx + 2 * u * t * cx + t * t * tx,
                u * u * by + 2 * u * t * cy + t * t * ty)

    def normal(self, t):
        (bx, by), (cx, cy), (tx, ty) = self.base, self.ctrl, self.tip
        dx = 2 * (1 - t) * (cx - bx) + 2 * t * (tx - cx)
        dy = 2 * (1 - t) * (cy - by) + 2 * t * (ty - cy)
        d = math.hypot(dx, dy)
        return dy / d, -dx / d

    def profile(self, t):
        """Vane width along the shaft: swells quickly, tapers to a round tip."""
        u = min(1.0, max(0.0, (t - self.START) / (1 - self.START)))
        return math.sin(math.pi * u ** 0.7) ** 0.55 * (1 - 0.2 * u)

    def edge(self, side, width, t):
        x, y = self.at(t)
        nx, ny = self.normal(t)
        w = width * self.profile(t)
        return (x + side * nx * w, y + side * ny * w)

    def vane(self, lead, trail, steps=48):
        ts = [self.START + (1 - self.START) * i / steps for i in range(steps + 1)]
        return ([self.edge(1, lead, t) for t in ts]
                + [self.edge(-1, trail, t) for t in reversed(ts)])

    def shaft(self, width, steps=32):
        ts = [self.START + (1 - self.START) * i / steps for i in range(steps + 1)]
        half = [width / 2 * (1 - 0.85 * (t - self.START) / (1 - self.START)) for t in ts]
        side = [(self.at(t), self.normal(t), h) for t, h in zip(ts, half)]
        return ([(x + nx * h, y + ny * h) for (x, y), (nx, ny), h in side]
                + [(x - nx * h, y - ny * h) for (x, y), (nx, ny), h in reversed(side)])


def feather_shapes(f, lead, trail, colour, detail, spot=False, rim=0.0):
    """The shapes of one wing; `rim` cuts a gap of that width around it."""
    shapes = [Poly(f.vane(lead, trail), colour, "background" if rim else None, rim)]
    if detail:
        shapes.append(Poly(f.vane(lead * 0.45, trail * 0.5), colour + "_light"))
        for i in range(1, 10):
            t = f.START + (1 - f.START) * i / 11
            for side, width in ((1, lead), (-1, trail)):
                end = f.edge(side, width * 0.8, min(1.0, t + 0.08))
                shapes.append(Line([f.at(t), end], 0.0065, "barb"))
        # A split in the broad vane, as worn flight feathers have.
        t = f.START + (1 - f.START) * 0.55
        shapes.append(Poly([f.edge(-1, trail * 0.4, t), f.edge(-1, trail * 1.3, t + 0.07),
                            f.edge(-1, trail * 1.3, t + 0.105)], "background"))
        if spot:
            x, y = f.at(0.72)
            shapes.append(Ellipse(x, y, 0.052, 0.040, "spot_ring", f.angle))
            shapes.append(Ellipse(x, y, 0.030, 0.022, "spot", f.angle))
    if detail:
        shapes.append(Poly(f.shaft(0.022), "rachis"))
    else:
        # Small images: an even line, so it stays unbroken at one pixel wide.
        shapes.append(Line([f.at(f.START + 0.08 * i) for i in range(10)], 1 / 32, "rachis"))
    shapes.append(Line([f.at(0.0), f.at(f.START + 0.02)], 0.024, "quill"))
    return shapes


def antenna(detail):
    """The left feeler: a curved stalk combed like a feather, as moths have."""
    stalk = quad((0.485, 0.27), (0.46, 0.14), (0.36, 0.06), 14)
    shapes = [Line(stalk, 0.014 if detail else 1.5 / 32, "body")]
    if detail:
        for i in range(3, 14):
            (x0, y0), (x1, y1) = stalk[i - 1], stalk[i]
            d = math.hypot(x1 - x0, y1 - y0)
            tx, ty = (x1 - x0) / d, (y1 - y0) / d
            size = 0.026 * (1 - 0.5 * i / 14)
            for turn in (-55, 55):
                c, s_ = math.cos(math.radians(turn)), math.sin(math.radians(turn))
                end = (x1 + (tx * c - ty * s_) * size, y1 + (tx * s_ + ty * c) * size)
                shapes.append(Line([(x1, y1), end], 0.0065, "body"))
    return shapes


def moth_design(detail):
    # Small images get broader wings, so the figure stays solid.
    bold = 1.0 if detail else 1.3
    left = []
    # Hind wings first, so the fore wings overlap them.
    left += feather_shapes(Feather((0.48, 0.47), (0.17, 0.82), -0.04), 0.075 * bold, 0.115 * bold,
                           "hind", detail, spot=True)
    left += feather_shapes(Feather((0.48, 0.41), (0.04, 0.18), 0.05), 0.085 * bold, 0.15 * bold,
                           "vane", detail, rim=0 if detail else 2 / 32)
    left += antenna(detail)
    shapes = left + [reflect(s) for s in left]
    # Body: abdomen, thorax, head.
    if not detail:
        # Part the abdomen from the hind wings so the silhouette keeps a tail.
        shapes.append(Ellipse(0.5, 0.63, 0.05 + 2 / 32, 0.17 + 1 / 32, "background"))
    shapes.append(Ellipse(0.5, 0.62, 0.05, 0.17, "body"))
    if detail:
        for k in range(4):
            y = 0.56 + 0.05 * k
            w = 0.044 - 0.007 * k
            shapes.append(Line([(0.5 - w, y), (0.5 + w, y)], 0.012, "body_band"))
    shapes.append(Ellipse(0.5, 0.41, 0.068 * bold, 0.09, "body"))
    shapes.append(Ellipse(0.5, 0.30, 0.05, 0.044, "body"))
    if detail:
        shapes.append(Ellipse(0.5, 0.338, 0.046, 0.014, "body_band"))
        shapes.append(Ellipse(0.474, 0.29, 0.015, 0.015, "eye"))
        shapes.append(Ellipse(0.526, 0.29, 0.015, 0.015, "eye"))
    return shapes


# ------------------------------------------------------------ rasteriser ---

def flatten(shape, scale, ox, oy):
    """Turn a shape into polygons in sample coordinates."""
    def tr(p):
        return (p[0] * scale + ox, p[1] * scale + oy)

    if isinstance(shape, Poly):
        return [[tr(p) for p in shape.points]]
    if isinstance(shape, Ellipse):
        r = max(shape.rx, shape.ry) * scale
        n = max(16, int(r * 1.5))
        ca, sa = math.cos(math.radians(shape.angle)), math.sin(math.radians(shape.angle))
        pts = []
        for i in range(n):
            a = 2 * math.pi * i / n
            x, y = shape.rx * math.cos(a), shape.ry * math.sin(a)
            pts.append(tr((shape.cx + x * ca - y * sa, shape.cy + x * sa + y * ca)))
        return [pts]
    return stroke(shape.points, shape.width, shape.closed, scale, ox, oy)


def stroke(points, width, closed, scale, ox, oy):
    """Polygons covering a round-capped, round-joined stroke along points."""
    pts = [(x * scale + ox, y * scale + oy) for x, y in points]
    half = width * scale / 2
    polys = []
    n = max(12, int(half * 1.5))
    for x, y in pts:
        polys.append([(x + half * math.cos(2 * math.pi * i / n),
                       y + half * math.sin(2 * math.pi * i / n)) for i in range(n)])
    pairs = list(zip(pts, pts[1:]))
    if closed:
        pairs.append((pts[-1], pts[0]))
    for (x0, y0), (x1, y1) in pairs:
        d = math.hypot(x1 - x0, y1 - y0)
        if d == 0:
            continue
        px, py = -(y1 - y0) / d * half, (x1 - x0) / d * half
        polys.append([(x0 + px, y0 + py), (x1 + px, y1 + py),
                      (x1 - px, y1 - py), (x0 - px, y0 - py)])
    return polys


def fill(buf, w, h, polys, index):
    """Scan-convert polygons (non-zero winding) into the sample buffer."""
    rows = {}
    for poly in polys:
        # Wind every piece the same way so overlapping pieces add up to a union.
        area = sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1]
                   for i in range(len(poly)))
        if area < 0:
            poly = poly[::-1]
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            if y0 == y1:
                continue
            d = 1 if y1 > y0 else -1
            if y0 > y1:
                x0, y0, x1, y1 = x1, y1, x0, y0
            slope = (x1 - x0) / (y1 - y0)
            r0 = max(0, math.ceil(y0 - 0.5))
            r1 = min(h, math.ceil(y1 - 0.5))
            for r in range(r0, r1):
                rows.setdefault(r, []).append((x0 + (r + 0.5 - y0) * slope, d))
    fillbyte = bytes([index])
    for r, xs in rows.items():
        xs.sort()
        winding = 0
        start = 0.0
        for x, d in xs:
            before = winding
            winding += d
            if before == 0 and winding != 0:
                start = x
            elif before != 0 and winding == 0:
                a = max(0, math.ceil(start - 0.5))
                b = min(w, math.ceil(x - 0.5))
                if b > a:
                    buf[r * w + a:r * w + b] = fillbyte * (b - a)


def render(shapes, names, width, height, ss, scale, ox=0.0, oy=0.0):
    """Paint shapes into a supersampled buffer of colour numbers.

    names[0] is the background; a shape whose colour is missing from names is
    skipped, which lets a simplified image leave out detail.
    """
    sw, sh = width * ss, height * ss
    buf = bytearray(sw * sh)
    for shape in shapes:
        if shape.colour not in names:
            continue
        s = scale * ss
        if isinstance(shape, Poly) and shape.outline in names:
            fill(buf, sw, sh, stroke(shape.points, shape.width, True, s, ox * ss, oy * ss),
                 names.index(shape.outline))
        fill(buf, sw, sh, flatten(shape, s, ox * ss, oy * ss), names.index(shape.colour))
    return buf


def downsample_rgba(buf, width, height, ss, rgba):
    """Average each block of samples: the anti-aliased image as RGBA rows."""
    sw = width * ss
    n = ss * ss
    out = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            r = g = b = a = 0
            for sy in range(ss):
                base = (y * ss + sy) * sw + x * ss
                for c in buf[base:base + ss]:
                    cr, cg, cb, ca = rgba[c]
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a:
                row += bytes(((r + a // 2) // a, (g + a // 2) // a, (b + a // 2) // a,
                              (a + n // 2) // n))
            else:
                row += b"\0\0\0\0"
        out.append(bytes(row))
    return out


# ------------------------------------------------------------ PNG writer ---

def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_png(path, width, height, rows, colour_type, depth, palette=None, alpha=None):
    """rows are already packed bytes per scanline; filter type 0 throughout."""
    raw = b"".join(b"\0" + r for r in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
    if palette is not None:
        data += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if alpha is not None:
        data += chunk(b"tRNS", bytes(alpha))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    print("wrote", path)


def pack_indices(rows, depth):
    per = 8 // depth
    packed = []
    for row in rows:
        out = bytearray()
        for i in range(0, len(row), per):
            byte = 0
            group = row[i:i + per]
            for j in range(per):
                byte = (byte << depth) | (group[j] if j < len(group) else 0)
            out.append(byte)
        packed.append(bytes(out))
    return packed


def write_indexed(path, rows, palette, transparent=None):
    depth = next(d for d in (1, 2, 4, 8) if len(palette) <= 1 << d)
    alpha = None
    if transparent is not None:
        alpha = [255] * (transparent + 1)
        alpha[transparent] = 0
    write_png(path, len(rows[0]), len(rows), pack_indices(rows, depth), 3, depth,
              palette, alpha)


def quantise(rgb_rows, limit):
    """Map RGB rows to at most `limit` colours.

    Greedy: start from the commonest colour, then keep adding whichever colour
    is worst served (distance to the palette weighted by how often it occurs).
    Flat fills come first and stay exact; edge blends get close neighbours.
    """
    counts = {}
    for row in rgb_rows:
        for i in range(0, len(row), 3):
            c = tuple(row[i:i + 3])
            counts[c] = counts.get(c, 0) + 1
    colours = sorted(counts, key=lambda c: (-counts[c], c))

    def dist(a, b):
        return sum((x - y) ** 2 for x, y in zip(a, b))

    palette = [colours[0]]
    gap = {c: dist(c, colours[0]) for c in colours}
    while len(palette) < min(limit, len(colours)):
        pick = max(colours, key=lambda c: counts[c] * gap[c])
        palette.append(pick)
        for c in colours:
            gap[c] = min(gap[c], dist(c, pick))
    lookup = {c: min(range(len(palette)), key=lambda i: dist(c, palette[i]))
              for c in colours}
    out = []
    for row in rgb_rows:
        out.append([lookup[tuple(row[i:i + 3])] for i in range(0, len(row), 3)])
    return out, palette


# --------------------------------------------------------------- outputs ---

def svg_colour(rgb):
    return "#%02x%02x%02x" % rgb


def write_svg(path, shapes, colours, size=256):
    def num(v):
        return ("%.2f" % (v * size)).rstrip("0").rstrip(".")

    def pts(points):
        return " ".join(num(x) + "," + num(y) for x, y in points)

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
             'viewBox="0 0 %d %d">' % (size, size, size, size)]
    for s in shapes:
        fillc = svg_colour(colours[s.colour])
        if isinstance(s, Poly):
            if s.outline:
                lines.append('  <polygon points="%s" fill="none" stroke="%s" '
                             'stroke-width="%s" stroke-linejoin="round"/>'
                             % (pts(s.points), svg_colour(colours[s.outline]), num(s.width)))
            lines.append('  <polygon points="%s" fill="%s"/>' % (pts(s.points), fillc))
        elif isinstance(s, Ellipse):
            lines.append('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                         % (num(s.cx), num(s.cy), num(s.rx), num(s.ry), fillc))
        else:
            lines.append('  <%s points="%s" fill="none" stroke="%s" '
                         'stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                         % ("polygon" if s.closed else "polyline", pts(s.points), fillc,
                            num(s.width)))
    lines.append("</svg>")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", path)


def draw_program_icon():
    shapes = icon_design()
    names = ["background"] + list(ICON_COLOURS)
    rgba = [(0, 0, 0, 0)] + [c + (255,) for c, _ in ICON_COLOURS.values()]
    for size in (16, 32, 48, 128, 256):
        ss = max(4, 512 // size)
        buf = render(shapes, names, size, size, ss, size)
        rows = downsample_rgba(buf, size, size, ss, rgba)
        write_png("packaging/icons/hicolor/%dx%d/apps/org.glossamer.Glossamer.png"
                  % (size, size), size, size, rows, 6, 8)
    write_svg("packaging/icons/hicolor/scalable/apps/org.glossamer.Glossamer.svg",
              shapes, {k: v for k, (v, _) in ICON_COLOURS.items()})

    # One sample at each pixel centre: crisp pixels, one-pixel lines stay whole.
    buf = render(shapes, names, 32, 32, 1, 32)
    to_vga = [VGA_TRANSPARENT] + [i for _, i in ICON_COLOURS.values()]
    rows = [[to_vga[c] for c in buf[y * 32:(y + 1) * 32]] for y in range(32)]
    write_indexed("src/mainwindow/images/glossamer.png", rows, VGA, VGA_TRANSPARENT)


def draw_logo():
    width, height = 154, 150
    names = ["background"] + list(LOGO_COLOURS)
    rgba = [CYAN + (255,)] + [c + (255,) for c in LOGO_COLOURS.values()]
    ss = 6
    scale = 150
    # The figure sits high in its square; drop it to balance the margins.
    buf = render(moth_design(True), names, width, height, ss, scale,
                 (width - scale) / 2, 0.05 * scale)
    rgb_rows = [bytes(b for i, b in enumerate(r) if i % 4 != 3)
                for r in downsample_rgba(buf, width, height, ss, rgba)]
    rows, palette = quantise(rgb_rows, 256)
    write_indexed("src/help/images/logo.png", rows, palette)


def draw_emblem():
    names = ["background"] + list(EMBLEM_COLOURS)
    palette = [CYAN, (0, 0, 0)]
    to_palette = [0] + [palette.index(c) for c in EMBLEM_COLOURS.values()]
    buf = render(moth_design(False), names, 32, 32, 1, 32, 0, 1.5)
    rows = [[to_palette[c] for c in buf[y * 32:(y + 1) * 32]] for y in range(32)]
    write_indexed("src/help/images/emblem.png", rows, palette)


if __name__ == "__main__":
    draw_program_icon()
    draw_logo()
    draw_emblem()
