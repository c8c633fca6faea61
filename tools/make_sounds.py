#!/usr/bin/env python3
"""Synthesises the sound clips into content/Sound/ (16-bit PCM, mono, 22050 Hz):
six slaps "Atk1".."Atk6", the boss hits "Boss1" and "Boss2", the critical hit
"Ctr", the level-up fanfare "leveUp" and blip "levelUp_item", the coin sounds
"Money1" and "Money2", and the popup sounds "Open" and "Pause".

Run from anywhere: python3 tools/make_sounds.py"""

import math
import random

from content_lib import RATE, write_wav


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mixed(*layers):
    out = [0.0] * max(len(x) for x in layers)
    for layer in layers:
        for i, s in enumerate(layer):
            out[i] += s
    return out


def delayed(samples, seconds):
    return silence(seconds) + samples


def gain(samples, g):
    return [s * g for s in samples]


def normalise(samples, peak=0.9):
    m = max(abs(s) for s in samples) or 1
    return [s * peak / m for s in samples]


def fade_out(samples, seconds=0.01):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[-1 - i] *= i / n
    return samples


def lowpass(samples, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    return [s - l for s, l in zip(samples, lowpass(samples, cutoff))]


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def envelope(samples, attack, decay):
    """Linear attack, then exponential decay with time constant `decay` seconds."""
    out = []
    for i, s in enumerate(samples):
        t = i / RATE
        e = t / attack if t < attack else math.exp(-(t - attack) / decay)
        out.append(s * e)
    return out


def tone(freq, seconds, decay, shape="sine", slide=0.0, attack=0.002):
    """A note; `slide` bends the pitch by that factor over the note."""
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        f = freq * (1 + slide * i / n)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            s = math.sin(2 * math.pi * p)
        elif shape == "square":
            s = 0.6 if p < 0.5 else -0.6
        else:  # triangle
            s = 4 * abs(p - 0.5) - 1
        out.append(s)
    return envelope(out, attack, decay)


def room(samples, delay=0.031, feedback=0.35, taps=4):
    """A little slap-back off the walls."""
    out = samples + silence(delay * taps)
    d = int(delay * RATE)
    for k in range(1, taps + 1):
        g = feedback ** k
        for i, s in enumerate(samples):
            out[i + d * k] += s * g
    return out


def slap(rng, bright, decay, body_hz, double=0.0, size=1.0):
    crack = envelope(highpass(noise(0.3, rng), bright), 0.0008, decay)
    flesh = envelope(lowpass(noise(0.3, rng), 1800), 0.001, decay * 1.6)
    thump = tone(body_hz, 0.3, 0.05, slide=-0.4)
    hit = mixed(crack, gain(flesh, 0.8), gain(thump, 0.5))
    if double:
        hit = mixed(hit, delayed(gain(hit, 0.45), double))
    return fade_out(normalise(room(hit, 0.027 * size, 0.3), 0.92))


def chord(notes, seconds, decay, shape="triangle"):
    return mixed(*[tone(f, seconds, decay, shape) for f in notes])


def arpeggio(notes, step, length, decay, shape="square"):
    return mixed(*[delayed(tone(f, length, decay, shape), i * step) for i, f in enumerate(notes)])


def clips():
    rng = random.Random(2024)
    c = {}
    c["Atk1"] = slap(rng, 1400, 0.035, 190)
    c["Atk2"] = slap(rng, 2200, 0.028, 230)
    c["Atk3"] = slap(rng, 1000, 0.05, 160, size=1.3)
    c["Atk4"] = slap(rng, 1800, 0.03, 210, double=0.045)
    c["Atk5"] = slap(rng, 2800, 0.022, 260)
    c["Atk6"] = slap(rng, 1200, 0.06, 140, size=1.5)
    boom = tone(62, 1.2, 0.45, slide=-0.3)
    partials = mixed(*[gain(tone(f, 1.2, 0.3 + 0.1 * k), 0.35 / (k + 1)) for k, f in enumerate((147, 233, 351, 497))])
    c["Boss1"] = fade_out(normalise(mixed(boom, partials, slap(rng, 900, 0.08, 90, size=2.0)), 0.95))
    sweep = envelope(lowpass(noise(0.55, rng), 3000), 0.4, 0.05)
    c["Boss2"] = fade_out(normalise(mixed(gain(sweep, 0.5), delayed(mixed(tone(55, 0.7, 0.25, slide=-0.4),
                                                                           slap(rng, 800, 0.07, 80, size=2.0)), 0.42))))
    ching = mixed(*[gain(tone(f, 0.5, 0.16), 0.5) for f in (2093, 2637, 3136)])
    c["Ctr"] = fade_out(normalise(mixed(slap(rng, 2500, 0.03, 240), delayed(ching, 0.02))))
    c["leveUp"] = fade_out(normalise(room(mixed(arpeggio((523, 659, 784, 1047), 0.11, 0.3, 0.12),
                                                delayed(chord((523, 784, 1047), 0.45, 0.2), 0.44)), 0.07, 0.25, 2)))
    c["levelUp_item"] = fade_out(normalise(arpeggio((880, 1319), 0.07, 0.16, 0.05, "triangle"), 0.8))
    c["Money1"] = fade_out(normalise(mixed(tone(1976, 0.3, 0.06), delayed(tone(2637, 0.3, 0.09), 0.07)), 0.8))
    c["Money2"] = fade_out(normalise(mixed(*[delayed(gain(tone(f, 0.25, 0.05), 0.8), 0.055 * i)
                                             for i, f in enumerate((1568, 2093, 1760, 2349, 1976, 2637, 3136))]), 0.8))
    whoosh = envelope(highpass(noise(0.16, rng), 900), 0.05, 0.04)
    c["Open"] = fade_out(normalise(mixed(tone(320, 0.16, 0.06, slide=1.8, attack=0.01), gain(whoosh, 0.3)), 0.8))
    c["Pause"] = fade_out(normalise(mixed(tone(660, 0.1, 0.03, "triangle"),
                                          delayed(tone(440, 0.12, 0.04, "triangle"), 0.08)), 0.7))
    return c


def trimmed(samples, floor=0.002):
    """Without the silent tail the decays leave."""
    end = len(samples)
    while end > 1 and abs(samples[end - 1]) < floor:
        end -= 1
    return samples[:end]


def main():
    for name, samples in clips().items():
        write_wav("Sound/%s.wav" % name, trimmed(samples))
    print("clips written")


if __name__ == "__main__":
    main()
