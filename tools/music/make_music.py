#!/usr/bin/env python3
"""Composes and renders the game's music and crowd sounds as Ogg Vorbis files.

    python3 tools/music/make_music.py [data-dir]

Writes, under data/Sound/:
  Music/Menu.ogg        home-screen loop: 100 bpm, A minor, 16 bars (38.4 s), seamless
  Music/Race.ogg        race loop: 128 bpm, E minor, 16 bars (30 s), seamless
  Music/RaceWon.ogg     race-won jingle: a brass-like fanfare, about 4.5 s
  Crowd/Cheer.ogg       the finish-line crowd's cheer and applause, about 5 s
  Crowd/Ambience.ogg    the crowd's murmur while it waits, an 8 s seamless loop
  Fireworks/Burst.ogg   the finish cannons' three volleys and the sparks' crackle

Everything is synthesised here in plain Python 3 (math, random, struct, wave):
drums from pitched sines and filtered noise, bass and chords from band-limited
saws through a resonant low-pass, leads from pulse waves with vibrato and an
echo; the crowd from many short vowel shouts (a glottal buzz through two
formant filters) over breath noise and hand claps. A fixed seed per sound makes
every run render the same samples; `oggenc` (Debian's vorbis-tools) encodes
them with a fixed stream serial, so the files come out the same every run.
Loops are rendered on a ring buffer: a note's tail past the end wraps to the
start, so the loop point has no click and no gap.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

TAU = 2.0 * math.pi
MUSIC_RATE = 32000
FX_RATE = 22050


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- a stereo ring buffer ---------------------------------------------------------------------

class Track:
    def __init__(self, seconds, rate, loop):
        self.rate = rate
        self.n = int(round(seconds * rate))
        self.left = [0.0] * self.n
        self.right = [0.0] * self.n
        self.loop = loop

    def add(self, start, samples, gain=1.0, pan=0.0):
        """Mixes mono samples in at `start` seconds; pan -1 (left) .. 1 (right)."""
        gl = gain * math.cos((pan + 1.0) * math.pi / 4.0) * math.sqrt(2.0)
        gr = gain * math.sin((pan + 1.0) * math.pi / 4.0) * math.sqrt(2.0)
        i0 = int(round(start * self.rate))
        n = self.n
        left, right = self.left, self.right
        for k, s in enumerate(samples):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            left[i] += s * gl
            right[i] += s * gr

    def add_stereo(self, start, ls, rs, gain=1.0):
        i0 = int(round(start * self.rate))
        n = self.n
        for k in range(len(ls)):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            self.left[i] += ls[k] * gain
            self.right[i] += rs[k] * gain

    def echo(self, delay, feedback, mix, source):
        """A ping-pong echo of `source` (another Track) mixed into this one."""
        d = int(delay * self.rate)
        bl = [0.0] * d
        br = [0.0] * d
        passes = 2 if self.loop else 1
        j = 0
        for _ in range(passes):
            for i in range(self.n):
                el, er = bl[j], br[j]
                if _ == passes - 1:
                    self.left[i] += source.left[i] + el * mix
                    self.right[i] += source.right[i] + er * mix
                bl[j] = source.right[i] + er * feedback
                br[j] = source.left[i] + el * feedback
                j = (j + 1) % d

    def normalise(self, peak=0.89):
        m = max(max(abs(x) for x in self.left), max(abs(x) for x in self.right), 1e-9)
        g = peak / m
        self.left = [soft(x * g) for x in self.left]
        self.right = [soft(x * g) for x in self.right]


def soft(x):
    """A gentle limiter: linear up to 0.7, then rounding off below 1."""
    a = abs(x)
    if a <= 0.7:
        return x
    y = 0.7 + 0.3 * math.tanh((a - 0.7) / 0.3)
    return y if x > 0 else -y


# --- voices --------------------------------------------------------------------------------------

def envelope(n, rate, attack, decay, sustain, release, hold):
    """ADSR over n samples: the note is held `hold` seconds, then released."""
    out = [0.0] * n
    a = max(1, int(attack * rate))
    d = max(1, int(decay * rate))
    h = int(hold * rate)
    r = max(1, int(release * rate))
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i >= h:
            v *= max(0.0, 1.0 - (i - h) / r)
        out[i] = v
    return out


def saw_blep(freq, n, rate, phase=0.0):
    """A band-limited sawtooth (polyBLEP) at freq Hz."""
    out = [0.0] * n
    dt = freq / rate
    p = phase
    for i in range(n):
        v = 2.0 * p - 1.0
        if p < dt:
            t = p / dt
            v -= t + t - t * t - 1.0
        elif p > 1.0 - dt:
            t = (p - 1.0) / dt
            v -= t * t + t + t + 1.0
        out[i] = v
        p += dt
        if p >= 1.0:
            p -= 1.0
    return out


def pulse_blep(freq, n, rate, width=0.5, vibrato=0.0, vib_rate=5.5):
    out = [0.0] * n
    p = 0.0
    for i in range(n):
        f = freq * (1.0 + vibrato * math.sin(TAU * vib_rate * i / rate) * min(1.0, i / (0.25 * rate)))
        dt = f / rate
        a = 1.0 if p < width else -1.0
        # polyBLEP at both edges
        if p < dt:
            t = p / dt
            a += t + t - t * t - 1.0
        elif p > 1.0 - dt:
            t = (p - 1.0) / dt
            a += t * t + t + t + 1.0
        q = p - width
        if q < 0.0:
            q += 1.0
        if q < dt:
            t = q / dt
            a -= t + t - t * t - 1.0
        elif q > 1.0 - dt:
            t = (q - 1.0) / dt
            a -= t * t + t + t + 1.0
        out[i] = a * 0.5
        p += dt
        if p >= 1.0:
            p -= 1.0
    return out


def lowpass(samples, rate, cutoff, resonance=0.0, sweep=None):
    """A two-pole state-variable low-pass; `sweep(i)` may give the cutoff per sample."""
    low = band = 0.0
    q = 1.0 - resonance * 0.9
    out = [0.0] * len(samples)
    f = 2.0 * math.sin(math.pi * min(cutoff, rate * 0.2) / rate)
    for i, x in enumerate(samples):
        if sweep is not None and (i & 15) == 0:
            f = 2.0 * math.sin(math.pi * min(sweep(i), rate * 0.2) / rate)
        low += f * band
        high = x - low - q * band
        band += f * high
        out[i] = low
    return out


def bandpass(samples, rate, freq, q):
    w = TAU * freq / rate
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def highpass1(samples, rate, cutoff):
    a = math.exp(-TAU * cutoff / rate)
    out = [0.0] * len(samples)
    px = py = 0.0
    for i, x in enumerate(samples):
        py = a * (py + x - px)
        px = x
        out[i] = py
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


# --- drums ---------------------------------------------------------------------------------------

def kick(rate, punch=1.0):
    n = int(0.42 * rate)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / rate
        f = 46.0 + 110.0 * punch * math.exp(-t * 28.0)
        ph += TAU * f / rate
        amp = math.exp(-t * 7.5)
        click = math.exp(-t * 300.0) * 0.35
        out[i] = math.sin(ph) * amp + click * math.sin(ph * 7.0)
    return out


def snare(rate, rng, tone=190.0, length=0.22):
    n = int(length * rate)
    body = [math.sin(TAU * tone * i / rate) * math.exp(-i / rate * 30.0) for i in range(n)]
    rattle = highpass1(noise(n, rng), rate, 1800.0)
    return [0.55 * body[i] + 0.75 * rattle[i] * math.exp(-i / rate * 16.0) for i in range(n)]


def clap(rate, rng):
    n = int(0.25 * rate)
    src = bandpass(noise(n, rng), rate, 1400.0, 1.2)
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        # three quick slaps, then the room
        env = 0.0
        for k, at in enumerate((0.0, 0.011, 0.023)):
            if t >= at:
                env = max(env, math.exp(-(t - at) * (180.0 if k < 2 else 22.0)))
        out[i] = src[i] * env * 2.2
    return out


def hat(rate, rng, length=0.05, open_=False):
    n = int((0.32 if open_ else length) * rate)
    src = highpass1(highpass1(noise(n, rng), rate, 6500.0), rate, 6500.0)
    k = 9.0 if open_ else 70.0
    return [src[i] * math.exp(-i / rate * k) for i in range(n)]


def crash(rate, rng, length=2.2):
    n = int(length * rate)
    src = highpass1(noise(n, rng), rate, 3500.0)
    return [src[i] * math.exp(-i / rate * 2.2) * 0.8 for i in range(n)]


# --- pitched instruments ------------------------------------------------------------------------

def bass_note(note, seconds, rate, bright=900.0):
    n = int((seconds + 0.08) * rate)
    f = midi_hz(note)
    s = saw_blep(f, n, rate)
    sub = [math.sin(TAU * f * i / rate) for i in range(n)]
    env = envelope(n, rate, 0.004, 0.12, 0.7, 0.06, seconds)
    filt = lowpass([0.6 * s[i] + 0.6 * sub[i] for i in range(n)], rate, bright, 0.4,
                   sweep=lambda i: 220.0 + bright * math.exp(-i / rate * 9.0))
    return [filt[i] * env[i] for i in range(n)]


def pad_chord(notes, seconds, rate, cutoff=1600.0):
    n = int((seconds + 0.6) * rate)
    mix = [0.0] * n
    for note in notes:
        for detune, ph in ((-0.09, 0.1), (0.0, 0.5), (0.08, 0.8)):
            s = saw_blep(midi_hz(note + detune), n, rate, ph)
            for i in range(n):
                mix[i] += s[i]
    env = envelope(n, rate, 0.18, 0.4, 0.8, 0.55, seconds)
    filt = lowpass(mix, rate, cutoff, 0.2)
    g = 1.0 / (3.0 * len(notes))
    return [filt[i] * env[i] * g for i in range(n)]


def stab_chord(notes, seconds, rate, cutoff=2600.0):
    n = int((seconds + 0.15) * rate)
    mix = [0.0] * n
    for note in notes:
        for detune in (-0.06, 0.06):
            s = saw_blep(midi_hz(note + detune), n, rate)
            for i in range(n):
                mix[i] += s[i]
    env = envelope(n, rate, 0.003, 0.18, 0.35, 0.1, seconds)
    filt = lowpass(mix, rate, cutoff, 0.35, sweep=lambda i: 500.0 + cutoff * math.exp(-i / rate * 6.0))
    g = 1.0 / (2.0 * len(notes))
    return [filt[i] * env[i] * g for i in range(n)]


def lead_note(note, seconds, rate, width=0.35, vibrato=0.004, cutoff=3200.0, release=0.12):
    n = int((seconds + release + 0.02) * rate)
    s = pulse_blep(midi_hz(note), n, rate, width, vibrato)
    env = envelope(n, rate, 0.01, 0.15, 0.75, release, seconds)
    filt = lowpass(s, rate, cutoff, 0.25)
    return [filt[i] * env[i] for i in range(n)]


def pluck(note, seconds, rate, cutoff=4200.0):
    n = int((seconds + 0.25) * rate)
    s = saw_blep(midi_hz(note), n, rate)
    t2 = pulse_blep(midi_hz(note + 12), n, rate, 0.5)
    mix = [0.7 * s[i] + 0.3 * t2[i] for i in range(n)]
    filt = lowpass(mix, rate, cutoff, 0.3, sweep=lambda i: 300.0 + cutoff * math.exp(-i / rate * 14.0))
    env = envelope(n, rate, 0.002, 0.25, 0.0, 0.05, seconds)
    return [filt[i] * env[i] for i in range(n)]


def brass(note, seconds, rate):
    n = int((seconds + 0.3) * rate)
    mix = [0.0] * n
    for detune in (-0.07, 0.0, 0.07):
        s = saw_blep(midi_hz(note + detune), n, rate)
        for i in range(n):
            mix[i] += s[i] / 3.0
    filt = lowpass(mix, rate, 2800.0, 0.3, sweep=lambda i: 600.0 + 2600.0 * min(1.0, i / (0.08 * rate)))
    env = envelope(n, rate, 0.03, 0.2, 0.8, 0.25, seconds)
    return [filt[i] * env[i] for i in range(n)]


# --- the pieces ----------------------------------------------------------------------------------

def chord_notes(root, minor):
    third = 3 if minor else 4
    return [root, root + third, root + 7]


def menu_loop():
    """Laid-back synth pop: Am F C G, a pad, a walking bass, a soft beat and a hook."""
    rng = random.Random(1001)
    rate = MUSIC_RATE
    bpm = 100.0
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = 16
    song = Track(bars * bar, rate, True)
    lead_bus = Track(bars * bar, rate, True)
    # A minor: Am, F, C, G, one bar each (C major's vi-IV-I-V).
    prog = [(57, True), (53, False), (48, False), (55, False)]
    k = kick(rate, 0.8)
    s = snare(rate, rng, 200.0, 0.2)
    c = clap(rate, rng)
    h = hat(rate, rng, 0.045)
    ho = hat(rate, rng, open_=True)
    for b in range(bars):
        root, minor = prog[b % 4]
        t0 = b * bar
        notes = chord_notes(root + 12, minor)
        # voicing: keep the pad between G3 and E5
        notes = [x if x >= 55 else x + 12 for x in notes]
        song.add(t0, pad_chord(notes, bar - 0.05, rate, 1400.0 if b < 8 else 2000.0), 0.55, -0.25)
        # Bass: root on 1, fifth on the "and" of 2, octave on 3, root on 4-and.
        for at, off, length in ((0.0, 0, 1.4), (1.5, 7, 0.45), (2.0, 12, 0.9), (3.5, 0, 0.45)):
            song.add(t0 + at * beat, bass_note(root - 12 + off, length * beat, rate, 700.0), 0.5)
        # Drums: a half-time feel in the intro, the full beat from bar 5.
        if b >= 4 or b % 2 == 1:
            for beat_i in range(4):
                if beat_i in (0, 2) or (b >= 4 and beat_i == 2 and False):
                    song.add(t0 + beat_i * beat, k, 0.8)
            song.add(t0 + 2.75 * beat, k, 0.45)
        if b >= 4:
            song.add(t0 + 1 * beat, s, 0.35, 0.05)
            song.add(t0 + 3 * beat, c, 0.45, 0.05)
            song.add(t0 + 3 * beat, s, 0.3, 0.05)
        for e in range(8):
            if b < 2 and e % 2 == 0:
                continue
            song.add(t0 + e * 0.5 * beat, ho if (e == 7 and b % 4 == 3) else h, 0.16 if e % 2 else 0.11, 0.35)
        # Plucked chord arpeggio in eighths.
        arp = notes + [notes[1] + 12]
        for e in range(8):
            note = arp[[0, 1, 2, 3, 2, 1, 2, 3][e]]
            lead_bus.add(t0 + e * 0.5 * beat, pluck(note + 12, 0.45 * beat, rate, 2600.0), 0.12,
                         -0.5 if e % 2 else 0.5)
    # The hook, over bars 5-12 and again, varied, over 13-16.
    hook = [  # (bar, beat, midi note, beats)
        (0, 0.0, 76, 1.0), (0, 1.0, 74, 0.5), (0, 1.5, 72, 0.5), (0, 2.0, 69, 1.5), (0, 3.5, 72, 0.5),
        (1, 0.0, 72, 1.0), (1, 1.0, 69, 0.5), (1, 1.5, 67, 0.5), (1, 2.0, 65, 2.0),
        (2, 0.0, 67, 0.5), (2, 0.5, 72, 0.5), (2, 1.0, 76, 1.0), (2, 2.0, 79, 1.0), (2, 3.0, 76, 1.0),
        (3, 0.0, 74, 1.5), (3, 1.5, 71, 0.5), (3, 2.0, 74, 1.0), (3, 3.0, 67, 1.0),
    ]
    for start_bar in (4, 8, 12):
        for bb, bt, note, length in hook:
            if start_bar == 12 and bb == 3:
                note = {74: 76, 71: 72, 67: 69}.get(note, note)
            t = (start_bar + bb) * bar + bt * beat
            lead_bus.add(t, lead_note(note, length * beat * 0.92, rate, 0.3, 0.005, 2600.0, 0.18), 0.2, 0.1)
    song.echo(beat * 0.75, 0.35, 0.45, lead_bus)
    song.normalise()
    return song


def race_loop():
    """Driving electro-rock: Em C G D at 128 bpm, four to the floor, pumping bass, arps, a hook."""
    rng = random.Random(2002)
    rate = MUSIC_RATE
    bpm = 128.0
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = 16
    song = Track(bars * bar, rate, True)
    lead_bus = Track(bars * bar, rate, True)
    prog = [(52, True), (48, False), (55, False), (50, False)]  # Em C G D
    k = kick(rate, 1.0)
    s = snare(rate, rng, 210.0, 0.24)
    c = clap(rate, rng)
    h = hat(rate, rng, 0.035)
    ho = hat(rate, rng, open_=True)
    cr = crash(rate, rng)
    for b in range(bars):
        root, minor = prog[b % 4]
        t0 = b * bar
        notes = chord_notes(root + 12, minor)
        notes = [x if x >= 59 else x + 12 for x in notes]
        if b % 8 == 0:
            song.add(t0, cr, 0.3, -0.3)
        # Off-beat chord stabs.
        for e in range(8):
            if e % 2 == 1:
                song.add(t0 + e * 0.5 * beat, stab_chord(notes, 0.3 * beat, rate, 2400.0), 0.33, -0.2)
        # Pumping eighth-note bass with an octave kick on the last eighth.
        for e in range(8):
            note = root - 12 + (12 if e == 7 else 0)
            song.add(t0 + e * 0.5 * beat, bass_note(note, 0.42 * beat, rate, 1100.0), 0.42)
        for q in range(4):
            song.add(t0 + q * beat, k, 0.9)
        song.add(t0 + 1 * beat, s, 0.42, 0.05)
        song.add(t0 + 3 * beat, s, 0.42, 0.05)
        song.add(t0 + 3 * beat, c, 0.3, -0.05)
        for sx in range(16):
            if sx % 4 == 2:
                song.add(t0 + sx * 0.25 * beat, ho, 0.12, 0.4)
            else:
                song.add(t0 + sx * 0.25 * beat, h, 0.13 if sx % 2 else 0.08, 0.4)
        if b % 4 == 3:  # a snare roll into the next phrase
            for sx in range(12, 16):
                song.add(t0 + sx * 0.25 * beat, s, 0.16 + 0.05 * (sx - 12), 0.05)
        # Sixteenth arpeggio from bar 5.
        if b >= 4:
            arp = [notes[0], notes[1], notes[2], notes[0] + 12]
            order = [0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 3, 1, 2, 0, 2]
            for sx in range(16):
                lead_bus.add(t0 + sx * 0.25 * beat, pluck(arp[order[sx]] + 12, 0.22 * beat, rate, 3800.0),
                             0.085, -0.6 if sx % 2 else 0.6)
    hook = [
        (0, 0.0, 71, 0.75), (0, 0.75, 71, 0.25), (0, 1.0, 74, 0.5), (0, 1.5, 76, 1.0), (0, 2.5, 74, 0.5),
        (0, 3.0, 71, 1.0),
        (1, 0.0, 72, 0.75), (1, 0.75, 72, 0.25), (1, 1.0, 76, 0.5), (1, 1.5, 79, 1.5), (1, 3.0, 76, 1.0),
        (2, 0.0, 74, 0.75), (2, 0.75, 74, 0.25), (2, 1.0, 79, 0.5), (2, 1.5, 83, 1.0), (2, 2.5, 81, 0.5),
        (2, 3.0, 79, 1.0),
        (3, 0.0, 78, 1.5), (3, 1.5, 76, 0.5), (3, 2.0, 74, 1.0), (3, 3.0, 78, 1.0),
    ]
    for start_bar in (8, 12):
        for bb, bt, note, length in hook:
            t = (start_bar + bb) * bar + bt * beat
            lead_bus.add(t, lead_note(note, length * beat * 0.9, rate, 0.25, 0.006, 3600.0, 0.1), 0.22, 0.0)
            if start_bar == 12:  # doubled an octave down the second time
                lead_bus.add(t, lead_note(note - 12, length * beat * 0.9, rate, 0.5, 0.004, 2000.0, 0.1), 0.12,
                             -0.15)
    song.echo(beat * 0.75, 0.3, 0.35, lead_bus)
    song.normalise()
    return song


def race_won_jingle():
    """A bright fanfare: a rising arpeggio, then IV - V - I with a held, shimmering chord."""
    rng = random.Random(3003)
    rate = MUSIC_RATE
    song = Track(4.8, rate, False)
    bus = Track(4.8, rate, False)
    beat = 60.0 / 150.0
    # Rising triplet arpeggio, C major.
    for i, note in enumerate([60, 64, 67, 72, 76, 79]):
        bus.add(i * beat / 3.0, pluck(note + 12, beat / 3.0, rate, 5000.0), 0.22, -0.4 + 0.16 * i)
    t = 2.0 * beat
    # F, G, then C held.
    chords = [([65, 69, 72, 77], 0.5, 41), ([67, 71, 74, 79], 0.5, 43), ([72, 76, 79, 84], 3.2, 36)]
    for notes, beats, bass in chords:
        for note in notes:
            song.add(t, brass(note, beats * beat if beats < 1 else 2.4, rate), 0.16, (note - 72) / 24.0)
        song.add(t, bass_note(bass, min(beats * beat, 2.0), rate, 700.0), 0.45)
        song.add(t, kick(rate), 0.7)
        song.add(t, snare(rate, rng, 200.0, 0.25), 0.35)
        t += beats * beat
    last = t - 3.2 * beat
    song.add(last, crash(rate, rng, 3.0), 0.45, 0.2)
    # Melody over the chords: the top line C - D - E... G.
    for i, (note, at, length) in enumerate([(77, 0.0, 0.45), (79, 0.5, 0.45), (84, 1.0, 2.6)]):
        bus.add(2.0 * beat + at * beat, lead_note(note, length, rate, 0.3, 0.006, 3800.0, 0.5), 0.2, 0.0)
    # Sparkle on the held chord.
    for i in range(10):
        note = [84, 88, 91, 96][i % 4]
        bus.add(last + 0.12 * i, pluck(note, 0.1, rate, 6000.0), 0.06 * (1.0 - i / 12.0), rng.uniform(-0.8, 0.8))
    song.echo(0.21, 0.35, 0.4, bus)
    song.normalise()
    fade = int(0.4 * rate)
    for i in range(fade):
        g = i / fade
        song.left[-1 - i] *= g
        song.right[-1 - i] *= g
    return song


# --- crowd and fireworks ---------------------------------------------------------------------------

VOWELS = [  # (F1, F2) in Hz: "ah", "eh", "oh", "ay", "oo"
    (760.0, 1200.0), (580.0, 1750.0), (520.0, 920.0), (650.0, 1900.0), (380.0, 950.0),
]


def shout(rate, rng, seconds, pitch, rise):
    """One voice's cheer: a glottal buzz (with jitter) through two vowel formants."""
    n = int(seconds * rate)
    f1, f2 = rng.choice(VOWELS)
    f1 *= rng.uniform(0.9, 1.15)
    f2 *= rng.uniform(0.9, 1.15)
    src = [0.0] * n
    ph = 0.0
    vib = rng.uniform(4.0, 7.0)
    for i in range(n):
        t = i / n
        # pitch rises into the shout and falls off at the end ("wooo-oh")
        f = pitch * (1.0 + rise * math.sin(math.pi * min(1.0, t * 1.6)) - 0.15 * t)
        f *= 1.0 + 0.02 * math.sin(TAU * vib * i / rate) + rng.uniform(-0.01, 0.01)
        ph += f / rate
        if ph >= 1.0:
            ph -= 1.0
        src[i] = (1.0 - 2.0 * ph) * 0.6 + rng.uniform(-0.25, 0.25)
    a = bandpass(src, rate, f1, 5.0)
    b = bandpass(src, rate, f2, 7.0)
    out = [0.0] * n
    att = max(1, int(0.06 * n))
    for i in range(n):
        env = min(1.0, i / att) * (1.0 - (i / n) ** 2.2)
        out[i] = (a[i] * 1.0 + b[i] * 0.6) * env
    return out


