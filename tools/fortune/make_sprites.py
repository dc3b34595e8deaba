#!/usr/bin/env python3
"""Writes data/sprites/fortune.xml: the wheel of fortune's pictures. The disc
and the sector highlight come in one version per sector count the wheel can
have (4 to 12), since their wedges are drawn point by point; sector k's
centre lies at 90 - k * 360 / n degrees (counter-clockwise from the right,
so sector 0 at the top and the others clockwise after it)."""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sprites", "fortune.xml")

SIZE = 512
C = SIZE / 2
R = 244  # the wedges' radius, inside the disc's rim
# The disc reaches on under the rim as an opaque ring, its picture that much
# wider: the turning disc is then opaque wherever the rim does not cover it,
# and what lies under the two need not be drawn again while it turns. Its
# outermost texels stay a few inside the picture, so the drawing that turns
# ends inside it.
DISC_SIZE = 552
DISC_UNDER_RIM = 270

# Warm and cool wedges in turn; neighbours never share a colour.
PALETTE = [
    ("#ff7a5c", "#d8342a"),  # red
    ("#ffe27a", "#f0a21a"),  # gold
    ("#7cc8ff", "#2c74d6"),  # blue
    ("#a6ec6a", "#3c9c2c"),  # green
]


def point(angle_deg, radius, c=C):
    a = math.radians(angle_deg)
    # Sprite pixels run y down; the angle is the screen's, y up.
    return c + radius * math.cos(a), c - radius * math.sin(a)


def wedge(centre_deg, span_deg, radius, c=C):
    pts = [(c, c)]
    steps = max(4, int(span_deg / 3))
    for s in range(steps + 1):
        pts.append(point(centre_deg - span_deg / 2 + span_deg * s / steps, radius, c))
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def colours(n):
    picks = [k % len(PALETTE) for k in range(n)]
    if n > 1 and picks[-1] == picks[0]:
        picks[-1] = next(c for c in range(len(PALETTE)) if c not in (picks[0], picks[-2]))
    return [PALETTE[c] for c in picks]


def disc(n):
    span = 360 / n
    c = DISC_SIZE / 2
    out = [f'  <sprite name="fortune_disc{n}" w="{DISC_SIZE}" h="{DISC_SIZE}">',
           f'    <circle cx="{c}" cy="{c}" r="{DISC_UNDER_RIM}" fill="#3a200c"/>',
           f'    <circle cx="{c}" cy="{c}" r="{R + 10}" fill="linear(#7a4a1c,#3a200c)" stroke="#22140a" stroke-width="4"/>']
    for k, (light, dark) in enumerate(colours(n)):
        centre = 90 - k * span
        out.append(f'    <polygon points="{wedge(centre, span, R, c)}" fill="radial({light},{dark})"/>')
    for k in range(n):
        x, y = point(90 - k * span + span / 2, R, c)
        out.append(f'    <line x1="{c}" y1="{c}" x2="{x:.1f}" y2="{y:.1f}" stroke="#fff1c0" stroke-width="5"/>')
    out += [f'    <circle cx="{c}" cy="{c}" r="{R}" fill="none" stroke="#fff1c0" stroke-width="5"/>',
            f'    <circle cx="{c}" cy="{c}" r="{R * 0.42:.1f}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.35"/>',
            f'    <circle cx="{c}" cy="{c}" r="{R * 0.95:.1f}" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.3"/>',
            '  </sprite>']
    return out


def highlight(n):
    span = 360 / n
    return [f'  <sprite name="fortune_highlight{n}" w="{SIZE}" h="{SIZE}">',
            f'    <polygon points="{wedge(90, span, R)}" fill="radial(#ffffff00,#fffbd8)" opacity="0.75"/>',
            f'    <polygon points="{wedge(90, span, R)}" fill="none" stroke="#fff6a0" stroke-width="8"/>',
            '  </sprite>']


