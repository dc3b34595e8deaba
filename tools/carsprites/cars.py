"""The five player cars. Positions match vehicles/templates/PlayerCarDesigns.cpp."""

from svgkit import Sprite
import parts
from parts import INK

GLASS = 'linear(#6a7a8c,#2a323c)'
CHROME = 'linear(#f4f6f8,#9aa0aa)'
STEEL = 'linear(#a8aeb8,#5b616b)'


def lamp(s, x0, y0, x1, y1, colour='radial(#fffbe0,#ffd23c)', when=None):
    s.rect(x0, y0, x1, y1, 0.04, when=when, fill=colour, stroke=INK, stroke_width=2)


def rivets(s, x0, x1, y, n, when):
    for k in range(n):
        x = x0 + (x1 - x0) * k / max(1, n - 1)
        s.circle(x, y, 0.03, when=when, fill='#d8dce2', stroke=INK, stroke_width=1)


def engines(stem, at, hood_y, accent):
    """stem_engine<L>.<D>: what stands on the bonnet at each engine level."""
    x, y = at
    s = Sprite('%s_engine{L:0-5}.{D:0-2}' % stem, 1.4, 1.2, origin=(x, y))
    h = hood_y
    # 0: a small scoop
    s.poly([(x - 0.3, h), (x - 0.2, h + 0.12), (x + 0.25, h + 0.12), (x + 0.3, h)], when='L==0', fill='#3a3a42',
           stroke=INK, stroke_width=2)
    # 1: a tall scoop
    s.poly([(x - 0.4, h), (x - 0.3, h + 0.22), (x + 0.3, h + 0.22), (x + 0.4, h)], when='L==1', fill=accent,
           stroke=INK, stroke_width=2)
    s.rect(x - 0.25, h + 0.1, x + 0.25, h + 0.18, 0.02, when='L==1', fill='#18181d')
    # 2: a chrome air cleaner
    s.rect(x - 0.12, h, x + 0.12, h + 0.12, 0, when='L>=2', fill='#44444c', stroke=INK, stroke_width=2)
    s.ellipse(x, h + 0.2, 0.34, 0.1, when='L==2', fill=CHROME, stroke=INK, stroke_width=2)
    # 3 and up: a supercharger with its belt and a scoop on top
    s.rect(x - 0.32, h + 0.08, x + 0.32, h + 0.34, 0.05, when='L>=3', fill='linear(#dfe3ea,#7a808a)', stroke=INK,
           stroke_width=2)
    s.raw('<rect when="L>=3" repeat="5" x="%s" y="%s" w="4" h="14" fill="#5b616b"/>' % (
        parts.num_(s.px(x - 0.26)) + '+i*8', parts.num_(s.py(h + 0.3))))
    s.poly([(x - 0.25, h + 0.34), (x - 0.2, h + 0.5), (x + 0.22, h + 0.5), (x + 0.28, h + 0.34)], when='L>=3',
           fill=accent, stroke=INK, stroke_width=2)
    s.poly([(x - 0.3, h + 0.5), (x - 0.24, h + 0.66), (x + 0.26, h + 0.66), (x + 0.32, h + 0.5)], when='L>=4',
           fill='linear(#ffd84a,#c08a10)', stroke=INK, stroke_width=2)
    # 5: flames from twin stacks
    for dx in (-0.15, 0.15):
        s.rect(x + dx - 0.05, h + 0.5, x + dx + 0.05, h + 0.82, 0.02, when='L>=5', fill=CHROME, stroke=INK,
               stroke_width=2)
        s.poly([(x + dx - 0.06, h + 0.82), (x + dx, h + 1.05), (x + dx + 0.06, h + 0.82)], when='L>=5',
               fill='linear(#fff6a0,#ff6a1c)')
    s.raw('<damage level="D" seed="7"/>')
    return s


# -- car 0 ---------------------------------------------------------------

