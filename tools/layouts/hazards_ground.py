"""Ground hazards of the race layouts: walking zombies and spike traps.

Called once per scene by make_layouts.py with the scene's layout element; it
adds one untagged <spawns> group. Its own random stream per scene keeps the
other families' placements where they are.

Zombies walk the graveyard (location 4); spike traps guard the desert (2),
the graveyard (4) and the alien world (5). Both stand where the cars drive
on the ground, not where they fly: never just before or after a jump's
drop, nor on a crest. A zombie walks ZOMBIE_WALK metres to the right over the ground and
back; a trap's block rises through a nearly level stretch and its zone
reaches back along the road, clear of coins (a coin in it would fire it).
Neither stands near an obstacle, a pickup, the water pool or the start and
finish.
"""
import random
import xml.etree.ElementTree as ET

ZOMBIE_WALK = 8.0        # matches the walk the scene builder gives a zombie
ZOMBIE_FLAT = 2.5        # the most the ground may rise or fall under a walk
SPIKE_WIDTH = 4.0        # the trap with a margin
SPIKE_FLAT = 0.5
SPIKE_ZONE = (-12.0, 3.0)  # the firing zone with a margin, from the trap's centre
JUMP_CLEAR = (35.0, 90.0)  # room kept before and after a jump's drop
CREST = (15.0, 0.2)      # a crest this far either side and this high sends cars flying
CLEAR = 14.0             # room kept from obstacles, pickups and each other
WATER_WIDTH, WATER_FLAT = 10.0, 0.8  # as the game places its water pool

# Per location: (zombies, spikes) on a track; arenas get about half.
COUNTS = {2: (0, 4), 4: (7, 3), 5: (0, 4)}


def _fmt(v):
    s = "%.2f" % v
    return "0" if s in ("-0.00", "0.00") else s.rstrip("0").rstrip(".")


def _heights(pts, x0, x1):
    return [y for x, y in pts if x0 <= x <= x1]


def _water_span(pts, length):
    """Where the game will lay its water pool on a track (the first flat
    stretch past a third of the way), or None."""
    xs = [x for x, _ in pts]
    for i, (x, y) in enumerate(pts):
        if x < length / 3:
            continue
        if x + WATER_WIDTH > length - 60:
            return None
        ys = [q for p, q in pts[i:] if p <= x + WATER_WIDTH]
        span = max(p for p in xs[i:i + len(ys)]) - x
        if max(ys) - min(ys) <= WATER_FLAT and span >= WATER_WIDTH * 0.9:
            return (x, x + WATER_WIDTH)
    return None


def place(root, scene, pts, length, arena):
    """Adds the scene's zombies and spike traps to the layout `root`."""
    loc = int(scene.split("_")[0])
    zombies, spikes = COUNTS.get(loc, (0, 0))
    if arena:
        zombies, spikes = (zombies + 1) // 2, spikes // 2
    if not zombies and not spikes:
        return
    rng = random.Random(f"{scene}-ground")
    taken = [float(s.get("x")) for s in root.iter("spawn") if s.get("kind") in ("Obstacle", "Pickup")]
    coins = [float(s.get("x")) for s in root.iter("spawn") if s.get("kind") == "Coin"]
    water = None if arena else _water_span(pts, length)
    drops = [xa for (xa, ya), (_, yb) in zip(pts, pts[1:]) if ya - yb > 1.0]

    def height(x):
        ys = _heights(pts, x - 1, x + 1)
        return sum(ys) / len(ys) if ys else 0.0

    def crest(x0, x1):
        y = max(height(x0), height(x1))
        return y - (height(x0 - CREST[0]) + height(x1 + CREST[0])) / 2 > CREST[1]

    def free(x0, x1):
        if crest(x0, x1):
            return False
        if water and x1 > water[0] - CLEAR and x0 < water[1] + CLEAR:
            return False
        if any(x1 > d - JUMP_CLEAR[0] and x0 < d + JUMP_CLEAR[1] for d in drops):
            return False
        return all(t < x0 - CLEAR or t > x1 + CLEAR for t in taken)

    group = ET.SubElement(root, "spawns")
    lo, hi = 160.0, length - 120.0

    def scatter(count, width, flat, kind, lift):
        made = 0
        for _ in range(400):
            if made == count:
                break
            x = rng.uniform(lo, hi)
            ys = _heights(pts, x, x + width)
            if len(ys) < 2 or max(ys) - min(ys) > flat or not free(x, x + width):
                continue
            at = x if kind == "Zombie" else x + width / 2
            if kind == "Spike" and any(at + SPIKE_ZONE[0] <= c <= at + SPIKE_ZONE[1] for c in coins):
                continue
            y = ys[0] if kind == "Zombie" else sum(ys) / len(ys)
            ET.SubElement(group, "spawn", kind=kind, x=_fmt(at), y=_fmt(y + lift))
            taken.append(x)
            taken.append(x + width)
            made += 1

    scatter(spikes, SPIKE_WIDTH, SPIKE_FLAT, "Spike", 0)
    scatter(zombies, ZOMBIE_WALK, ZOMBIE_FLAT, "Zombie", 0)