STATIC = [
    # The rim's shadow, under the disc (the disc is shaded in the game as
    # it would be under it), and the rim round the disc, with its bulbs;
    # neither turns.
    '  <sprite name="fortune_rim_shadow" w="600" h="600">',
    '    <circle cx="300" cy="306" r="296" fill="#000000" opacity="0.3"/>',
    '  </sprite>',
    '  <sprite name="fortune_rim" w="600" h="600">',
    '    <circle cx="300" cy="300" r="272" fill="none" stroke="#22140a" stroke-width="52"/>',
    '    <circle cx="300" cy="300" r="272" fill="none" stroke="linear(#ffe9a0,#c8861a)" stroke-width="44"/>',
    '    <circle cx="300" cy="300" r="292" fill="none" stroke="#fff4c8" stroke-width="3" opacity="0.7"/>',
    '    <circle cx="300" cy="300" r="251" fill="none" stroke="#7a4a10" stroke-width="3"/>',
    '    <circle repeat="24" cx="300" cy="28" r="9" rot="i*15" ox="300" oy="300" fill="pick(i%2,#fffbe0,#ff9a3a)" stroke="#7a4a10" stroke-width="2"/>',
    '    <circle repeat="12" cx="300" cy="28" r="4" rot="i*30" ox="300" oy="300" fill="#ffffff"/>',
    '  </sprite>',
    # The pointer at the top of the wheel, pointing down into it.
    '  <sprite name="fortune_pointer" w="96" h="120">',
    '    <polygon points="14,20 82,20 48,114" fill="#000000" opacity="0.3" dx="0" dy="4"/>',
    '    <polygon points="14,20 82,20 48,112" fill="linear(#ff8a6a,#c42a1a)" stroke="#4a1008" stroke-width="4"/>',
    '    <polygon points="26,28 48,28 48,84" fill="#ffffff" opacity="0.25"/>',
    '    <circle cx="48" cy="24" r="20" fill="radial(#fff4b0,#e0a010)" stroke="#6a4200" stroke-width="4"/>',
    '    <circle cx="48" cy="24" r="7" fill="#8a5a00"/>',
    '  </sprite>',
    # The cap over the wheel's axle.
    '  <sprite name="fortune_hub" w="128" h="128">',
    '    <circle cx="64" cy="68" r="56" fill="#000000" opacity="0.3"/>',
    '    <circle cx="64" cy="64" r="56" fill="radial(#fff4b0,#d8900c)" stroke="#5a3000" stroke-width="5"/>',
    '    <circle cx="64" cy="64" r="40" fill="none" stroke="#b07010" stroke-width="3"/>',
    '    <star cx="64" cy="64" r="30" r2="13" n="5" fill="#fffbe0" stroke="#b07010" stroke-width="2"/>',
    '  </sprite>',
    # Rays of light behind the prize of a won spin.
    '  <sprite name="fortune_rays" w="512" h="512">',
    '    <circle cx="256" cy="256" r="200" fill="radial(#fff6b0,#ffd24a00)" opacity="0.9"/>',
    '    <polygon repeat="12" points="256,256 236,8 276,8" rot="i*30" ox="256" oy="256" fill="linear(#fff6b0,#ffd24a00,90)" opacity="0.8"/>',
    '  </sprite>',
    # The button of the spin paid with coins.
    '  <sprite name="fortune_button_gold" w="64" h="48" border="20,20,20,20">',
    '    <rect x="1" y="3" w="62" h="44" r="16" fill="#7a4a06"/>',
    '    <rect x="1" y="1" w="62" h="42" r="16" fill="linear(#ffe680,#e8a014)" stroke="#7a4a06" stroke-width="2.5"/>',
    '    <rect x="10" y="6" w="44" h="10" r="5" fill="#ffffff" opacity="0.35"/>',
    '  </sprite>',
    # The price tag of a discount sector.
    '  <sprite name="fortune_tag" w="80" h="64">',
    '    <polygon points="4,32 24,6 76,6 76,58 24,58" fill="#000000" opacity="0.25" dy="3"/>',
    '    <polygon points="4,32 24,6 76,6 76,58 24,58" fill="linear(#ffb04a,#e0601a)" stroke="#6a2a08" stroke-width="3"/>',
    '    <circle cx="24" cy="32" r="6" fill="#6a2a08"/>',
    '  </sprite>',
]


def main():
    lines = ['<?xml version="1.0"?>',
             "<!-- The wheel of fortune: its discs and highlights per sector count, rim, pointer, hub, rays and tag. -->",
             "<!-- Written by tools/fortune/make_sprites.py; change it there. -->",
             '<sprites collection="fortune" ppu="100">']
    for n in range(4, 13):
        lines += disc(n)
        lines += highlight(n)
    lines += STATIC
    lines.append("</sprites>")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
