"""The rival cars: four kinds (a light racer, a brawler, a heavy truck and the
boss) in the colours and trim of each of the five locations. Positions match
vehicles/templates/RivalCarDesigns.cpp; every rival wears level 0 of its
parts, so its sprites, under the stem "rival<pack><kind name>" ("rival1racer"), are "<stem>_body<P>.<D>" (P its
paint), "<stem>_wheel0.<S>",
"<stem>_engine0.<D>", "<stem>_turbo0", "<stem>_absorber0" and "pilot_<stem>"."""

from svgkit import Sprite
import parts
from parts import INK
import cars

GLASS = 'linear(#6a7a8c,#2a323c)'
STEEL = 'linear(#a8aeb8,#5b616b)'

# The five locations: (name, body paints of the four kinds, trim, rims, helmet).
# A kind's body paint is its location's own (paint 0); SECOND_PAINTS gives each
# a second (paint 1), far from the first, that the race puts on a rival whose
# own paint is too close to the player's truck to tell them apart.
LOCATIONS = {
    1: ('farmland', {'racer': ('#e8d04a', '#9a7a10'), 'brawler': ('#d8643a', '#7a2a14'),
                     'truck': ('#6a9a3a', '#2e4a1a'), 'boss': ('#a03a2a', '#4a1010')},
        '#6a4a2a', '#c9ced8', 'linear(#ffd84a,#b08a10)'),
    2: ('desert', {'racer': ('#f0c070', '#a06a20'), 'brawler': ('#e0904a', '#8a4a14'),
                   'truck': ('#c8a878', '#6a5030'), 'boss': ('#d05a1a', '#6a2a08')},
        '#8a5a2a', '#e8d8b0', 'linear(#ff9a4a,#a04a10)'),
    3: ('arctic', {'racer': ('#9ad8ff', '#2a6aa0'), 'brawler': ('#e8f4ff', '#7a9ab8'),
                   'truck': ('#4a8ad8', '#1a3a70'), 'boss': ('#3a5a8a', '#101a3a')},
        '#f8fcff', '#dfe9f5', 'linear(#ffffff,#8ab8e0)'),
    4: ('volcano', {'racer': ('#4a4a52', '#18181d'), 'brawler': ('#6a2a2a', '#1a0a0a'),
                    'truck': ('#3a3a3a', '#101010'), 'boss': ('#2a1a1a', '#000000')},
        '#ff6a1c', '#5a5e68', 'linear(#ff8a2a,#8a1a0a)'),
    5: ('tournament', {'racer': ('#b05ae0', '#4a1a7a'), 'brawler': ('#e04a8a', '#6a1a3a'),
                       'truck': ('#3ab0a0', '#104a44'), 'boss': ('#6a3ad0', '#1a0a4a')},
        '#ffd84a', '#ffe9a0', 'linear(#ffe14d,#a07a10)'),
}

SECOND_PAINTS = {
    1: {'racer': ('#3a7ad8', '#1a3a70'), 'brawler': ('#3ab0a0', '#104a44'), 'truck': ('#b05ae0', '#4a1a7a'),
        'boss': ('#3a5a8a', '#101a3a')},
    2: {'racer': ('#3a7ad8', '#1a3a70'), 'brawler': ('#3ab0a0', '#104a44'), 'truck': ('#b05ae0', '#4a1a7a'),
        'boss': ('#3a5a8a', '#101a3a')},
    3: {'racer': ('#f0a03a', '#8a4a10'), 'brawler': ('#e8404a', '#7a0e16'), 'truck': ('#e8d04a', '#9a7a10'),
        'boss': ('#a03a2a', '#4a1010')},
    4: {'racer': ('#e0642a', '#7a2a0a'), 'brawler': ('#3a7ad8', '#1a3a70'), 'truck': ('#d0a020', '#6a4a08'),
        'boss': ('#6a3ad0', '#1a0a4a')},
    5: {'racer': ('#e8d04a', '#9a7a10'), 'brawler': ('#6a9a3a', '#2e4a1a'), 'truck': ('#e0904a', '#8a4a14'),
        'boss': ('#d05a1a', '#6a2a08')},
}


