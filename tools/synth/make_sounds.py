#!/usr/bin/env python3
"""Renders every sound and music clip of the game into data/sounds/ as mono
22050 Hz 16-bit WAV files and writes the audio catalogue data/audio.xml that
lists them. Deterministic: the same script gives the same bytes.

    python3 tools/synth/make_sounds.py            # everything
    python3 tools/synth/make_sounds.py car_gas    # some clips only (no catalogue)
"""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from dsp import dc_block, level, rng_for, write_wav  # noqa: E402
from effects import EFFECTS  # noqa: E402
from music import SONGS  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
FOLDER = "sounds/"


# Loudness (RMS) per clip; the rest get DEFAULT_LEVEL. Sounds heard all the
# time (the engine) sit lower than one-off effects.
LEVELS = {"loop_short": 0.11, "loop_long": 0.13, "rev": 0.14, "car_gas": 0.18, "car_nitro": 0.16}
DEFAULT_LEVEL = 0.2


LOOPS = {"loop_short", "loop_long"}


def remove_offset(sig):
    """For loops: a filter would start cold at the seam, a constant does not."""
    mean = sum(sig) / len(sig)
    return [x - mean for x in sig]


def render(name):
    if name in SONGS:
        return remove_offset(SONGS[name]())
    sig = EFFECTS[name](rng_for(name))
    sig = remove_offset(sig) if name in LOOPS else dc_block(sig)
    return level(sig, LEVELS.get(name, DEFAULT_LEVEL))


def catalogue(names):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<AudioSerialization xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">',
             "  <files>"]
    for name in names:
        lines += ["    <AudioFile>", f"      <fileName>{name}</fileName>", f"      <fullPath>{FOLDER}</fullPath>",
                  "    </AudioFile>"]
    lines += ["  </files>", "</AudioSerialization>", ""]
    return "\n".join(lines)


def main(args):
    names = list(EFFECTS) + list(SONGS)
    wanted = args or names
    unknown = [n for n in wanted if n not in names]
    if unknown:
        sys.exit(f"unknown clips: {' '.join(unknown)}")
    out = DATA / FOLDER
    out.mkdir(parents=True, exist_ok=True)
    for name in wanted:
        t = time.time()
        sig = render(name)
        write_wav(out / f"{name}.wav", sig)
        print(f"{name}: {len(sig) / 22050:.2f} s ({time.time() - t:.1f} s to render)")
    if not args:
        (DATA / "audio.xml").write_text(catalogue(names), encoding="utf-8")
        print(f"audio.xml: {len(names)} clips")


if __name__ == "__main__":
    main(sys.argv[1:])