def monstro_body():
    ox, oy = 0, 1.2
    s = Sprite('monstro_body{L:0-5}.{D:0-2}', 5.3, 2.0, origin=(ox, oy))
    paint = 'linear(#ffffff,#cfd2d6)'
    # flares over the wheels
    for wx in (-1.6, 1.6):
        s.ellipse(wx, 0.62, 1.1, 0.26, fill='#2c2c32', stroke=INK, stroke_width=3)
    # the bed and the lower body
    s.rect(-2.4, 0.55, 2.45, 1.32, 0.14, fill=paint, stroke=INK, stroke_width=4)
    # the cab
    s.poly([(-0.62, 1.28), (-0.48, 2.04), (0.92, 2.04), (1.5, 1.3)], fill=paint, stroke=INK, stroke_width=4)
    s.poly([(-0.34, 1.4), (-0.27, 1.9), (0.22, 1.9), (0.22, 1.4)], fill=GLASS, stroke=INK, stroke_width=2)
    s.poly([(0.32, 1.4), (0.32, 1.9), (0.84, 1.9), (1.22, 1.4)], fill=GLASS, stroke=INK, stroke_width=2)
    s.line([(-0.2, 1.5), (0.05, 1.82)], fill='none', stroke='#ffffff66', stroke_width=3)
    s.line([(0.5, 1.5), (0.75, 1.82)], fill='none', stroke='#ffffff66', stroke_width=3)
    # bed rail, door, handle, sill
    s.rect(-2.4, 1.22, -0.62, 1.34, 0.04, fill='#3a3a40', stroke=INK, stroke_width=2)
    s.line([(-0.45, 0.62), (-0.45, 1.3)], fill='none', stroke='#8a8e96', stroke_width=2)
    s.line([(1.05, 0.62), (1.05, 1.3)], fill='none', stroke='#8a8e96', stroke_width=2)
    s.rect(0.7, 1.12, 0.92, 1.18, 0.02, fill='#5b616b')
    s.rect(-2.35, 0.55, 2.4, 0.68, 0.04, fill='#2c2c32')
    # lamps, grille, bumpers
    lamp(s, 2.32, 1.02, 2.47, 1.2)
    lamp(s, -2.45, 1.0, -2.33, 1.22, colour='radial(#ffb0a0,#d01818)')
    s.rect(2.28, 0.72, 2.46, 0.98, 0.03, fill='#2a2a30', stroke=INK, stroke_width=2)
    s.raw('<rect repeat="3" x="%s" y="%s+i*5" w="10" h="2" fill="#b8bcc4"/>' % (
        parts.num_(s.px(2.31)), parts.num_(s.py(0.93))))
    s.rect(2.3, 0.5, 2.62, 0.72, 0.06, fill=CHROME, stroke=INK, stroke_width=2)
    s.rect(-2.58, 0.52, -2.3, 0.72, 0.06, fill=CHROME, stroke=INK, stroke_width=2)
    # 1: a steel push bar and skid plates
    s.rect(2.28, 0.44, 2.68, 0.82, 0.06, when='L>=1', fill=STEEL, stroke=INK, stroke_width=3)
    rivets(s, 2.36, 2.6, 0.5, 3, 'L>=1')
    # 2: riveted armour on the bed and the doors
    s.rect(-2.25, 0.74, -0.75, 1.14, 0.05, when='L>=2', fill='linear(#a2a8b2,#6a707a)', stroke=INK, stroke_width=3)
    rivets(s, -2.15, -0.85, 1.06, 6, 'L>=2')
    rivets(s, -2.15, -0.85, 0.82, 6, 'L>=2')
    # 3: a light bar on the roof
    s.rect(-0.32, 2.04, 0.82, 2.14, 0.03, when='L>=3', fill='#3a3a40', stroke=INK, stroke_width=2)
    s.raw('<circle when="L>=3" repeat="4" cx="%s+i*16" cy="%s" r="4" fill="radial(#ffffff,#ffd84a)"/>' % (
        parts.num_(s.px(-0.12)), parts.num_(s.py(2.1))))
    # 4: a roll cage over the bed
    s.line([(-2.2, 1.32), (-1.95, 1.9), (-0.6, 1.98)], when='L>=4', fill='none', stroke='#2a2a30', stroke_width=7)
    s.line([(-2.2, 1.32), (-1.95, 1.9), (-0.6, 1.98)], when='L>=4', fill='none', stroke='#c03a2a', stroke_width=4)
    s.line([(-1.3, 1.32), (-1.25, 1.94)], when='L>=4', fill='none', stroke='#2a2a30', stroke_width=6)
    s.line([(-1.3, 1.32), (-1.25, 1.94)], when='L>=4', fill='none', stroke='#c03a2a', stroke_width=3)
    # 5: gold trim and spikes on the flares
    s.line([(-2.38, 1.3), (2.42, 1.3)], when='L>=5', fill='none', stroke='#e8b830', stroke_width=3)
    for wx in (-1.6, 1.6):
        for k in range(4):
            a = wx - 0.75 + k * 0.5
            s.poly([(a - 0.08, 0.74), (a, 0.96), (a + 0.08, 0.74)], when='L>=5', fill='#e8ebf0', stroke=INK,
                   stroke_width=2)
    s.raw('<damage level="D" seed="3"/>')
    return s