def body_sprite(pack, letter):
    """A body of both paints: "<stem>_body<P>.<D>", P the paint, D the damage state."""
    k = KINDS[KIND_LETTERS[letter]]
    return Sprite('%s_body{P:0-1}.{D:0-2}' % stem(pack, letter), k['size'][0], k['size'][1], origin=k['body_at'])


def painted(s, pack, kind, shape, *args, **kw):
    """A shape in the kind's body paint: drawn once per paint, each when that paint is worn."""
    for p, (paint, dark) in enumerate((LOCATIONS[pack][1][kind], SECOND_PAINTS[pack][kind])):
        getattr(s, shape)(*args, fill='linear(%s,%s)' % (paint, dark), when='P==%d' % p, **kw)


# Where each kind's parts sit, in the car's coordinates (origin at the middle of the chassis).
KINDS = {
    'racer': dict(wheel_r=0.72, rear=(-1.55, -0.6), front=(1.6, -0.6), body_at=(0, 0.55), size=(5.4, 1.6),
                  engine_at=(1.5, 0.85), hood=0.78, turbo_at=(-2.2, 0.55), tip=(-2.75, 0.2), frame_y=0.0,
                  frame_x=(-2.2, 2.2)),
    'brawler': dict(wheel_r=0.85, rear=(-1.6, -0.75), front=(1.6, -0.75), body_at=(0, 1.0), size=(5.8, 2.1),
                    engine_at=(1.7, 1.3), hood=1.2, turbo_at=(-0.9, 1.65), tip=None, frame_y=0.25,
                    frame_x=(-2.2, 2.2)),
    'truck': dict(wheel_r=0.95, rear=(-1.9, -0.85), front=(1.85, -0.85), body_at=(0, 1.3), size=(6.2, 2.9),
                  engine_at=(2.0, 1.45), hood=1.3, turbo_at=(1.05, 2.15), tip=None, frame_y=0.35,
                  frame_x=(-2.7, 2.6)),
    'boss': dict(wheel_r=1.2, rear=(-2.1, -1.05), front=(2.1, -1.05), body_at=(0, 1.35), size=(6.8, 3.0),
                 engine_at=(2.0, 1.75), hood=1.6, turbo_at=(-1.2, 2.3), tip=None, frame_y=0.35,
                 frame_x=(-2.8, 2.8)),
}
KIND_LETTERS = {'a': 'racer', 'b': 'brawler', 'c': 'truck', 'B': 'boss'}


def stem(pack, letter):
    return 'rival%d%s' % (pack, KIND_LETTERS[letter])


def lamp(s, x0, y0, x1, y1, colour='radial(#fffbe0,#ffd23c)'):
    s.rect(x0, y0, x1, y1, 0.04, fill=colour, stroke=INK, stroke_width=2)


def rivets(s, x0, x1, y, n):
    for k in range(n):
        x = x0 + (x1 - x0) * k / max(1, n - 1)
        s.circle(x, y, 0.03, fill='#d8dce2', stroke=INK, stroke_width=1)


