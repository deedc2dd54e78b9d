"""Prints a 29-tap lowpass FIR filter as a Python list of real coefficients.

A windowed sinc: cutoff at 0.2 of the sample rate, Hamming window. Only the standard library,
so that it runs wherever python3 does.
"""
import math

TAPS = 29
CUTOFF = 0.2  # of the sample rate


def tap(n):
    m = n - (TAPS - 1) / 2
    ideal = 2 * CUTOFF if m == 0 else math.sin(2 * math.pi * CUTOFF * m) / (math.pi * m)
    window = 0.54 - 0.46 * math.cos(2 * math.pi * n / (TAPS - 1))
    return round(ideal * window, 8) + 0.0  # + 0.0 prints -0.0 as 0.0


print([tap(n) for n in range(TAPS)])
