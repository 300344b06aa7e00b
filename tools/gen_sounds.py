#!/usr/bin/env python3
"""Writes the program's 23 built-in sounds (ids 101 to 124, no 116) as PCM WAV files.

The sounds are synthesised from tones, chirps and seeded noise, so running the script again
gives byte-identical files. Usage: python3 tools/gen_sounds.py [output folder]
(default: resources/sounds next to this script's parent folder).
"""
import math
import os
import random
import struct
import sys
import wave


def env(i, n, attack=0.01, release=0.08, rate=22050):
    """Linear attack and release so no sound starts or ends with a click."""
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    g = 1.0
    if i < a:
        g = i / a
    if i > n - r:
        g = min(g, max(0.0, (n - i) / r))
    return g


def tone(freq, secs, rate, vol=0.5, freq_end=None, harmonics=(1.0,), attack=0.01, release=0.08):
    n = int(secs * rate)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq if freq_end is None else freq + (freq_end - freq) * i / max(1, n - 1)
        phase += 2 * math.pi * f / rate
        s = sum(h * math.sin(phase * (k + 1)) for k, h in enumerate(harmonics))
        s /= sum(harmonics)
        out.append(vol * s * env(i, n, attack, release, rate))
    return out


def pluck(freq, secs, rate, vol=0.5, decay=8.0):
    n = int(secs * rate)
    out = []
    for i in range(n):
        t = i / rate
        s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
        out.append(vol * s / 1.3 * math.exp(-decay * t) * env(i, n, 0.002, 0.02, rate))
    return out


def noise(secs, rate, seed, vol=0.4, lowpass=0.2, attack=0.01, release=0.05):
    rnd = random.Random(seed)
    n = int(secs * rate)
    out = []
    y = 0.0
    for i in range(n):
        y += lowpass * (rnd.uniform(-1, 1) - y)
        out.append(vol * y / max(lowpass, 0.05) * 0.5 * env(i, n, attack, release, rate))
    return out


def silence(secs, rate):
    return [0.0] * int(secs * rate)


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def fit(samples, secs, rate):
    """Pads with silence or cuts (with a short fade) to the wanted length."""
    n = int(secs * rate)
    if len(samples) >= n:
        s = samples[:n]
        fade = min(n, int(0.01 * rate))
        for i in range(fade):
            s[n - fade + i] *= (fade - i) / fade
        return s
    return samples + [0.0] * (n - len(samples))


def write(path, samples, rate, bits=8, channels=1, pan=None):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        frames = bytearray()
        for i, s in enumerate(samples):
            s = max(-1.0, min(1.0, s))
            chans = [s] * channels
            if channels == 2 and pan is not None:
                p = pan(i, len(samples))
                chans = [s * (1 - p), s * p]
            for c in chans:
                if bits == 8:
                    frames.append(int(round(128 + 127 * c)))
                else:
                    frames += struct.pack("<h", int(round(32767 * c)))
        w.writeframes(bytes(frames))


def notes(names, secs, rate, vol=0.45, harmonics=(1.0, 0.4, 0.15)):
    freqs = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0,
             "A4": 440.0, "B4": 493.88, "C5": 523.25, "D5": 587.33, "E5": 659.25,
             "F5": 698.46, "G5": 783.99, "A5": 880.0, "C6": 1046.5, "E6": 1318.5}
    return seq(*[tone(freqs[n], secs, rate, vol, harmonics=harmonics, release=0.04)
                 for n in names])


