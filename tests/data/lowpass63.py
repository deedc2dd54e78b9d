#!/usr/bin/python3
"""Writes lowpass63.txt: a 63-tap equiripple lowpass as a filter designer makes it with SciPy,
passband 0 to 0.1 fs, stopband 0.15 fs to fs/2. The header gives its figures measured by
scipy.signal.freqz on 65536 points, and those of the taps quantized to B bits (scaled so that
the largest magnitude becomes 2^(B-1) - 1, then rounded). Run once; the file stays with the
tests, which compare their own figures with these."""
import numpy as np
from scipy import signal

PASS, STOP = 0.1, 0.15
h = signal.remez(63, [0, PASS, STOP, 0.5], [1, 0], fs=1.0)
w, reference = signal.freqz(h, worN=1 << 16, fs=1.0)


def attenuation(m):
    return 20 * np.log10(m.max() / m[w >= STOP].max())


m = np.abs(reference)
ripple = 20 * np.log10(m[w <= PASS].max() / m[w <= PASS].min())
lines = [f"scipy.signal.remez(63, [0, {PASS}, {STOP}, 0.5], [1, 0], fs=1.0)",
         f"stopband attenuation {attenuation(m):.4f} dB, passband ripple {ripple:.5f} dB"]
for bits in (8, 10, 12, 16, 20):
    scale = (2 ** (bits - 1) - 1) / np.abs(h).max()
    _, quantized = signal.freqz(np.round(h * scale), worN=1 << 16, fs=1.0)
    error = np.abs(quantized - scale * reference).max() / (scale * m.max())
    lines.append(f"{bits} bits: stopband attenuation {attenuation(np.abs(quantized)):.4f} dB, "
                 f"quantization error {20 * np.log10(error):.4f} dB")
np.savetxt("lowpass63.txt", h, fmt="%.18e", header="\n".join(lines))
