#!/usr/bin/env python3
"""Writes data/sprites/comix.xml: the intro comic's four panels and its
frame, drawn in the race's own look (the player's monster truck, the first
location's rival trucks, pickups and scenery reused by name).

The story: Grumbold's old truck sleeps in the garage; the rival gang roars
past with rockets and snatches the golden cup; Grumbold tanks up with nitro;
and rolls up to the start line.

Run from the repository's root: tools/comix/make_comix.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "data", "sprites", "comix.xml")

W, H = 1024, 512
INK = "#2a1a0c"


def truck(x, y, s=1.0, level=1):
    """The player's truck, body over two wheels; (x, y) is the body's top left."""
    return ('<group dx="%g" dy="%g" scale="%g">' % (x, y, s) +
            '<use sprite="monstro_body%d.0"/>' % level +
            '<use sprite="monstro_wheel%d.1" dx="5" dy="133"/>' % level +
            '<use sprite="monstro_wheel%d.1" dx="210" dy="133"/>' % level +
            '</group>')


def rival(x, y, s=1.0, damage=0):
    """A first-location rival dump truck; (x, y) is the body's top left."""
    return ('<group dx="%g" dy="%g" scale="%g">' % (x, y, s) +
            '<use sprite="rival1truck_body0.%d"/>' % damage +
            '<use sprite="rival1truck_wheel1.2" dx="15" dy="169"/>' +
            '<use sprite="rival1truck_wheel1.2" dx="255" dy="169"/>' +
            '</group>')


def ground(y, top="#8fc25a", deep="#6a4a2a"):
    return ('<rect x="0" y="%d" w="%d" h="%d" fill="linear(%s,%s)"/>' % (y, W, H - y, top, deep) +
            '<rect x="0" y="%d" w="%d" h="10" fill="#5e9a34"/>' % (y, W))


def speed_lines(x, y, n, length, gap, colour="#ffffff"):
    return ''.join('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="5" opacity="0.7"/>' %
                   (x, y + i * gap, x - length + (i % 2) * 30, y + i * gap, colour) for i in range(n))


def burst(cx, cy, r, fill, n=12):
    return ('<star cx="%g" cy="%g" r="%g" r2="%g" n="%d" fill="%s" stroke="%s" stroke-width="4"/>' %
            (cx, cy, r, r * 0.62, n, fill, INK))


def rays(cx, cy, colour, opacity):
    return ('<polygon repeat="12" points="%g,%g %g,%g %g,%g" rot="i*30" ox="%g" oy="%g" fill="%s" opacity="%g"/>' %
            (cx, cy, cx - 90, cy - 700, cx + 90, cy - 700, cx, cy, colour, opacity))


