#!/usr/bin/env python3
"""Writes the short generated sounds of this folder (run it here; the files are committed)."""
import math
import struct
import wave


def write(name, rate, bits, channels, frames):
    """frames: a list of per-channel sample tuples in -1..1."""
    with wave.open(name + ".wav", "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(bits // 8)
        out.setframerate(rate)
        data = bytearray()
        for frame in frames:
            for value in frame:
                value = max(-1.0, min(1.0, value))
                if bits == 8:
                    data += struct.pack("<B", int(round(value * 127)) + 128)
                else:
                    data += struct.pack("<h", int(round(value * 32767)))
        out.writeframes(bytes(data))


def sine(freq, seconds, rate, level=0.5, fade=0.0):
    count = int(round(seconds * rate))
    out = []
    for i in range(count):
        gain = level
        if fade > 0.0:
            gain *= max(0.0, 1.0 - i / (fade * rate))
        out.append(gain * math.sin(2.0 * math.pi * freq * i / rate))
    return out


# Whole numbers of cycles, so the two long tones loop without a seam.
write("ToneA440", 44100, 16, 1, [(v,) for v in sine(440.0, 1.0, 44100)])
write("ToneE660", 44100, 16, 1, [(v,) for v in sine(660.0, 0.5, 44100)])
write("BeepA880", 22050, 8, 1, [(v,) for v in sine(880.0, 0.1, 22050, 0.6, 0.1)])
left = sine(440.0, 0.5, 44100, 0.4, 0.5)
right = sine(660.0, 0.5, 44100, 0.4, 0.5)
write("ChimeStereo", 44100, 16, 2, list(zip(left, right)))
# A decaying burst of noise from a fixed generator, the same bytes on every run.
state = 12345
burst = []
for i in range(int(0.15 * 22050)):
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    burst.append((state / 0x3FFFFFFF - 1.0) * 0.7 * (1.0 - i / (0.15 * 22050)) ** 2)
write("Shot", 22050, 16, 1, [(v,) for v in burst])


def noise(seconds, rate, level, seed, power=2.0):
    state = seed
    out = []
    count = int(seconds * rate)
    for i in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append((state / 0x3FFFFFFF - 1.0) * level * (1.0 - i / count) ** power)
    return out


def sweep(start, end, seconds, rate, level=0.4):
    """A tone gliding from one pitch to another, fading out."""
    count = int(round(seconds * rate))
    out = []
    phase = 0.0
    for i in range(count):
        at = i / count
        phase += 2.0 * math.pi * (start + (end - start) * at) / rate
        out.append(level * (1.0 - at) * math.sin(phase))
    return out


def notes(freqs, each, rate, level=0.4):
    out = []
    for freq in freqs:
        out += sine(freq, each, rate, level, each)
    return out


def mono(name, samples, rate=22050):
    write(name, rate, 16, 1, [(v,) for v in samples])


# The game's own clips (UI/Sounds), each as long as its clip.
mono("ButtonDown", sine(1200.0, 0.1, 22050, 0.5, 0.1))
mono("TimebombTick", sine(1000.0, 0.1, 22050, 0.5, 0.06))
mono("PowerUpTick", sine(1500.0, 0.1, 22050, 0.4, 0.08))
mono("TimebombExplode", noise(2.0, 22050, 0.9, 777, 3.0))
mono("ComboMultiplier", sweep(600.0, 1200.0, 0.3, 22050))
mono("BannerSlide", sweep(300.0, 900.0, 0.3, 22050, 0.3))
mono("ComboTallied", notes([523.25, 659.25, 783.99], 0.5 / 3, 22050))
mono("ComboLost", sweep(500.0, 200.0, 0.5, 22050))
mono("PowerUpUse", notes([392.0, 523.25, 659.25, 783.99], 0.125, 22050))
mono("PowerUpOver", notes([659.25, 523.25, 392.0, 261.63], 0.125, 22050))
