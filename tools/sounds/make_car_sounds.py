#!/usr/bin/env python3
"""Synthesises the car sound effects and writes the engine-sound templates.

    python3 tools/sounds/make_car_sounds.py [data-dir]

Writes, under data/Sound/:
  Cars/TyreSqueal.wav        looped tyre squeal (drifting)
  Cars/AfterburnerIgnition.wav  the whoomp when the fever boost lights
  Cars/AfterburnerFlame.wav  looped flame roar while the boost runs
  Cars/HitLight.wav, Cars/HitMedium.wav, Cars/HitHeavy.wav  contact hits
  Cars/Coin.wav              coin pick-up chime
  Cars/GearShift.wav         gear-change clunk
  Engines/<Type>.json        one template per engine sound type: the engine
                             synthesiser with that type's voice (the engine
                             itself is rendered live from rpm and throttle)

Plain Python 3 (wave, math, random): no other packages. A fixed seed makes
every run write byte-identical files. Mono, 16 bit, 22050 Hz: small files
that still carry the squeal's and chime's upper partials.
"""

import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi

ENGINE_TYPES = [
    "I4German", "I4Japan", "I4JapanTurbo", "I6German", "I6JapanTurbo", "I6Turbo", "Motorbike",
    "RotorTurbo", "Truck", "V8Classic", "V8ClassicCharger", "V8Modern", "V8ModernCharger",
    "V8Bastion", "V8German", "V8Italian", "V8Highland", "V10German", "V10Italian",
]


# --- small DSP kit ---------------------------------------------------------------------------

