#!/usr/bin/python3
"""Writes lowpass255.txt: a 255-tap equiripple lowpass as a filter designer makes it with SciPy,
passband 0 to 0.1 fs, stopband 0.12 fs to fs/2, for the search of the cheapest design that meets
a designer's requirements. The header gives its figures measured by scipy.signal.freqz on
65536 points."""
import numpy as np
from scipy import signal

PASS, STOP = 0.1, 0.12
h = signal.remez(255, [0, PASS, STOP, 0.5], [1, 0], fs=1.0)
w, response = signal.freqz(h, worN=1 << 16, fs=1.0)
m = np.abs(response)
attenuation = 20 * np.log10(m.max() / m[w >= STOP].max())
ripple = 20 * np.log10(m[w <= PASS].max() / m[w <= PASS].min())
lines = [f"scipy.signal.remez(255, [0, {PASS}, {STOP}, 0.5], [1, 0], fs=1.0)",
         f"stopband attenuation {attenuation:.4f} dB, passband ripple {ripple:.5f} dB"]
np.savetxt("lowpass255.txt", h, fmt="%.18e", header="\n".join(lines))
