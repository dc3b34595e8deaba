"""The three music loops, kept below the effects' level (they play under
them all the time). Each is composed as chords, a bass line, drums and
a melody over whole bars, rendered into a ring buffer so that notes ringing
past the end carry over to the start and the loop has no seam."""

import instruments as ins
from dsp import echo_loop, mix_into, normalize, rng_for, samples


class Song:
    def __init__(self, name, bpm, bars, beats_per_bar=4):
        self.name = name
        self.beat = 60.0 / bpm
        self.bar = self.beat * beats_per_bar
        self.bars = bars
        self.length = self.bar * bars
        n = samples(self.length)
        self.dry = [0.0] * n
        self.melody = [0.0] * n
        self.rng = rng_for(name)

    def at(self, bar, beat):
        return bar * self.bar + beat * self.beat

    def add(self, sig, bar, beat, gain=1.0, melody=False):
        mix_into(self.melody if melody else self.dry, sig, self.at(bar, beat), gain, wrap=True)

    def play_line(self, bar, line, voice, gain=1.0, unit=0.5, melody=True):
        """line: (note or None, length in units) pairs; unit is in beats."""
        pos = 0.0
        for note, length in line:
            if note is not None:
                self.add(voice(note, length * unit * self.beat * 0.95), bar, pos, gain, melody)
            pos += length * unit

    def render(self, echo_units=1.5, feedback=0.3, echo_gain=0.35, peak=0.6):
        wet = echo_loop(self.melody, echo_units * self.beat, feedback)
        mixed = [d + m + w * echo_gain for d, m, w in zip(self.dry, self.melody, wet)]
        return normalize(mixed, peak)


# Note numbers (MIDI) used in the scores below.
N = {}
for octave in range(1, 7):
    for i, name in enumerate(["C", "Cs", "D", "Ds", "E", "F", "Fs", "G", "Gs", "A", "As", "B"]):
        N[f"{name}{octave}"] = 12 * (octave + 1) + i


def score(text):
    """ "E5:2 D5:1 -:1" -> [(note, 2), (note, 1), (None, 1)]"""
    out = []
    for token in text.split():
        name, length = token.split(":")
        out.append((None if name == "-" else N[name], float(length)))
    return out