def monstro():
    wheels = ((-1.6, -0.85), (1.6, -0.85))
    return [
        monstro_body(),
        parts.wheel('monstro', 0.95, ['#b8bcc4', '#f0f0f0', '#d04a3a', '#4aa0d8', '#e7c24a', '#ffd84a']),
        engines('monstro', (1.85, 1.45), 1.3, '#d03a2a'),
        parts.exhaust('monstro', (-0.85, 1.75), 2.4),
        parts.absorbers('monstro', (0, 0.1), wheels, 0.42, (-2.1, 2.1),
                        ['#8a8e98', '#e03a2a', '#e03a2a', '#ffd23c', '#ffd23c', '#4ad0ff']),
        parts.launcher('monstro', (-1.6, 1.55)),
        *parts.rams('monstro'),
        parts.decal('monstro', (0.2, 0.85), 2.3, 0.6, ('#e03a2a', '#7a1a10')),
        parts.pilot('monstro', 'linear(#ff6a2a,#b02a10)'),
    ]


# -- car 1 ---------------------------------------------------------------

def predator_body():
    s = Sprite('predator_body{L:0-5}.{D:0-2}', 6.1, 1.8, origin=(0, 0.7))
    paint = 'linear(#e8404a,#7a0e16)'
    for wx in (-1.75, 1.75):
        s.ellipse(wx, 0.3, 0.98, 0.5, fill='#1c1c22', stroke=INK, stroke_width=3)
    s.poly([(-2.8, 0.32), (-1.0, 0.32), (-0.85, 0.4), (0.85, 0.4), (1.0, 0.32), (2.9, 0.32), (2.95, 0.72),
            (2.2, 0.95), (1.05, 1.0), (0.45, 1.44), (-0.95, 1.44), (-1.6, 1.0), (-2.8, 1.0)],
           fill=paint, stroke=INK, stroke_width=4)
    # the wheel arches cut into the body
    for wx in (-1.75, 1.75):
        s.ellipse(wx, 0.18, 0.9, 0.4, fill='#141418')
    s.poly([(-0.82, 1.04), (-0.72, 1.36), (-0.12, 1.36), (-0.12, 1.04)], fill=GLASS, stroke=INK, stroke_width=2)
    s.poly([(-0.02, 1.04), (-0.02, 1.36), (0.4, 1.36), (0.9, 1.04)], fill=GLASS, stroke=INK, stroke_width=2)
    s.line([(0.1, 1.1), (0.3, 1.3)], fill='none', stroke='#ffffff66', stroke_width=3)
    # black stripes over the bonnet and the boot
    s.poly([(1.05, 0.96), (2.25, 0.9), (2.3, 0.82), (1.05, 0.86)], fill='#18181d')
    s.poly([(-1.6, 0.98), (-2.75, 0.98), (-2.75, 0.88), (-1.62, 0.88)], fill='#18181d')
    s.line([(-0.95, 0.45), (-0.95, 1.0)], fill='none', stroke='#4a0a10', stroke_width=2)
    s.line([(0.95, 0.45), (0.95, 1.0)], fill='none', stroke='#4a0a10', stroke_width=2)
    s.rect(0.55, 0.84, 0.75, 0.89, 0.02, fill='#d0d4dc')
    lamp(s, 2.72, 0.6, 2.93, 0.74)
    lamp(s, -2.82, 0.62, -2.66, 0.82, colour='radial(#ffb0a0,#d01818)')
    s.rect(2.7, 0.3, 3.0, 0.46, 0.05, fill=CHROME, stroke=INK, stroke_width=2)
    s.rect(-2.95, 0.3, -2.65, 0.46, 0.05, fill=CHROME, stroke=INK, stroke_width=2)
    # 1: a front splitter; 2: side skirts and bonnet pins
    s.poly([(2.4, 0.32), (3.05, 0.3), (3.0, 0.22), (2.4, 0.24)], when='L>=1', fill='#222228', stroke=INK,
           stroke_width=2)
    s.rect(-0.85, 0.36, 0.85, 0.48, 0.03, when='L>=2', fill='#222228', stroke=INK, stroke_width=2)
    rivets(s, 1.3, 2.0, 0.93, 2, 'L>=2')
    # 3: a spoiler on the boot
    s.poly([(-2.5, 1.0), (-2.45, 1.25), (-2.35, 1.0)], when='L>=3', fill='#222228', stroke=INK, stroke_width=2)
    s.poly([(-2.0, 1.0), (-1.95, 1.25), (-1.85, 1.0)], when='L>=3', fill='#222228', stroke=INK, stroke_width=2)
    s.rect(-2.8, 1.22, -1.75, 1.33, 0.04, when='L>=3', fill=paint, stroke=INK, stroke_width=3)
    # 4: armour plates on the doors
    s.rect(-0.8, 0.5, 0.8, 0.8, 0.04, when='L>=4', fill='linear(#a2a8b2,#6a707a)', stroke=INK, stroke_width=2)
    rivets(s, -0.7, 0.7, 0.57, 6, 'L>=4')
    # 5: gold stripes and a roof scoop
    s.line([(-2.75, 0.7), (2.8, 0.7)], when='L>=5', fill='none', stroke='#e8b830', stroke_width=4)
    s.poly([(-0.6, 1.44), (-0.5, 1.56), (0.1, 1.56), (0.2, 1.44)], when='L>=5', fill='#222228', stroke=INK,
           stroke_width=2)
    s.raw('<damage level="D" seed="4"/>')
    return s