class OnePole:
    """One-pole low-pass; `cutoff` in Hz."""

    def __init__(self, cutoff):
        self.a = 1.0 - math.exp(-TAU * cutoff / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.a * (x - self.y)
        return self.y


class BandPass:
    """Two-pole resonator (constant peak gain) at `freq` Hz with quality `q`."""

    def __init__(self, freq, q):
        self.set(freq, q)
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def set(self, freq, q):
        w = TAU * freq / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0

    def __call__(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def noise(rng):
    return rng.uniform(-1.0, 1.0)


def seconds(n):
    return int(round(n * RATE))


def normalise(samples, peak=0.89):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_edges(samples, fade_in=0.004, fade_out=0.02):
    n = len(samples)
    a, b = seconds(fade_in), seconds(fade_out)
    for i in range(min(a, n)):
        samples[i] *= i / a
    for i in range(min(b, n)):
        samples[n - 1 - i] *= i / b
    return samples


def make_loop(samples, overlap):
    """Crossfades the tail into the head so the clip loops without a click."""
    k = seconds(overlap)
    body = samples[: len(samples) - k]
    for i in range(k):
        t = i / k
        body[i] = body[i] * math.sqrt(t) + samples[len(samples) - k + i] * math.sqrt(1.0 - t)
    return body


def soft_clip(x):
    return math.tanh(x)


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


# --- the sounds ------------------------------------------------------------------------------

def tyre_squeal(rng):
    # Rubber slipping on asphalt: a few narrow resonances that wander in pitch
    # (the stick-slip chirp), over hissing road noise. 1.2 s, looped.
    n = seconds(1.35)
    partials = [BandPass(f, 28.0) for f in (1150.0, 1720.0, 2480.0)]
    hiss = BandPass(3400.0, 0.9)
    rumble = OnePole(180.0)
    out = []
    for i in range(n):
        t = i / RATE
        src = noise(rng)
        wobble = 1.0 + 0.045 * math.sin(TAU * 5.3 * t) + 0.02 * math.sin(TAU * 13.1 * t + 1.3)
        for p, base, q in zip(partials, (1150.0, 1720.0, 2480.0), (28.0, 32.0, 24.0)):
            p.set(base * wobble, q)
        # Stick-slip: the squeal pulses a little at about 23 Hz.
        chatter = 0.75 + 0.25 * math.sin(TAU * 23.0 * t + 0.6 * math.sin(TAU * 2.1 * t))
        tone = (partials[0](src) * 1.0 + partials[1](src) * 0.55 + partials[2](src) * 0.3) * chatter
        out.append(tone * 6.0 + hiss(src) * 0.22 + rumble(src) * 0.5)
    return normalise(make_loop([soft_clip(s) for s in out], 0.15), 0.8)


def afterburner_ignition(rng):
    # A gas flame lighting: a low whoomp that sweeps up, a burst of roar and
    # a crackle tail. 0.7 s.
    n = seconds(0.7)
    body = BandPass(120.0, 1.2)
    roar = OnePole(900.0)
    crack = BandPass(2600.0, 2.0)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = (1.0 - math.exp(-t / 0.012)) * math.exp(-t / 0.22)
        f = 55.0 + 85.0 * (1.0 - math.exp(-t / 0.06))
        phase += TAU * f / RATE
        body.set(90.0 + 400.0 * min(1.0, t / 0.25), 1.2)
        src = noise(rng)
        whoomp = math.sin(phase) * math.exp(-t / 0.16)
        pops = src if rng.random() < 0.004 * math.exp(-t / 0.3) + 0.0005 else 0.0
        out.append(env * (1.3 * whoomp + 3.5 * body(src) + 1.4 * roar(src)) + 0.9 * crack(pops * 8.0))
    return normalise(fade_edges([soft_clip(1.6 * s) for s in out], 0.002, 0.06), 0.85)


def afterburner_flame(rng):
    # The boost's steady burn: turbulent low roar, a breathy mid band and
    # sparse crackles. 1.5 s, looped.
    n = seconds(1.65)
    low = OnePole(260.0)
    low2 = OnePole(260.0)
    mid = BandPass(700.0, 0.8)
    crack = BandPass(3100.0, 3.0)
    out = []
    for i in range(n):
        t = i / RATE
        src = noise(rng)
        flutter = 0.8 + 0.2 * math.sin(TAU * 7.0 * t) * math.sin(TAU * 1.7 * t + 0.4)
        pops = src * 10.0 if rng.random() < 0.0025 else 0.0
        out.append(flutter * (2.8 * low2(low(src)) + 0.9 * mid(src)) + 0.6 * crack(pops))
    return normalise(make_loop([soft_clip(1.4 * s) for s in out], 0.15), 0.75)


def hit(rng, weight):
    # A car body hitting something: a low thump whose pitch drops, the
    # inharmonic ring of sheet metal, and a burst of scraping noise. Heavier
    # hits are lower, longer and noisier.
    length = 0.35 + 0.35 * weight
    n = seconds(length)
    thump_f = 110.0 - 45.0 * weight
    ring = [(330.0, 1.0), (507.0, 0.7), (771.0, 0.5), (1163.0, 0.35), (1655.0, 0.25)]
    ring = [(f * (1.0 - 0.25 * weight), a) for f, a in ring]
    crunch = BandPass(1800.0 - 600.0 * weight, 1.4)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * thump_f * (1.0 + 1.5 * math.exp(-t / 0.02)) / RATE
        thump = math.sin(phase) * math.exp(-t / (0.06 + 0.06 * weight))
        metal = sum(a * math.sin(TAU * f * t + k) * math.exp(-t / (0.05 + 0.03 * k + 0.05 * weight))
                    for k, (f, a) in enumerate(ring))
        burst = crunch(noise(rng)) * math.exp(-t / (0.03 + 0.08 * weight)) * 4.0
        out.append(1.6 * thump + 0.45 * metal + burst * (0.6 + weight))
    return normalise(fade_edges([soft_clip(1.3 * s) for s in out], 0.001, 0.05), 0.9)


def coin(rng):
    # The classic two-note pick-up: B5 then E6, bell-like partials with a
    # quick attack and a ringing decay. 0.45 s.
    n = seconds(0.45)
    notes = [(987.77, 0.0), (1318.51, 0.075)]
    partials = [(1.0, 1.0), (2.0, 0.35), (3.0, 0.18), (4.2, 0.08)]
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for f, start in notes:
            if t < start:
                continue
            u = t - start
            env = min(1.0, u / 0.003) * math.exp(-u / 0.16)
            for mult, amp in partials:
                s += amp * env * math.sin(TAU * f * mult * u) * math.exp(-u * (mult - 1.0) * 6.0)
        # A touch of shimmer at the strike.
        s += 0.05 * noise(rng) * math.exp(-t / 0.01)
        out.append(s)
    return normalise(fade_edges(out, 0.001, 0.04), 0.8)


def gear_shift(rng):
    # The gearbox: a dry mechanical click, then a short low clunk as the
    # next gear bites. 0.22 s.
    n = seconds(0.22)
    click = BandPass(3200.0, 3.0)
    clunk = BandPass(160.0, 2.5)
    out = []
    for i in range(n):
        t = i / RATE
        src = noise(rng)
        first = click(src) * math.exp(-t / 0.006) * 5.0
        u = t - 0.045
        second = clunk(src) * math.exp(-u / 0.04) * 9.0 if u >= 0.0 else 0.0
        tick = math.sin(TAU * 95.0 * u) * math.exp(-u / 0.03) if u >= 0.0 else 0.0
        out.append(first + second + 0.8 * tick)
    return normalise(fade_edges([soft_clip(s) for s in out], 0.0005, 0.03), 0.8)


def engine_template(kind):
    return {
        "name": "EngineSound_" + kind,
        "components": [{"type": "EngineSound", "Preset": kind}],
    }


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", "..", "data"))
    sound = os.path.join(root, "Sound")
    makers = [
        ("Cars/TyreSqueal.wav", tyre_squeal),
        ("Cars/AfterburnerIgnition.wav", afterburner_ignition),
        ("Cars/AfterburnerFlame.wav", afterburner_flame),
        ("Cars/HitLight.wav", lambda rng: hit(rng, 0.0)),
        ("Cars/HitMedium.wav", lambda rng: hit(rng, 0.5)),
        ("Cars/HitHeavy.wav", lambda rng: hit(rng, 1.0)),
        ("Cars/Coin.wav", coin),
        ("Cars/GearShift.wav", gear_shift),
    ]
    for index, (name, make) in enumerate(makers):
        rng = random.Random(9000 + index)
        write_wav(os.path.join(sound, name), make(rng))
        print("wrote", name)
    for kind in ENGINE_TYPES:
        path = os.path.join(sound, "Engines", kind + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            json.dump(engine_template(kind), out, indent=2)
            out.write("\n")
    print("wrote", len(ENGINE_TYPES), "engine templates")


if __name__ == "__main__":
    main()