def location_trim(s, pack, kind, top, left, right, bottom):
    """What the location paints on every rival: mud, dust, snow, lava, gold."""
    name, paints, trim, _, _ = LOCATIONS[pack]
    if name == 'farmland':
        for k in range(6):
            x = left + 0.3 + (right - left - 0.6) * k / 5
            s.ellipse(x, bottom + 0.1 + 0.05 * (k % 2), 0.22 + 0.05 * (k % 3), 0.09, fill='#6a4a2a', opacity=0.85)
            s.circle(x + 0.2, bottom + 0.28, 0.05, fill='#6a4a2a', opacity=0.8)
    elif name == 'desert':
        for k in range(3):
            y = bottom + 0.18 + k * 0.12
            s.line([(left + 0.1, y), (left + 0.9 - k * 0.2, y)], fill='none', stroke='#f8e8c0aa', stroke_width=3)
        s.circle((left + right) / 2 - 0.2, (top + bottom) / 2, 0.22, fill='radial(#fff6a0,#ff9a2a)', stroke=INK,
                 stroke_width=2)
    elif name == 'arctic':
        s.poly([(left + 0.5, top - 0.02), (left + 0.6, top + 0.12), (right - 1.4, top + 0.14),
                (right - 1.3, top - 0.02)], fill='#ffffff', stroke='#b8d0e8', stroke_width=2)
        for k in range(5):
            x = left + 0.4 + k * (right - left - 0.8) / 4
            s.poly([(x - 0.06, bottom + 0.02), (x, bottom - 0.18), (x + 0.06, bottom + 0.02)], fill='#e8f6ff',
                   stroke='#9ab8d8', stroke_width=1)
    elif name == 'volcano':
        s.line([(left + 0.2, bottom + 0.35), (left + 1.0, bottom + 0.55), (left + 1.5, bottom + 0.3),
                (left + 2.4, bottom + 0.6)], fill='none', stroke='#ff6a1c', stroke_width=5)
        s.line([(left + 0.2, bottom + 0.35), (left + 1.0, bottom + 0.55), (left + 1.5, bottom + 0.3),
                (left + 2.4, bottom + 0.6)], fill='none', stroke='#ffe14d', stroke_width=2)
        for x, y in ((right - 1.2, top - 0.3), (right - 0.8, bottom + 0.4)):
            s.circle(x, y, 0.08, fill='radial(#ffe14d,#ff4a1c)')
    else:  # the tournament: gold trim and a number
        s.line([(left + 0.1, bottom + 0.2), (right - 0.1, bottom + 0.2)], fill='none', stroke=trim, stroke_width=4)
        cx, cy = (left + right) / 2 - 0.3, (top + bottom) / 2 - 0.05
        s.circle(cx, cy, 0.26, fill='#f8f8f8', stroke=trim, stroke_width=3)
        s.star(cx, cy, 0.18, 0.08, 5, fill=paints[kind][1])


def racer_body(pack):
    k = KINDS['racer']
    s = body_sprite(pack, 'a')
    # a low wedge with a roll cage
    painted(s, pack, 'racer', 'poly', [(-2.55, 0.0), (2.6, 0.0), (2.65, 0.3), (1.2, 0.68), (0.2, 0.72), (-0.6, 1.2),
                                       (-1.5, 1.2), (-2.55, 0.6)], stroke=INK, stroke_width=4)
    for wx in (k['rear'][0], k['front'][0]):
        s.ellipse(wx, 0.0, 0.85, 0.32, fill='#141418')
    s.line([(-1.5, 1.2), (-0.6, 1.2), (0.3, 0.7)], fill='none', stroke='#2a2a30', stroke_width=6)
    s.line([(-1.5, 1.2), (-0.6, 1.2), (0.3, 0.7)], fill='none', stroke='#d8dce2', stroke_width=3)
    s.poly([(-0.5, 1.12), (0.15, 0.72), (-0.5, 0.72)], fill=GLASS, stroke=INK, stroke_width=2)
    # a big rear wing and a racing number
    painted(s, pack, 'racer', 'rect', -2.7, 1.25, -1.9, 1.38, 0.04, stroke=INK, stroke_width=3)
    s.line([(-2.3, 1.25), (-2.2, 0.6)], fill='none', stroke=INK, stroke_width=4)
    s.circle(0.9, 0.36, 0.2, fill='#f8f8f8', stroke=INK, stroke_width=2)
    s.rect(0.85, 0.24, 0.95, 0.48, 0, fill=INK)
    lamp(s, 2.45, 0.2, 2.65, 0.34)
    lamp(s, -2.6, 0.3, -2.45, 0.5, colour='radial(#ffb0a0,#d01818)')
    location_trim(s, pack, 'racer', 0.7, -2.5, 2.5, 0.0)
    s.raw('<damage level="D" seed="21"/>')
    return s