def predator():
    wheels = ((-1.75, -0.65), (1.75, -0.65))
    return [
        predator_body(),
        parts.wheel('predator', 0.78, ['#c9ced8', '#e7c24a', '#f0f0f0', '#d04a3a', '#2a2a30', '#ffd84a'],
                    chunky=False),
        engines('predator', (1.75, 0.95), 0.9, '#18181d'),
        parts.exhaust_rear('predator', (-2.45, 0.55), (-3.0, 0.25)),
        parts.absorbers('predator', (0, -0.05), wheels, 0.2, (-2.4, 2.4),
                        ['#8a8e98', '#e8b830', '#e8b830', '#e03a2a', '#e03a2a', '#4ad0ff']),
        parts.launcher('predator', (-0.25, 1.7)),
        *parts.rams('predator', metal='linear(#5a5e66,#2a2a30)', spike='#d8dce2'),
        parts.decal('predator', (0.0, 0.62), 3.2, 0.36, ('#f8f8f8', '#18181d')),
        parts.pilot('predator', 'linear(#3a3a42,#101014)'),
    ]


# -- car 2 ---------------------------------------------------------------

def alien_body():
    s = Sprite('alien_body{L:0-5}.{D:0-2}', 5.6, 2.1, origin=(0, 1.05))
    # the glass dome with its pilot
    s.ellipse(0, 1.3, 0.95, 0.7, fill='radial(#d8fff8,#4ac0c8)', stroke=INK, stroke_width=3, opacity=0.95)
    s.ellipse(0.05, 1.42, 0.22, 0.26, fill='linear(#9aff6a,#2aa02a)', stroke=INK, stroke_width=2)
    s.ellipse(-0.03, 1.47, 0.07, 0.1, fill='#101014')
    s.ellipse(0.15, 1.47, 0.07, 0.1, fill='#101014')
    s.line([(0.0, 1.66), (-0.12, 1.86)], fill='none', stroke='#2aa02a', stroke_width=3)
    s.circle(-0.12, 1.88, 0.05, fill='#ff4ad0')
    s.ellipse(-0.3, 1.6, 0.25, 0.14, fill='#ffffff88')
    # the saucer
    s.poly([(-2.55, 0.72), (-1.3, 0.42), (1.3, 0.42), (2.55, 0.72), (2.3, 1.0), (0.9, 1.22), (-0.9, 1.22),
            (-2.3, 1.0)], fill='linear(#e8e0ff,#7a6ab0)', stroke=INK, stroke_width=4)
    s.poly([(-2.45, 0.78), (2.45, 0.78), (2.3, 0.92), (-2.3, 0.92)], fill='linear(#b8a8e8,#5a4a90)')
    s.raw('<circle repeat="9" cx="%s+i*32" cy="%s" r="6" fill="pick(i%%3,#ff4ad0,#4affd0,#ffe14d)" '
          'stroke="#22222a" stroke-width="2"/>' % (parts.num_(s.px(-2.0)), parts.num_(s.py(0.85))))
    s.ellipse(0, 0.45, 1.2, 0.1, fill='radial(#baffea,#4ac0c800)')
    # 1..5: fins, an antenna, armour bands, gold
    s.poly([(-2.3, 1.0), (-2.55, 1.4), (-1.8, 1.1)], when='L>=1', fill='#7a6ab0', stroke=INK, stroke_width=2)
    s.line([(0.5, 1.95), (0.75, 2.3)], when='L>=2', fill='none', stroke='#4a4e56', stroke_width=3)
    s.circle(0.77, 2.33, 0.07, when='L>=2', fill='radial(#ffffff,#ff4ad0)')
    s.rect(-1.2, 0.5, 1.2, 0.62, 0.05, when='L>=3', fill='linear(#a2a8b2,#6a707a)', stroke=INK, stroke_width=2)
    rivets(s, -1.1, 1.1, 0.56, 8, 'L>=3')
    s.line([(-2.5, 0.74), (2.5, 0.74)], when='L>=5', fill='none', stroke='#e8b830', stroke_width=3)
    s.raw('<damage level="D" seed="8"/>')
    return s


