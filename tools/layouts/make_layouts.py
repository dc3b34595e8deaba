#!/usr/bin/env python3
"""Writes the race layouts, data/race/<pack>_<base level>.xml.

Per location three tracks (base levels 1-3) and three arenas (4-6). Later
locations are steeper, bumpier and jump more. Every run writes the same files
(fixed seeds): change this script and run it again rather than editing the
files. The terrain, the coins and pickups, the obstacles and the decor each
draw from a random stream of their own.

    tools/layouts/make_layouts.py [--only 1_1,2_3]
"""
import argparse
import math
import os
import random
import xml.etree.ElementTree as ET

import hazards_sky
import hazards_ground

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")

LOOKS = {
    1: dict(skyTop="#3f86d8", skyBottom="#cfeaff", deep="#4a2f1c", hills="#7fb59a", camera=11),
    2: dict(skyTop="#4f9ad8", skyBottom="#fbe3b0", deep="#7a4a24", hills="#d7a873", camera=11),
    3: dict(skyTop="#6aa6d8", skyBottom="#eef6ff", deep="#3e4652", hills="#b0c4da", camera=11),
    4: dict(skyTop="#2e1830", skyBottom="#d8683a", deep="#1e1616", hills="#5a3040", camera=11),
    5: dict(skyTop="#0b0e2c", skyBottom="#8a5ab8", deep="#22173a", hills="#302258", camera=11),
}
DECOR = {
    1: [("tree", 1.0), ("bush", 0.8), ("rock", 0.7), ("sign", 0.15)],
    2: [("cactus", 1.0), ("rock_red", 0.8), ("sign", 0.15)],
    3: [("pine_snow", 1.0), ("snow_rock", 0.7)],
    4: [("dead_tree", 1.0), ("gravestone", 0.8), ("lava_rock", 0.7)],
    5: [("crystal", 1.0), ("alien_plant", 0.9)],
}
# Terrain by location: undulation amplitude (m), steepest slope, bump height, jumps per km.
TERRAIN = {
    1: dict(amp=5.0, slope=0.30, bump=0.00, jumps=0.8),
    2: dict(amp=7.5, slope=0.36, bump=0.08, jumps=1.3),
    3: dict(amp=10.0, slope=0.42, bump=0.14, jumps=1.8),
    4: dict(amp=12.5, slope=0.48, bump=0.20, jumps=2.3),
    5: dict(amp=15.0, slope=0.54, bump=0.26, jumps=2.8),
}
# Track lengths in metres to the finish (about 1 to 3 minutes with the first car);
# the ones met with a Time mission stay short enough for its limit.
LENGTHS = {
    "1_1": 2600, "1_2": 2400, "1_3": 3000,
    "2_1": 2300, "2_2": 3000, "2_3": 3400,
    "3_1": 3400, "3_2": 3700, "3_3": 2200,
    "4_1": 3800, "4_2": 2100, "4_3": 4300,
    "5_1": 4400, "5_2": 1900, "5_3": 4600,
    "1_4": 1800, "1_5": 2000, "1_6": 2200,
    "2_4": 1900, "2_5": 2100, "2_6": 2300,
    "3_4": 1900, "3_5": 2100, "3_6": 2400,
    "4_4": 2000, "4_5": 2200, "4_6": 2500,
    "5_4": 2000, "5_5": 2300, "5_6": 2600,
}
# The tracks met with a Time mission (by location and length): steep
# climbs and stretches of rocks on each. Not the graveyard's: its jumps are
# the key driver's flips of 4-5.
FEATURES = {(1, 2400): (5, 3), (2, 2300): (6, 4), (3, 2200): (6, 4), (5, 1900): (6, 4)}
CLIMB_SLOPE = 0.75
# A climb rises higher than a truck's speed alone carries it (some 20 m at
# the first car's top speed), so the rest of the way is the tyres' work.
CLIMB_SCALE = 2.6
ROCK_HEIGHT = 0.4
ROCK_RISE = 0.3
# A row of coins this far under a fast truck's flight is laid along the flight.
FLIGHT_CLEARANCE = 3.0
RUN_IN = 80      # flat ground behind the start
RUN_OUT = 320    # ground past the finish
STEP = 1.0       # ground point spacing
Y_LOW, Y_HIGH = -35.0, 55.0  # parked rivals wait at height 100, well over any ground
SEGMENT = 120.0  # length of one hill segment


def enemies_delta():
    """enemies_delta of each pack's normal levels, from LevelData."""
    out = {}
    root = ET.parse(os.path.join(DATA, "LevelData.xml")).getroot()
    for p, pack in enumerate(root.find("packs"), start=1):
        levels = pack.find("levels")
        out[p] = float(levels[0].find("enemies_delta").text)
    return out


