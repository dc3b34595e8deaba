"""The sound effects, one function per clip name. Each takes the clip's own
seeded random generator and returns the samples."""

import math

from dsp import (SR, TAU, apply, biquad, concat, drive, env_adsr, env_exp,
                 env_points, fade_edges, highpass, loop_crossfade, lowpass,
                 midi, mix_into, noise, osc, samples, silence)

# --- building blocks -------------------------------------------------------


def burst(rng, seconds, center, q=1.0, decay=0.05, attack=0.001):
    """Band-passed noise with a struck envelope."""
    n = samples(seconds)
    sig = biquad(noise(seconds, rng), "bandpass", center, q)
    return apply(sig, env_exp(n, decay, attack))


def thud(seconds, f0, f1, decay):
    sig = osc(seconds, f0, "sine", freq_end=f1)
    return apply(sig, env_exp(len(sig), decay, 0.001))


def ring(seconds, partials, decay, rng=None, spread=0.0):
    """Inharmonic partials (frequency, amplitude), higher ones dying faster."""
    n = samples(seconds)
    out = [0.0] * n
    for k, (f, amp) in enumerate(partials):
        if rng is not None and spread:
            f *= 1.0 + spread * (rng.random() - 0.5)
        wave = osc(seconds, f, "sine", phase=rng.random() if rng else 0.0)
        env = env_exp(n, decay / (1.0 + 0.6 * k), 0.0005)
        for i in range(n):
            out[i] += wave[i] * env[i] * amp
    return out


def engine(seconds, freq_points, rng, grit=2.0, bright=1400.0, noise_amount=0.35):
    """A combustion engine: a firing pulse train whose rate follows
    freq_points (time, Hz), with some exhaust noise riding on each pulse."""
    n = samples(seconds)
    f = env_points(n, freq_points)
    hiss = lowpass(noise(seconds, rng), 2500.0)
    out = [0.0] * n
    ph = 0.0
    sin = math.sin
    for i in range(n):
        ph += f[i] / SR
        ph -= int(ph)
        pulse = 0.0
        for k in range(1, 9):
            pulse += sin(TAU * k * ph) / k
        firing = (0.5 + 0.5 * sin(TAU * ph)) ** 4
        out[i] = pulse * 0.6 + hiss[i] * firing * noise_amount * 3.0
    out = lowpass(lowpass(out, bright), bright * 1.4)
    return drive(out, grit)


def chirp(seconds, f0, f1, shape="sine", decay=None):
    sig = osc(seconds, f0, shape, freq_end=f1)
    if decay:
        sig = apply(sig, env_exp(len(sig), decay))
    return sig


def note(seconds, n, shape="square", decay=0.15, cutoff=4000.0):
    sig = lowpass(osc(seconds, midi(n), shape), cutoff)
    return apply(sig, env_exp(len(sig), decay, 0.002))


def voice(seconds, f0_points, formant_points, rng, breath=0.1):
    """A cartoon voice: a buzzing source through moving vowel formants.
    formant_points: list of (time, f1, f2)."""
    n = samples(seconds)
    f0 = env_points(n, f0_points)
    src = [0.0] * n
    ph = 0.0
    sin = math.sin
    for i in range(n):
        ph += f0[i] * (1.0 + 0.01 * sin(TAU * 6.0 * i / SR)) / SR
        ph -= int(ph)
        src[i] = 2.0 * ph - 1.0
    air = noise(seconds, rng)
    src = [s + a * breath for s, a in zip(src, air)]
    f1 = env_points(n, [(t, a) for t, a, _ in formant_points])
    f2 = env_points(n, [(t, b) for t, _, b in formant_points])
    # Formants move slowly, so filtering in short blocks is enough.
    out = [0.0] * n
    block = 512
    for start in range(0, n, block):
        piece = src[max(0, start - 256):start + block]
        lead = start - max(0, start - 256)
        a = biquad(piece, "bandpass", f1[start], 5.0)
        b = biquad(piece, "bandpass", f2[start], 8.0)
        for j in range(lead, len(piece)):
            out[start + j - lead] = a[j] + 0.6 * b[j]
    return out


