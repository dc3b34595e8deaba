#!/usr/bin/env python3
"""Writes data/sprites/levelworld.xml: the level world's pictures (breakable
objects and their scraps, the hazards, the background layers per location, the planet). Layer textures are light greys so the colours of the race tint them."""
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

# The hazards: a bird in flight facing left, a low volcano cone with its
# glowing crater, a blasting plate on the ground, and the flying ship.
HAZARDS = [
    '  <sprite name="level_bird" w="88" h="56">',
    '    <polygon points="40,30 6,6 22,30 4,40 44,40" fill="linear(#5a5f6a,#2e323a)" stroke="#1c1e24" stroke-width="3"/>',
    '    <ellipse cx="48" cy="34" rx="26" ry="10" fill="linear(#6a707c,#3a3e48)" stroke="#1c1e24" stroke-width="3"/>',
    '    <polygon points="52,30 82,4 70,32" fill="linear(#7a808c,#4a4e58)" stroke="#1c1e24" stroke-width="3"/>',
    '    <circle cx="26" cy="30" r="9" fill="#4a4e58" stroke="#1c1e24" stroke-width="3"/>',
    '    <polygon points="18,28 4,32 18,35" fill="#f0a030" stroke="#8a5010" stroke-width="2"/>',
    '    <circle cx="24" cy="28" r="2.5" fill="#ffffff"/>',
    '    <polygon points="72,32 86,26 86,42" fill="#3a3e48" stroke="#1c1e24" stroke-width="2"/>',
    '  </sprite>',
    '  <sprite name="level_volcano" w="256" h="102">',
    '    <polygon points="0,102 89,13 116,20 140,20 167,13 256,102" fill="linear(#6a4a3a,#2e2420)" stroke="#1a1210" stroke-width="4"/>',
    '    <polygon points="100,40 116,20 140,20 156,40 140,60 128,90 118,56" fill="linear(#ffb030,#d83010)" opacity="0.85"/>',
    '    <ellipse cx="128" cy="19" rx="22" ry="6" fill="radial(#fff0a0,#ff6020)" stroke="#5a1a08" stroke-width="3"/>',
    '    <polyline points="60,72 84,50 98,62" stroke="#4a3428" stroke-width="5"/>',
    '    <polyline points="176,60 196,80 214,74" stroke="#4a3428" stroke-width="5"/>',
    '  </sprite>',
    '  <sprite name="level_blast_spot" w="96" h="48">',
    '    <rect x="2" y="18" w="92" h="28" r="4" fill="linear(#5a5a5a,#2a2a2a)" stroke="#141414" stroke-width="3"/>',
    '    <polygon points="10,20 26,20 14,44 2,44" fill="#f0c020"/>',
    '    <polygon points="40,20 56,20 44,44 30,44" fill="#f0c020"/>',
    '    <polygon points="70,20 86,20 74,44 60,44" fill="#f0c020"/>',
    '    <rect x="38" y="4" w="20" h="14" r="3" fill="linear(#e03a24,#8a1a0a)" stroke="#3a0a04" stroke-width="3"/>',
    '  </sprite>',
    '  <sprite name="level_ship" w="224" h="112">',
    '    <ellipse cx="112" cy="40" rx="104" ry="34" fill="linear(#d8dce4,#8a92a4)" stroke="#2e3440" stroke-width="5"/>',
    '    <rect x="20" y="36" w="184" h="10" fill="#c03a2a"/>',
    '    <rect x="72" y="72" w="80" h="26" r="8" fill="linear(#8a6a4a,#4e3a24)" stroke="#2a1c10" stroke-width="4"/>',
    '    <circle cx="92" cy="84" r="6" fill="#ffe890" stroke="#2a1c10" stroke-width="2"/>',
    '    <circle cx="132" cy="84" r="6" fill="#ffe890" stroke="#2a1c10" stroke-width="2"/>',
    '    <polygon points="30,16 14,2 48,12" fill="#8a92a4" stroke="#2e3440" stroke-width="3"/>',
    '    <polyline points="84,70 96,62 128,62 140,70" stroke="#2e3440" stroke-width="4"/>',
    '    <rect x="6" y="28" w="8" h="26" r="3" fill="#3a3e48"/>',
    '    <ellipse cx="6" cy="41" rx="5" ry="22" fill="#b8c0cc" opacity="0.7"/>',
    '    <polyline points="96,98 96,110 128,110 128,98" stroke="#2e3440" stroke-width="4"/>',
    '  </sprite>',
]