class Profile:
    """Ground heights at every STEP from x0, built feature by feature."""

    def __init__(self, x0, y0):
        self.x0 = x0
        self.ys = [y0]

    @property
    def x(self):
        return self.x0 + (len(self.ys) - 1) * STEP

    @property
    def y(self):
        return self.ys[-1]

    def add(self, dy):
        self.ys.append(self.ys[-1] + dy)

    def flat(self, length):
        for _ in range(int(length / STEP)):
            self.add(0)

    def ease_to(self, target, length):
        y0 = self.y
        n = max(1, int(length / STEP))
        for i in range(1, n + 1):
            t = i / n
            self.ys.append(y0 + (target - y0) * (1 - math.cos(math.pi * t)) / 2)


def at(points, x):
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        if xa <= x <= xb:
            return ya + (yb - ya) * (x - xa) / (xb - xa) if xb > xa else yb
    return points[-1][1]


def track_points(loc, length, rng):
    """Rolling hills with bumps and kickers; heights kept in range, slopes capped."""
    t = TERRAIN[loc]
    prof = Profile(-RUN_IN, 0.0)
    prof.flat(RUN_IN + 50)
    waves = [(rng.uniform(180, 260), rng.uniform(0, 6.28), 1.0),
             (rng.uniform(70, 110), rng.uniform(0, 6.28), 0.45),
             (rng.uniform(28, 40), rng.uniform(0, 6.28), 0.18)]
    trend = 0.0
    end = length - 60
    next_jump = 150 + rng.uniform(0, 300)
    # Steep climbs and stretches of rocks on the tracks where a Time mission
    # is met: grip pays on the one, springs on the other. Their own stream
    # leaves the rest of the terrain's draws as they were.
    features = random.Random("features %d %d" % (loc, length))
    climbs, rocks = FEATURES.get((loc, length), (0, 0))
    next_feature = 260 + features.uniform(0, 80)
    kinds = [climb] * climbs + [rocky] * rocks
    features.shuffle(kinds)
    points = []
    x = prof.x
    base0 = None
    while prof.x < end:
        x = prof.x
        if kinds and x >= next_feature and x < end - 150 and abs(x - next_jump) > 90:
            kinds.pop()(prof, loc, features)
            next_feature = prof.x + (end - 150 - prof.x) / (len(kinds) + 1) * features.uniform(0.7, 1.1)
            base0 = None
            continue
        if x >= next_jump and x < end - 120:
            kicker(prof, loc, rng)
            next_jump = prof.x + rng.uniform(0.6, 1.4) * 1000.0 / t["jumps"]
            base0 = None
            continue
        trend += rng.uniform(-0.02, 0.02)
        trend = max(-0.08, min(0.08, trend))
        h = sum(a * math.sin(2 * math.pi * x / w + ph) for w, ph, a in waves) * t["amp"]
        if base0 is None:
            base0 = prof.y - h
        target = base0 + h + trend * 20
        if t["bump"] > 0:
            target += t["bump"] * math.sin(2 * math.pi * x / 3.7) * (0.5 + 0.5 * math.sin(x / 23.0))
        # pull back inside the height band
        if target > Y_HIGH - 10:
            base0 -= 0.3
        if target < Y_LOW + 10:
            base0 += 0.3
        dy = max(-t["slope"] * STEP, min(t["slope"] * STEP, target - prof.y))
        prof.add(dy)
    prof.ease_to(prof.y, 20)
    prof.flat(length + RUN_OUT - prof.x)
    return [(prof.x0 + i * STEP, y) for i, y in enumerate(prof.ys)]


def climb(prof, loc, rng):
    """A steep climb to a rounded crest and a gentle way down: a truck
    whose wheels slip loses its speed on it."""
    height = CLIMB_SCALE * (rng.uniform(9, 13) + loc)
    slope = CLIMB_SLOPE
    prof.flat(8)
    y0 = prof.y
    prof.ease_to(y0 + 0.15 * height, 0.3 * height / slope)
    n = int(0.7 * height / slope / STEP)
    for _ in range(n):
        prof.add(slope * STEP)
    prof.ease_to(prof.y + 0.1 * height, 0.4 * height / slope)
    prof.flat(6)
    prof.ease_to(y0 + 0.1 * height, height * 4)


def rocky(prof, loc, rng):
    """A rocky rise: bumps a hand high every few metres up a slope, where a
    truck whose wheels leave the ground loses its grip and its speed, and a
    well sprung one keeps both."""
    for _ in range(int(rng.uniform(14, 20))):
        h = rng.uniform(0.7, 1.0) * ROCK_HEIGHT
        width = rng.choice((2, 3, 3, 4))
        y0 = prof.y
        for k in range(1, width + 1):
            prof.ys.append(y0 + ROCK_RISE * k + h * math.sin(math.pi * k / width))
        prof.ys[-1] = y0 + ROCK_RISE * width
    prof.ease_to(prof.y + 1.0, 8)
    prof.flat(6)
    prof.ease_to(prof.y - 6.0, 30)