def clap_hit(rate, rng):
    n = int(0.06 * rate)
    src = bandpass(noise(n, rng), rate, rng.uniform(1000.0, 2200.0), 1.5)
    return [src[i] * math.exp(-i / rate * rng.uniform(60.0, 110.0)) * 2.5 for i in range(n)]


def crowd_cheer():
    rng = random.Random(4004)
    rate = FX_RATE
    seconds = 5.2
    track = Track(seconds, rate, False)
    # A bed of breath and distant voices that swells with the cheer.
    bed_n = int(seconds * rate)
    bed = lowpass(noise(bed_n, rng), rate, 900.0)
    bed = highpass1(bed, rate, 180.0)
    swell = [min(1.0, (i / rate) / 0.35) * max(0.0, 1.0 - max(0.0, i / rate - 2.8) / 2.4) for i in range(bed_n)]
    track.add(0.0, [bed[i] * swell[i] for i in range(bed_n)], 0.7, -0.2)
    bed2 = highpass1(lowpass(noise(bed_n, rng), rate, 1300.0), rate, 250.0)
    track.add(0.0, [bed2[i] * swell[i] for i in range(bed_n)], 0.6, 0.25)
    # Forty voices cheering, most in the first second and a half.
    for _ in range(42):
        start = abs(rng.gauss(0.15, 0.45))
        length = rng.uniform(0.9, 2.4)
        female = rng.random() < 0.4
        pitch = rng.uniform(200.0, 330.0) if female else rng.uniform(110.0, 190.0)
        track.add(min(start, seconds - 1.0), shout(rate, rng, length, pitch, rng.uniform(0.2, 0.6)),
                  rng.uniform(0.05, 0.12), rng.uniform(-0.9, 0.9))
    # Applause: hundreds of claps, densest in the middle.
    for _ in range(520):
        t = rng.uniform(0.2, seconds - 0.3)
        density = math.exp(-((t - 1.8) / 1.6) ** 2)
        if rng.random() > density:
            continue
        track.add(t, clap_hit(rate, rng), rng.uniform(0.05, 0.14), rng.uniform(-1.0, 1.0))
    track.normalise(0.8)
    return track