def alien():
    wheels = ((-1.55, -0.75), (1.55, -0.75))
    return [
        alien_body(),
        parts.wheel('alien', 0.85, ['#b8a8e8', '#b8a8e8', '#c8b8f8', '#d8c8ff', '#e8d8ff', '#f0e8ff'], chunky=False,
                    hub='radial(#ffffff,#4affd0)', glow='#4affd0'),
        engines('alien', (1.3, 0.95), 1.0, '#7a6ab0'),
        parts.thrusters('alien', (-1.9, 0.65), (-2.6, 0.55), '#4affd0'),
        parts.absorbers('alien', (0, 0.15), wheels, 0.35, (-2.0, 2.0),
                        ['#4affd0', '#4affd0', '#4affd0', '#ff4ad0', '#ff4ad0', '#ffe14d']),
        parts.launcher('alien', (-1.2, 1.3), accent='#4affd0'),
        *parts.rams('alien', metal='linear(#d8d0ff,#6a5aa0)', spike='#baffea'),
        parts.decal('alien', (0.0, 0.75), 2.6, 0.3, ('#ff4ad0', '#5a1a50')),
        parts.pilot('alien', 'linear(#9aff6a,#2aa02a)'),
    ]


# -- car 3 ---------------------------------------------------------------

def dragon_body():
    s = Sprite('dragon_body{L:0-5}.{D:0-2}', 6.0, 2.2, origin=(0, 1.15))
    scales = 'linear(#7ae05a,#1e6a2a)'
    for wx in (-1.7, 1.6):
        s.ellipse(wx, 0.6, 1.05, 0.25, fill='#1c3a1c', stroke=INK, stroke_width=3)
    # the body and cab
    s.rect(-2.55, 0.55, 2.4, 1.3, 0.16, fill=scales, stroke=INK, stroke_width=4)
    s.poly([(-1.0, 1.25), (-0.62, 1.95), (0.7, 1.95), (1.55, 1.28)], fill=scales, stroke=INK, stroke_width=4)
    s.poly([(-0.55, 1.38), (-0.4, 1.82), (0.08, 1.82), (0.08, 1.38)], fill=GLASS, stroke=INK, stroke_width=2)
    s.poly([(0.18, 1.38), (0.18, 1.82), (0.62, 1.82), (1.2, 1.38)], fill=GLASS, stroke=INK, stroke_width=2)
    # scales on the flanks
    s.raw('<circle repeat="12" cx="%s+i*24" cy="%s" r="9" fill="none" stroke="#1e5a24" stroke-width="2"/>' % (
        parts.num_(s.px(-2.3)), parts.num_(s.py(0.85))))
    s.raw('<circle repeat="11" cx="%s+i*24" cy="%s" r="9" fill="none" stroke="#1e5a24" stroke-width="2"/>' % (
        parts.num_(s.px(-2.1)), parts.num_(s.py(1.05))))
    # the head for a bonnet: jaw, teeth, eye, horns
    s.poly([(1.5, 1.3), (2.9, 1.12), (3.0, 0.95), (2.35, 0.85), (2.95, 0.72), (2.85, 0.55), (2.3, 0.55)],
           fill=scales, stroke=INK, stroke_width=4)
    s.poly([(2.4, 0.86), (2.95, 0.96), (2.9, 0.74)], fill='#5a0a0a')
    for k in range(4):
        x = 2.45 + k * 0.13
        s.poly([(x, 0.9 + k * 0.015), (x + 0.05, 0.8), (x + 0.1, 0.92 + k * 0.015)], fill='#f8f4e8', stroke=INK,
               stroke_width=1)
    s.ellipse(2.25, 1.13, 0.13, 0.08, fill='radial(#fff6a0,#ff8a1c)', stroke=INK, stroke_width=2)
    s.ellipse(2.27, 1.13, 0.03, 0.07, fill='#101014')
    s.poly([(1.9, 1.25), (1.55, 1.65), (2.05, 1.28)], fill='#f0e6c8', stroke=INK, stroke_width=2)
    # spikes down the back
    for k in range(5):
        x = -2.4 + k * 0.32
        s.poly([(x, 1.3), (x + 0.12, 1.55), (x + 0.24, 1.3)], fill='#e8c040', stroke=INK, stroke_width=2)
    lamp(s, -2.6, 0.95, -2.48, 1.18, colour='radial(#ffb0a0,#d01818)')
    # 1..5: a horned brow, claws, wing plates, more horns, gold
    s.poly([(2.0, 1.22), (2.45, 1.45), (2.45, 1.2)], when='L>=1', fill='#f0e6c8', stroke=INK, stroke_width=2)
    for k in range(3):
        x = 2.3 + k * 0.16
        s.poly([(x, 0.55), (x + 0.06, 0.4), (x + 0.12, 0.55)], when='L>=2', fill='#f0e6c8', stroke=INK, stroke_width=1)
    s.poly([(-2.2, 0.75), (-0.9, 1.2), (-0.6, 0.75)], when='L>=3', fill='linear(#4aa0a0,#1a5a5a)', stroke=INK,
           stroke_width=2)
    s.poly([(-2.2, 0.75), (-1.6, 1.05), (-1.3, 0.75)], when='L>=3', fill='#2a7a7a', stroke=INK, stroke_width=1)
    s.poly([(1.65, 1.3), (1.2, 1.85), (1.8, 1.32)], when='L>=4', fill='#f0e6c8', stroke=INK, stroke_width=2)
    s.line([(-2.5, 1.28), (1.5, 1.28)], when='L>=5', fill='none', stroke='#e8b830', stroke_width=4)
    s.raw('<damage level="D" seed="6"/>')
    return s