def music_interface():
    """Menus: a bright, bouncy pop loop in C major, I-V-vi-IV."""
    s = Song("music_interface", bpm=112, bars=12)
    chords = {
        "C": ([N["C4"], N["E4"], N["G4"]], N["C2"], N["G2"]),
        "G": ([N["B3"], N["D4"], N["G4"]], N["G2"], N["D3"]),
        "Am": ([N["C4"], N["E4"], N["A4"]], N["A2"], N["E3"]),
        "F": ([N["C4"], N["F4"], N["A4"]], N["F2"], N["C3"]),
    }
    progression = ["C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "Am", "G"]
    melody = [
        "E5:2 D5:1 E5:1 G5:2 E5:2", "D5:2 B4:1 D5:1 G5:3 -:1",
        "C5:2 E5:1 A5:1 G5:2 E5:2", "F5:2 E5:1 D5:1 C5:2 D5:2",
        "E5:2 D5:1 E5:1 G5:2 C6:2", "B5:2 A5:1 G5:1 D5:3 -:1",
        "E5:2 A5:2 G5:1 E5:1 C5:2", "F5:1 E5:1 D5:2 C5:4",
        "A5:3 G5:1 F5:2 A5:2", "G5:3 F5:1 D5:2 B4:2",
        "C5:2 E5:2 A5:2 G5:2", "F5:2 D5:2 B4:2 -:2",
    ]
    for bar, name in enumerate(progression):
        triad, root, fifth = chords[name]
        for beat, length, vel in ((0, 1.0, 0.8), (1.5, 0.5, 0.6), (2, 1.0, 0.7), (3.5, 0.5, 0.6)):
            for note in triad:
                s.add(ins.keys(note, length * s.beat, vel), bar, beat, 0.45)
        for beat, note, length in ((0, root, 1.5), (1.5, root, 0.5), (2, fifth, 1.0), (3, root, 0.5), (3.5, root + 12, 0.5)):
            s.add(ins.bass(note, length * s.beat * 0.9), bar, beat, 0.8)
        for beat in (0, 2) + ((2.5,) if bar % 2 else ()):
            s.add(ins.kick(s.rng), bar, beat, 0.7)
        for beat in (1, 3):
            s.add(ins.snare(s.rng), bar, beat, 0.45)
        for k in range(8):
            s.add(ins.hat(s.rng, 1.0 if k % 2 else 0.6), bar, k * 0.5, 0.5)
        voice = (lambda n, d: ins.pluck(n, d, 0.9)) if bar < 4 else ins.lead
        s.play_line(bar, score(melody[bar]), voice, 0.9 if bar < 4 else 1.0)
    return s.render(echo_units=1.5, feedback=0.28)


def music_gameplay():
    """Racing: a driving rock loop in A minor, i-VI-III-VII."""
    s = Song("music_gameplay", bpm=140, bars=16)
    roots = {"Am": N["A2"], "F": N["F2"], "C": N["C3"], "G": N["G2"]}
    arps = {
        "Am": [N["A4"], N["C5"], N["E5"], N["A5"]],
        "F": [N["F4"], N["A4"], N["C5"], N["F5"]],
        "C": [N["G4"], N["C5"], N["E5"], N["G5"]],
        "G": [N["G4"], N["B4"], N["D5"], N["G5"]],
    }
    progression = ["Am", "F", "C", "G"] * 4
    lead_a = ["A4:2 C5:2 E5:3 D5:1", "C5:2 A4:2 F4:2 A4:2", "G4:2 C5:2 E5:2 G5:2", "F5:3 E5:1 D5:2 B4:2"]
    lead_b = ["E5:2 A5:2 G5:1 E5:1 C5:2", "F5:2 E5:1 C5:1 A4:4", "C5:1 D5:1 E5:2 G5:2 E5:2", "D5:2 B4:2 G4:2 B4:2"]
    for bar, name in enumerate(progression):
        root = roots[name]
        for k in range(8):
            accent = k in (0, 3, 6)
            s.add(ins.power_chord(root, 0.5 * s.beat * 0.9, 1.0 if accent else 0.7, mute=not accent), bar, k * 0.5, 0.9)
            s.add(ins.bass(root - 12, 0.5 * s.beat * 0.85, 1.0, shape="saw", cutoff=700.0), bar, k * 0.5, 0.7)
        for beat in (0, 1.5, 2, 2.75) if bar % 4 == 3 else (0, 2, 2.5):
            s.add(ins.kick(s.rng), bar, beat, 0.8)
        for beat in (1, 3):
            s.add(ins.snare(s.rng), bar, beat, 0.6)
        if bar % 4 == 3:
            s.add(ins.snare(s.rng, 0.6), bar, 3.5, 0.5)
            s.add(ins.snare(s.rng, 0.8), bar, 3.75, 0.5)
        for k in range(8):
            s.add(ins.hat(s.rng, 1.0 if k % 2 == 0 else 0.7, open_=(k == 7)), bar, k * 0.5, 0.45)
        if bar in (0, 8):
            s.add(ins.crash_cymbal(s.rng), bar, 0, 0.6)
        phrase = bar // 4
        if phrase == 1:
            s.play_line(bar, score(lead_a[bar % 4]), lambda n, d: ins.lead(n, d, shape="saw", cutoff=3000.0), 1.3)
        elif phrase == 2:
            notes = arps[name]
            for k in range(16):
                idx = [0, 1, 2, 3, 2, 1, 2, 3][k % 8]
                s.add(ins.pluck(notes[idx], 0.25 * s.beat, 0.7, bright=3500.0), bar, k * 0.25, 0.7, melody=True)
        elif phrase == 3:
            s.play_line(bar, score(lead_b[bar % 4]), lambda n, d: ins.lead(n, d, shape="saw", cutoff=3000.0), 1.3)
    return s.render(echo_units=0.75, feedback=0.25, echo_gain=0.3)


def preloader_tap_to_continue():
    """Title screen: a calm, warm loop in C major with a plucked arpeggio."""
    s = Song("preloader_tap_to_continue", bpm=92, bars=8)
    chords = [
        ("Cmaj7", [N["C3"], N["G3"], N["B3"], N["E4"]]),
        ("Am7", [N["A2"], N["E3"], N["G3"], N["C4"]]),
        ("Fmaj7", [N["F2"], N["C3"], N["E3"], N["A3"]]),
        ("G6", [N["G2"], N["D3"], N["E3"], N["B3"]]),
        ("Cmaj7", [N["C3"], N["G3"], N["B3"], N["E4"]]),
        ("Em7", [N["E2"], N["B2"], N["D3"], N["G3"]]),
        ("Fmaj7", [N["F2"], N["C3"], N["E3"], N["A3"]]),
        ("G", [N["G2"], N["D3"], N["G3"], N["B3"]]),
    ]
    melody = {4: "E5:3 D5:1 C5:2 G5:2", 5: "B4:4 D5:2 E5:2", 6: "A5:3 G5:1 E5:2 C5:2", 7: "D5:4 G5:2 F5:1 D5:1"}
    for bar, (_, notes) in enumerate(chords):
        s.add(ins.pad([n + 12 for n in notes[1:]], s.bar), bar, 0, 1.0)
        s.add(ins.bass(notes[0], 2 * s.beat * 0.95, 0.8, cutoff=500.0), bar, 0, 0.8)
        s.add(ins.bass(notes[0] + 7, 2 * s.beat * 0.95, 0.6, cutoff=500.0), bar, 2, 0.8)
        pattern = [1, 2, 3, 2, 1, 2, 3, 2]
        for k, idx in enumerate(pattern):
            s.add(ins.pluck(notes[idx] + 12, 0.5 * s.beat, 0.6 if k % 2 else 0.8, bright=1800.0), bar, k * 0.5, 0.55)
        s.add(ins.kick(s.rng, 0.6), bar, 0, 0.45)
        s.add(ins.kick(s.rng, 0.4), bar, 2.5, 0.4)
        for k in range(4):
            s.add(ins.shaker(s.rng), bar, k + 0.5, 0.5)
        if bar in melody:
            s.play_line(bar, score(melody[bar]), ins.bell, 0.7)
    return s.render(echo_units=3.0, feedback=0.35, echo_gain=0.4, peak=0.55)


SONGS = {
    "music_interface": music_interface,
    "music_gameplay": music_gameplay,
    "preloader_tap_to_continue": preloader_tap_to_continue,
}
