#!/usr/bin/env python3
"""Writes data/sprites/levelworld.xml: the level world's pictures (breakable
objects and their scraps, the background layers per location, the planet). Layer textures are light greys so the colours of the race tint them."""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sprites", "levelworld.xml")


def ridge(w, h, base, waves, seed):
    # Whole periods over the width, so both edges meet at the same height.
    pts = []
    for i in range(0, w + 1, 8):
        t = i / w
        y = base
        for k, (n, amp) in enumerate(waves):
            y += amp * math.sin(2 * math.pi * n * t + seed * (k + 1))
        pts.append(f"{i:.1f},{y:.1f}")
    pts += [f"{w:.1f},{h:.1f}", f"0.0,{h:.1f}"]
    return " ".join(pts)


# Per location: the shapes of the far (b) and near (a) ranges.
SHAPES = {
    1: ([(2, 18), (5, 8)], [(3, 14), (7, 6)]),        # rolling meadows
    2: ([(1, 26), (4, 6)], [(2, 10), (9, 3)]),        # dunes and mesas
    3: ([(3, 34), (11, 10)], [(4, 22), (13, 8)]),     # jagged snow peaks
    4: ([(2, 20), (8, 12)], [(5, 12), (17, 5)]),      # broken graveyard hills
    5: ([(1, 30), (6, 16)], [(3, 20), (10, 10)]),     # alien spires
}


def main():
    out = ['<?xml version="1.0"?>',
           '<!-- The level world: breakable objects, scraps, background layers, planet.',
           '     Written by tools/levelworld/make_sprites.py. -->',
           '<sprites collection="levelworld" ppu="64">',
           '  <sprite name="level_crate" w="96" h="96">',
           '    <rect x="4" y="4" w="88" h="88" r="4" fill="linear(#c8924f,#8a5a2b)" stroke="#4e3013" stroke-width="5"/>',
           '    <polyline points="8,8 88,88" stroke="#5e3b1c" stroke-width="7"/>',
           '    <polyline points="88,8 8,88" stroke="#5e3b1c" stroke-width="7"/>',
           '  </sprite>',
           '  <sprite name="level_barrel" w="80" h="104">',
           '    <rect x="6" y="4" w="68" h="96" r="14" fill="linear(#d04a32,#7a2012,0)" stroke="#3a1008" stroke-width="4"/>',
           '    <rect x="6" y="24" w="68" h="8" fill="#e0c060"/>',
           '    <rect x="6" y="72" w="68" h="8" fill="#e0c060"/>',
           '  </sprite>',
           '  <sprite name="scrap_wood" w="32" h="14">',
           '    <rect x="1" y="1" w="30" h="12" r="2" fill="#9a6632" stroke="#4e3013" stroke-width="2"/>',
           '  </sprite>',
           '  <sprite name="scrap_metal" w="24" h="24">',
           '    <polygon points="2,6 20,2 22,18 8,22" fill="#c0462e" stroke="#3a1008" stroke-width="2"/>',
           '  </sprite>',
           # One breakable object and its scrap per location's look besides the crate and the barrel.
           '  <sprite name="level_stone" w="96" h="96">',
           '    <polygon points="6,20 30,4 78,8 92,34 88,88 10,92" fill="linear(#d8b27a,#a07848)" stroke="#5a3e1e" stroke-width="5"/>',
           '    <polyline points="30,4 40,40 88,50" stroke="#7a5630" stroke-width="4"/>',
           '    <polyline points="40,40 24,92" stroke="#7a5630" stroke-width="3"/>',
           '  </sprite>',
           '  <sprite name="level_ice" w="96" h="96">',
           '    <rect x="4" y="4" w="88" h="88" r="8" fill="linear(#f2fbff,#8cc8ec)" stroke="#4a88b8" stroke-width="4" opacity="0.92"/>',
           '    <polyline points="16,20 34,12 60,18" stroke="#ffffff" stroke-width="6"/>',
           '    <polyline points="70,40 52,62 62,84" stroke="#6aa8d0" stroke-width="3"/>',
           '  </sprite>',
           '  <sprite name="level_coffin" w="72" h="112">',
           '    <polygon points="20,2 52,2 70,28 58,110 14,110 2,28" fill="linear(#6a4a34,#3a261a)" stroke="#1e120a" stroke-width="4"/>',
           '    <rect x="32" y="22" w="8" h="50" fill="#c8b48a"/>',
           '    <rect x="20" y="36" w="32" h="8" fill="#c8b48a"/>',
           '  </sprite>',
           '  <sprite name="level_egg" w="84" h="108">',
           '    <ellipse cx="42" cy="60" rx="38" ry="46" fill="radial(#e8ffd8,#5ab86a)" stroke="#2a5a32" stroke-width="4"/>',
           '    <circle cx="28" cy="44" r="8" fill="#8a4ad0" opacity="0.8"/>',
           '    <circle cx="56" cy="70" r="10" fill="#8a4ad0" opacity="0.8"/>',
           '    <circle cx="36" cy="86" r="6" fill="#8a4ad0" opacity="0.8"/>',
           '  </sprite>',
           '  <sprite name="scrap_stone" w="24" h="20">',
           '    <polygon points="2,8 12,1 22,6 20,18 6,19" fill="#c09a64" stroke="#5a3e1e" stroke-width="2"/>',
           '  </sprite>',
           '  <sprite name="scrap_ice" w="22" h="22">',
           '    <polygon points="11,1 21,11 11,21 1,11" fill="#cdeeff" stroke="#4a88b8" stroke-width="2"/>',
           '  </sprite>',
           '  <sprite name="scrap_coffin" w="34" h="12">',
           '    <rect x="1" y="1" w="32" h="10" r="2" fill="#5a3e2a" stroke="#1e120a" stroke-width="2"/>',
           '  </sprite>',
           '  <sprite name="scrap_shell" w="24" h="18">',
           '    <polygon points="1,16 6,4 12,10 17,2 23,16" fill="#bfeaa8" stroke="#2a5a32" stroke-width="2"/>',
           '  </sprite>',
           '  <sprite name="planet" w="256" h="256">',
           '    <circle cx="128" cy="128" r="110" fill="radial(#ffffff,#b0b0b0)"/>',
           '    <ellipse cx="90" cy="96" rx="28" ry="18" fill="#d0d0d0" opacity="0.7"/>',
           '    <ellipse cx="160" cy="170" rx="36" ry="20" fill="#c0c0c0" opacity="0.6"/>',
           '  </sprite>']
    for loc, (far, near) in SHAPES.items():
        out.append(f'  <sprite name="world_{loc}_b" w="512" h="128" ppu="32">')
        out.append(f'    <polygon points="{ridge(512, 128, 60, far, loc)}" fill="linear(#f4f4f4,#c8c8c8)"/>')
        out.append('  </sprite>')
        out.append(f'  <sprite name="world_{loc}_a" w="512" h="128" ppu="32">')
        out.append(f'    <polygon points="{ridge(512, 128, 78, near, loc + 0.5)}" fill="linear(#b8b8b8,#8a8a8a)"/>')
        out.append('  </sprite>')
    out.append('</sprites>')
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
