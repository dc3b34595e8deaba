"""Parts every player car shares the drawing of: wheels, shock absorbers,
exhaust stacks, rocket launchers, rams, decals and the pilot. Each takes
the car's own colours and sizes; positions are in the car's coordinates
(origin at the middle of the chassis, y up)."""

from svgkit import Sprite

INK = '#22222a'  # outlines


def wheel(stem, r, rims, tread='#2a2a30', chunky=True, hub='radial(#f4f4f4,#8a8e98)', glow=None):
    """stem_wheel<L>.<S>: tyre with treads, a rim per level, blur by speed state."""
    s = Sprite('%s_wheel{L:0-5}.{S:0-2}' % stem, 2 * r + 0.04, 2 * r + 0.04)
    s.circle(0, 0, r, fill=tread)
    n = 14 if chunky else 20
    lug_w, lug_h = (0.26 * r, 0.2 * r) if chunky else (0.14 * r, 0.12 * r)
    # lugs round the rim of the tyre
    s.raw('<rect repeat="%d" x="%s" y="%s" w="%s" h="%s" r="3" rot="i*%s" ox="%s" oy="%s" fill="#3b3b43"/>' % (
        n, num_(s.px(-lug_w / 2)), num_(s.py(r + 0.01)), num_(lug_w * 64), num_(lug_h * 64), num_(360 / n),
        num_(s.px(0)), num_(s.py(0))))
    s.circle(0, 0, r * 0.8, fill='#2f2f36', stroke='#18181d', stroke_width=3)
    s.circle(0, 0, r * 0.56, fill='pick(L,%s)' % ','.join(rims), stroke='#4a4e56', stroke_width=3)
    s.raw('<rect repeat="4+L" x="%s" y="%s" w="%s" h="%s" r="3" rot="i*360/(4+L)" ox="%s" oy="%s" '
          'fill="#00000055"/>' % (num_(s.px(-0.05 * r)), num_(s.py(0.52 * r)), num_(0.1 * r * 64), num_(0.36 * r * 64),
                                  num_(s.px(0)), num_(s.py(0))))
    s.circle(0, 0, r * 0.34, fill='none', stroke='#ffffff44', stroke_width=3)
    s.circle(0, 0, r * 0.16, fill=hub, stroke='#50545c', stroke_width=2)
    if glow:
        s.circle(0, 0, r * 0.62, fill='none', stroke=glow, stroke_width=round(r * 8), opacity=0.8)
    s.raw('<star when="L>=4" cx="%s" cy="%s" r="%s" r2="%s" n="6" fill="#ffd84a" stroke="#8a5a10" stroke-width="2"/>' % (
        num_(s.px(0)), num_(s.py(0)), num_(r * 0.12 * 64), num_(r * 0.06 * 64)))
    # faster wheels blur
    s.circle(0, 0, r * 0.7, when='S>=1', fill='none', stroke='#9aa0aa', stroke_width=round(r * 10), opacity=0.35)
    s.circle(0, 0, r * 0.92, when='S>=2', fill='#5a5e68', opacity=0.5)
    s.circle(0, 0, r * 0.3, when='S>=2', fill='#c8ccd4', opacity=0.6)
    return s


def num_(v):
    from svgkit import num
    return num(v)


def absorbers(stem, at, wheels, frame_y, frame_x, spring_colours):
    """stem_absorber<L>: frame rail, axle arms and shock absorbers above both wheels."""
    (rx, ry), (fx, fy) = wheels
    left, right = frame_x
    top = frame_y + 0.15
    bottom = min(ry, fy) - 0.1
    s = Sprite('%s_absorber{L:0-5}' % stem, right - left + 0.6, top - bottom + 0.6,
               origin=(at[0], at[1]))
    s.rect(left, frame_y - 0.1, right, frame_y + 0.1, 0.05, fill='linear(#4a4a52,#2a2a30)', stroke=INK, stroke_width=2)
    for wx, wy in ((rx, ry), (fx, fy)):
        # trailing arm from the frame to the axle
        s.poly([(wx - 0.55, frame_y - 0.05), (wx - 0.4, frame_y + 0.05), (wx + 0.12, wy + 0.1), (wx - 0.08, wy - 0.1)],
               fill='#3a3a42', stroke=INK, stroke_width=2)
        s.circle(wx, wy, 0.22, fill='#55555e', stroke=INK, stroke_width=2)
        for k, side in enumerate((-1, 1)):
            x0, y0 = wx + side * 0.35, frame_y + 0.05
            x1, y1 = wx + side * 0.18, wy + 0.15
            when = None if k == 0 else 'L>=2'
            # body of the damper
            s.line([(x0, y0), (x1, y1)], when=when, fill='none', stroke='#2e2e34', stroke_width=9)
            s.line([(x0, y0), (x1, y1)], when=when, fill='none', stroke='pick(L,#8a8e98,#b8bcc4,#c9ced8,#dfe3ea,#eef0f4,#ffe9a0)',
                   stroke_width=5)
            # the coil
            steps = 7
            coil = []
            for i in range(steps * 2 + 1):
                t = 0.1 + 0.8 * i / (steps * 2)
                cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                off = 0.1 if i % 2 else -0.1
                coil.append((cx + off, cy))
            s.line(coil, when=when, fill='none', stroke='pick(L,%s)' % ','.join(spring_colours), stroke_width=4)
    return s