def crowd_ambience():
    rng = random.Random(5005)
    rate = FX_RATE
    seconds = 8.0
    track = Track(seconds, rate, True)
    n = track.n
    for pan in (-0.5, 0.5):
        bed = highpass1(lowpass(noise(n, rng), rate, 700.0), rate, 150.0)
        track.add(0.0, bed, 0.5, pan)
    # Murmur: short low "talk" syllables from many people.
    for _ in range(160):
        t = rng.uniform(0.0, seconds)
        female = rng.random() < 0.45
        pitch = rng.uniform(180.0, 260.0) if female else rng.uniform(95.0, 150.0)
        track.add(t, shout(rate, rng, rng.uniform(0.12, 0.35), pitch, 0.05), rng.uniform(0.02, 0.05),
                  rng.uniform(-1.0, 1.0))
    # The odd whistle and a few scattered claps.
    for _ in range(3):
        t = rng.uniform(0.5, seconds - 1.0)
        w = int(0.5 * rate)
        f0 = rng.uniform(1800.0, 2400.0)
        whistle = [math.sin(TAU * (f0 + 500.0 * math.sin(math.pi * i / w)) * i / rate)
                   * math.sin(math.pi * i / w) for i in range(w)]
        track.add(t, whistle, 0.04, rng.uniform(-0.8, 0.8))
    for _ in range(40):
        track.add(rng.uniform(0.0, seconds), clap_hit(rate, rng), rng.uniform(0.03, 0.07), rng.uniform(-1.0, 1.0))
    track.normalise(0.6)
    return track


