#!/usr/bin/env python3
"""Synthesises the sounds of Pinwheel Style: the menu and dress-up music loop,
the camera shutter and the soft UI tap.

Run from anywhere: python3 content/sound/make_sound.py
Standard library only, fixed random seed: the output is the same on every run.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))

BPM = 112
BEAT = 60.0 / BPM
BARS = 12  # 12 bars of 4/4 at 112 bpm: about 25.7 s

# C major, cheerful: I - vi - IV - V, three times, with a little twist in the last round
PROGRESSION = ["C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "C"]
CHORDS = {
    "C": [60, 64, 67], "Am": [57, 60, 64], "F": [53, 57, 60], "G": [55, 59, 62],
    "Dm": [50, 53, 57], "Em": [52, 55, 59],
}
SCALE = [0, 2, 4, 5, 7, 9, 11]


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


class Loop:
    """A mono buffer that wraps: a note that rings past the end sounds at the start,
    so the file loops without a seam."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n

    def add(self, start, samples):
        i0 = int(round(start * RATE))
        n = self.n
        buf = self.buf
        for k, v in enumerate(samples):
            buf[(i0 + k) % n] += v


def env_adsr(a, d, s, r, total):
    """Attack, decay, sustain level, release (seconds); total = note length in samples."""
    out = []
    na, nd, nr = int(a * RATE), int(d * RATE), int(r * RATE)
    hold = max(0, total - na - nd)
    for i in range(total + nr):
        if i < na:
            e = i / float(max(1, na))
        elif i < na + nd:
            e = 1.0 - (1.0 - s) * (i - na) / float(max(1, nd))
        elif i < na + nd + hold:
            e = s
        else:
            e = s * max(0.0, 1.0 - (i - total) / float(max(1, nr)))
        out.append(e)
    return out


def bell(f, dur, vol):
    """Music-box like tone: sine with a soft octave and a bright, quickly fading partial."""
    total = int(dur * RATE)
    env = env_adsr(0.005, 0.12, 0.45, 0.25, total)
    out = []
    w = 2 * math.pi * f / RATE
    for i, e in enumerate(env):
        t = i / float(RATE)
        v = math.sin(w * i) + 0.35 * math.sin(2 * w * i) * math.exp(-t * 6) + 0.12 * math.sin(3 * w * i) * math.exp(-t * 14)
        out.append(vol * e * v)
    return out


def soft_square(f, dur, vol):
    total = int(dur * RATE)
    env = env_adsr(0.01, 0.08, 0.6, 0.08, total)
    out = []
    w = 2 * math.pi * f / RATE
    for i, e in enumerate(env):
        # a few odd harmonics only: round, not buzzy
        v = math.sin(w * i) + math.sin(3 * w * i) / 5.0 + math.sin(5 * w * i) / 14.0
        out.append(vol * e * v)
    return out


def triangle(f, dur, vol):
    total = int(dur * RATE)
    env = env_adsr(0.008, 0.1, 0.7, 0.06, total)
    out = []
    p = f / RATE
    for i, e in enumerate(env):
        ph = (i * p) % 1.0
        v = 4 * abs(ph - 0.5) - 1
        out.append(vol * e * v)
    return out


def kick(vol):
    out = []
    ph = 0.0
    for i in range(int(0.18 * RATE)):
        t = i / float(RATE)
        f = 50 + 90 * math.exp(-t * 30)
        ph += 2 * math.pi * f / RATE
        out.append(vol * math.sin(ph) * math.exp(-t * 18))
    return out


def noise_hit(rnd, dur, decay, vol, tone=0.0):
    out = []
    last = 0.0
    for i in range(int(dur * RATE)):
        t = i / float(RATE)
        x = rnd.uniform(-1, 1)
        # gentle one-pole filter: tone 0 = bright, towards 1 = dull
        last = last * tone + x * (1 - tone)
        out.append(vol * (x - last if tone == 0 else last) * math.exp(-t * decay))
    return out