def build():
    s = {}
    # id: (samples, rate, bits, channels, seconds)
    r = 22050
    s[101] = (fit(seq(notes(["E5"], 0.12, r), notes(["A5"], 0.28, r)), 0.44, r), r, 8, 1)
    s[102] = (fit(seq(notes(["E4"], 0.2, r), notes(["C4"], 0.4, r, harmonics=(1.0, 0.6, 0.4))), 0.63, r), r, 8, 1)
    s[103] = (fit(seq(notes(["C5", "E5", "G5"], 0.18, r), notes(["C6"], 0.8, r)), 1.40, r), r, 8, 1)
    r = 11025
    s[104] = (fit(notes(["C5", "D5", "E5", "G5", "E5", "D5", "C5", "G4", "C5"], 0.32, r), 2.91, r), r, 8, 1)
    r = 22000
    s[105] = (fit(noise(0.22, r, 105, 0.5, 0.15, 0.03, 0.12), 0.22, r), r, 8, 1)
    r = 22050
    s[106] = (fit(seq(pluck(1800, 0.03, r, 0.35, 60), silence(0.17, r)), 0.20, r), r, 8, 1)
    r = 8000
    s[107] = (fit(tone(600, 0.07, r, 0.5, freq_end=300, attack=0.003, release=0.03), 0.07, r), r, 16, 1)
    s[108] = (fit(seq(*[seq(tone(880, 0.25, r, 0.45, harmonics=(1.0, 0.5)), silence(0.1, r))
                        for _ in range(12)], tone(440, 1.0, r, 0.45)), 5.25, r), r, 16, 1)
    r = 22255
    s[109] = (fit(seq(*[seq(noise(0.06, r, 109 + k, 0.45, 0.35, 0.005, 0.03), silence(0.04, r))
                        for k in range(4)]), 0.41, r), r, 8, 1)
    r = 22050
    s[110] = (fit(seq(tone(1318.5, 0.3, r, 0.35, harmonics=(1.0, 0.3), release=0.2),
                      tone(1046.5, 0.33, r, 0.35, harmonics=(1.0, 0.3), release=0.25)), 0.63, r),
              r, 16, 2)
    r = 11025
    s[111] = (fit(tone(400, 0.23, r, 0.45, freq_end=1200), 0.23, r), r, 16, 1)
    r = 22050
    s[112] = (fit(seq(notes(["C5"], 0.1, r), notes(["G5"], 0.1, r), notes(["C6"], 0.25, r)), 0.45, r), r, 8, 1)
    bounce = []
    gap = 0.35
    vol = 0.5
    while len(bounce) < int(1.65 * r):
        bounce += pluck(700, 0.08, r, vol, 25) + silence(gap, r)
        gap *= 0.65
        vol *= 0.8
        if gap < 0.03:
            break
    s[113] = (fit(bounce, 1.65, r), r, 8, 1)
    s[114] = (fit(pluck(990, 0.3, r, 0.45, 14), 0.30, r), r, 8, 1)
    s[115] = (fit(seq(pluck(660, 0.2, r, 0.45, 16), pluck(440, 0.22, r, 0.45, 16)), 0.42, r), r, 8, 1)
    r = 11025
    s[117] = (fit(notes(["G4", "C5", "E5", "G5"], 0.24, r), 0.99, r), r, 8, 1)
    r = 8000
    s[118] = (fit(notes(["G4", "E4", "C4"], 0.5, r, harmonics=(1.0, 0.3)), 1.67, r), r, 8, 1)
    r = 11025
    s[119] = (fit(seq(notes(["C5"], 0.3, r), silence(0.1, r), notes(["C5"], 0.3, r),
                      silence(0.1, r), notes(["G5"], 0.9, r)), 2.37, r), r, 16, 1)
    r = 22050
    s[120] = (fit(seq(*[pluck(f, 0.09, r, 0.4, 20) for f in (1046.5, 1318.5, 1568.0, 2093.0)],
                      pluck(2637.0, 0.12, r, 0.35, 25)), 0.46, r), r, 8, 1)
    r = 11025
    s[121] = (fit(seq(noise(0.5, r, 121, 0.4, 0.1, 0.2, 0.25), tone(700, 0.4, r, 0.3, freq_end=1100)), 1.20, r), r, 8, 1)
    s[122] = (fit(tone(180, 0.16, r, 0.6, freq_end=90, harmonics=(1.0, 0.5, 0.3), attack=0.003, release=0.06), 0.16, r), r, 8, 1)
    s[123] = (fit(pluck(880, 0.16, r, 0.5, 18), 0.16, r), r, 8, 1)
    r = 22050
    s[124] = (fit(seq(tone(150, 0.22, r, 0.45, harmonics=(1.0, 0.8, 0.6, 0.4)), silence(0.08, r),
                      tone(120, 0.24, r, 0.45, harmonics=(1.0, 0.8, 0.6, 0.4))), 0.54, r), r, 16, 1)
    return s


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds")
    os.makedirs(out, exist_ok=True)
    for sid, (samples, rate, bits, channels) in sorted(build().items()):
        pan = (lambda i, n: 0.2 + 0.6 * i / max(1, n - 1)) if channels == 2 else None
        write(os.path.join(out, "%d.wav" % sid), samples, rate, bits, channels, pan)
    qrc = os.path.join(out, "..", "sounds.qrc")
    with open(qrc, "w", newline="\n") as f:
        f.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/sounds\">\n")
        for sid in sorted(build().keys()):
            f.write("  <file alias=\"%d.wav\">sounds/%d.wav</file>\n" % (sid, sid))
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