def fireworks_burst():
    """The finish cannons: three volleys a third of a second apart (a thump, a
    wide burst of noise each), then the sparks crackling as they fall."""
    rng = random.Random(6006)
    rate = FX_RATE
    seconds = 3.0
    track = Track(seconds, rate, False)
    b = int(1.4 * rate)
    for volley in range(3):
        at = 0.01 + volley * 0.33
        gain = 1.0 - 0.18 * volley
        thump = []
        ph = 0.0
        for i in range(b):
            t = i / rate
            ph += TAU * (42.0 + 90.0 * math.exp(-t * 22.0)) / rate
            thump.append(math.sin(ph) * math.exp(-t * 7.0))
        track.add(at, thump, 0.9 * gain)
        for pan in (-0.45, 0.45):
            burst = lowpass(noise(b, rng), rate, 2600.0)
            track.add(at + rng.uniform(0.0, 0.012), [burst[i] * math.exp(-i / rate * 5.0) * 1.5 for i in range(b)],
                      0.7 * gain, pan)
        # the hiss of the sparks leaving the barrel
        hiss = highpass1(noise(int(0.5 * rate), rng), rate, 3500.0)
        track.add(at, [hiss[i] * math.exp(-i / rate * 6.0) for i in range(len(hiss))], 0.3 * gain, rng.uniform(-0.5, 0.5))
    # Crackle: sparks popping as they fall.
    for _ in range(170):
        t = 0.2 + abs(rng.gauss(0.0, 0.8))
        if t > seconds - 0.05:
            continue
        n = int(rng.uniform(0.003, 0.012) * rate)
        pop = [rng.uniform(-1.0, 1.0) * math.exp(-i / max(1, n) * 4.0) for i in range(n)]
        track.add(t, highpass1(pop, rate, 2500.0), rng.uniform(0.1, 0.35) * math.exp(-t * 0.8), rng.uniform(-1.0, 1.0))
    track.normalise(0.9)
    return track


