#!/usr/bin/env python3
"""Writes the board's SVG sprites into assets/art/board/.

The tovo families (seven colours x plain, plus, three line clearers, bomb, and the glow overlay
of each) share one drawing recipe, so they are generated here rather than drawn by hand. The
output is committed: the build only rasterizes SVG and never needs Python. Run this script again
after changing a recipe and commit the SVG it writes.

Sizes in units (one unit = one pixel at atlas scale 1):
  tovos and their glows 64 x 64; cell tiles, jelly, portals, fruit exits 88 x 76 (a flat-topped
  hexagon of the 65 x 75 cell pitch); covers 84 x 84; outline corners 140 x 140, centred on the
  cell, and their six turns "Angle_0".."Angle_5" (and of Angle2, Angle3) cut to 56 x 56 around
  the vertex; digits 40 x 56.
"""

import math
import os
import sys

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "board")

# Colour number -> (name, base, light, dark, shape). Shapes differ so that colours can be told
# apart without seeing hue.
COLOURS = {
    1: ("purple", "#a64be3", "#edc4ff", "#4f1580", "hexagon"),
    2: ("green", "#33c14a", "#c4f9ae", "#0f6322", "square"),
    3: ("blue", "#2f7ef2", "#b5dcff", "#0f3a8a", "circle"),
    4: ("yellow", "#ffd21f", "#fff8c4", "#a86d06", "star"),
    5: ("red", "#f0344b", "#ffbcc4", "#850c20", "heart"),
    6: ("orange", "#ff8a1c", "#ffd9ab", "#9c3f06", "triangle"),
    7: ("cyan", "#1ed2d6", "#c2fdfd", "#08737a", "diamond"),
}

# Screen angle (degrees, SVG rotation: positive turns clockwise on screen) of each line axis:
# axis 0 is vertical, axis 1 runs up-right and axis 2 down-right, 30 degrees off horizontal.
LINE_AXES = {"_3": 90.0, "_1": -30.0, "_2": 30.0}

HEX_R = 65.0 / 1.5  # circumradius of a cell: column pitch is 1.5 R, row pitch sqrt(3) R
CORNER_CUT = 56  # side of the turned outline corners, centred on their vertex


def fmt(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def svg(width, height, body, defs=""):
    defs_block = f"<defs>{defs}</defs>\n" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n{defs_block}{body}\n</svg>\n'
    )


# ---------------------------------------------------------------- geometry helpers


def rounded_polygon(points, radius):
    """A closed path through the points with each corner rounded by a quadratic curve."""
    n = len(points)
    parts = []
    for i in range(n):
        px, py = points[i - 1]
        cx, cy = points[i]
        nx, ny = points[(i + 1) % n]
        d_in = math.hypot(cx - px, cy - py)
        d_out = math.hypot(nx - cx, ny - cy)
        r = min(radius, d_in / 2, d_out / 2)
        ax, ay = cx + (px - cx) * r / d_in, cy + (py - cy) * r / d_in
        bx, by = cx + (nx - cx) * r / d_out, cy + (ny - cy) * r / d_out
        parts.append(("M" if i == 0 else "L") + f"{fmt(ax)},{fmt(ay)}")
        parts.append(f"Q{fmt(cx)},{fmt(cy)} {fmt(bx)},{fmt(by)}")
    return " ".join(parts) + " Z"


def regular_points(cx, cy, r, count, start_deg):
    return [
        (cx + r * math.cos(math.radians(start_deg + 360.0 * k / count)),
         cy + r * math.sin(math.radians(start_deg + 360.0 * k / count)))
        for k in range(count)
    ]


