"""Instrument voices for the music loops: each returns one note as a list of
samples, its tail included."""

import math

from dsp import (SR, TAU, biquad, drive, env_adsr, env_exp, lowpass,
                 midi, noise, osc, samples)


def keys(note, seconds, velocity=1.0):
    """A soft electric-piano tone: two sines an octave apart with a bell
    partial, fading like a struck tine."""
    f = midi(note)
    length = seconds + 0.6
    body = osc(length, f, "additive", harmonics=[(1, 1.0), (2, 0.35), (3, 0.12), (4.02, 0.08)])
    env = env_exp(len(body), 0.45 + 0.25 * seconds, attack=0.004)
    return [x * e * 0.5 * velocity for x, e in zip(body, env)]


def pluck(note, seconds, velocity=1.0, bright=2500.0):
    """A plucked string: a saw through a closing low-pass."""
    f = midi(note)
    length = seconds + 0.4
    raw = osc(length, f, "saw")
    n = len(raw)
    cutoff = [max(f * 1.5, bright * math.exp(-i / (0.18 * SR))) for i in range(n)]
    tone = lowpass(lowpass(raw, cutoff), cutoff)
    env = env_exp(n, 0.35, attack=0.002)
    return [x * e * velocity * 0.6 for x, e in zip(tone, env)]


def bell(note, seconds, velocity=1.0):
    f = midi(note)
    length = seconds + 1.2
    body = osc(length, f, "additive", harmonics=[(1, 1.0), (2.76, 0.4), (5.4, 0.18), (8.93, 0.08)])
    return [x * e * 0.35 * velocity for x, e in zip(body, env_exp(len(body), 0.7, attack=0.002))]


def pad(notes, seconds, velocity=1.0, cutoff=1400.0):
    """A slow chord pad: detuned saws per note, low-passed, slow attack."""
    length = seconds + 0.5
    n = samples(length)
    out = [0.0] * n
    for note in notes:
        for detune in (-0.004, 0.004):
            wave = osc(length, midi(note) * (1.0 + detune), "saw")
            for i in range(n):
                out[i] += wave[i]
    out = lowpass(lowpass(out, cutoff), cutoff)
    env = env_adsr(n, 0.35, 0.3, 0.8, 0.5)
    g = 0.12 * velocity / max(1, len(notes))
    return [x * e * g for x, e in zip(out, env)]


def bass(note, seconds, velocity=1.0, shape="triangle", cutoff=900.0):
    f = midi(note)
    length = seconds + 0.05
    raw = osc(length, f, shape)
    sub = osc(length, f / 2.0, "sine")
    mixed = [a * 0.7 + b * 0.35 for a, b in zip(raw, sub)]
    tone = lowpass(lowpass(mixed, cutoff), cutoff)
    env = env_adsr(len(tone), 0.004, 0.12, 0.7, 0.04)
    return [x * e * 0.55 * velocity for x, e in zip(tone, env)]


def lead(note, seconds, velocity=1.0, shape="square", cutoff=2600.0):
    """A singing lead with delayed vibrato."""
    f = midi(note)
    length = seconds + 0.12
    n = samples(length)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        vib = 1.0 + 0.006 * min(1.0, t / 0.25) * math.sin(TAU * 5.5 * t)
        ph += f * vib / SR
        ph -= int(ph)
        if shape == "square":
            out[i] = 1.0 if ph < 0.5 else -1.0
        else:
            out[i] = 2.0 * ph - 1.0
    out = lowpass(lowpass(out, cutoff), cutoff * 1.5)
    env = env_adsr(n, 0.01, 0.08, 0.75, 0.1)
    return [x * e * 0.22 * velocity for x, e in zip(out, env)]


def power_chord(root, seconds, velocity=1.0, mute=True):
    """A distorted guitar-like power chord (root, fifth, octave)."""
    length = seconds + 0.05
    n = samples(length)
    out = [0.0] * n
    for note, amp in ((root, 1.0), (root + 7, 0.8), (root + 12, 0.5)):
        w = osc(length, midi(note) * 1.002, "saw")
        for i in range(n):
            out[i] += w[i] * amp
    out = drive([x * 0.35 for x in out], 3.0)
    out = lowpass(out, 1800.0 if mute else 3200.0)
    env = env_adsr(n, 0.003, 0.08 if mute else 0.3, 0.35 if mute else 0.7, 0.04)
    return [x * e * 0.16 * velocity for x, e in zip(out, env)]


def kick(rng, velocity=1.0):
    n = samples(0.35)
    body = osc(0.35, 120.0, "sine", freq_end=42.0)
    env = env_exp(n, 0.09, attack=0.001)
    click = [x * 0.25 for x in lowpass(noise(0.35, rng), 3000.0)]
    cenv = env_exp(n, 0.004, attack=0.0005)
    return [(b * e + c * ce) * 0.9 * velocity for b, e, c, ce in zip(body, env, click, cenv)]


def snare(rng, velocity=1.0):
    n = samples(0.25)
    tone = osc(0.25, 190.0, "sine", freq_end=160.0)
    tenv = env_exp(n, 0.04)
    rattle = biquad(noise(0.25, rng), "bandpass", 3200.0, 0.7)
    renv = env_exp(n, 0.07)
    return [(t * te * 0.5 + r * re * 1.1) * 0.6 * velocity for t, te, r, re in zip(tone, tenv, rattle, renv)]


def hat(rng, velocity=1.0, open_=False):
    length = 0.3 if open_ else 0.06
    n = samples(length)
    hiss = biquad(noise(length, rng), "highpass", 7000.0, 0.7)
    env = env_exp(n, 0.12 if open_ else 0.018)
    return [h * e * 0.28 * velocity for h, e in zip(hiss, env)]


def shaker(rng, velocity=1.0):
    n = samples(0.09)
    hiss = biquad(noise(0.09, rng), "bandpass", 6000.0, 1.2)
    env = env_adsr(n, 0.02, 0.02, 0.5, 0.05)
    return [h * e * 0.2 * velocity for h, e in zip(hiss, env)]


def crash_cymbal(rng, velocity=1.0):
    n = samples(1.6)
    hiss = biquad(noise(1.6, rng), "highpass", 4500.0, 0.6)
    env = env_exp(n, 0.5)
    return [h * e * 0.22 * velocity for h, e in zip(hiss, env)]