def scatter(rng, total, count, maker, start=0.0, spread=None, gain_decay=0.0):
    """Mixes count sounds from maker(k) at random times within spread."""
    out = silence(total)
    spread = spread if spread is not None else total * 0.6
    times = sorted(start + rng.random() * spread for _ in range(count))
    for k, t in enumerate(times):
        g = math.exp(-gain_decay * (t - start))
        mix_into(out, maker(k), t, g)
    return out


def layered(total, *layers):
    """layers: (signal, at seconds, gain)."""
    out = silence(total)
    for sig, at, gain in layers:
        mix_into(out, sig, at, gain)
    return out


# --- engine ----------------------------------------------------------------


def loop_short(rng):
    """Idle and airborne engine, a seamless loop."""
    sig = engine(1.05, [(0, 38), (0.35, 40), (0.7, 37.5), (1.05, 38)], rng, grit=1.8, bright=900.0)
    return loop_crossfade(sig, 1.0, 0.05)


def loop_long(rng):
    """Engine under load on the ground, a seamless loop."""
    sig = engine(1.25, [(0, 64), (0.4, 67), (0.8, 63), (1.25, 64)], rng, grit=2.6, bright=1600.0, noise_amount=0.5)
    return loop_crossfade(sig, 1.2, 0.05)


def rev(rng):
    sig = engine(0.9, [(0, 40), (0.35, 96), (0.9, 68)], rng, grit=2.4, bright=1500.0)
    return fade_edges(apply(sig, env_points(len(sig), [(0, 0.6), (0.3, 1.0), (0.75, 0.8), (0.9, 0.0)])))


def car_gas(rng):
    sig = engine(1.5, [(0, 38), (0.45, 120), (0.8, 112), (1.5, 55)], rng, grit=3.0, bright=1800.0, noise_amount=0.5)
    return fade_edges(apply(sig, env_points(len(sig), [(0, 0.5), (0.4, 1.0), (1.0, 0.8), (1.5, 0.0)])))


def car_nitro(rng):
    n = samples(1.4)
    hiss = noise(1.4, rng)
    centers = env_points(n, [(0, 500), (0.5, 2600), (1.4, 1800)])
    out = [0.0] * n
    block = 256
    for s in range(0, n, block):
        part = biquad(hiss[max(0, s - 256):s + block], "bandpass", centers[s], 1.2)
        lead = s - max(0, s - 256)
        out[s:s + block] = part[lead:lead + block]
    roar = engine(1.4, [(0, 70), (1.4, 90)], rng, grit=3.0, bright=900.0)
    mixed = [a * 1.2 + b * 0.5 for a, b in zip(out, roar)]
    return fade_edges(apply(mixed, env_points(n, [(0, 0), (0.08, 1.0), (1.0, 0.8), (1.4, 0)])))


def no_oil_to_start(rng):
    """A starter motor that cranks, coughs once and gives up."""
    crank = engine(0.9, [(0, 18), (0.9, 15)], rng, grit=2.0, bright=700.0)
    pulses = env_points(len(crank), [(0, 0)] + [p for k in range(6) for p in ((k * 0.15 + 0.02, 1.0), (k * 0.15 + 0.12, 0.2))] + [(0.9, 0)])
    cough = apply(lowpass(noise(0.25, rng), 500.0), env_exp(samples(0.25), 0.06))
    out = layered(1.3, (apply(crank, pulses), 0, 0.8), (cough, 0.95, 1.2), (thud(0.3, 90, 40, 0.08), 0.95, 0.8))
    return fade_edges(out)


# --- car -------------------------------------------------------------------


def metal_crunch(rng, seconds, ring_base, grit_center, thud_f=90.0, bursts=3):
    crunch = scatter(rng, seconds, bursts, lambda k: burst(rng, 0.2, grit_center * (0.8 + 0.4 * rng.random()), 0.8, 0.04),
                     spread=seconds * 0.25, gain_decay=3.0)
    clang = ring(seconds, [(ring_base, 0.5), (ring_base * 2.71, 0.35), (ring_base * 4.13, 0.25), (ring_base * 6.8, 0.15)],
                 0.18, rng, spread=0.05)
    body = thud(seconds, thud_f * 1.4, thud_f * 0.6, 0.08)
    return fade_edges([a + b * 0.6 + c * 1.2 for a, b, c in zip(crunch, clang, body)])


def car_damage(rng):
    return metal_crunch(rng, 0.45, 310.0, 1600.0, bursts=2)


