#!/usr/bin/env python3
"""Synthesises the game's sounds into content/audio.

    tools/make-sounds.py [OUTPUT_DIR]      (default: content/audio of this tree)

Every sound is made here from sine partials, plucked strings, filtered noise and a
small reverb, with nothing but the Python standard library, so the files can be
regenerated on any machine and the output is the same byte for byte (the noise
comes from a seeded generator). The generated files are committed; the build does
not run this script.

Files: mono, 16-bit WAV at 22050 Hz (the highest partial used is well below
11 kHz, and the music loop stays under a megabyte):

    levelComplete   rising bell arpeggio and a shimmering major chord
    levelFail       three soft falling notes and a low sigh with vibrato
    vehicleTouch    a dull thump with a short crunch of noise
    boxTouch        a bright, short pop that bends upwards
    cashRegister    a drawer clack followed by a ringing double bell
    coins           two quick coin chimes and a sparkle
    music           an 8-bar loop in C major (pads, plucked arpeggio, bass, shaker);
                    its end joins its start without a click
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency in Hz of a note name such as 'C4', 'F#5' or 'Bb3' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


class Track:
    """A mono buffer that voices are added into. With `wrap`, anything written past
    the end folds back to the start, so a loop's release tails land where they are
    heard when the loop repeats."""

    def __init__(self, seconds, wrap=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.wrap = wrap

    def add(self, start_seconds, voice):
        n = len(self.samples)
        i = int(round(start_seconds * RATE))
        for v in voice:
            if i >= n:
                if not self.wrap:
                    self.samples.extend([0.0] * (i - n + 1))
                    n = len(self.samples)
                else:
                    i %= n
            self.samples[i] += v
            i += 1


def fade_out(samples, fraction=0.25, min_seconds=0.01):
    """Half-cosine fade over the last part of a voice, so whatever level it has
    reached dies away instead of stopping with a click."""
    count = len(samples)
    n = min(count, max(int(min_seconds * RATE), int(fraction * count)))
    for k in range(n):
        samples[count - n + k] *= 0.5 * (1.0 + math.cos(math.pi * (k + 1) / n))
    return samples


def envelope(count, attack, release, hold=None):
    """Attack, optional hold, then exponential-ish release to silence; in seconds."""
    a = max(1, int(attack * RATE))
    out = []
    for k in range(count):
        if k < a:
            out.append(k / a)
        else:
            t = (k - a) / RATE
            if hold is not None and t < hold:
                out.append(1.0)
                continue
            t -= hold or 0.0
            out.append(math.exp(-t / release))
    return fade_out(out)


def bell(freq, seconds, amp=1.0, brightness=1.0):
    """Struck bell: slightly inharmonic partials, the upper ones dying faster."""
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (3.01, 0.25 * brightness, 0.35),
                (4.17, 0.15 * brightness, 0.22), (5.43, 0.08 * brightness, 0.15)]
    count = int(seconds * RATE)
    attack = int(0.003 * RATE)
    out = [0.0] * count
    for ratio, level, life in partials:
        f = freq * ratio
        if f > RATE * 0.45:
            continue
        # about -45 dB by the end of its life
        decay = seconds * life / 5.0
        w = TAU * f / RATE
        for k in range(count):
            out[k] += level * math.sin(w * k) * math.exp(-k / RATE / decay)
    for k in range(min(attack, count)):
        out[k] *= k / attack
    return [amp * v for v in fade_out(out, 0.15)]


def soft_tone(freq, seconds, amp=1.0, attack=0.01, release=0.2, hold=None,
              vibrato=0.0, glide=1.0, harmonics=(1.0, 0.3, 0.12)):
    """A rounded tone (a few harmonics) with optional vibrato and a pitch glide:
    the frequency moves from freq to freq*glide over the sound's length."""
    count = int(seconds * RATE)
    env = envelope(count, attack, release, hold)
    out = []
    phase = 0.0
    for k in range(count):
        t = k / RATE
        f = freq * (glide ** (k / count))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.3)
        phase += TAU * f / RATE
        v = 0.0
        for h, level in enumerate(harmonics, start=1):
            v += level * math.sin(h * phase)
        out.append(amp * env[k] * v)
    return out