def exhaust_rear(stem, at, tip, pipe='#c9ced8'):
    """stem_turbo<L> for a car whose pipes leave at the back: side pipes, and
    nitro bottles in the boot at higher levels."""
    x, y = at
    s = Sprite('%s_turbo{L:0-5}' % stem, 1.4, 1.2, origin=(x, y))
    tx, ty = tip
    pipes = [(0, 'L>=0'), (0.14, 'L>=2'), (-0.14, 'L>=4')]
    for dy, when in pipes:
        s.rect(tx, ty + dy - 0.05, x + 0.5, ty + dy + 0.05, 0.03, when=when, fill='linear(#f4f6f8,%s)' % pipe,
               stroke=INK, stroke_width=2)
        s.ellipse(tx, ty + dy, 0.04, 0.07, when=when, fill='#2a2a30', stroke=INK, stroke_width=1)
    for i, when in enumerate(('L>=3', 'L>=5')):
        bx = x + 0.05 + i * 0.22
        s.rect(bx - 0.09, y - 0.05, bx + 0.09, y + 0.45, 0.08, when=when, fill='linear(#8fd0ff,#2a6fd0,0)',
               stroke=INK, stroke_width=2)
    return s


def thrusters(stem, at, tip, glow):
    """stem_turbo<L> for the saucer: thruster nozzles, more and brighter at higher levels."""
    x, y = at
    s = Sprite('%s_turbo{L:0-5}' % stem, 1.6, 1.2, origin=(x, y))
    tx, ty = tip
    nozzles = [(0, 'L>=0'), (0.2, 'L>=2'), (-0.2, 'L>=4')]
    for dy, when in nozzles:
        s.poly([(x + 0.4, ty + dy - 0.08), (tx + 0.1, ty + dy - 0.13), (tx + 0.1, ty + dy + 0.13),
                (x + 0.4, ty + dy + 0.08)], when=when, fill='linear(#c0c4cc,#5a5e68)', stroke=INK, stroke_width=2)
        s.ellipse(tx + 0.1, ty + dy, 0.05, 0.12, when=when, fill=glow, opacity=0.9)
    s.circle(x + 0.45, y + 0.05, 0.12, when='L>=3', fill='radial(#ffffff,%s)' % glow, stroke=INK, stroke_width=2)
    return s


def exhaust(stem, at, top, pipe='#c9ced8'):
    """stem_turbo<L>: exhaust stacks and nitro bottles; more of both at higher levels."""
    x, y = at
    s = Sprite('%s_turbo{L:0-5}' % stem, 1.1, 2.0, origin=(x, y))
    base = y - 0.8
    stacks = [(0, 'L>=0'), (0.22, 'L>=2'), (-0.22, 'L>=4')]
    for dx, when in stacks:
        s.rect(x + dx - 0.07, base, x + dx + 0.07, top - 0.05, 0.03, when=when, fill='linear(#f4f6f8,%s,0)' % pipe,
               stroke=INK, stroke_width=2)
        s.rect(x + dx - 0.1, top - 0.12, x + dx + 0.1, top, 0.03, when=when, fill='#3a3a40', stroke=INK, stroke_width=2)
        s.rect(x + dx - 0.1, top - 0.02, x + dx + 0.1, top + 0.04, 0, when=when + '&&L>=1', fill='#ff9a2a', opacity=0.8)
    # nitro bottles
    for i, when in enumerate(('L>=3', 'L>=5')):
        bx = x - 0.32 + i * 0.18
        s.rect(bx - 0.09, base, bx + 0.09, base + 0.62, 0.08, when=when, fill='linear(#8fd0ff,#2a6fd0,0)',
               stroke=INK, stroke_width=2)
        s.rect(bx - 0.05, base + 0.62, bx + 0.05, base + 0.7, 0.02, when=when, fill='#d0d4dc', stroke=INK, stroke_width=1)
    return s