def crash_car1(rng):
    return metal_crunch(rng, 0.7, 260.0, 1300.0, thud_f=80.0, bursts=4)


def crash_car2(rng):
    return metal_crunch(rng, 0.8, 220.0, 1100.0, thud_f=70.0, bursts=5)


def crash_car3(rng):
    return metal_crunch(rng, 1.0, 190.0, 1000.0, thud_f=60.0, bursts=7)


def explosion(rng, seconds, sub_f, cutoff_start, decay):
    n = samples(seconds)
    cutoff = env_points(n, [(0, cutoff_start), (0.3, cutoff_start * 0.3), (seconds, 200)])
    roar = lowpass(lowpass(noise(seconds, rng), cutoff), cutoff)
    roar = apply(roar, env_exp(n, decay, 0.004))
    sub = thud(seconds, sub_f * 2.0, sub_f, decay * 0.6)
    crackle = scatter(rng, seconds, 14, lambda k: burst(rng, 0.05, 2500.0, 1.0, 0.008), start=0.05,
                      spread=seconds * 0.5, gain_decay=4.0)
    return fade_edges(drive([r * 2.5 + s * 1.2 + c * 0.4 for r, s, c in zip(roar, sub, crackle)], 1.5))


def car_explosion(rng):
    return explosion(rng, 1.6, 45.0, 5000.0, 0.35)


def exp_volcano(rng):
    return explosion(rng, 2.0, 32.0, 2500.0, 0.6)


def car_rocket(rng):
    n = samples(0.9)
    hiss = noise(0.9, rng)
    centers = env_points(n, [(0, 900), (0.25, 3200), (0.9, 1800)])
    out = [0.0] * n
    for s in range(0, n, 256):
        part = biquad(hiss[max(0, s - 256):s + 256], "bandpass", centers[s], 1.5)
        lead = s - max(0, s - 256)
        out[s:s + 256] = part[lead:lead + 256]
    pop = thud(0.2, 200, 80, 0.03)
    whistle = apply(osc(0.9, 900, "sine", freq_end=600), env_exp(n, 0.3))
    out = layered(0.9, (out, 0, 1.0), (pop, 0, 0.9), (whistle, 0.02, 0.15))
    return fade_edges(apply(out, env_points(n, [(0, 0.2), (0.05, 1.0), (0.6, 0.6), (0.9, 0)])))


def game_catapult(rng):
    """A spring letting go: a twang with a wobbling pitch."""
    n = samples(0.7)
    f = env_points(n, [(0, 340), (0.7, 140)])
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        ph += f[i] * (1.0 + 0.25 * math.sin(TAU * 14.0 * t) * math.exp(-t * 4.0)) / SR
        ph -= int(ph)
        out[i] = math.sin(TAU * ph) + 0.3 * math.sin(2 * TAU * ph)
    out = apply(out, env_exp(n, 0.25))
    return fade_edges(layered(0.7, (out, 0, 0.8), (burst(rng, 0.1, 3000.0, 1.0, 0.01), 0, 0.5)))


def game_pilot0(rng):
    """The driver thrown out: "whoa!"."""
    sig = voice(0.75, [(0, 210), (0.25, 330), (0.75, 190)], [(0, 380, 800), (0.3, 620, 1100), (0.75, 700, 1200)], rng)
    return fade_edges(apply(sig, env_points(len(sig), [(0, 0), (0.05, 1.0), (0.55, 0.8), (0.75, 0)])))


def game_pilot1(rng):
    """The driver thrown out: a falling "yaaah"."""
    sig = voice(0.85, [(0, 420), (0.15, 460), (0.85, 230)], [(0, 300, 2200), (0.12, 760, 1300), (0.85, 700, 1150)], rng)
    return fade_edges(apply(sig, env_points(len(sig), [(0, 0), (0.04, 1.0), (0.6, 0.8), (0.85, 0)])))


# --- pickups ---------------------------------------------------------------


def bns_money(rng):
    return fade_edges(concat(note(0.07, 83, "square", 0.5, 5000), note(0.33, 88, "square", 0.12, 5000)))


def bns_health(rng):
    out = silence(0.55)
    for k, n in enumerate((72, 76, 79, 84)):
        mix_into(out, note(0.25, n, "triangle", 0.1, 6000), k * 0.07, 0.8)
    return fade_edges(out)