def pluck(freq, seconds, amp=1.0, rng=None, damping=0.996):
    """Karplus-Strong plucked string: a burst of noise circulating in a delay line
    whose averaging filter mellows it as it decays."""
    rng = rng or random.Random(1)
    period = max(2, int(round(RATE / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    # a string keeps whatever offset it starts with, so start it centred
    mean = sum(line) / period
    line = [v - mean for v in line]
    # soften the excitation so the pluck is warm rather than buzzy
    for _ in range(2):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    count = int(seconds * RATE)
    out = []
    idx = 0
    for _ in range(count):
        cur = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = damping * 0.5 * (cur + nxt)
        out.append(amp * cur)
        idx = (idx + 1) % period
    return fade_out(out, 0.2)


def noise_burst(seconds, amp, rng, cutoff_hz, attack=0.001, release=0.05):
    """Noise through a one-pole low-pass: a hiss, crunch or shaker."""
    count = int(seconds * RATE)
    env = envelope(count, attack, release)
    a = math.exp(-TAU * cutoff_hz / RATE)
    y = 0.0
    out = []
    for k in range(count):
        y = (1.0 - a) * rng.uniform(-1.0, 1.0) + a * y
        out.append(amp * env[k] * y)
    return out


def highpass(samples, cutoff_hz):
    a = math.exp(-TAU * cutoff_hz / RATE)
    out = []
    lp = 0.0
    for x in samples:
        lp = (1.0 - a) * x + a * lp
        out.append(x - lp)
    return out


def reverb(samples, mix=0.25, room=0.82, looped=False):
    """A small Schroeder reverb (four combs, two all-passes). For a loop the signal
    is run twice and the second pass kept, so the tail of the end is heard at the
    start and the loop point stays seamless."""
    n = len(samples)
    src = samples + samples if looped else samples + [0.0] * int(1.5 * RATE)
    combs = [int(RATE * s) for s in (0.0297, 0.0371, 0.0411, 0.0437)]
    wet = [0.0] * len(src)
    for d in combs:
        buf = [0.0] * d
        j = 0
        damp = 0.0
        for k, x in enumerate(src):
            y = buf[j]
            damp = 0.7 * y + 0.3 * damp
            buf[j] = x + room * damp
            wet[k] += y * 0.25
            j = (j + 1) % d
    for d, g in ((int(RATE * 0.005), 0.7), (int(RATE * 0.0017), 0.7)):
        buf = [0.0] * d
        j = 0
        out = []
        for x in wet:
            y = buf[j]
            buf[j] = x + g * y
            out.append(y - g * buf[j])
            j = (j + 1) % d
        wet = out
    if looped:
        return [samples[k] * (1.0 - mix) + wet[n + k] * mix for k in range(n)]
    dry = src
    result = [dry[k] * (1.0 - mix) + wet[k] * mix for k in range(len(src))]
    # trim the silent end of the tail
    end = len(result)
    while end > n and abs(result[end - 1]) < 1e-3:
        end -= 1
    result = result[:end]
    fade = min(len(result) - n, int(0.05 * RATE))
    for k in range(fade):
        result[len(result) - 1 - k] *= k / fade
    return result


def normalise(samples, peak_db):
    peak = max(abs(v) for v in samples) or 1.0
    gain = 10.0 ** (peak_db / 20.0) / peak
    return [v * gain for v in samples]


def write_wav(path, samples):
    frames = bytearray()
    for v in samples:
        frames += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# --- the sounds -----------------------------------------------------------------

def level_complete():
    t = Track(0.1)
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        t.add(i * 0.11, bell(note(n), 0.9, 0.7))
    # the closing chord, a little behind the last note, with a soft tone under it
    for n in ("C5", "E5", "G5", "C6", "E6"):
        t.add(0.5, bell(note(n), 2.6, 0.35))
    for n in ("C4", "G4"):
        t.add(0.5, soft_tone(note(n), 2.2, 0.25, attack=0.02, release=0.6))
    rng = random.Random(7)
    for k in range(6):
        t.add(0.6 + k * 0.09, bell(note(rng.choice(("G6", "C7", "E7"))), 0.35, 0.12, 0.3))
    return normalise(reverb(t.samples, 0.22), -3.0)


def level_fail():
    t = Track(0.1)
    for i, n in enumerate(("G4", "F#4", "F4")):
        t.add(i * 0.28, soft_tone(note(n), 0.3, 0.6, attack=0.015, release=0.09,
                                  hold=0.12, harmonics=(1.0, 0.5, 0.25, 0.12)))
    t.add(0.86, soft_tone(note("E4"), 1.1, 0.6, attack=0.02, release=0.35, hold=0.35,
                          vibrato=0.012, glide=0.94, harmonics=(1.0, 0.5, 0.25, 0.12)))
    t.add(0.86, soft_tone(note("E3"), 1.1, 0.3, attack=0.03, release=0.35, hold=0.3))
    return normalise(reverb(t.samples, 0.2), -3.0)


def vehicle_touch():
    rng = random.Random(11)
    t = Track(0.1)
    t.add(0.0, soft_tone(95.0, 0.45, 1.0, attack=0.002, release=0.09, glide=0.45,
                         harmonics=(1.0, 0.35)))
    t.add(0.0, noise_burst(0.35, 0.9, rng, 1800.0, release=0.05))
    t.add(0.03, noise_burst(0.25, 0.4, rng, 4000.0, release=0.03))
    return normalise(highpass(reverb(t.samples, 0.12, room=0.6), 25.0), -2.0)


def box_touch():
    t = Track(0.1)
    t.add(0.0, soft_tone(note("A5"), 0.16, 1.0, attack=0.002, release=0.045, glide=1.6,
                         harmonics=(1.0, 0.2)))
    t.add(0.05, bell(note("E6"), 0.25, 0.35, 0.5))
    return normalise(reverb(t.samples, 0.12, room=0.6), -4.0)


def cash_register():
    rng = random.Random(23)
    t = Track(0.1)
    # the drawer: two short clacks
    t.add(0.0, highpass(noise_burst(0.06, 0.9, rng, 6000.0, release=0.012), 900.0))
    t.add(0.07, highpass(noise_burst(0.08, 0.7, rng, 5000.0, release=0.02), 700.0))
    # ka-ching: two bright bells a fifth apart, rung in quick succession
    t.add(0.12, bell(note("E6"), 1.6, 0.6, 1.3))
    t.add(0.18, bell(note("B6"), 1.7, 0.55, 1.3))
    t.add(0.18, bell(note("E7"), 0.6, 0.2, 0.8))
    return normalise(reverb(t.samples, 0.18), -3.0)


def coins():
    t = Track(0.1)
    t.add(0.0, bell(note("B5"), 0.18, 0.6, 0.6))
    t.add(0.07, bell(note("E6"), 0.6, 0.7, 0.6))
    rng = random.Random(5)
    for k in range(4):
        t.add(0.15 + k * 0.06, bell(note(rng.choice(("B6", "E7", "G#6"))), 0.25, 0.15, 0.4))
    return normalise(reverb(t.samples, 0.18), -4.0)


def music():
    bpm = 100.0
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = 8
    length = bars * bar
    rng = random.Random(42)
    chords = [("C3", ("C4", "E4", "G4")), ("A2", ("A3", "C4", "E4")),
              ("F2", ("F3", "A3", "C4")), ("G2", ("G3", "B3", "D4"))] * 2
    pads = Track(length, wrap=True)
    plucks = Track(length, wrap=True)
    bass = Track(length, wrap=True)
    shaker = Track(length, wrap=True)
    for b, (root, triad) in enumerate(chords):
        start = b * bar
        for n in triad:
            for detune in (0.997, 1.003):
                pads.add(start, soft_tone(note(n) * detune, bar + 0.6, 0.1, attack=0.35,
                                          release=0.45, hold=bar - 0.5,
                                          harmonics=(1.0, 0.15)))
        bass.add(start, soft_tone(note(root), 1.5 * beat, 0.5, attack=0.01, release=0.25,
                                  hold=beat * 0.6, harmonics=(1.0, 0.25, 0.05)))
        bass.add(start + 2.5 * beat, soft_tone(note(root), beat, 0.35, attack=0.01,
                                               release=0.2, hold=beat * 0.3,
                                               harmonics=(1.0, 0.25, 0.05)))
        # arpeggio in eighths over the chord, an octave up; the second half of the
        # loop climbs higher so the eight bars do not sound like one bar repeated
        up = [n[:-1] + str(int(n[-1]) + 1) for n in triad]
        pattern = [up[0], up[1], up[2], up[1]] * 2 if b < 4 else \
                  [up[0], up[1], up[2], up[0][:-1] + str(int(up[0][-1]) + 1)] * 2
        for k, n in enumerate(pattern):
            plucks.add(start + k * beat / 2, pluck(note(n), beat * 1.5, 0.3, rng))
        for k in range(8):
            accent = 1.0 if k % 2 else 0.6
            shaker.add(start + k * beat / 2,
                       highpass(noise_burst(0.06, 0.05 * accent, rng, 9000.0,
                                            attack=0.004, release=0.015), 3000.0))
    mix = [p + q + r + s for p, q, r, s in
           zip(pads.samples, plucks.samples, bass.samples, shaker.samples)]
    return normalise(reverb(mix, 0.25, looped=True), -6.0)


SOUNDS = {
    "levelComplete": level_complete,
    "levelFail": level_fail,
    "vehicleTouch": vehicle_touch,
    "boxTouch": box_touch,
    "cashRegister": cash_register,
    "coins": coins,
    "music": music,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(out_dir, name + ".wav")
        samples = make()
        write_wav(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