def make_music():
    rnd = random.Random(20240607)
    bar = 4 * BEAT
    loop = Loop(BARS * bar)
    motif = [0, 2, 4, 2, 1, 2, 4, 5]  # scale steps over the chord root, in eighths
    rhythm = [1, 0, 1, 1, 0, 1, 1, 0]
    for b, name in enumerate(PROGRESSION):
        t0 = b * bar
        chord = CHORDS[name]
        root = chord[0]
        # bass: root and fifth, bouncy
        for off, semis in ((0, 0), (1, 7), (2, 12), (3, 7)):
            loop.add(t0 + off * BEAT, triangle(freq(root - 12 + semis), BEAT * 0.8, 0.30))
        # soft chord pad as a rising arpeggio in sixteenths on beats 2 and 4
        for beat in (1, 3):
            for k, m in enumerate(chord + [chord[0] + 12]):
                loop.add(t0 + beat * BEAT + k * BEAT / 4, bell(freq(m + 12), BEAT * 0.5, 0.07))
        # melody: a motif walked over the chord, varied per bar
        shift = rnd.choice([0, 0, 1, -1, 2])
        for k in range(8):
            if not rhythm[k] and rnd.random() < 0.7:
                continue
            step = motif[(k + b) % len(motif)] + shift
            deg = SCALE[step % 7] + 12 * (step // 7)
            note = 72 + deg
            # keep the melody inside the chord's colour on strong beats
            if k % 4 == 0:
                note = chord[rnd.randrange(3)] + 12
            dur = BEAT / 2 * (1.6 if k % 4 == 3 else 0.9)
            loop.add(t0 + k * BEAT / 2, soft_square(freq(note), dur, 0.16))
            loop.add(t0 + k * BEAT / 2, bell(freq(note + 12), dur, 0.05))
        # percussion: soft kick, clap-like snare, shaker
        for beat in range(4):
            if beat in (0, 2):
                loop.add(t0 + beat * BEAT, kick(0.45))
            else:
                loop.add(t0 + beat * BEAT, noise_hit(rnd, 0.12, 28, 0.16, 0.55))
            for half in (0, 1):
                loop.add(t0 + beat * BEAT + half * BEAT / 2 + BEAT / 4, noise_hit(rnd, 0.04, 90, 0.05))
    peak = max(abs(v) for v in loop.buf) or 1.0
    return [v / peak * 0.72 for v in loop.buf]


def make_camera():
    rnd = random.Random(7)
    out = [0.0] * int(0.32 * RATE)
    for start, vol, decay, tone in ((0.0, 0.9, 60, 0.2), (0.11, 0.7, 45, 0.35)):
        hit = noise_hit(rnd, 0.12, decay, vol, tone)
        body = [0.5 * vol * math.sin(2 * math.pi * 1800 * i / RATE) * math.exp(-i / RATE * 80) for i in range(len(hit))]
        i0 = int(start * RATE)
        for k, (a, b) in enumerate(zip(hit, body)):
            if i0 + k < len(out):
                out[i0 + k] += a + b
    peak = max(abs(v) for v in out) or 1.0
    return [v / peak * 0.8 for v in out]


def make_tap():
    out = []
    ph = 0.0
    for i in range(int(0.09 * RATE)):
        t = i / float(RATE)
        f = 660 + 420 * math.exp(-t * 60)
        ph += 2 * math.pi * f / RATE
        e = min(1.0, t / 0.003) * math.exp(-t * 45)
        out.append(0.55 * e * (math.sin(ph) + 0.2 * math.sin(2 * ph)))
    return out


def write(name, samples):
    path = os.path.join(HERE, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))
    print("%s: %.2f s" % (name, len(samples) / float(RATE)))


def main():
    write("music.wav", make_music())
    write("camera.wav", make_camera())
    write("tap.wav", make_tap())


if __name__ == "__main__":
    main()