# The zombie's bones, each drawn along +x from its joint at the left edge;
# the canvas top is the bone's +y (the back for the body, the front for the legs).
SKIN, SKIN_DARK, LINE = "#8fae6a", "#5d7a42", "#233018"
ZOMBIE = [
    '  <sprite name="zombie_hips" w="40" h="56" pivot="0,0.5">',
    '    <rect x="2" y="4" w="36" h="48" r="8" fill="linear(#4a5a86,#2c3658,90)" stroke="#151a2c" stroke-width="3"/>',
    '    <rect x="2" y="4" w="8" h="48" fill="#5a3a1e"/>',
    '  </sprite>',
    '  <sprite name="zombie_torso" w="92" h="60" pivot="0,0.5">',
    '    <rect x="2" y="3" w="88" h="54" r="12" fill="linear(#7b5a8c,#4a2f5a,90)" stroke="#1e1226" stroke-width="3"/>',
    '    <polygon points="46,57 58,40 66,57" fill="' + SKIN + '"/>',
    '    <polygon points="20,57 28,46 34,57" fill="' + SKIN + '"/>',
    '    <polyline points="50,50 50,44" stroke="' + SKIN_DARK + '" stroke-width="2"/>',
    '    <polyline points="60,6 70,16 64,22" stroke="#2e1a38" stroke-width="3"/>',
    '    <rect x="82" y="14" w="8" h="32" r="3" fill="' + SKIN + '" stroke="' + LINE + '" stroke-width="2"/>',
    '  </sprite>',
    '  <sprite name="zombie_head" w="54" h="52" pivot="0.04,0.5">',
    '    <rect x="0" y="18" w="12" h="16" fill="' + SKIN_DARK + '"/>',
    '    <circle cx="30" cy="26" r="23" fill="radial(#a8c47e,' + SKIN_DARK + ')" stroke="' + LINE + '" stroke-width="3"/>',
    '    <polygon points="40,4 52,14 50,30 44,8" fill="#3a2a1a"/>',
    '    <circle cx="34" cy="40" r="6" fill="#fff2a0" stroke="' + LINE + '" stroke-width="2"/>',
    '    <circle cx="34" cy="41" r="2.5" fill="#c01818"/>',
    '    <circle cx="22" cy="42" r="4" fill="#e8e070" stroke="' + LINE + '" stroke-width="2"/>',
    '    <polyline points="10,40 14,48 18,44 20,50" stroke="#3a0a0a" stroke-width="3"/>',
    '  </sprite>',
    '  <sprite name="zombie_arm" w="92" h="22" pivot="0,0.5">',
    '    <rect x="2" y="2" w="30" h="18" r="6" fill="#5e3f6e" stroke="#1e1226" stroke-width="2"/>',
    '    <rect x="28" y="4" w="54" h="14" r="6" fill="linear(' + SKIN + ',' + SKIN_DARK + ',90)" stroke="' + LINE + '" stroke-width="2"/>',
    '    <polygon points="80,3 91,5 84,9 91,11 84,14 90,18 80,19" fill="' + SKIN_DARK + '" stroke="' + LINE + '" stroke-width="1.5"/>',
    '  </sprite>',
    '  <sprite name="zombie_thigh" w="66" h="26" pivot="0,0.5">',
    '    <rect x="1" y="2" w="64" h="22" r="8" fill="linear(#4a5a86,#2c3658,90)" stroke="#151a2c" stroke-width="2"/>',
    '  </sprite>',
    '  <sprite name="zombie_shin" w="64" h="24" pivot="0,0.5">',
    '    <rect x="1" y="3" w="42" h="18" r="6" fill="linear(#4a5a86,#2c3658,90)" stroke="#151a2c" stroke-width="2"/>',
    '    <polygon points="30,21 36,15 40,21" fill="' + SKIN + '"/>',
    '    <rect x="40" y="5" w="12" h="14" fill="' + SKIN + '" stroke="' + LINE + '" stroke-width="2"/>',
    '    <polygon points="50,0 62,0 63,23 50,23" fill="#3b2616" stroke="#150c05" stroke-width="2"/>',
    '  </sprite>',
    '  <sprite name="scrap_flesh" w="24" h="20">',
    '    <polygon points="2,8 10,1 22,5 20,16 8,19" fill="' + SKIN_DARK + '" stroke="' + LINE + '" stroke-width="2"/>',
    '    <circle cx="12" cy="10" r="3" fill="#7a1a1a"/>',
    '  </sprite>',
]

# A block of steel teeth on an iron base; the base's lower part waits in the ground.
SPIKES = [
    '  <sprite name="spikes_block" w="192" h="78">',
    '    <rect x="4" y="34" w="184" h="42" r="4" fill="linear(#6a6e78,#33363e,90)" stroke="#16181c" stroke-width="4"/>',
    '    <rect x="4" y="34" w="184" h="8" fill="#8a8e98"/>',
    '    <circle cx="20" cy="58" r="4" fill="#22252b" repeat="6" dx="i*30"/>',
    '    <polygon points="8,36 20,2 32,36" fill="linear(#f2f4f8,#8e96a4,0)" stroke="#2a2e36" stroke-width="3" repeat="8" dx="i*22.5"/>',
    '    <polygon points="18,8 20,2 22,8" fill="#b01c14" repeat="8" dx="i*22.5"/>',
    '  </sprite>',
]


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
    out += HAZARDS + ZOMBIE + SPIKES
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