def bns_nitro(rng):
    sweep = apply(lowpass(osc(0.5, 260, "square", freq_end=1300), 3000.0), env_points(samples(0.5), [(0, 0.3), (0.1, 1.0), (0.5, 0)]))
    whoosh = burst(rng, 0.5, 2500.0, 0.8, 0.15, attack=0.05)
    return fade_edges(layered(0.5, (sweep, 0, 0.5), (whoosh, 0, 0.8)))


def click(rng, center=2500.0, ring_f=1900.0):
    return layered(0.12, (burst(rng, 0.05, center, 1.5, 0.006), 0, 1.0), (ring(0.12, [(ring_f, 0.3), (ring_f * 2.3, 0.2)], 0.03), 0, 1.0))


def bns_ammo(rng):
    return fade_edges(layered(0.4, (click(rng, 2200, 1500), 0, 1.0), (click(rng, 3000, 2100), 0.12, 1.0),
                              (note(0.2, 91, "triangle", 0.06, 8000), 0.2, 0.35)))


# --- contacts --------------------------------------------------------------


def col_cars(rng):
    return metal_crunch(rng, 0.3, 350.0, 1400.0, thud_f=110.0, bursts=1)


def col_carscar1(rng):
    return metal_crunch(rng, 0.3, 290.0, 1200.0, thud_f=100.0, bursts=1)


def col_metal(rng):
    clang = ring(0.55, [(420, 0.6), (1130, 0.45), (2010, 0.3), (2890, 0.2)], 0.22, rng, spread=0.02)
    return fade_edges(layered(0.55, (clang, 0, 1.0), (burst(rng, 0.05, 4000, 1.0, 0.006), 0, 0.5)))


def col_stone(rng):
    grit = apply(lowpass(noise(0.3, rng), 700.0), env_exp(samples(0.3), 0.05))
    return fade_edges(layered(0.3, (thud(0.3, 130, 60, 0.06), 0, 1.0), (grit, 0, 1.5)))


def col_wood(rng):
    knock = burst(rng, 0.25, 900.0, 2.0, 0.03)
    body = apply(osc(0.25, 220, "sine"), env_exp(samples(0.25), 0.05))
    return fade_edges(layered(0.25, (knock, 0, 1.4), (body, 0, 0.6)))


# --- breaking objects ------------------------------------------------------


def crash_barrel(rng):
    hollow = ring(0.9, [(180, 0.7), (410, 0.5), (770, 0.3), (1210, 0.2)], 0.35, rng, spread=0.03)
    return fade_edges(layered(0.9, (hollow, 0, 1.0), (thud(0.4, 120, 50, 0.08), 0, 0.8),
                              (burst(rng, 0.2, 1200.0, 0.8, 0.04), 0, 0.6)))


def crash_bones(rng):
    return fade_edges(scatter(rng, 0.6, 7, lambda k: burst(rng, 0.04, 2000 + 1500 * rng.random(), 3.0, 0.006),
                              spread=0.4, gain_decay=2.0))


def wood_break(rng, seconds, cracks, center, thud_f):
    splinters = scatter(rng, seconds, cracks, lambda k: burst(rng, 0.15, center * (0.7 + 0.6 * rng.random()), 1.2, 0.025),
                        spread=seconds * 0.4, gain_decay=3.0)
    return fade_edges(layered(seconds, (splinters, 0, 1.3), (thud(0.3, thud_f * 1.5, thud_f, 0.06), 0, 0.9)))


def crash_box(rng):
    return wood_break(rng, 0.6, 4, 1400.0, 110.0)


def crash_box2(rng):
    return wood_break(rng, 0.45, 3, 700.0, 130.0)


def crash_wood(rng):
    return wood_break(rng, 0.7, 6, 1800.0, 95.0)


def crash_coffin(rng):
    creak_n = samples(0.5)
    creak = osc(0.5, 150, "saw", freq_end=110)
    creak = apply(biquad(creak, "bandpass", 900.0, 3.0), env_points(creak_n, [(0, 0), (0.1, 1.0), (0.5, 0)]))
    base = wood_break(rng, 1.0, 5, 1100.0, 75.0)
    return fade_edges(mix_into(base, creak, 0.35, 0.6))