def launcher(stem, at, accent='#d23a2a'):
    """stem_weapon<L>: a rocket launcher, more tubes at higher levels."""
    x, y = at
    s = Sprite('%s_weapon{L:0-5}' % stem, 1.5, 1.0, origin=(x, y))
    s.poly([(x - 0.25, y - 0.42), (x + 0.25, y - 0.42), (x + 0.12, y - 0.15), (x - 0.12, y - 0.15)],
           fill='#44444c', stroke=INK, stroke_width=2)
    s.circle(x, y - 0.12, 0.1, fill='#5a5a64', stroke=INK, stroke_width=2)
    rows = [(0, 'L>=0'), (0.16, 'L>=1'), (-0.16, 'L>=2'), (0.32, 'L>=3')]
    for dy, when in rows:
        s.rect(x - 0.55, y + dy - 0.07, x + 0.42, y + dy + 0.07, 0.04, when=when,
               fill='linear(#7a8a5a,#4a5a3a)' if stem == 'defender' else 'linear(#8a8e98,#4a4e56)',
               stroke=INK, stroke_width=2)
        s.poly([(x + 0.42, y + dy - 0.06), (x + 0.58, y + dy), (x + 0.42, y + dy + 0.06)], when=when + '&&L>=1',
               fill=accent, stroke=INK, stroke_width=1)
    s.rect(x - 0.6, y - 0.2, x + 0.05, y + 0.45, 0.08, when='L>=4', fill='linear(#5a5e66,#34363c)', stroke=INK,
           stroke_width=2)
    s.circle(x - 0.28, y + 0.12, 0.12, when='L>=4', fill=accent, stroke=INK, stroke_width=2)
    s.star(x - 0.28, y + 0.12, 0.09, 0.04, 5, when='L>=5', fill='#ffe14d')
    return s


def rams(stem, metal='linear(#c9ced8,#6a6e78)', spike='#e8ebf0'):
    """stem_ram<slot><level><D>: the four rams (0 front, 1 roof, 2 rear,
    3 underside), each drawn about its own centre; sturdier from level 2,
    gilded from level 3. Slot and level are written out, the damage state
    is the family's number."""
    out = []
    for slot in range(4):
        for level in range(10):
            tip = '#ffd84a' if level >= 3 else spike
            s = Sprite('%s_ram%d%d{D:0-2}' % (stem, slot, level), *((1.3, 1.2) if slot in (0, 2) else (1.5, 0.8)))
            if slot == 0:  # a spiked plough
                s.poly([(-0.18, -0.4), (0.12, -0.45), (0.25, 0.0), (0.12, 0.45), (-0.18, 0.4)], fill=metal,
                       stroke=INK, stroke_width=3)
                for k in range(3):
                    yy = -0.3 + k * 0.3
                    s.poly([(0.18, yy - 0.08), (0.5, yy), (0.18, yy + 0.08)], fill=tip, stroke=INK, stroke_width=2)
                if level >= 2:
                    s.poly([(0.18, -0.5), (0.6, -0.52), (0.18, -0.32)], fill=tip, stroke=INK, stroke_width=2)
            elif slot == 1:  # a row of blades on the roof
                s.rect(-0.6, -0.08, 0.6, 0.05, 0.03, fill=metal, stroke=INK, stroke_width=2)
                for k in range(5):
                    xx = -0.5 + k * 0.25
                    top = 0.34 if level >= 2 else 0.26
                    s.poly([(xx - 0.09, 0.04), (xx + 0.02, top), (xx + 0.09, 0.04)], fill=tip, stroke=INK,
                           stroke_width=2)
            elif slot == 2:  # a spiked bumper at the back
                s.poly([(0.15, -0.32), (-0.12, -0.36), (-0.2, 0.0), (-0.12, 0.36), (0.15, 0.32)], fill=metal,
                       stroke=INK, stroke_width=3)
                for k in range(2 if level < 2 else 3):
                    yy = (-0.15 + k * 0.3) if level < 2 else (-0.25 + k * 0.25)
                    s.poly([(-0.15, yy - 0.07), (-0.45, yy), (-0.15, yy + 0.07)], fill=tip, stroke=INK,
                           stroke_width=2)
            else:  # a saw underneath
                s.rect(-0.5, -0.05, 0.5, 0.08, 0.03, fill=metal, stroke=INK, stroke_width=2)
                for k in range(6):
                    xx = -0.45 + k * 0.18
                    depth = 0.3 if level >= 2 else 0.22
                    s.poly([(xx - 0.07, -0.03), (xx, -depth), (xx + 0.07, -0.03)], fill=tip, stroke=INK,
                           stroke_width=2)
            s.raw('<damage level="D" seed="11"/>')
            out.append(s)
    return out


