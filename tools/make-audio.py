#!/usr/bin/env python3
"""Writes the game's small WAV sounds into data/audio/ (22050 Hz, 16-bit, mono).

Every sound is made from tones, noise and envelopes with a fixed random seed, so running the script
again gives the same bytes. Python 3 standard library only.

    python3 tools/make-audio.py            # writes data/audio/*.wav next to this script's repository
    python3 tools/make-audio.py OUT_DIR    # writes them into OUT_DIR instead
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def samples(seconds):
    return range(int(seconds * RATE))


def tone(freq, t):
    return math.sin(2.0 * math.pi * freq * t)


def decay(t, rate):
    return math.exp(-rate * t)


def attack_release(t, length, attack=0.005, release=0.03):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def notes(pitches, note_length, gap=0.0, level=0.5):
    """A run of sine notes with a little of the octave above, each with its own envelope."""
    out = []
    for freq in pitches:
        for i in samples(note_length):
            t = i / RATE
            env = attack_release(t, note_length) * decay(t, 4.0)
            out.append(level * env * (0.8 * tone(freq, t) + 0.2 * tone(2 * freq, t)))
        out.extend([0.0] * int(gap * RATE))
    return out


def noise_burst(rng, seconds, decay_rate, level, smooth=0.0):
    """White noise under an exponential decay; `smooth` (0..1) low-passes it for a duller sound."""
    out = []
    held = 0.0
    for i in samples(seconds):
        t = i / RATE
        held = smooth * held + (1.0 - smooth) * rng.uniform(-1.0, 1.0)
        out.append(level * decay(t, decay_rate) * held)
    return out


def mix(*tracks):
    length = max(len(track) for track in tracks)
    return [sum(track[i] for track in tracks if i < len(track)) for i in range(length)]


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def repeat_sound():
    # A short, bright blip that can sound many times in a row.
    return notes([1320.0], 0.12, level=0.45)


def success_sound():
    return notes([523.25, 659.25, 783.99, 1046.5], 0.14, level=0.45)


def fail_sound():
    return notes([392.0, 329.63, 261.63], 0.22, level=0.45)


def collect_sound():
    return notes([987.77, 1318.5], 0.1, level=0.4)


def firecracker_sound(rng):
    out = []
    for _ in range(6):
        out.extend(noise_burst(rng, 0.05, 60.0, 0.8))
        out.extend(silence(rng.uniform(0.01, 0.05)))
    return out


def pop_sound():
    out = []
    for i in samples(0.08):
        t = i / RATE
        freq = 900.0 - 6000.0 * t
        out.append(0.6 * decay(t, 50.0) * tone(freq, t))
    return out


def gunshot_sound(rng):
    crack = noise_burst(rng, 0.3, 18.0, 0.9, smooth=0.3)
    thump = [0.6 * decay(i / RATE, 25.0) * tone(70.0, i / RATE) for i in samples(0.3)]
    return mix(crack, thump)


def reload_click_sound(rng):
    first = noise_burst(rng, 0.02, 250.0, 0.7)
    second = noise_burst(rng, 0.03, 200.0, 0.6, smooth=0.2)
    return first + silence(0.06) + second


def footstep_sound(rng):
    scuff = noise_burst(rng, 0.12, 35.0, 0.5, smooth=0.85)
    thud = [0.4 * decay(i / RATE, 40.0) * tone(90.0, i / RATE) for i in samples(0.12)]
    return mix(scuff, thud)


def concrete_step_sound(rng, pitch):
    scuff = noise_burst(rng, 0.1, 45.0, 0.45, smooth=0.9)
    thud = [0.45 * decay(i / RATE, 45.0) * tone(pitch, i / RATE) for i in samples(0.1)]
    return mix(scuff, thud)


def metal_step_sound(rng, pitch):
    clank = noise_burst(rng, 0.15, 30.0, 0.3, smooth=0.3)
    ring = [0.3 * decay(i / RATE, 18.0) * (tone(pitch, i / RATE) + 0.5 * tone(pitch * 2.7, i / RATE))
            for i in samples(0.25)]
    return mix(clank, ring)


def jump_sound(rng):
    push = noise_burst(rng, 0.18, 20.0, 0.35, smooth=0.8)
    grunt = [0.3 * attack_release(i / RATE, 0.18) * tone(140.0 - 120.0 * i / RATE, i / RATE) for i in samples(0.18)]
    return mix(push, grunt)


def crouch_sound(rng):
    return noise_burst(rng, 0.22, 12.0, 0.3, smooth=0.93)


def write_wav(path, values):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in values)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "audio")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20260501)
    sounds = [
        ("repeat.wav", repeat_sound()),
        ("success.wav", success_sound()),
        ("fail.wav", fail_sound()),
        ("collect.wav", collect_sound()),
        ("firecracker.wav", firecracker_sound(rng)),
        ("pop.wav", pop_sound()),
        ("gunshot.wav", gunshot_sound(rng)),
        ("reload-click.wav", reload_click_sound(rng)),
        ("footstep.wav", footstep_sound(rng)),
        ("step-concrete-1.wav", concrete_step_sound(rng, 80.0)),
        ("step-concrete-2.wav", concrete_step_sound(rng, 95.0)),
        ("step-metal-1.wav", metal_step_sound(rng, 420.0)),
        ("step-metal-2.wav", metal_step_sound(rng, 470.0)),
        ("jump.wav", jump_sound(rng)),
        ("crouch.wav", crouch_sound(rng)),
    ]
    for name, values in sounds:
        path = os.path.join(out_dir, name)
        write_wav(path, values)
        print(f"{path}: {len(values) / RATE:.3f} s")


if __name__ == "__main__":
    main()