def crash_brick(rng):
    crumble = scatter(rng, 0.85, 12, lambda k: apply(lowpass(noise(0.08, rng), 1500.0), env_exp(samples(0.08), 0.015)),
                      start=0.03, spread=0.5, gain_decay=3.5)
    return fade_edges(layered(0.85, (thud(0.35, 110, 50, 0.07), 0, 1.0), (crumble, 0, 1.6)))


def crash_stone(rng):
    rumble = apply(lowpass(lowpass(noise(0.95, rng), 400.0), 400.0), env_exp(samples(0.95), 0.25, 0.005))
    chips = scatter(rng, 0.95, 8, lambda k: burst(rng, 0.05, 1800.0, 1.0, 0.01), spread=0.4, gain_decay=3.0)
    return fade_edges(layered(0.95, (rumble, 0, 3.0), (thud(0.5, 90, 45, 0.12), 0, 1.0), (chips, 0, 0.5)))


def shatter(rng, seconds, lo, hi, count):
    pings = scatter(rng, seconds, count, lambda k: ring(0.3, [(lo + (hi - lo) * rng.random(), 0.5)], 0.06, rng),
                    spread=seconds * 0.5, gain_decay=2.5)
    hiss = apply(highpass(noise(seconds, rng), 3000.0), env_exp(samples(seconds), 0.08))
    return fade_edges(layered(seconds, (pings, 0, 1.0), (hiss, 0, 0.6), (burst(rng, 0.1, 1500, 1.0, 0.02), 0, 0.5)))


def crash_glass(rng):
    return shatter(rng, 0.9, 2500.0, 6500.0, 16)


def crash_ice(rng):
    return shatter(rng, 0.8, 1500.0, 4000.0, 12)


def crash_ice2(rng):
    crunch = scatter(rng, 0.7, 6, lambda k: burst(rng, 0.1, 2500.0, 0.8, 0.02), spread=0.3, gain_decay=3.0)
    return fade_edges(mix_into(shatter(rng, 0.7, 1200.0, 3200.0, 8), crunch, 0.0, 0.8))


def game_egg(rng):
    crack = burst(rng, 0.05, 3500.0, 2.0, 0.006)
    squelch = apply(lowpass(noise(0.3, rng), 600.0), env_points(samples(0.3), [(0, 0), (0.03, 1.0), (0.3, 0)]))
    wobble = apply(osc(0.3, 300, "sine", freq_end=120), env_exp(samples(0.3), 0.06))
    return fade_edges(layered(0.4, (crack, 0, 1.0), (squelch, 0.03, 2.0), (wobble, 0.03, 0.4)))


# --- hazards ---------------------------------------------------------------


def game_gate(rng):
    """Spikes shooting up: a metallic slide and a clunk."""
    n = samples(0.45)
    slide = apply(biquad(noise(0.45, rng), "bandpass", 3500.0, 4.0), env_points(n, [(0, 0), (0.05, 1.0), (0.25, 0.6), (0.45, 0)]))
    shing = ring(0.6, [(1850, 0.4), (3120, 0.3), (4410, 0.2)], 0.2, rng)
    return fade_edges(layered(0.7, (slide, 0, 1.2), (thud(0.3, 150, 70, 0.05), 0.18, 1.0), (shing, 0.18, 0.8)))


def game_bird1(rng):
    chirps = silence(0.65)
    for k, t in enumerate((0.0, 0.12)):
        c = osc(0.09, 2100, "sine", freq_end=3600)
        mix_into(chirps, apply(c, env_points(len(c), [(0, 0), (0.01, 1.0), (0.09, 0)])), t, 0.6)
    squawk = apply(biquad(osc(0.3, 720, "saw", freq_end=560, vibrato=0.05, vibrato_rate=30.0), "bandpass", 1500.0, 2.0),
                   env_points(samples(0.3), [(0, 0), (0.03, 1.0), (0.3, 0)]))
    return fade_edges(mix_into(chirps, squawk, 0.3, 1.5))