def brawler_body(pack):
    k = KINDS['brawler']
    s = body_sprite(pack, 'b')
    for wx in (k['rear'][0], k['front'][0]):
        s.ellipse(wx, 0.35, 1.0, 0.25, fill='#2c2c32', stroke=INK, stroke_width=3)
    # a pickup with a cage over the bed
    painted(s, pack, 'brawler', 'rect', -2.45, 0.3, 2.4, 1.05, 0.12, stroke=INK, stroke_width=4)
    painted(s, pack, 'brawler', 'poly', [(-0.4, 1.0), (-0.25, 1.78), (0.95, 1.78), (1.55, 1.02)], stroke=INK,
            stroke_width=4)
    s.poly([(-0.12, 1.12), (-0.05, 1.62), (0.5, 1.62), (0.5, 1.12)], fill=GLASS, stroke=INK, stroke_width=2)
    s.poly([(0.6, 1.12), (0.6, 1.62), (0.9, 1.62), (1.25, 1.12)], fill=GLASS, stroke=INK, stroke_width=2)
    for x in (-2.3, -1.5, -0.7):
        s.line([(x, 1.05), (x, 1.6)], fill='none', stroke='#2a2a30', stroke_width=5)
    s.line([(-2.3, 1.6), (-0.4, 1.6)], fill='none', stroke='#2a2a30', stroke_width=5)
    # armour plate and a spiked ram at the nose
    s.rect(-2.3, 0.45, -0.6, 0.9, 0.05, fill=STEEL, stroke=INK, stroke_width=3)
    rivets(s, -2.2, -0.7, 0.52, 5)
    rivets(s, -2.2, -0.7, 0.83, 5)
    s.poly([(2.3, 0.2), (2.62, 0.25), (2.7, 0.65), (2.62, 1.05), (2.3, 1.1)], fill=STEEL, stroke=INK, stroke_width=3)
    for y in (0.35, 0.65, 0.95):
        s.poly([(2.65, y - 0.08), (3.0, y), (2.65, y + 0.08)], fill='#e8ebf0', stroke=INK, stroke_width=2)
    lamp(s, 2.1, 0.78, 2.3, 0.95)
    lamp(s, -2.55, 0.7, -2.42, 0.92, colour='radial(#ffb0a0,#d01818)')
    location_trim(s, pack, 'brawler', 1.05, -2.4, 2.3, 0.3)
    s.raw('<damage level="D" seed="22"/>')
    return s


def truck_body(pack):
    k = KINDS['truck']
    s = body_sprite(pack, 'c')
    # a dump truck: a tall cab at the front, a steel tipper behind
    s.rect(-2.95, 0.15, 2.9, 0.55, 0.06, fill='#3a3a40', stroke=INK, stroke_width=3)
    s.poly([(-2.95, 0.5), (-2.8, 2.55), (0.55, 2.55), (0.75, 0.5)], fill='linear(#b8bcc4,#5b616b)', stroke=INK,
           stroke_width=4)
    for k2 in range(4):
        x = -2.5 + k2 * 0.8
        s.line([(x, 0.6), (x + 0.05, 2.45)], fill='none', stroke='#5b616b', stroke_width=4)
    painted(s, pack, 'truck', 'poly', [(0.85, 0.5), (0.85, 2.2), (2.0, 2.2), (2.85, 1.2), (2.9, 0.5)], stroke=INK,
            stroke_width=4)
    s.poly([(1.05, 1.35), (1.05, 2.0), (1.9, 2.0), (2.45, 1.35)], fill=GLASS, stroke=INK, stroke_width=2)
    s.line([(1.3, 1.5), (1.55, 1.85)], fill='none', stroke='#ffffff66', stroke_width=3)
    s.rect(2.5, 0.6, 3.0, 1.05, 0.05, fill='#2a2a30', stroke=INK, stroke_width=2)
    s.raw('<rect repeat="4" x="%s" y="%s+i*6" w="28" h="3" fill="#b8bcc4"/>' % (
        parts.num_(s.px(2.55)), parts.num_(s.py(1.0))))
    for wx in (k['rear'][0], k['front'][0]):
        s.ellipse(wx, 0.4, 1.1, 0.3, fill='#1c1c22', stroke=INK, stroke_width=3)
    lamp(s, 2.7, 1.1, 2.92, 1.25)
    lamp(s, -3.05, 0.6, -2.92, 0.85, colour='radial(#ffb0a0,#d01818)')
    location_trim(s, pack, 'truck', 2.55, -2.9, 0.7, 0.55)
    s.raw('<damage level="D" seed="23"/>')
    return s


