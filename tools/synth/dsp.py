"""Small sound-building kit: oscillators, envelopes, filters and mixing on
plain lists of floats at one sample rate. Everything is deterministic: noise
comes from a seeded generator that the caller passes in."""

import math
import random
import struct
import wave

SR = 22050
TAU = 2.0 * math.pi


def samples(seconds):
    return max(1, int(round(seconds * SR)))


def silence(seconds):
    return [0.0] * samples(seconds)


def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- oscillators -----------------------------------------------------------

def _freq_curve(f0, f1, n, curve):
    if f1 is None or f1 == f0:
        return None
    if curve == "exp" and f0 > 0 and f1 > 0:
        r = math.log(f1 / f0)
        return [f0 * math.exp(r * i / n) for i in range(n)]
    return [f0 + (f1 - f0) * i / n for i in range(n)]


def osc(seconds, freq, shape="sine", freq_end=None, curve="exp", phase=0.0,
        vibrato=0.0, vibrato_rate=5.0, harmonics=None):
    """One oscillator. freq may glide to freq_end. harmonics: list of
    (multiple, amplitude) for additive shapes."""
    n = samples(seconds)
    curve_f = _freq_curve(freq, freq_end, n, curve)
    out = [0.0] * n
    ph = phase
    sin = math.sin
    for i in range(n):
        f = curve_f[i] if curve_f else freq
        if vibrato:
            f *= 1.0 + vibrato * sin(TAU * vibrato_rate * i / SR)
        ph += f / SR
        ph -= int(ph)
        if shape == "sine":
            v = sin(TAU * ph)
        elif shape == "square":
            v = 1.0 if ph < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * ph - 1.0
        elif shape == "triangle":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif shape == "pulse25":
            v = 1.0 if ph < 0.25 else -1.0
        elif shape == "additive":
            v = 0.0
            for mult, amp in harmonics:
                v += amp * sin(TAU * ph * mult)
        else:
            raise ValueError(shape)
        out[i] = v
    return out


def noise(seconds, rng):
    n = samples(seconds)
    g = rng.random
    return [2.0 * g() - 1.0 for _ in range(n)]


# --- envelopes -------------------------------------------------------------

def env_exp(n, decay, attack=0.002):
    """Fast attack, exponential decay: decay is the time to fall to 1/e."""
    a = max(1, int(attack * SR))
    k = 1.0 / max(1e-6, decay * SR)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = math.exp(-(i - a) * k)
    return out


def env_adsr(n, a, d, s, r):
    """Attack, decay, sustain level, release; release ends at n."""
    na, nd, nr = int(a * SR), int(d * SR), int(r * SR)
    out = [0.0] * n
    rel_start = max(0, n - nr)
    for i in range(n):
        if i < na:
            v = i / max(1, na)
        elif i < na + nd:
            v = 1.0 - (1.0 - s) * (i - na) / max(1, nd)
        else:
            v = s
        if i >= rel_start:
            v *= max(0.0, (n - i) / max(1, nr))
        out[i] = v
    return out


def env_points(n, points):
    """Piecewise-linear envelope from (time in seconds, level) points."""
    out = [0.0] * n
    pts = [(int(t * SR), v) for t, v in points]
    j = 0
    for i in range(n):
        while j + 1 < len(pts) and pts[j + 1][0] <= i:
            j += 1
        if j + 1 >= len(pts):
            out[i] = pts[-1][1]
        else:
            (t0, v0), (t1, v1) = pts[j], pts[j + 1]
            out[i] = v0 + (v1 - v0) * (i - t0) / max(1, t1 - t0)
    return out


def apply(sig, env):
    return [s * e for s, e in zip(sig, env)]


# --- filters ---------------------------------------------------------------

def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out = [0.0] * len(sig)
    y = 0.0
    varying = isinstance(cutoff, list)
    a = 1.0 - math.exp(-TAU * (cutoff if not varying else 1000.0) / SR)
    for i, x in enumerate(sig):
        if varying:
            a = 1.0 - math.exp(-TAU * cutoff[i] / SR)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def biquad(sig, kind, freq, q=0.707):
    """RBJ biquad: kind is "bandpass", "lowpass" or "highpass"."""
    w = TAU * freq / SR
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "bandpass":
        b0, b1, b2 = alpha, 0.0, -alpha
    elif kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = [0.0] * len(sig)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(sig):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def drive(sig, amount):
    """Soft clipping for grit; amount 1 is gentle, 5 is heavy."""
    t = math.tanh
    norm = 1.0 / t(amount)
    return [t(amount * x) * norm for x in sig]


# --- mixing ----------------------------------------------------------------

def scale(sig, gain):
    return [x * gain for x in sig]


def mix_into(dst, src, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds src into dst starting at a time; with wrap the tail goes round
    to the start, which keeps loops seamless."""
    start = int(round(at_seconds * SR))
    n = len(dst)
    for i, x in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += x * gain
    return dst


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def fade_edges(sig, fade_in=0.003, fade_out=0.01):
    n = len(sig)
    fi, fo = min(n, int(fade_in * SR)), min(n, int(fade_out * SR))
    for i in range(fi):
        sig[i] *= i / fi
    for i in range(fo):
        sig[n - 1 - i] *= i / fo
    return sig


def loop_crossfade(sig, loop_seconds, fade_seconds=0.05):
    """Turns a render longer than the loop into a seamless loop: the part past
    the loop's end is faded into its start."""
    n = samples(loop_seconds)
    xf = min(samples(fade_seconds), len(sig) - n)
    out = sig[:n]
    for i in range(xf):
        w = i / xf
        out[i] = out[i] * w + sig[n + i] * (1.0 - w)
    return out


def echo_loop(sig, delay_seconds, feedback, damp=3000.0, passes=3):
    """Feedback echo over a loop, run round it a few times so that the start
    already carries the echoes of the end."""
    n = len(sig)
    d = samples(delay_seconds)
    wet = [0.0] * n
    a = 1.0 - math.exp(-TAU * damp / SR)
    y = 0.0
    for _ in range(passes):
        for i in range(n):
            y += a * ((sig[i - d] if i >= d else sig[n + i - d]) + feedback * wet[i - d] - y)
            wet[i] = y
    return wet


def dc_block(sig, cutoff=20.0):
    """Removes the offset that soft clipping of uneven waves leaves."""
    return highpass(sig, cutoff)


def level(sig, target_rms, peak=0.89):
    """Scales towards a loudness, never past the peak."""
    m = max(1e-9, max(abs(x) for x in sig))
    rms = max(1e-9, math.sqrt(sum(x * x for x in sig) / len(sig)))
    g = min(peak / m, target_rms / rms)
    return [x * g for x in sig]


def normalize(sig, peak=0.89):
    m = max(1e-9, max(abs(x) for x in sig))
    return [x * peak / m for x in sig]


def write_wav(path, sig):
    frames = bytearray()
    pack = struct.pack
    for x in sig:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        frames += pack("<h", v)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))


def rng_for(name):
    """A generator seeded by the clip's name, so each clip renders the same
    every time and independently of the others."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)