def plane(rng, approaching):
    seconds = 2.0
    n = samples(seconds)
    hiss = noise(seconds, rng)
    centers = env_points(n, [(0, 900), (seconds, 1600)] if approaching else [(0, 1600), (seconds, 700)])
    jet = [0.0] * n
    for s in range(0, n, 256):
        part = biquad(hiss[max(0, s - 256):s + 256], "bandpass", centers[s], 1.0)
        lead = s - max(0, s - 256)
        jet[s:s + 256] = part[lead:lead + 256]
    whine = osc(seconds, 520, "sine", freq_end=680) if approaching else osc(seconds, 700, "sine", freq_end=430)
    level = env_points(n, [(0, 0.05), (1.6, 1.0), (2.0, 0)] if approaching else [(0, 0), (0.1, 1.0), (2.0, 0)])
    return fade_edges(apply([j * 1.4 + w * 0.15 for j, w in zip(jet, whine)], level))


def plane_in(rng):
    return plane(rng, True)


def plane_out(rng):
    return plane(rng, False)


# --- race screens ----------------------------------------------------------


def game_start(rng):
    return fade_edges(note(0.3, 76, "square", 0.12, 2500))


def game_start2(rng):
    return fade_edges(note(0.7, 88, "square", 0.3, 3000))


def game_shutter(rng):
    return fade_edges(layered(0.2, (click(rng, 3000, 2400), 0, 1.0), (click(rng, 2000, 1700), 0.07, 0.8)))


def brass(n, seconds, vel=1.0):
    f = midi(n)
    sig = lowpass(concat(osc(seconds, f, "saw")), 2200.0)
    sig2 = lowpass(osc(seconds, f * 1.003, "saw"), 2200.0)
    env = env_adsr(samples(seconds), 0.03, 0.1, 0.75, 0.12)
    return [(a + b) * e * 0.3 * vel for a, b, e in zip(sig, sig2, env)]


def game_finish_intro(rng):
    out = silence(2.0)
    for k, n in enumerate((67, 72, 76)):
        mix_into(out, brass(n, 0.16), k * 0.14, 0.9)
    for n in (60, 64, 67, 72):
        mix_into(out, brass(n, 1.3, 0.8), 0.45, 0.6)
    mix_into(out, brass(79, 1.3, 0.7), 0.45, 0.5)
    return fade_edges(out, fade_out=0.2)


def game_finish_scoring(rng):
    out = silence(0.65)
    for k in range(12):
        mix_into(out, note(0.05, 90 + (k % 2) * 2, "square", 0.012, 6000), k * 0.05, 0.6)
    return fade_edges(out)


def game_finish_stars(rng):
    out = silence(1.0)
    for k, n in enumerate((84, 88, 91, 96)):
        mix_into(out, ring(0.6, [(midi(n), 0.5), (midi(n) * 2.76, 0.15)], 0.25), k * 0.06, 0.7)
    sparkle = scatter(rng, 1.0, 10, lambda k: ring(0.15, [(4000 + 3000 * rng.random(), 0.2)], 0.03, rng), start=0.2,
                      spread=0.6, gain_decay=2.0)
    return fade_edges(mix_into(out, sparkle, 0, 1.0))


def sweep_noise(rng, seconds, f0, f1, q=1.5):
    n = samples(seconds)
    hiss = noise(seconds, rng)
    centers = env_points(n, [(0, f0), (seconds, f1)])
    out = [0.0] * n
    for s in range(0, n, 256):
        part = biquad(hiss[max(0, s - 256):s + 256], "bandpass", centers[s], q)
        lead = s - max(0, s - 256)
        out[s:s + 256] = part[lead:lead + 256]
    return out


def screen_on(rng):
    n = samples(0.35)
    whoosh = sweep_noise(rng, 0.35, 400, 3200)
    tone = osc(0.35, 400, "sine", freq_end=900)
    return fade_edges(apply([w + t * 0.15 for w, t in zip(whoosh, tone)], env_points(n, [(0, 0), (0.25, 1.0), (0.35, 0)])))


def screen_off(rng):
    n = samples(0.3)
    whoosh = sweep_noise(rng, 0.3, 3200, 400)
    tone = osc(0.3, 900, "sine", freq_end=380)
    return fade_edges(apply([w + t * 0.15 for w, t in zip(whoosh, tone)], env_points(n, [(0, 0), (0.05, 1.0), (0.3, 0)])))


def fortune_spin(rng):
    out = silence(3.0)
    t, gap = 0.0, 0.045
    while t < 2.8:
        mix_into(out, click(rng, 3500, 2600), t, 0.6)
        t += gap
        gap *= 1.06
    return fade_edges(out)