def kicker(prof, loc, rng):
    """A ramp curving up, a sheer drop and a landing that runs downhill."""
    height = rng.uniform(2.5, 3.5) + 0.6 * loc
    run = height * 3.2
    prof.flat(6)
    y0 = prof.y
    n = int(run / STEP)
    for i in range(1, n + 1):
        s = i / n
        prof.ys.append(y0 + height * s * s)
    # the drop: back below the ramp's foot, then a long gentle landing slope
    prof.ys.append(y0 + 0.2)
    prof.ease_to(y0 - 0.3 * height, 40 + 6 * loc)
    prof.flat(10)


def arena_points(loc, length, rng):
    """A stadium floor: bowls, table-top jumps and whoops between flat stretches."""
    prof = Profile(-RUN_IN, 0.0)
    prof.flat(RUN_IN + 60)
    kinds = ["bowl", "table", "whoops", "bowl", "table", "mound"]
    i = 0
    while prof.x < length - 120:
        kind = kinds[i % len(kinds)] if i < len(kinds) else rng.choice(kinds)
        i += 1
        if kind == "bowl":
            depth, width = 5 + 1.5 * loc + rng.uniform(0, 2), 50 + 6 * loc
            y0, n = prof.y, int(width / STEP)
            for k in range(1, n + 1):
                prof.ys.append(y0 - depth * (1 - math.cos(2 * math.pi * k / n)) / 2)
        elif kind == "table":
            height = 3 + 0.8 * loc
            y0 = prof.y
            prof.ease_to(y0 + height, height * 4)
            prof.flat(12 + 2 * loc)
            prof.ease_to(y0, height * 6)
        elif kind == "whoops":
            for _ in range(4 + loc):
                y0 = prof.y
                for k in range(1, 9):
                    prof.ys.append(y0 + (0.5 + 0.15 * loc) * math.sin(math.pi * k / 8))
                prof.ys[-1] = y0
        else:
            height, width = 8 + 2 * loc, 90
            y0, n = prof.y, int(width / STEP)
            for k in range(1, n + 1):
                prof.ys.append(y0 + height * (1 - math.cos(2 * math.pi * k / n)) / 2)
        prof.flat(rng.uniform(25, 45))
    prof.flat(length + RUN_OUT - prof.x)
    return [(prof.x0 + k * STEP, y) for k, y in enumerate(prof.ys)]


def airborne_after_drops(points):
    """x ranges where a car is in the air: the stretch past every sheer drop."""
    out = []
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        if xb > xa and (ya - yb) / (xb - xa) > 1.0:
            out.append((xa, xa + 45))
    return out


def place_obstacles(points, length, arena, groups, spot, rng):
    """Rows of one to three level objects on even ground, where a car drives
    into them rather than flying over. The rows take turns among the groups
    (always there, "Objects_Medium", "Objects_Hard"), the always-there group
    one row in five: the easy levels stay an open road, the harder ones,
    where the obstacles missions are, fill up."""
    air = airborne_after_drops(points)
    ground = lambda x: at(points, x)
    even = lambda x: abs(ground(x + 3) - ground(x - 3)) < 2.4 and not any(a <= x <= b for a, b in air)
    x, k = 130.0, 0
    while x < length - 60:
        if even(x):
            for n in range(rng.choice((1, 2, 2, 3))):
                spot(groups[(0, 1, 2, 1, 2)[k % 5]], "Obstacle", x + 1.8 * n, 0.6)
            k += 1
            x += rng.uniform(35, 55) if arena else rng.uniform(45, 75)
        else:
            x += 5.0