def dragon():
    wheels = ((-1.7, -0.75), (1.6, -0.75))
    return [
        dragon_body(),
        parts.wheel('dragon', 0.88, ['#3a3a40', '#3a3a40', '#5a5a60', '#e8c040', '#e8c040', '#ffd84a'],
                    hub='radial(#fff6a0,#e08a1c)'),
        engines('dragon', (1.7, 1.35), 1.3, '#e8c040'),
        parts.exhaust_rear('dragon', (-2.3, 1.35), (-2.9, 1.5), pipe='#e8c040'),
        parts.absorbers('dragon', (0, 0.15), wheels, 0.42, (-2.3, 2.2),
                        ['#e8c040', '#e8c040', '#e8c040', '#e03a2a', '#e03a2a', '#ffd84a']),
        parts.launcher('dragon', (-1.55, 1.55), accent='#2ad07a'),
        *parts.rams('dragon', metal='linear(#e8d8a0,#8a6a20)', spike='#f8f4e8'),
        parts.decal('dragon', (0.1, 0.85), 2.4, 0.5, ('#e8c040', '#6a3a0a')),
        parts.pilot('dragon', 'linear(#e8c040,#8a5a10)'),
    ]


# -- car 4 ---------------------------------------------------------------

def defender_body():
    s = Sprite('defender_body{L:0-5}.{D:0-2}', 6.0, 2.3, origin=(0, 1.35))
    drab = 'linear(#9aa85a,#4a5a2a)'
    for wx in (-1.65, 1.7):
        s.poly([(wx - 1.1, 0.5), (wx - 0.8, 0.9), (wx + 0.8, 0.9), (wx + 1.1, 0.5)], fill='#3a4222', stroke=INK,
               stroke_width=3)
    s.poly([(-2.6, 0.5), (2.65, 0.5), (2.8, 1.0), (2.35, 1.48), (1.2, 1.5), (0.95, 2.22), (-1.62, 2.22),
            (-2.65, 1.78)], fill=drab, stroke=INK, stroke_width=4)
    # slit windows, the hatch, the star
    s.rect(-0.3, 1.7, 0.75, 1.9, 0.03, fill=GLASS, stroke=INK, stroke_width=2)
    s.poly([(0.85, 1.7), (0.85, 1.9), (1.02, 1.9), (1.1, 1.7)], fill=GLASS, stroke=INK, stroke_width=2)
    s.rect(-1.45, 0.75, -0.45, 1.6, 0.06, fill='none', stroke='#3a4222', stroke_width=3)
    s.circle(-0.95, 1.18, 0.22, fill='#f4f1e8', stroke=INK, stroke_width=2)
    s.star(-0.95, 1.18, 0.18, 0.075, 5, fill='#3a4222')
    rivets(s, -2.4, 2.5, 0.62, 14, None)
    # tow hooks, lamps, a spare wheel on the back
    lamp(s, 2.5, 1.1, 2.72, 1.26)
    lamp(s, -2.72, 1.2, -2.58, 1.42, colour='radial(#ffb0a0,#d01818)')
    s.circle(-2.75, 1.0, 0.34, fill='#2a2a30', stroke=INK, stroke_width=3)
    s.circle(-2.75, 1.0, 0.18, fill='#6a7a3a', stroke=INK, stroke_width=2)
    s.rect(2.6, 0.55, 2.95, 0.72, 0.04, fill=STEEL, stroke=INK, stroke_width=2)
    # 1..5: mesh over the windows, side armour, sandbags, a turret ring, camo
    s.raw('<rect when="L>=1" repeat="6" x="%s+i*11" y="%s" w="3" h="13" fill="#2a2a30"/>' % (
        parts.num_(s.px(-0.25)), parts.num_(s.py(1.9))))
    s.rect(0.0, 0.7, 2.35, 1.3, 0.05, when='L>=2', fill='linear(#a2a8b2,#6a707a)', stroke=INK, stroke_width=3)
    rivets(s, 0.1, 2.25, 1.2, 9, 'L>=2')
    rivets(s, 0.1, 2.25, 0.8, 9, 'L>=2')
    for k in range(4):
        s.ellipse(-2.3 + k * 0.32, 1.9 - abs(k - 1.5) * 0.05, 0.18, 0.1, when='L>=3', fill='#c8b890', stroke=INK,
                  stroke_width=2)
    s.rect(-0.9, 2.22, 0.5, 2.36, 0.05, when='L>=4', fill='#4a5a2a', stroke=INK, stroke_width=2)
    for cx, cy, r in ((1.6, 1.1, 0.22), (-1.9, 1.3, 0.2), (0.4, 1.3, 0.16), (1.9, 0.75, 0.12)):
        s.ellipse(cx, cy, r * 1.6, r, when='L>=5', fill='#3a4222', opacity=0.85)
    s.raw('<damage level="D" seed="9"/>')
    return s