def fortune_win(rng):
    out = silence(1.5)
    for k, n in enumerate((72, 76, 79, 84, 88)):
        mix_into(out, note(0.3, n, "square", 0.1, 4500), k * 0.08, 0.45)
    for n in (72, 76, 79, 84):
        mix_into(out, ring(1.0, [(midi(n), 0.5), (midi(n) * 2.0, 0.2), (midi(n) * 2.76, 0.1)], 0.35), 0.45, 0.5)
    return fade_edges(out, fade_out=0.1)


# --- menus -----------------------------------------------------------------


def btn_push(rng):
    blip = apply(osc(0.07, 1100, "sine", freq_end=650), env_exp(samples(0.07), 0.02))
    return fade_edges(layered(0.08, (blip, 0, 1.0), (burst(rng, 0.02, 4000, 1.0, 0.003), 0, 0.3)))


def access_denied(rng):
    a = note(0.14, 62, "square", 0.08, 1500)
    b = note(0.22, 56, "square", 0.12, 1500)
    return fade_edges(layered(0.4, (a, 0, 0.8), (b, 0.15, 0.8)))


def fuel(rng):
    out = silence(0.85)
    for k in range(4):
        bub = osc(0.12, 180 + 40 * k, "sine", freq_end=520 + 60 * k)
        mix_into(out, apply(bub, env_points(len(bub), [(0, 0), (0.01, 1.0), (0.12, 0)])), 0.05 + k * 0.17, 0.7)
    slosh = apply(lowpass(noise(0.85, rng), 900.0), env_points(samples(0.85), [(0, 0), (0.1, 0.6), (0.7, 0.4), (0.85, 0)]))
    return fade_edges(mix_into(out, slosh, 0, 0.5))


def shop_upgrade(rng):
    out = silence(0.9)
    for k in range(4):
        mix_into(out, click(rng, 2500, 1700 + 150 * k), k * 0.08, 0.8)
    for k, n in enumerate((79, 84, 91)):
        mix_into(out, note(0.35, n, "triangle", 0.15, 8000), 0.35 + k * 0.08, 0.6)
    return fade_edges(out)


def shop_painting(rng):
    n = samples(0.85)
    hiss = biquad(noise(0.85, rng), "bandpass", 5500.0, 0.8)
    press = env_points(n, [(0, 0), (0.03, 1.0), (0.3, 0.9), (0.36, 0.1), (0.42, 1.0), (0.75, 0.9), (0.85, 0)])
    return fade_edges(apply(hiss, press))


def shop_purchase(rng):
    clunk = layered(0.2, (thud(0.15, 200, 100, 0.03), 0, 1.0), (click(rng, 1800, 900), 0, 0.8))
    ching = ring(0.8, [(2093, 0.5), (3136, 0.4), (4186, 0.25), (5274, 0.15)], 0.3)
    return fade_edges(layered(1.0, (clunk, 0, 0.9), (ching, 0.12, 0.9)))


def shop_coins_added(rng):
    return fade_edges(scatter(rng, 0.8, 9, lambda k: concat(ring(0.25, [(2000 + 2000 * rng.random(), 0.5),
                                                                         (5200 + 1000 * rng.random(), 0.2)], 0.06, rng)),
                              spread=0.45, gain_decay=1.5))


CLIPS = [
    # engine
    loop_short, loop_long, rev, car_gas, car_nitro, no_oil_to_start,
    # car
    car_damage, car_explosion, car_rocket, crash_car1, crash_car2, crash_car3, game_catapult, game_pilot0,
    game_pilot1,
    # pickups
    bns_money, bns_health, bns_nitro, bns_ammo,
    # contacts with level objects
    col_cars, col_carscar1, col_metal, col_stone, col_wood,
    # breaking level objects
    crash_barrel, crash_bones, crash_box, crash_box2, crash_brick, crash_coffin, crash_glass, crash_ice, crash_ice2,
    crash_stone, crash_wood, game_egg,
    # hazards
    game_gate, exp_volcano, game_bird1, plane_in, plane_out,
    # race screens
    game_start, game_start2, game_shutter, game_finish_intro, game_finish_scoring, game_finish_stars, screen_on,
    screen_off, fortune_spin, fortune_win,
    # menus
    btn_push, access_denied, fuel, shop_upgrade, shop_painting, shop_purchase, shop_coins_added,
]

EFFECTS = {fn.__name__: fn for fn in CLIPS}