def panel_garage():
    p = ['<rect x="0" y="0" w="%d" h="%d" fill="linear(#ffb36a,#6fa8e0)"/>' % (W, H)]
    p.append('<circle cx="820" cy="150" r="70" fill="radial(#fff6c0,#ffc94a)" stroke="#e08a2a" stroke-width="4"/>')
    p.append('<use sprite="cloud" dx="90" dy="40" scale="1.1" opacity="0.85"/>')
    p.append('<use sprite="cloud" dx="560" dy="70" scale="0.8" opacity="0.7"/>')
    p.append('<polygon points="0,330 160,250 330,320 520,240 720,310 900,250 1024,300 1024,420 0,420" '
             'fill="#7fb59a" stroke="#4a7a60" stroke-width="3"/>')
    p.append(ground(390))
    # the garage: planks, a tin roof, the open door and a lamp over it
    p.append('<rect x="60" y="170" w="430" h="230" fill="linear(#b06a3a,#7a4420)" stroke="%s" stroke-width="6"/>' % INK)
    p.append('<line repeat="9" x1="60+i*48" y1="172" x2="60+i*48" y2="398" stroke="#6a3a18" stroke-width="3"/>')
    p.append('<polygon points="30,180 275,90 520,180" fill="linear(#b8c0c8,#6a7480)" stroke="%s" stroke-width="6"/>'
             % INK)
    p.append('<rect x="130" y="220" w="300" h="180" fill="#2a2018" stroke="%s" stroke-width="6"/>' % INK)
    p.append('<circle cx="280" cy="200" r="12" fill="radial(#fffbe0,#ffd23c)" stroke="%s" stroke-width="3"/>' % INK)
    p.append('<rect x="150" y="70" w="250" h="56" r="10" fill="#ffe066" stroke="%s" stroke-width="5"/>' % INK)
    p.append('<rect x="160" y="80" w="230" h="36" r="6" fill="none" stroke="#e0561b" stroke-width="4"/>')
    # the sign's wrench and wheel
    p.append('<rect x="200" y="92" w="110" h="12" r="6" fill="#5a5e68" stroke="%s" stroke-width="2"/>' % INK)
    p.append('<circle cx="200" cy="98" r="13" fill="#5a5e68" stroke="%s" stroke-width="2"/>' % INK)
    p.append('<rect x="186" y="93" w="14" h="10" fill="#ffe066"/>')
    p.append('<circle cx="345" cy="98" r="14" fill="#24242a" stroke="%s" stroke-width="2"/>' % INK)
    p.append('<circle cx="345" cy="98" r="6" fill="#c9ced8"/>')
    # the old truck rolls out of the door, dusty and proud
    p.append(truck(210, 215, 0.72, level=0))
    p.append('<ellipse cx="520" cy="392" rx="70" ry="14" fill="#d8c8a0" opacity="0.6"/>')
    # a wrench and a tyre by the wall
    p.append('<circle cx="560" cy="360" r="34" fill="#24242a" stroke="%s" stroke-width="4"/>' % INK)
    p.append('<circle cx="560" cy="360" r="14" fill="#6a6e78"/>')
    p.append('<rect x="600" y="370" w="90" h="14" r="7" fill="#a2a8b2" stroke="%s" stroke-width="3" rot="-20" '
             'ox="645" oy="377"/>' % INK)
    p.append('<use sprite="tree" dx="820" dy="210" scale="1"/>')
    p.append('<use sprite="bush" dx="700" dy="320" scale="0.9"/>')
    return p


def panel_gang():
    p = ['<rect x="0" y="0" w="%d" h="%d" fill="linear(#3f86d8,#cfeaff)"/>' % (W, H)]
    p.append(rays(520, 260, "#ffffff", 0.18))
    p.append(ground(400, top="#d8b878", deep="#8a6a3a"))
    p.append(speed_lines(300, 180, 5, 220, 40))
    # rockets flying ahead of the gang, smoke behind
    for x, y, r in ((640, 90, -8), (760, 150, -4), (580, 40, -12)):
        p.append('<ellipse cx="%g" cy="%g" rx="60" ry="14" fill="#f0f0f0" opacity="0.6"/>' % (x - 50, y + 12))
        p.append('<use sprite="game_rocket1" dx="%g" dy="%g" scale="2" rot="%g"/>' % (x, y, r))
    # two rival trucks, one in the air, the other with the golden cup on its tipper
    p.append(rival(60, 210, 0.78))
    p.append(rival(470, 150, 0.78))
    p.append('<use sprite="icon_cup" dx="560" dy="40" scale="2.6"/>')
    p.append(burst(880, 120, 90, "#ff4a1c"))
    p.append(burst(880, 120, 55, "#ffe066"))
    return p