def boss_body(pack):
    k = KINDS['boss']
    trim = LOCATIONS[pack][2]
    s = body_sprite(pack, 'B')
    for wx in (k['rear'][0], k['front'][0]):
        s.ellipse(wx, 0.25, 1.35, 0.3, fill='#1c1c22', stroke=INK, stroke_width=3)
    # an armoured monster with a skull grille, horns and exhaust spikes
    painted(s, pack, 'boss', 'poly', [(-3.1, 0.2), (3.05, 0.2), (3.2, 0.9), (2.6, 1.6), (1.3, 1.7), (0.9, 2.55),
                                      (-1.2, 2.55), (-1.6, 1.7), (-3.1, 1.5)], stroke=INK, stroke_width=5)
    s.rect(-0.7, 1.8, 0.6, 2.3, 0.04, fill=GLASS, stroke=INK, stroke_width=2)
    s.raw('<rect repeat="5" x="%s+i*16" y="%s" w="4" h="32" fill="#2a2a30"/>' % (
        parts.num_(s.px(-0.6)), parts.num_(s.py(2.3))))
    s.rect(-2.9, 0.4, 2.9, 0.75, 0.05, fill=STEEL, stroke=INK, stroke_width=3)
    rivets(s, -2.8, 2.8, 0.57, 16)
    # the skull on the nose
    s.ellipse(2.45, 1.15, 0.42, 0.38, fill='#f4f1e8', stroke=INK, stroke_width=3)
    s.circle(2.32, 1.2, 0.1, fill='radial(#ff4a1c,#5a0a0a)')
    s.circle(2.6, 1.2, 0.1, fill='radial(#ff4a1c,#5a0a0a)')
    s.rect(2.3, 0.78, 2.62, 0.92, 0.02, fill='#f4f1e8', stroke=INK, stroke_width=2)
    # horns on the roof, spikes down the back
    for x, d in ((-1.05, -1), (0.75, 1)):
        s.poly([(x, 2.5), (x + d * 0.55, 2.95), (x + d * 0.2, 2.45)], fill='#f0e6c8', stroke=INK, stroke_width=3)
    for k2 in range(5):
        x = -3.0 + k2 * 0.3
        s.poly([(x, 1.5), (x + 0.12, 1.85), (x + 0.24, 1.5)], fill=trim, stroke=INK, stroke_width=2)
    lamp(s, -3.2, 0.9, -3.05, 1.2, colour='radial(#ffb0a0,#d01818)')
    s.line([(-3.0, 1.45), (1.2, 1.62)], fill='none', stroke=trim, stroke_width=4)
    location_trim(s, pack, 'boss', 1.6, -2.9, 2.0, 0.75)
    s.raw('<damage level="D" seed="24"/>')
    return s


BODIES = {'a': racer_body, 'b': brawler_body, 'c': truck_body, 'B': boss_body}


def turbo(pack, letter):
    k = KINDS[KIND_LETTERS[letter]]
    name = stem(pack, letter)
    if k['tip']:
        return parts.exhaust_rear(name, k['turbo_at'], k['tip'])
    return parts.exhaust(name, k['turbo_at'], k['turbo_at'][1] + 0.65)


def rival(pack, letter):
    kind = KIND_LETTERS[letter]
    k = KINDS[kind]
    name = stem(pack, letter)
    _, paints, trim, rim, helmet = LOCATIONS[pack]
    rims = [rim] * 6
    return [
        BODIES[letter](pack),
        parts.wheel(name, k['wheel_r'], rims, chunky=kind != 'racer'),
        cars.engines(name, k['engine_at'], k['hood'], paints[kind][1]),
        turbo(pack, letter),
        parts.absorbers(name, (0, k['frame_y'] - 0.2), (k['rear'], k['front']), k['frame_y'], k['frame_x'],
                        [trim] * 6),
        parts.pilot(name, helmet),
    ]


def health_bar_back(pack):
    """The frame of the rivals' health bar: it takes the collection of the car it hangs over."""
    trim = LOCATIONS[pack][2]
    s = Sprite('rival_healthbar_back', 1.7, 0.28, border='8,8,8,8')
    s.rect(-0.82, -0.11, 0.82, 0.11, 0.09, fill='#1c1c22cc', stroke=trim, stroke_width=2)
    return s


def all_locations():
    """(pack, comment, sprites) for each location's catalogue."""
    out = []
    for pack, (name, _, _, _, _) in LOCATIONS.items():
        sprites = [health_bar_back(pack)]
        for letter in ('a', 'b', 'c', 'B'):
            sprites += rival(pack, letter)
        out.append((pack, 'The rivals of location %d (%s): light racer, brawler, heavy truck and boss, with '
                          'damage states 0-2 and wheel speed states 0-2.' % (pack, name), sprites))
    return out