def star_points(cx, cy, outer, inner, count, start_deg=-90.0):
    pts = []
    for k in range(count * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(start_deg + 180.0 * k / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def flat_hex_points(cx, cy, r):
    return regular_points(cx, cy, r, 6, 0.0)


def polygon_path(points):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z"


def shape_path(shape, cx=32.0, cy=32.0, scale=1.0):
    s = scale
    if shape == "circle":
        r = 25.0 * s
        return (f"M{fmt(cx - r)},{fmt(cy)} A{fmt(r)},{fmt(r)} 0 1,1 {fmt(cx + r)},{fmt(cy)} "
                f"A{fmt(r)},{fmt(r)} 0 1,1 {fmt(cx - r)},{fmt(cy)} Z")
    if shape == "square":
        h = 23.0 * s
        return rounded_polygon([(cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h),
                                (cx - h, cy + h)], 9.0 * s)
    if shape == "triangle":
        return rounded_polygon(regular_points(cx, cy + 4.0 * s, 31.0 * s, 3, -90.0), 8.0 * s)
    if shape == "diamond":
        return rounded_polygon([(cx, cy - 28.5 * s), (cx + 24.0 * s, cy), (cx, cy + 28.5 * s),
                                (cx - 24.0 * s, cy)], 6.0 * s)
    if shape == "star":
        return rounded_polygon(star_points(cx, cy + 2.0 * s, 30.0 * s, 14.5 * s, 5), 3.5 * s)
    if shape == "hexagon":
        return rounded_polygon(regular_points(cx, cy, 27.5 * s, 6, -90.0), 6.0 * s)
    if shape == "heart":
        def p(x, y):
            return f"{fmt(cx + x * s)},{fmt(cy + y * s)}"
        return (f"M{p(0, 25)} C{p(-8, 18)} {p(-27, 6)} {p(-27, -8)} "
                f"C{p(-27, -19)} {p(-19, -25)} {p(-12, -25)} "
                f"C{p(-6, -25)} {p(-2, -22)} {p(0, -17)} "
                f"C{p(2, -22)} {p(6, -25)} {p(12, -25)} "
                f"C{p(19, -25)} {p(27, -19)} {p(27, -8)} "
                f"C{p(27, 6)} {p(8, 18)} {p(0, 25)} Z")
    raise ValueError(shape)


# ---------------------------------------------------------------- tovo bodies


def glossy_body(d, base, light, dark, prefix="b"):
    """Defs and elements of a glossy candy body filling path d."""
    defs = (
        f'<radialGradient id="{prefix}Fill" cx="0.38" cy="0.3" r="0.8">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.42" stop-color="{base}"/>'
        f'<stop offset="1" stop-color="{dark}"/></radialGradient>'
        f'<linearGradient id="{prefix}Gloss" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#fff" stop-opacity="0.9"/>'
        f'<stop offset="1" stop-color="#fff" stop-opacity="0.05"/></linearGradient>'
        f'<clipPath id="{prefix}Clip"><path d="{d}"/></clipPath>'
    )
    body = (
        f'<path d="{d}" transform="translate(0,2.6)" fill="#0a0820" opacity="0.32"/>\n'
        f'<path d="{d}" fill="url(#{prefix}Fill)"/>\n'
        f'<g clip-path="url(#{prefix}Clip)">'
        f'<ellipse cx="32" cy="55" rx="20" ry="9" fill="{light}" opacity="0.35"/>'
        f'<ellipse cx="30" cy="17" rx="21" ry="12.5" fill="url(#{prefix}Gloss)"/></g>\n'
        f'<path d="{d}" fill="none" stroke="{dark}" stroke-width="2.2" stroke-linejoin="round"/>\n'
        f'<ellipse cx="21" cy="15.5" rx="4.2" ry="2.6" transform="rotate(-32 21 15.5)" '
        f'fill="#fff" opacity="0.95"/>'
    )
    return defs, body


def glow(silhouette, light):
    """Additive glow overlay: a soft halo ringing the silhouette, a light core and a lit rim, so
    the tovo under it brightens without losing its colour."""
    defs = (
        '<filter id="halo" x="-0.3" y="-0.3" width="1.6" height="1.6">'
        '<feGaussianBlur stdDeviation="2.6"/></filter>'
        '<radialGradient id="core" cx="0.42" cy="0.36" r="0.7">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0.5"/>'
        f'<stop offset="0.65" stop-color="{light}" stop-opacity="0.08"/>'
        f'<stop offset="1" stop-color="{light}" stop-opacity="0.35"/></radialGradient>'
    )
    body = (
        f'<g filter="url(#halo)" fill="none" stroke="{light}" stroke-width="6" '
        f'stroke-linejoin="round">{silhouette}</g>\n'
        f'<g fill="url(#core)">{silhouette}</g>'
    )
    return svg(64, 64, body, defs)


def plain_tovo(colour):
    _, base, light, dark, shape = COLOURS[colour]
    d = shape_path(shape)
    defs, body = glossy_body(d, base, light, dark)
    return svg(64, 64, body, defs), f'<path d="{d}"/>'


def plus_tovo(colour):
    _, base, light, dark, shape = COLOURS[colour]
    d = shape_path(shape, scale=0.92)
    defs, body = glossy_body(d, base, light, dark)
    ticks = "".join(
        f'<line x1="{fmt(48 + 9.2 * math.cos(a))}" y1="{fmt(48 + 9.2 * math.sin(a))}" '
        f'x2="{fmt(48 + 11 * math.cos(a))}" y2="{fmt(48 + 11 * math.sin(a))}"/>'
        for a in (math.radians(30 * k) for k in range(12))
    )
    badge = (
        '<circle cx="48" cy="49.5" r="13" fill="#0a0820" opacity="0.3"/>'
        '<circle cx="48" cy="48" r="13" fill="#fff" stroke="#1f7a34" stroke-width="2"/>'
        f'<g stroke="#1f7a34" stroke-width="1.2" stroke-linecap="round">{ticks}</g>'
        '<path d="M48,41.5 V54.5 M41.5,48 H54.5" stroke="#27a844" stroke-width="4.2" '
        'stroke-linecap="round"/>'
    )
    silhouette = f'<path d="{d}"/><circle cx="48" cy="48" r="13"/>'
    return svg(64, 64, body + "\n" + badge, defs), silhouette


def line_tovo(colour, axis):
    _, base, light, dark, shape = COLOURS[colour]
    d = shape_path(shape, scale=0.9)
    defs, body = glossy_body(d, base, light, dark)
    angle = LINE_AXES[axis]
    # Drawn horizontally, then turned onto the axis.
    arrow = "M31,0 L22,-8.5 L22,8.5 Z"
    band = (
        f'<g transform="rotate({fmt(angle)} 32 32) translate(32 32)">'
        f'<rect x="-22" y="-4.6" width="44" height="9.2" rx="4.6" fill="#fff" opacity="0.92" '
        f'stroke="{dark}" stroke-width="1.6"/>'
        f'<rect x="-19" y="-1.3" width="38" height="2.6" rx="1.3" fill="{light}"/>'
        f'<path d="{arrow}" fill="#fff" stroke="{dark}" stroke-width="1.8" '
        f'stroke-linejoin="round"/>'
        f'<path d="{arrow}" transform="scale(-1 1)" fill="#fff" stroke="{dark}" '
        f'stroke-width="1.8" stroke-linejoin="round"/></g>'
    )
    # The glow leaves the arrow tips out: a halo around them would be cut by the sprite's edge.
    silhouette = (
        f'<path d="{d}"/><g transform="rotate({fmt(angle)} 32 32) translate(32 32)">'
        f'<rect x="-24" y="-4.6" width="48" height="9.2" rx="4.6"/></g>'
    )
    return svg(64, 64, body + "\n" + band, defs), silhouette


def bomb_tovo(colour):
    _, base, light, dark, shape = COLOURS[colour]
    d = shape_path(shape, scale=0.74)
    defs, body = glossy_body(d, base, light, dark)
    defs += (
        '<radialGradient id="aura" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0.55" stop-color="{light}" stop-opacity="0"/>'
        f'<stop offset="0.8" stop-color="{light}" stop-opacity="0.75"/>'
        f'<stop offset="1" stop-color="{base}" stop-opacity="0"/></radialGradient>'
    )
    rays = "".join(
        f'<path d="{rounded_polygon([(32 + 31 * math.cos(a), 32 + 31 * math.sin(a)), (32 + 22 * math.cos(a + 0.2), 32 + 22 * math.sin(a + 0.2)), (32 + 22 * math.cos(a - 0.2), 32 + 22 * math.sin(a - 0.2))], 1.5)}"/>'
        for a in (math.radians(-90 + 60 * k) for k in range(6))
    )
    aura = (
        '<circle cx="32" cy="32" r="32" fill="url(#aura)"/>'
        f'<g fill="#fff" stroke="{dark}" stroke-width="1.5" stroke-linejoin="round">{rays}</g>'
        f'<circle cx="32" cy="32" r="23.5" fill="none" stroke="#fff" stroke-width="2.6" '
        f'stroke-dasharray="5 3.2" opacity="0.9"/>'
    )
    silhouette = '<circle cx="32" cy="32" r="25"/>'
    return svg(64, 64, aura + "\n" + body, defs), silhouette


def rainbow_tovo():
    cx, cy, r = 32.0, 32.0, 26.0
    wedges = []
    for k in range(7):
        a0 = math.radians(-90 + 360.0 * k / 7)
        a1 = math.radians(-90 + 360.0 * (k + 1) / 7)
        base = COLOURS[k + 1][1]
        wedges.append(
            f'<path d="M{fmt(cx)},{fmt(cy)} L{fmt(cx + r * math.cos(a0))},{fmt(cy + r * math.sin(a0))} '
            f'A{fmt(r)},{fmt(r)} 0 0,1 {fmt(cx + r * math.cos(a1))},{fmt(cy + r * math.sin(a1))} Z" '
            f'fill="{base}"/>'
        )
    sprinkles = "".join(
        f'<circle cx="{fmt(cx + rr * math.cos(math.radians(a)))}" '
        f'cy="{fmt(cy + rr * math.sin(math.radians(a)))}" r="1.7" fill="#fff"/>'
        for rr, a in ((19, 10), (14, 80), (20, 150), (12, 215), (19, 265), (8, 330), (21, 300),
                      (9, 120), (17, 40))
    )
    defs = (
        '<radialGradient id="shade" cx="0.4" cy="0.32" r="0.75">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0.55"/>'
        '<stop offset="0.5" stop-color="#fff" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#1a0930" stop-opacity="0.55"/></radialGradient>'
        '<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0.9"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0.05"/></linearGradient>'
        '<clipPath id="ball"><circle cx="32" cy="32" r="26"/></clipPath>'
    )
    body = (
        '<circle cx="32" cy="34.6" r="26" fill="#0a0820" opacity="0.32"/>\n'
        f'<g clip-path="url(#ball)">{"".join(wedges)}{sprinkles}'
        '<circle cx="32" cy="32" r="26" fill="url(#shade)"/>'
        '<ellipse cx="30" cy="17" rx="20" ry="11.5" fill="url(#gloss)"/></g>\n'
        '<circle cx="32" cy="32" r="26" fill="none" stroke="#3a1460" stroke-width="2.2"/>\n'
        '<ellipse cx="21" cy="15.5" rx="4.2" ry="2.6" transform="rotate(-32 21 15.5)" '
        'fill="#fff" opacity="0.95"/>'
    )
    return svg(64, 64, body, defs), '<circle cx="32" cy="32" r="26"/>'


def acorn():
    nut = "M12,30 C12,48 24,59 32,61 C40,59 52,48 52,30 Z"
    cap = rounded_polygon([(7, 31), (10, 20), (22, 13), (42, 13), (54, 20), (57, 31)], 6)
    defs = (
        '<radialGradient id="nut" cx="0.38" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="#ffd9a0"/><stop offset="0.45" stop-color="#d08a3c"/>'
        '<stop offset="1" stop-color="#6e3a12"/></radialGradient>'
        '<linearGradient id="cap" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#9a6a3c"/><stop offset="1" stop-color="#4a2a10"/>'
        '</linearGradient>'
        f'<clipPath id="capClip"><path d="{cap}"/></clipPath>'
    )
    hatch = "".join(f'<path d="M{x},8 L{x + 14},36 M{x + 14},8 L{x},36"/>' for x in range(0, 64, 7))
    body = (
        f'<path d="{nut}" transform="translate(0,2.6)" fill="#0a0820" opacity="0.3"/>'
        f'<path d="{nut}" fill="url(#nut)" stroke="#5a2e0c" stroke-width="2"/>'
        '<ellipse cx="24" cy="40" rx="5" ry="8" fill="#fff" opacity="0.45"/>'
        f'<path d="{cap}" fill="url(#cap)"/>'
        f'<g clip-path="url(#capClip)" stroke="#2e1806" stroke-width="1.2" opacity="0.55">{hatch}</g>'
        f'<path d="{cap}" fill="none" stroke="#2e1806" stroke-width="2" stroke-linejoin="round"/>'
        '<path d="M32,13 C32,8 34,5 38,3" fill="none" stroke="#4a2a10" stroke-width="4" '
        'stroke-linecap="round"/>'
        '<ellipse cx="20" cy="19" rx="6" ry="2.4" transform="rotate(-15 20 19)" fill="#fff" '
        'opacity="0.5"/>'
    )
    return svg(64, 64, body, defs), f'<path d="{nut}"/><path d="{cap}"/>'


def cherries():
    defs = (
        '<radialGradient id="berry" cx="0.36" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="#ffc0c8"/><stop offset="0.4" stop-color="#e0102e"/>'
        '<stop offset="1" stop-color="#5e0010"/></radialGradient>'
        '<linearGradient id="leaf" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#a8f07a"/><stop offset="1" stop-color="#2a8a2a"/>'
        '</linearGradient>'
    )
    def berry(cx, cy):
        return (f'<circle cx="{cx}" cy="{cy + 2.5}" r="14" fill="#0a0820" opacity="0.3"/>'
                f'<circle cx="{cx}" cy="{cy}" r="14" fill="url(#berry)" stroke="#5e0010" '
                f'stroke-width="2"/>'
                f'<ellipse cx="{cx - 5}" cy="{cy - 6}" rx="3.6" ry="2.3" '
                f'transform="rotate(-30 {cx - 5} {cy - 6})" fill="#fff" opacity="0.9"/>')
    body = (
        '<path d="M19,40 C22,26 30,14 40,6 M45,42 C44,28 42,16 40,6" fill="none" '
        'stroke="#4a7a1a" stroke-width="3" stroke-linecap="round"/>'
        '<path d="M40,6 C46,2 56,4 60,10 C52,14 44,12 40,6 Z" fill="url(#leaf)" '
        'stroke="#1f6a1f" stroke-width="1.5"/>'
        + berry(18, 45) + berry(45, 46)
    )
    silhouette = ('<circle cx="18" cy="45" r="14"/><circle cx="45" cy="46" r="14"/>'
                  '<path d="M40,6 C46,2 56,4 60,10 C52,14 44,12 40,6 Z"/>')
    return svg(64, 64, body, defs), silhouette


# ---------------------------------------------------------------- cells


def tile(top, bottom, lit):
    hexagon = polygon_path(flat_hex_points(44, 38, HEX_R))
    inner = polygon_path(flat_hex_points(44, 38, HEX_R - 3.0))
    defs = (
        '<linearGradient id="t" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        '</linearGradient>'
    )
    edge_opacity = "0.55" if lit else "0.14"
    body = (
        f'<path d="{hexagon}" fill="url(#t)" opacity="0.9"/>'
        f'<path d="{inner}" fill="none" stroke="#fff" stroke-opacity="{edge_opacity}" '
        'stroke-width="1.6" stroke-linejoin="round"/>'
        f'<path d="{hexagon}" fill="none" stroke="#0c1030" stroke-opacity="0.6" stroke-width="1"/>'
    )
    if lit:
        defs += ('<radialGradient id="lit" cx="0.5" cy="0.45" r="0.6">'
                 '<stop offset="0" stop-color="#fff" stop-opacity="0.35"/>'
                 '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
        body += f'<path d="{hexagon}" fill="url(#lit)"/>'
    return svg(88, 76, body, defs)


GRID_COLOURS = [("#3b4a8f", "#27326b"), ("#34428a", "#222c62"), ("#4150a0", "#2b3676")]
GRID_LIT = [("#6a7fe0", "#4455b0"), ("#6276da", "#3d4ea8"), ("#7488ea", "#4a5cba")]


def jelly(double, lit):
    base_top, base_bottom = GRID_LIT[0] if lit else GRID_COLOURS[0]
    hexagon = polygon_path(flat_hex_points(44, 38, HEX_R))
    outer = rounded_polygon(flat_hex_points(44, 38, HEX_R - 4.0), 7)
    inner = rounded_polygon(flat_hex_points(44, 38, HEX_R - 13.0), 6)
    if double:
        light, mid, dark = ("#ffb3e6", "#d62f9c", "#6e0a4c") if not lit else ("#ffd6f2", "#f052b8", "#8e1a66")
    else:
        light, mid, dark = ("#ffd1ee", "#f07ac4", "#a3266f") if not lit else ("#ffe8f7", "#ff9ed8", "#c2408c")
    defs = (
        '<linearGradient id="t" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{base_top}"/><stop offset="1" stop-color="{base_bottom}"/>'
        '</linearGradient>'
        '<radialGradient id="j" cx="0.4" cy="0.3" r="0.8">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{mid}"/>'
        f'<stop offset="1" stop-color="{dark}"/></radialGradient>'
        '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0.8"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
        f'<clipPath id="c"><path d="{outer}"/></clipPath>'
    )
    body = (
        f'<path d="{hexagon}" fill="url(#t)" opacity="0.9"/>'
        f'<path d="{outer}" fill="url(#j)" opacity="0.82" stroke="{dark}" stroke-width="1.6"/>'
    )
    if double:
        body += (f'<path d="{inner}" fill="{mid}" opacity="0.55" stroke="{light}" '
                 'stroke-width="1.8" stroke-opacity="0.8"/>')
    body += (
        '<g clip-path="url(#c)"><ellipse cx="40" cy="14" rx="30" ry="11" fill="url(#g)"/></g>'
        '<ellipse cx="24" cy="15" rx="5" ry="2.5" transform="rotate(-25 24 15)" fill="#fff" '
        'opacity="0.85"/>'
        '<circle cx="62" cy="54" r="2.2" fill="#fff" opacity="0.6"/>'
    )
    if lit:
        body += (f'<path d="{outer}" fill="none" stroke="#fff" stroke-width="2.4" '
                 'stroke-opacity="0.7"/>')
    return svg(88, 76, body, defs)


def sparkle(x, y, size, opacity=1.0):
    pts = star_points(x, y, size, size * 0.28, 4)
    return f'<path d="{polygon_path(pts)}" fill="#fff" opacity="{fmt(opacity)}"/>'


def jelly_spark(double):
    outer = rounded_polygon(flat_hex_points(44, 38, HEX_R - 4.0), 7)
    colour = "#ff7fd0" if double else "#ffc6ea"
    defs = ('<filter id="blur" x="-0.2" y="-0.2" width="1.4" height="1.4">'
            '<feGaussianBlur stdDeviation="2"/></filter>')
    body = (
        f'<path d="{outer}" fill="none" stroke="{colour}" stroke-width="6" filter="url(#blur)"/>'
        f'<path d="{outer}" fill="none" stroke="#fff" stroke-width="2"/>'
        + sparkle(24, 8, 7) + sparkle(70, 30, 6) + sparkle(36, 70, 5, 0.9) + sparkle(10, 46, 4, 0.8)
    )
    if double:
        inner = rounded_polygon(flat_hex_points(44, 38, HEX_R - 13.0), 6)
        body += f'<path d="{inner}" fill="none" stroke="#fff" stroke-width="1.6" opacity="0.8"/>'
    return svg(88, 76, body, defs)


# ---------------------------------------------------------------- covers (84 x 84)


DIGIT_STROKES = {
    "0": "M10,2 C4,2 3,9 3,16 C3,23 4,30 10,30 C16,30 17,23 17,16 C17,9 16,2 10,2 Z",
    "1": "M5.5,7.5 L11,2.5 L11,30",
    "2": "M3.5,8.5 C3.5,4.5 6.5,2 10,2 C14,2 16.5,4.5 16.5,8.5 C16.5,13.5 11,18 3.5,30 L17,30",
    "3": "M3.5,5 C5.5,3 7.5,2 10,2 C14,2 16.5,4.5 16.5,8 C16.5,12 13.5,15 9,15 C14,15 17,18 17,22.5 "
         "C17,27 14,30 10,30 C7,30 5,29 3,27",
    "4": "M13,30 L13,2 L2.5,21 L18,21",
    "5": "M16,2 L5.5,2 L4,14 C6,12.8 8,12.2 10,12.2 C14.5,12.2 17,15.5 17,21 C17,26.5 14,30 10,30 "
         "C7,30 5,29 3,27",
    "6": "M15,4 C13.5,2.6 12,2 10,2 C5,2 3,8 3,17 C3,25.5 6,30 10,30 C14,30 17,27 17,22 "
         "C17,17 14,14 10,14 C6.5,14 3.5,16.5 3,20",
    "7": "M3,2 L17,2 L8,30",
    "8": "M10,15 C6.5,15 4,12.5 4,8.5 C4,4.5 6.5,2 10,2 C13.5,2 16,4.5 16,8.5 C16,12.5 13.5,15 10,15 "
         "C5.5,15 3,18 3,22.5 C3,27 6,30 10,30 C14,30 17,27 17,22.5 C17,18 14.5,15 10,15 Z",
    "9": "M5,28 C6.5,29.4 8,30 10,30 C15,30 17,24 17,15 C17,6.5 14,2 10,2 C6,2 3,5 3,10 "
         "C3,15 6,18 10,18 C13.5,18 16.5,15.5 17,12",
}


def digit_group(text, x, y, scale, outline, fill, width=5.5):
    """Digits drawn as strokes; (x, y) is the top-left of the first digit's 20 x 32 box."""
    parts = []
    for i, ch in enumerate(text):
        d = DIGIT_STROKES[ch]
        tx = x + i * 17.0 * scale
        parts.append(
            f'<g transform="translate({fmt(tx)} {fmt(y)}) scale({fmt(scale)})" fill="none" '
            f'stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="{d}" stroke="{outline}" stroke-width="{fmt(width + 3.5)}"/>'
            f'<path d="{d}" stroke="{fill}" stroke-width="{fmt(width)}"/></g>'
        )
    return "".join(parts)


def stone():
    rock = rounded_polygon([(12, 22), (30, 8), (56, 10), (74, 26), (76, 52), (60, 72), (32, 76),
                            (12, 62), (8, 40)], 9)
    defs = (
        '<radialGradient id="s" cx="0.38" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="#e4e6ee"/><stop offset="0.5" stop-color="#9a9eae"/>'
        '<stop offset="1" stop-color="#4a4d5c"/></radialGradient>'
    )
    body = (
        f'<path d="{rock}" transform="translate(0,3)" fill="#0a0820" opacity="0.35"/>'
        f'<path d="{rock}" fill="url(#s)" stroke="#363846" stroke-width="2.2"/>'
        '<path d="M30,20 L38,32 L34,42 M38,32 L52,36 L58,48 M20,50 L30,56 L34,66" fill="none" '
        'stroke="#3e404e" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>'
        '<path d="M31,21.5 L38.5,33 M39,33.5 L51.5,37" fill="none" stroke="#f4f5fa" '
        'stroke-width="1" opacity="0.7"/>'
        '<ellipse cx="28" cy="20" rx="10" ry="4.5" transform="rotate(-28 28 20)" fill="#fff" '
        'opacity="0.45"/>'
        '<circle cx="60" cy="58" r="3" fill="#5a5d6c" opacity="0.7"/>'
        '<circle cx="22" cy="36" r="2" fill="#5a5d6c" opacity="0.6"/>'
    )
    return svg(84, 84, body, defs)


def iron(hits, level):
    plate = rounded_polygon(flat_hex_points(42, 42, 39), 7)
    inner = rounded_polygon(flat_hex_points(42, 42, 31), 5)
    # Higher levels darken toward blued steel so a thick plate reads as tougher at a glance.
    t = level / 9.0
    def mix(a, b):
        return "#" + "".join(
            f"{round(int(a[i:i + 2], 16) * (1 - t) + int(b[i:i + 2], 16) * t):02x}"
            for i in (1, 3, 5))
    light, mid, dark = mix("#f2f5fa", "#c8d4f0"), mix("#a9b2c2", "#5a6a94"), mix("#4d5566", "#1c2444")
    defs = (
        '<linearGradient id="p" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{mid}"/>'
        f'<stop offset="1" stop-color="{dark}"/></linearGradient>'
        '<linearGradient id="q" x1="1" y1="1" x2="0" y2="0">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{mid}"/>'
        f'<stop offset="1" stop-color="{dark}"/></linearGradient>'
    )
    rivets = "".join(
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="3" fill="{light}" stroke="{dark}" stroke-width="1.2"/>'
        for x, y in flat_hex_points(42, 42, 34.5)
    )
    text = str(hits)
    scale = 0.95 if len(text) == 1 else 0.8
    width = (20 + 17 * (len(text) - 1)) * scale
    digits = digit_group(text, 42 - width / 2, 42 - 16 * scale, scale, dark, light, 5.0)
    body = (
        f'<path d="{plate}" transform="translate(0,3)" fill="#0a0820" opacity="0.35"/>'
        f'<path d="{plate}" fill="url(#p)" stroke="{dark}" stroke-width="2"/>'
        f'<path d="{inner}" fill="url(#q)" stroke="{light}" stroke-width="1.2" stroke-opacity="0.7"/>'
        + rivets + digits +
        f'<path d="M16,24 L30,14" stroke="#fff" stroke-width="2.5" stroke-linecap="round" '
        f'opacity="0.6"/>'
    )
    return svg(84, 84, body, defs)


def chocolate():
    piece = rounded_polygon(flat_hex_points(42, 42, 39), 6)
    defs = (
        '<linearGradient id="c" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#a0623a"/><stop offset="1" stop-color="#4e2612"/>'
        '</linearGradient>'
        f'<clipPath id="k"><path d="{piece}"/></clipPath>'
    )
    squares = ""
    for row in range(4):
        for col in range(4):
            x, y = 8 + col * 17.5, 8 + row * 17.5
            squares += (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="15" height="15" rx="2.5" '
                        'fill="#7a3f1e" stroke="#c88a5a" stroke-width="1.2" stroke-opacity="0.6"/>')
    body = (
        f'<path d="{piece}" transform="translate(0,3)" fill="#0a0820" opacity="0.35"/>'
        f'<path d="{piece}" fill="url(#c)"/>'
        f'<g clip-path="url(#k)">{squares}'
        '<path d="M6,30 C20,22 30,36 44,28 C56,21 66,30 80,24 L80,0 L6,0 Z" fill="#3e1c0a" '
        'opacity="0.55"/></g>'
        f'<path d="{piece}" fill="none" stroke="#2e1406" stroke-width="2.2"/>'
        '<ellipse cx="28" cy="12" rx="12" ry="3" transform="rotate(-20 28 12)" fill="#fff" '
        'opacity="0.35"/>'
    )
    return svg(84, 84, body, defs)


def cage():
    frame = rounded_polygon(flat_hex_points(42, 42, 40), 6)
    defs = (
        '<linearGradient id="gold" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#fff3b0"/><stop offset="0.5" stop-color="#e0a826"/>'
        '<stop offset="1" stop-color="#7a4a06"/></linearGradient>'
        f'<clipPath id="k"><path d="{frame}"/></clipPath>'
    )
    bars = "".join(f'<rect x="{x - 2.2}" y="0" width="4.4" height="84" rx="2.2"/>'
                   for x in (24, 42, 60))
    body = (
        f'<path d="{frame}" fill="#1a1030" opacity="0.18"/>'
        f'<g clip-path="url(#k)" fill="url(#gold)" stroke="#5a3404" stroke-width="1">{bars}'
        '<rect x="0" y="39.8" width="84" height="4.4" rx="2.2"/></g>'
        f'<path d="{frame}" fill="none" stroke="#5a3404" stroke-width="7"/>'
        f'<path d="{frame}" fill="none" stroke="url(#gold)" stroke-width="4.5"/>'
        # The padlock.
        '<path d="M36,58 V53 C36,49 48,49 48,53 V58" fill="none" stroke="#5a3404" stroke-width="4"/>'
        '<path d="M36,58 V53 C36,49 48,49 48,53 V58" fill="none" stroke="#d8d8e0" stroke-width="2"/>'
        '<rect x="32" y="57" width="20" height="15" rx="3" fill="url(#gold)" stroke="#5a3404" '
        'stroke-width="1.6"/>'
        '<circle cx="42" cy="63" r="2" fill="#5a3404"/><rect x="41" y="63" width="2" height="5" '
        'fill="#5a3404"/>'
    )
    return svg(84, 84, body, defs)


# ---------------------------------------------------------------- markers


def birth():
    body = (
        '<circle cx="22" cy="22" r="19" fill="#1e8a3c" opacity="0.85" stroke="#c8ffd6" '
        'stroke-width="2"/>'
        '<path d="M22,9 V30 M13,22 L22,32 L31,22" fill="none" stroke="#fff" stroke-width="4" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
    )
    return svg(44, 44, body)


def invi_portal(start):
    colour = "#3aa0ff" if start else "#ff9a2a"
    arrow = "M24,12 V34 M15,26 L24,35 L33,26" if start else "M24,36 V14 M15,22 L24,13 L33,22"
    body = (
        f'<circle cx="24" cy="24" r="20" fill="none" stroke="{colour}" stroke-width="4" '
        'stroke-dasharray="7 4"/>'
        f'<circle cx="24" cy="24" r="14" fill="{colour}" opacity="0.35"/>'
        f'<path d="{arrow}" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round" '
        'stroke-linejoin="round"/>'
    )
    return svg(48, 48, body)


def portal(start):
    # Tovos drop into the entry at the bottom of its cell and come out at the top of the exit.
    y = 68 if start else 8
    if start:
        rim, core = "#5ab8ff", "#0a2a6a"
    else:
        rim, core = "#ffb04a", "#6a2a0a"
    defs = (
        '<radialGradient id="v" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0" stop-color="{core}"/><stop offset="0.7" stop-color="{core}" '
        'stop-opacity="0.85"/>'
        f'<stop offset="1" stop-color="{rim}"/></radialGradient>'
        '<filter id="blur" x="-0.3" y="-0.8" width="1.6" height="2.6">'
        '<feGaussianBlur stdDeviation="2.2"/></filter>'
    )
    body = (
        f'<ellipse cx="44" cy="{y}" rx="34" ry="8" fill="{rim}" filter="url(#blur)"/>'
        f'<ellipse cx="44" cy="{y}" rx="30" ry="6.5" fill="url(#v)" stroke="#fff" '
        'stroke-width="1.4" stroke-opacity="0.85"/>'
        f'<path d="M24,{y} C30,{y - 4} 40,{y + 4} 50,{y - 2} C56,{y - 5} 62,{y} 64,{y}" fill="none" '
        f'stroke="#fff" stroke-width="1.2" stroke-opacity="0.6"/>'
    )
    return svg(88, 76, body, defs)


def fruit_exit():
    defs = ('<filter id="blur" x="-0.3" y="-0.3" width="1.6" height="1.6">'
            '<feGaussianBlur stdDeviation="1.6"/></filter>')
    chevrons = ""
    for i, y in enumerate((52, 61, 70)):
        opacity = 0.55 + 0.2 * i
        d = f"M30,{y - 6} L44,{y} L58,{y - 6}"
        chevrons += (f'<path d="{d}" fill="none" stroke="#7dff9a" stroke-width="6" '
                     f'stroke-linecap="round" stroke-linejoin="round" filter="url(#blur)" '
                     f'opacity="{fmt(opacity)}"/>'
                     f'<path d="{d}" fill="none" stroke="#fff" stroke-width="2.6" '
                     f'stroke-linecap="round" stroke-linejoin="round" opacity="{fmt(opacity)}"/>')
    return svg(88, 76, chevrons, defs)


def outline_corner(kind, turn=None):
    """Board outline near the top-right vertex of a cell; the board turns it for the others.

    With `turn` d (0..5): the corner already turned clockwise by 60 x d degrees and cut to the
    CORNER_CUT square around its vertex, so the board can draw it unrotated (turned sprites are
    costly for software renderers)."""
    r = HEX_R
    s3 = math.sqrt(3.0)

    def at(x, y):  # y up, relative to the cell centre, into the 140 x 140 canvas
        return f"{fmt(70 + x)},{fmt(70 - y)}"

    vertex = (r / 2, r * s3 / 2)
    mid_top = (0.0, r * s3 / 2)
    mid_right = (r * 3 / 4, r * s3 / 4)
    mid_out = (r * 3 / 4, r * s3 * 3 / 4)
    ends = {"Angle": (mid_top, mid_right), "Angle2": (mid_top, mid_out),
            "Angle3": (mid_right, mid_out)}[kind]
    d = f"M{at(*ends[0])} L{at(*vertex)} L{at(*ends[1])}"
    body = (
        f'<path d="{d}" fill="none" stroke="#12163a" stroke-width="8" stroke-linejoin="round"/>'
        f'<path d="{d}" fill="none" stroke="#b8c4ff" stroke-width="3.6" stroke-linejoin="round"/>'
        f'<path d="{d}" fill="none" stroke="#fff" stroke-width="1.2" stroke-linejoin="round" '
        'opacity="0.7"/>'
    )
    if turn is None:
        return svg(140, 140, body)
    a = math.radians(60.0 * turn)
    vx, vy = vertex[0], -vertex[1]  # screen axes (y down) from the cell centre
    cx = 70 + vx * math.cos(a) - vy * math.sin(a)
    cy = 70 + vx * math.sin(a) + vy * math.cos(a)
    h = CORNER_CUT / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CORNER_CUT}" height="{CORNER_CUT}" '
            f'viewBox="{fmt(cx - h)} {fmt(cy - h)} {CORNER_CUT} {CORNER_CUT}">\n'
            f'<g transform="rotate({fmt(60.0 * turn)} 70 70)">{body}</g>\n</svg>\n')


def help_pointer():
    defs = ('<linearGradient id="h" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dfe4f0"/>'
            '</linearGradient>')
    hand = (
        "M22,44 L22,10 C22,5 30,5 30,10 L30,34 L31,30 C31,25 39,25 39,30 L39,36 "
        "C39,31 47,31 47,36 L47,40 C47,35 55,35 55,40 L55,58 C55,70 48,78 36,78 "
        "C26,78 20,72 15,64 L8,52 C5,47 11,42 15,46 Z"
    )
    body = (
        f'<path d="{hand}" transform="translate(1.5,3)" fill="#0a0820" opacity="0.3"/>'
        f'<path d="{hand}" fill="url(#h)" stroke="#2a2f4a" stroke-width="2.6" stroke-linejoin="round"/>'
        '<path d="M30,34 V44 M39,36 V46 M47,40 V48" stroke="#9aa2bc" stroke-width="1.6" '
        'stroke-linecap="round"/>'
        '<ellipse cx="26" cy="12" rx="2" ry="3" fill="#fff"/>'
    )
    return svg(64, 82, body, defs)


def hurry_up(kind):
    defs = (
        '<linearGradient id="r" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ff7a5a"/><stop offset="0.5" stop-color="#e8283c"/>'
        '<stop offset="1" stop-color="#8e0c22"/></linearGradient>'
        '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
    )
    banner = rounded_polygon([(14, 10), (246, 10), (234, 45), (246, 80), (14, 80), (26, 45)], 6)
    body = (
        f'<path d="{banner}" transform="translate(0,4)" fill="#0a0820" opacity="0.35"/>'
        f'<path d="{banner}" fill="url(#r)" stroke="#fff3b0" stroke-width="3"/>'
        '<rect x="36" y="14" width="188" height="26" rx="12" fill="url(#g)"/>'
    )
    if kind == "step":
        # Five moves left: a big 5 beside a swap arrow pair.
        body += digit_group("5", 150, 19, 1.6, "#5a0614", "#fff3b0", 6)
        body += ('<g fill="none" stroke="#fff3b0" stroke-width="6" stroke-linecap="round" '
                 'stroke-linejoin="round">'
                 '<path d="M64,34 H108 M98,24 L108,34 L98,44"/>'
                 '<path d="M108,58 H64 M74,48 L64,58 L74,68"/></g>')
    else:
        # Fifteen seconds left: a stopwatch beside 15.
        body += ('<circle cx="90" cy="48" r="24" fill="#fff3b0" stroke="#5a0614" stroke-width="3"/>'
                 '<rect x="84" y="16" width="12" height="8" rx="2" fill="#fff3b0" stroke="#5a0614" '
                 'stroke-width="2.5"/>'
                 '<path d="M90,48 V32 M90,48 L101,55" stroke="#5a0614" stroke-width="4" '
                 'stroke-linecap="round"/>'
                 '<path d="M90,48 L90,24 A24,24 0 0,1 110.8,36 Z" fill="#e8283c" opacity="0.6"/>')
        body += digit_group("15", 132, 19, 1.6, "#5a0614", "#fff3b0", 6)
    return svg(260, 94, body, defs)


def digit_sprite(ch):
    defs = ('<linearGradient id="d" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fffbe0"/><stop offset="0.5" stop-color="#ffd84a"/>'
            '<stop offset="1" stop-color="#e09010"/></linearGradient>')
    if ch == "Point":
        body = ('<circle cx="10" cy="46" r="5.5" fill="url(#d)" stroke="#4a2a06" '
                'stroke-width="2.5"/>')
        return svg(20, 56, body, defs)
    return svg(40, 56, digit_group(ch, 7, 7.2, 1.3, "#4a2a06", "url(#d)"), defs)


# ---------------------------------------------------------------- particles (white, tinted in play)


def particle(kind):
    if kind == "Spark":
        defs = ('<radialGradient id="c" cx="0.5" cy="0.5" r="0.5">'
                '<stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#fff" '
                'stop-opacity="0"/></radialGradient>')
        body = ('<circle cx="16" cy="16" r="9" fill="url(#c)"/>'
                f'<path d="{polygon_path(star_points(16, 16, 15.5, 2.2, 4))}" fill="#fff"/>')
        return svg(32, 32, body, defs)
    if kind == "Star_Small":
        return svg(32, 32, f'<path d="{rounded_polygon(star_points(16, 17, 15, 6.5, 5), 1.5)}" '
                           'fill="#fff"/>')
    if kind == "Glow":
        defs = ('<radialGradient id="c" cx="0.5" cy="0.5" r="0.5">'
                '<stop offset="0" stop-color="#fff"/><stop offset="0.35" stop-color="#fff" '
                'stop-opacity="0.55"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>'
                '</radialGradient>')
        return svg(64, 64, '<circle cx="32" cy="32" r="32" fill="url(#c)"/>', defs)
    if kind == "Smoke":
        defs = ('<filter id="b" x="-0.3" y="-0.3" width="1.6" height="1.6">'
                '<feGaussianBlur stdDeviation="4"/></filter>')
        body = ('<g filter="url(#b)" fill="#fff">'
                '<circle cx="26" cy="34" r="14" opacity="0.7"/><circle cx="38" cy="28" r="13" '
                'opacity="0.6"/><circle cx="36" cy="40" r="11" opacity="0.55"/></g>')
        return svg(64, 64, body, defs)
    if kind == "Ring":
        defs = ('<filter id="b" x="-0.2" y="-0.2" width="1.4" height="1.4">'
                '<feGaussianBlur stdDeviation="1.5"/></filter>')
        return svg(64, 64, '<circle cx="32" cy="32" r="26" fill="none" stroke="#fff" '
                           'stroke-width="5" filter="url(#b)"/>', defs)
    if kind == "Petal":
        return svg(32, 32, '<path d="M16,2 C24,8 26,20 16,30 C6,20 8,8 16,2 Z" fill="#fff"/>'
                           '<path d="M16,6 V26" stroke="#000" stroke-opacity="0.12" '
                           'stroke-width="1.2"/>')
    raise ValueError(kind)


# ---------------------------------------------------------------- colour-blind aid

# Colour number -> the symbol of the colour-blind aid, drawn at the tovo's centre. Each is a
# different figure (not a turn of another), small enough to leave the special marks around it
# (the plus badge, the line arrows, the bomb's rays) in view.
AID_SYMBOLS = {
    1: '<circle cx="32" cy="32" r="4.6"/>',
    2: '<path d="M32,25 V39 M25,32 H39"/>',
    3: '<path d="M25,28.5 H39 M25,35.5 H39"/>',
    4: '<path d="M27,27 L37,37 M37,27 L27,37"/>',
    5: '<circle cx="32" cy="32" r="6.2" fill="none"/>',
    6: '<path d="M25,36.5 L32,27 L39,36.5" fill="none"/>',
    7: ('<circle cx="32" cy="26.5" r="2.6"/><circle cx="26.5" cy="36" r="2.6"/>'
        '<circle cx="38" cy="36" r="2.6"/>'),
}


def colour_aid(colour, body_path):
    """The aid drawn over a tovo: a black and white outline round its body and its colour's
    symbol in black on a white halo, so it reads on any body colour."""
    symbol = AID_SYMBOLS[colour]
    body = (
        f'<path d="{body_path}" fill="none" stroke="#000" stroke-width="3.6" '
        f'stroke-linejoin="round"/>\n'
        f'<path d="{body_path}" fill="none" stroke="#fff" stroke-width="1.2" '
        f'stroke-linejoin="round"/>\n'
        '<circle cx="32" cy="32" r="9.6" fill="#fff" opacity="0.85"/>\n'
        f'<g fill="#000" stroke="#000" stroke-width="3.4" stroke-linecap="round" '
        f'stroke-linejoin="round">{symbol}</g>'
    )
    return svg(64, 64, body)


# ---------------------------------------------------------------- output


def sprites():
    out = {}
    glows = {}
    for c in COLOURS:
        out[f"Item{c}"], glows[f"Item{c}"] = plain_tovo(c)
        out[f"TimeAdded{c}"], glows[f"TimeAdded{c}"] = plus_tovo(c)
        for axis in LINE_AXES:
            out[f"Line{c}{axis}"], glows[f"Line{c}{axis}"] = line_tovo(c, axis)
        out[f"Bomb{c}"], glows[f"Bomb{c}"] = bomb_tovo(c)
    # The aid rings the body alone, so a special's badge, arrows and rays stay as drawn.
    for c, (_, _, _, _, shape) in COLOURS.items():
        for family, scale in (("Item", 1.0), ("TimeAdded", 0.92), ("Bomb", 0.74)):
            out[f"{family}{c}Aid"] = colour_aid(c, shape_path(shape, scale=scale))
        for axis in LINE_AXES:
            out[f"Line{c}{axis}Aid"] = colour_aid(c, shape_path(shape, scale=0.9))
    out["Item8"], glows["Item8"] = acorn()
    out["Item9"], glows["Item9"] = cherries()
    out["Rainbow"], glows["Rainbow"] = rainbow_tovo()
    for name, silhouette in glows.items():
        colour = int(name[-1]) if name[-1].isdigit() and not name.startswith("Line") else None
        if name.startswith("Line"):
            colour = int(name[4])
        light = COLOURS[colour][2] if colour in COLOURS else "#fff4c8"
        out[name + "Additive"] = glow(silhouette, light)

    for i in range(3):
        out[f"Grid{i}"] = tile(*GRID_COLOURS[i], lit=False)
        out[f"Grid{i}_f"] = tile(*GRID_LIT[i], lit=True)
    out["Jelly"] = jelly(False, False)
    out["Jelly_f"] = jelly(False, True)
    out["JellyDouble"] = jelly(True, False)
    out["JellyDouble_f"] = jelly(True, True)
    out["JellySpark"] = jelly_spark(False)
    out["JellyDoubleSpark"] = jelly_spark(True)

    out["Stone"] = stone()
    out["Iron"] = iron(2, 0)
    for level in range(1, 9):
        out[f"Iron{level}"] = iron(level + 2, level)
    out["Chocolate"] = chocolate()
    out["Cage"] = cage()

    out["Birth"] = birth()
    out["InviPortalStart"] = invi_portal(True)
    out["InviPortalEnd"] = invi_portal(False)
    out["PortalStart"] = portal(True)
    out["PortalEnd"] = portal(False)
    out["FruitExit"] = fruit_exit()
    for kind in ("Angle", "Angle2", "Angle3"):
        out[kind] = outline_corner(kind)
        for turn in range(6):
            out[f"{kind}_{turn}"] = outline_corner(kind, turn)
    out["HelpPointer"] = help_pointer()
    out["HurryUpStep"] = hurry_up("step")
    out["HurryUpTime"] = hurry_up("time")
    for ch in "0123456789":
        out[f"Digit{ch}"] = digit_sprite(ch)
    out["DigitPoint"] = digit_sprite("Point")
    for kind in ("Spark", "Star_Small", "Glow", "Smoke", "Ring", "Petal"):
        out[kind] = particle(kind)
    return out


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    made = sprites()
    for old in os.listdir(OUT_DIR):
        if old.endswith(".svg") and old[:-4] not in made:
            os.remove(os.path.join(OUT_DIR, old))
    for name, text in sorted(made.items()):
        with open(os.path.join(OUT_DIR, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(made)} sprites to {OUT_DIR}", file=sys.stderr)


if __name__ == "__main__":
    main()