def panel_nitro():
    p = ['<rect x="0" y="0" w="%d" h="%d" fill="radial(#ffe066,#e0561b)"/>' % (W, H)]
    p.append(rays(600, 260, "#fff6c0", 0.35))
    p.append(ground(420, top="#8fc25a", deep="#6a4a2a"))
    # nitro bottles and a can of fuel stacked by the truck
    p.append('<use sprite="nitro" dx="700" dy="190" scale="3.4"/>')
    p.append('<use sprite="nitro" dx="840" dy="240" scale="2.6" rot="12" ox="24" oy="32"/>')
    p.append('<use sprite="jerrycan" dx="590" dy="300" scale="1.1"/>')
    # the truck, upgraded: flames out of the back
    p.append('<polygon points="60,300 -10,270 20,300 -30,320 20,335 -10,360 60,345" '
             'fill="linear(#ffe14d,#ff4a1c,0)" stroke="%s" stroke-width="3"/>' % INK)
    p.append(truck(50, 180, 1.1, level=3))
    p.append(burst(150, 90, 60, "#ffffff", n=10))
    p.append('<star cx="150" cy="90" r="30" r2="14" n="5" fill="#ffe066" stroke="%s" stroke-width="3"/>' % INK)
    return p


def panel_start():
    p = ['<rect x="0" y="0" w="%d" h="%d" fill="linear(#3f86d8,#cfeaff)"/>' % (W, H)]
    p.append('<use sprite="cloud" dx="640" dy="30" scale="1"/>')
    p.append('<polygon points="0,310 200,230 420,300 640,220 860,290 1024,250 1024,420 0,420" fill="#7fb59a" '
             'stroke="#4a7a60" stroke-width="3"/>')
    p.append(ground(400))
    # the chequered line across the road
    p.append('<rect repeat="16" x="i*64" y="400" w="32" h="12" fill="#ffffff"/>')
    p.append('<rect repeat="16" x="32+i*64" y="412" w="32" h="12" fill="#ffffff"/>')
    # the lights: red, amber, green on
    p.append('<rect x="470" y="40" w="84" h="220" r="16" fill="#2a2a30" stroke="%s" stroke-width="5"/>' % INK)
    p.append('<circle cx="512" cy="85" r="26" fill="#5a1a1a"/>')
    p.append('<circle cx="512" cy="150" r="26" fill="#5a4a1a"/>')
    p.append('<circle cx="512" cy="215" r="28" fill="radial(#d8ffd0,#38d048)" stroke="#ffffff" stroke-width="4"/>')
    p.append('<rect x="505" y="260" w="14" h="150" fill="#4a4a52"/>')
    # the gang on one side, Grumbold on the other, all facing the road ahead
    p.append(rival(570, 240, 0.55, damage=1))
    p.append(rival(790, 240, 0.55))
    p.append(truck(110, 225, 0.8, level=3))
    p.append(speed_lines(100, 250, 3, 80, 36))
    return p


PANELS = [
    ("comix_1", panel_garage),
    ("comix_2", panel_gang),
    ("comix_3", panel_nitro),
    ("comix_4", panel_start),
]


def frame():
    # A white board with an ink edge, sliced so it frames any panel size.
    return ['<rect x="2" y="2" w="60" h="60" r="6" fill="#fdf8ec" stroke="%s" stroke-width="4"/>' % INK]


def caption():
    return ['<rect x="2" y="2" w="60" h="44" r="4" fill="#ffe066" stroke="%s" stroke-width="4"/>' % INK]


def main():
    out = ['<?xml version="1.0"?>',
           '<!-- Written by tools/comix/make_comix.py; change it there. -->',
           '<!-- The intro comic: four panels, the panel frame and the caption box. -->',
           '<sprites collection="comix" ppu="100">']
    for name, draw in PANELS:
        out.append('  <sprite name="%s" w="%d" h="%d">' % (name, W, H))
        out.extend('    ' + e for e in draw())
        out.append('  </sprite>')
    out.append('  <sprite name="comix_frame" w="64" h="64" border="16,16,16,16">')
    out.extend('    ' + e for e in frame())
    out.append('  </sprite>')
    out.append('  <sprite name="comix_caption" w="64" h="48" border="14,14,14,14">')
    out.extend('    ' + e for e in caption())
    out.append('  </sprite>')
    out.append('</sprites>')
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")
    print("wrote data/sprites/comix.xml")


if __name__ == "__main__":
    main()