def defender():
    wheels = ((-1.65, -0.8), (1.7, -0.8))
    return [
        defender_body(),
        parts.wheel('defender', 0.92, ['#6a7a3a', '#7a8a4a', '#8a9a5a', '#a2a8b2', '#c9ced8', '#e8b830']),
        engines('defender', (1.9, 1.55), 1.48, '#4a5a2a'),
        parts.exhaust('defender', (-2.15, 2.2), 2.8, pipe='#6a707a'),
        parts.absorbers('defender', (0, 0.15), wheels, 0.42, (-2.3, 2.3),
                        ['#4a5a2a', '#8a8e98', '#8a8e98', '#e8b830', '#e8b830', '#e03a2a']),
        parts.launcher('defender', (-0.4, 2.45), accent='#e8b830'),
        *parts.rams('defender', metal='linear(#9aa85a,#3a4222)', spike='#d8dce2'),
        parts.decal('defender', (-0.4, 1.15), 2.2, 0.7, ('#f4f1e8', '#3a4222')),
        parts.pilot('defender', 'linear(#6a7a3a,#2a3a1a)'),
    ]


def all_cars():
    return [
        ('monstro', 'Car 0, the monster truck: body levels 0-5 with damage states 0-2, its wheels, '
                    'engine, turbo, absorbers, launcher, rams, decals and pilot.', monstro()),
        ('predator', 'Car 1, the muscle racer.', predator()),
        ('alien', 'Car 2, the saucer: a fixed build that wears its top parts.', alien()),
        ('dragon', 'Car 3, the dragon rod: a fixed build that wears its top parts.', dragon()),
        ('defender', 'Car 4, the armoured tournament truck.', defender()),
    ]
