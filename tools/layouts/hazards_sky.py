"""Birds, explosion spots, volcanoes and the start and finish ships of a race
layout, by location. make_layouts.py calls add() once per scene; its own
random stream keeps every other family's placement where it was."""
import random
import xml.etree.ElementTree as ET

# Per location: birds, explosion spots and volcanoes per km, and whether
# ships fly the car in and out.
THEMES = {
    1: dict(birds=3.0, blasts=1.0, volcanoes=0.0, ships=False),  # canyon: birds, quarry blasts
    2: dict(birds=2.0, blasts=1.5, volcanoes=0.0, ships=False),  # desert: vultures, old mines
    3: dict(birds=2.5, blasts=0.0, volcanoes=0.0, ships=False),  # ice fields: gulls
    4: dict(birds=1.5, blasts=0.0, volcanoes=1.2, ships=False),  # graveyard: crows, volcanoes
    5: dict(birds=0.0, blasts=2.0, volcanoes=0.0, ships=True),   # tournament: pyrotechnics, ships
}
ARENA_SHARE = 0.5      # arenas are for fighting: half as many
FIRST = 150.0          # nothing this close to the start
LAST = 80.0            # nor this close to the finish
CLEAR = 9.0            # metres kept free around other markers
FINISH_SHIP_PAST = 12  # the finish ship's middle stands this far past the finish
BIRD_LOOK_BACK = 20.0  # a bird flies towards the car: it clears the ground behind it
POOL_WIDTH, POOL_FLATNESS = 10.0, 0.8  # the race's water pool: see race/world/water/WaterPools


def _fmt(v):
    s = "%.2f" % v
    return "0" if s in ("-0.00", "0.00") else s.rstrip("0").rstrip(".")


def _pool_span(length, ground, arena):
    """Where the race will put its pool of water: the first flat 10 m past a third."""
    if arena:
        return None
    x = length / 3.0
    while x + POOL_WIDTH <= length - 60:
        ys = [ground(x + k) for k in range(int(POOL_WIDTH) + 1)]
        if max(ys) - min(ys) <= POOL_FLATNESS:
            return (x, x + POOL_WIDTH)
        x += 1.0
    return None


def _flat(ground, x, half, rise):
    ys = [ground(x + d) for d in range(-int(half), int(half) + 1)]
    return max(ys) - min(ys) <= rise


def add(root, scene, loc, arena, length, ground):
    rng = random.Random(f"{scene}-sky")
    theme = THEMES[loc]
    share = ARENA_SHARE if arena else 1.0
    taken = [float(s.get("x")) for s in root.iter("spawn")]
    pool = _pool_span(length, ground, arena)
    group = ET.SubElement(root, "spawns")

    def free(x, reach):
        if pool and pool[0] - reach - CLEAR < x < pool[1] + reach + CLEAR:
            return False
        return all(abs(x - t) > reach + CLEAR for t in taken)

    def spot(kind, x, y):
        ET.SubElement(group, "spawn", kind=kind, x=_fmt(x), y=_fmt(y))
        taken.append(x)

    def scatter(per_km, reach, fits, place):
        count = int(round(per_km * share * length / 1000.0))
        if count == 0:
            return
        span = (length - LAST - FIRST) / count
        for i in range(count):
            for _ in range(12):
                x = FIRST + span * (i + rng.uniform(0.1, 0.9))
                if free(x, reach) and fits(x):
                    place(x)
                    break

    def bird(x):
        top = max(ground(x - d) for d in range(int(BIRD_LOOK_BACK) + 1))
        spot("Bird", x, top + rng.uniform(1.8, 3.2))

    scatter(theme["volcanoes"], 4.0, lambda x: _flat(ground, x, 4, 1.0), lambda x: spot("Volcano", x, ground(x)))
    scatter(theme["blasts"], 1.5, lambda x: _flat(ground, x, 2, 0.6), lambda x: spot("Explosion", x, ground(x)))
    scatter(theme["birds"], 0.5, lambda x: True, bird)
    if theme["ships"]:
        spot("StartShip", 0, ground(0))
        spot("FinishShip", length + FINISH_SHIP_PAST, ground(length + FINISH_SHIP_PAST))
    if len(group) == 0:
        root.remove(group)