def decal(stem, at, width, height, colours):
    """stem_decal<group>.<n>.<D>: four decals, each in three sizes for the
    body groups, with the body's damage state."""
    x, y = at
    s = Sprite('%s_decal{G:0-2}.{P:0-3}.{D:0-2}' % stem, width + 0.2, height + 0.2, origin=(x, y))
    hw, hh = width / 2, height / 2
    main, edge = colours
    # 0: flames licking back from the nose
    tongues = [(hw, 0), (hw * 0.2, hh * 0.9), (hw * 0.35, hh * 0.2), (-hw * 0.3, hh * 0.8), (-hw * 0.1, hh * 0.05),
               (-hw * 0.9, hh * 0.55), (-hw * 0.45, -hh * 0.15), (-hw, -hh * 0.3), (-hw * 0.3, -hh * 0.6),
               (hw * 0.5, -hh * 0.7)]
    s.poly([(x + a, y + b) for a, b in tongues], when='P==0', fill='linear(#ffe14d,#ff4a1c,0)', stroke='#8a2a0a',
           stroke_width=2, opacity=0.95)
    # 1: lightning bolts
    bolt = [(-hw, hh * 0.2), (-hw * 0.2, hh * 0.6), (-hw * 0.1, hh * 0.05), (hw, hh * 0.4), (hw * 0.2, -hh * 0.6),
            (hw * 0.1, -hh * 0.05)]
    s.poly([(x + a, y + b) for a, b in bolt], when='P==1', fill='linear(#fff6a0,#ffc21c)', stroke='#6a4a0a',
           stroke_width=2)
    # 2: a skull
    s.ellipse(x, y + hh * 0.15, hh * 0.75, hh * 0.7, when='P==2', fill='#f4f1e8', stroke=INK, stroke_width=2)
    s.rect(x - hh * 0.4, y - hh * 0.75, x + hh * 0.4, y - hh * 0.2, 0.03, when='P==2', fill='#f4f1e8', stroke=INK,
           stroke_width=2)
    s.circle(x - hh * 0.3, y + hh * 0.1, hh * 0.2, when='P==2', fill=INK)
    s.circle(x + hh * 0.3, y + hh * 0.1, hh * 0.2, when='P==2', fill=INK)
    s.poly([(x + hw * 0.35, y + hh * 0.3), (x + hw * 0.95, y), (x + hw * 0.35, y - hh * 0.3)], when='P==2',
           fill=main, stroke=INK, stroke_width=2)
    s.poly([(x - hw * 0.35, y + hh * 0.3), (x - hw * 0.95, y), (x - hw * 0.35, y - hh * 0.3)], when='P==2',
           fill=main, stroke=INK, stroke_width=2)
    # 3: racing stripes with a number plate
    s.rect(x - hw, y + hh * 0.25, x + hw, y + hh * 0.6, 0, when='P==3', fill=main, stroke=edge, stroke_width=2)
    s.rect(x - hw, y - hh * 0.1, x + hw, y + hh * 0.15, 0, when='P==3', fill=main, stroke=edge, stroke_width=2)
    s.circle(x, y - hh * 0.35, hh * 0.45, when='P==3', fill='#f8f8f8', stroke=edge, stroke_width=3)
    s.raw('<star cx="%s" cy="%s" r="%s" r2="%s" n="5" fill="%s" when="P==3"/>' % (
        num_(s.px(x)), num_(s.py(y - hh * 0.35)), num_(hh * 0.3 * 64), num_(hh * 0.13 * 64), edge))
    # bigger bodies get a gold rim round the picture
    s.rect(x - hw, y - hh, x + hw, y + hh, 0.1, when='G>=2', fill='none', stroke='#e0b440', stroke_width=3,
           opacity=0.8)
    s.raw('<damage level="D" seed="5"/>')
    return s


def pilot(stem, helmet):
    s = Sprite('pilot_%s' % stem, 0.7, 0.9)
    s.rect(-0.22, -0.45, 0.22, 0.05, 0.1, fill='linear(#3a6ad0,#1a3a80)', stroke=INK, stroke_width=2)
    s.circle(0, 0.2, 0.24, fill=helmet, stroke=INK, stroke_width=2)
    s.rect(0.02, 0.12, 0.24, 0.3, 0.05, fill='linear(#9ad8ff,#2a5a8a)', stroke=INK, stroke_width=2)
    return s