def fast_path(scene):
    """The recorded flight of a fast truck over the scene: height of the
    car's middle by x, or None without a recording."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "paths", scene + ".txt")
    if not os.path.exists(path):
        return None
    points = []
    with open(path) as f:
        for line in f:
            x, y = map(float, line.split())
            if not points or x > points[-1][0] + 0.05:
                points.append((x, y))
    def height(x):
        if not points or x < points[0][0] or x > points[-1][0]:
            return None
        return at(points, x)
    return height


def fmt(v):
    s = "%.2f" % v
    return "0" if s in ("-0.00", "0.00") else s.rstrip("0").rstrip(".")


def layout(scene, loc, base, delta):
    rng = random.Random(1000 * loc + base)
    arena = base >= 4
    length = LENGTHS[scene]
    pts = arena_points(loc, length, rng) if arena else track_points(loc, length, rng)
    ground = lambda x: at(pts, x)
    look = LOOKS[loc]
    root = ET.Element("raceLayout", scene=scene, location=str(loc), kind="arena" if arena else "track")
    ET.SubElement(root, "look", skyTop=look["skyTop"], skyBottom=look["skyBottom"], earth="earth_%d" % loc,
                  edge="edge_%d" % loc, deep=look["deep"], hills=look["hills"], cameraSize=str(look["camera"]))
    ET.SubElement(root, "start", x="0", y=fmt(ground(0)))
    ET.SubElement(root, "finish", x=fmt(length), y=fmt(ground(length)))
    bottom = min(y for _, y in pts) - 45
    per = int(SEGMENT / STEP)
    for first in range(0, len(pts) - 1, per):
        piece = pts[first:first + per + 1]
        seg = ET.SubElement(root, "segment", bottom=fmt(bottom))
        seg.text = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in piece)

    base_group = ET.SubElement(root, "spawns")
    spot = lambda g, kind, x, up: ET.SubElement(g, "spawn", kind=kind, x=fmt(x), y=fmt(ground(x) + up))
    step = 15.0 if arena else delta
    for i in range(5):
        spot(base_group, "Rival", 10 + step * i, 1.0)
    # Coins, pickups and level objects each draw from a stream of their own
    # (and not the terrain's), so a change to one leaves the others in place.
    coins = random.Random("coins %s" % scene)
    # A row of coins lies on the ground, or, where a fast truck flies, along
    # its flight: tools/layouts/paths/<scene>.txt holds the path of the first
    # car with every upgrade (made by tools/layouts/record_paths.sh).
    flight = fast_path(scene)
    x = 90.0
    while x < length - 40:
        n = coins.randint(5, 8)
        middle = flight(x + 1.1 * (n - 1)) if flight else None
        aloft = middle is not None and middle - ground(x + 1.1 * (n - 1)) > FLIGHT_CLEARANCE
        for k in range(n):
            cx = x + 2.2 * k
            y = flight(cx) if aloft else None
            if y is None or y - ground(cx) < 1.3:
                spot(base_group, "Coin", cx, 1.3)
            else:
                ET.SubElement(base_group, "spawn", kind="Coin", x=fmt(cx), y=fmt(y))
        x += coins.uniform(70, 110) if not arena else coins.uniform(50, 80)
    x = 220.0
    while x < length - 60:
        spot(base_group, "Pickup", x, 1.5)
        x += coins.uniform(200, 300)
    medium = ET.SubElement(root, "spawns", tag="Objects_Medium")
    hard = ET.SubElement(root, "spawns", tag="Objects_Hard")
    place_obstacles(pts, length, arena, [base_group, medium, hard], spot, random.Random("obstacles %s" % scene))
    if scene == "1_1":
        # The first race's lessons: balance soon after the start, nitro and
        # rockets just past the first pickup of each.
        lessons = ET.SubElement(root, "spawns")
        for kind, x in (("TutorialBalance", 30.0), ("TutorialNitro", 250.0), ("TutorialRocket", 800.0)):
            spot(lessons, kind, x, 0.0)

    hazards_ground.place(root, scene, pts, length, arena)
    choices = DECOR[loc]
    decor = random.Random("decor %s" % scene)
    x = -60.0
    while x < length + RUN_OUT - 20:
        names, weights = zip(*choices)
        name = decor.choices(names, weights)[0]
        ET.SubElement(root, "decor", sprite=name, x=fmt(x), y=fmt(ground(x) - 0.25), scale=fmt(decor.uniform(0.8, 1.3)))
        x += decor.uniform(10, 30)
    if arena:
        # The stands run level along the arena's floor (height 0), whatever the
        # bowls and mounds in front of them do.
        x = -40.0
        while x < length + RUN_OUT:
            ET.SubElement(root, "decor", sprite="grandstand", x=fmt(x), y="-1.2", scale="1.6")
            x += 12.8
        x = 60.0
        while x < length:
            ET.SubElement(root, "decor", sprite="arena_banner", x=fmt(x), y=fmt(ground(x) - 0.2), scale="1")
            x += 150.0
    hazards_sky.add(root, scene, loc, arena, length, ground)
    ET.indent(root, "  ")
    return '<?xml version="1.0" encoding="utf-8"?>\n' + ET.tostring(root, encoding="unicode") + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    only = set(filter(None, args.only.split(",")))
    deltas = enemies_delta()
    os.makedirs(os.path.join(DATA, "race"), exist_ok=True)
    for loc in range(1, 6):
        for base in range(1, 7):
            scene = "%d_%d" % (loc, base)
            if only and scene not in only:
                continue
            with open(os.path.join(DATA, "race", scene + ".xml"), "w") as f:
                f.write(layout(scene, loc, base, deltas.get(loc, 10.0)))
            print("wrote data/race/%s.xml" % scene)


if __name__ == "__main__":
    main()