# --- output ------------------------------------------------------------------------------------

def write_ogg(track, path, quality):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "render.wav")
        with wave.open(wav, "wb") as out:
            out.setnchannels(2)
            out.setsampwidth(2)
            out.setframerate(track.rate)
            frames = bytearray()
            for l, r in zip(track.left, track.right):
                frames += struct.pack("<hh", int(round(max(-1.0, min(1.0, l)) * 32767)),
                                      int(round(max(-1.0, min(1.0, r)) * 32767)))
            out.writeframes(bytes(frames))
        subprocess.run(["oggenc", "--quiet", "--serial", "20261227", "--discard-comments", "-q", str(quality),
                        "-o", path, wav], check=True)
    print("wrote %s (%.1f s, %d KB)" % (path, track.n / track.rate, os.path.getsize(path) // 1024))


def main():
    if not shutil.which("oggenc"):
        sys.exit("make_music.py: oggenc is missing (Debian package vorbis-tools; scripts/install-deps installs it)")
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    sound = os.path.join(data, "Sound")
    write_ogg(menu_loop(), os.path.join(sound, "Music", "Menu.ogg"), 3)
    write_ogg(race_loop(), os.path.join(sound, "Music", "Race.ogg"), 3)
    write_ogg(race_won_jingle(), os.path.join(sound, "Music", "RaceWon.ogg"), 4)
    write_ogg(crowd_cheer(), os.path.join(sound, "Crowd", "Cheer.ogg"), 2)
    write_ogg(crowd_ambience(), os.path.join(sound, "Crowd", "Ambience.ogg"), 1)
    write_ogg(fireworks_burst(), os.path.join(sound, "Fireworks", "Burst.ogg"), 3)


if __name__ == "__main__":
    main()
