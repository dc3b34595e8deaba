#!/usr/bin/env python3
"""Writes the player cars' sprite catalogues data/sprites/cars_<stem>.xml,
the rivals' catalogues data/sprites/rivals_<location>.xml and the cars'
effects data/sprites/cars_fx.xml.

The shapes are laid out in the car's own coordinates, the same the car
templates use (vehicles/templates/PlayerCarDesigns.cpp): origin at the
middle of the chassis, x to the front, y up, 64 pixels a unit.

Run from the repository's root: tools/carsprites/make_car_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import Sprite, collection  # noqa: E402
import parts  # noqa: E402
from parts import INK  # noqa: E402
import cars  # noqa: E402
import rivals  # noqa: E402


def fx():
    out = []
    s = Sprite('car_fx_spark', 0.3, 0.12)
    s.rect(-0.14, -0.04, 0.14, 0.04, 0.04, fill='linear(#ffffff,#ffc21c,0)')
    out.append(s)
    for name, a, b in (('car_fx_flame_player', '#fff6c0', '#ff6a1c'), ('car_fx_flame_dragon', '#e0fff0', '#2ad07a'),
                       ('car_fx_flame_enemy', '#e8e0ff', '#8a3aff')):
        s = Sprite(name, 0.9, 0.5)
        s.poly([(0.4, 0), (0.1, 0.2), (-0.4, 0.05), (-0.2, 0), (-0.4, -0.05), (0.1, -0.2)],
               fill='linear(%s,%s,0)' % (b, a), opacity=0.9)
        s.ellipse(0.22, 0, 0.16, 0.09, fill=a, opacity=0.9)
        out.append(s)
    s = Sprite('car_fx_skull', 0.8, 0.8)
    s.ellipse(0, 0.06, 0.32, 0.3, fill='#f4f1e8', stroke=INK, stroke_width=3)
    s.rect(-0.17, -0.33, 0.17, -0.08, 0.04, fill='#f4f1e8', stroke=INK, stroke_width=3)
    s.circle(-0.13, 0.04, 0.09, fill=INK)
    s.circle(0.13, 0.04, 0.09, fill=INK)
    s.poly([(0, -0.04), (-0.04, -0.12), (0.04, -0.12)], fill=INK)
    for k in range(3):
        s.rect(-0.1 + k * 0.08, -0.32, -0.08 + k * 0.08, -0.22, 0, fill=INK)
    out.append(s)
    s = Sprite('car_healthbar_back', 1.7, 0.28, border='8,8,8,8')
    s.rect(-0.82, -0.11, 0.82, 0.11, 0.09, fill='#1c1c22cc', stroke='#f4f4f4', stroke_width=2)
    out.append(s)
    s = Sprite('car_healthbar_line', 1.5, 0.16, pivot='0,0.5')
    s.rect(-0.75, -0.08, 0.75, 0.08, 0.06, fill='linear(#9aff6a,#2aa02a)')
    out.append(s)
    s = Sprite('rival_healthbar_line', 1.5, 0.16, pivot='0,0.5')
    s.rect(-0.75, -0.08, 0.75, 0.08, 0.06, fill='linear(#ff8a6a,#c01a1a)')
    out.append(s)
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'sprites')
    for stem, comment, sprites in cars.all_cars():
        with open(os.path.join(root, 'cars_%s.xml' % stem), 'w') as f:
            f.write(collection('cars_' + stem, sprites, comment))
    for pack, comment, sprites in rivals.all_locations():
        with open(os.path.join(root, 'rivals_%d.xml' % pack), 'w') as f:
            f.write(collection('rivals_%d' % pack, sprites, comment))
    with open(os.path.join(root, 'cars_fx.xml'), 'w') as f:
        f.write(collection('cars_fx', fx(), 'The cars\' effects: sparks, exhaust flames, the skull, the health bar.'))


if __name__ == '__main__':
    main()
