# SPDX-License-Identifier: GPL-3.0-or-later
"""fail.wav: a short, soft knock for a move that is blocked.

A low tone that falls a little in pitch, with a gentle start and a quick
decay, like tapping a wooden crate with a knuckle: easy to notice, easy to
ignore. Computed sample by sample, so every run writes the same file.
"""

import math

RATE = 22050
DURATION = 0.24   # seconds
PEAK = 0.32       # of full scale: well below anything startling


def samples():
    count = int(RATE * DURATION)
    phase = 0.0
    out = []
    for n in range(count):
        t = n / RATE
        frequency = 148 + 70 * math.exp(-t / 0.028)
        phase += 2 * math.pi * frequency / RATE
        attack = 1 - math.exp(-t / 0.0035)
        decay = math.exp(-t / 0.052)
        # Fade the tail to exact silence so the end does not click.
        tail = min(1.0, (DURATION - t) / 0.03)
        tail = 0.5 - 0.5 * math.cos(math.pi * max(0.0, tail))
        value = (0.78 * math.sin(phase) +
                 0.18 * math.sin(2 * phase + 0.4) * math.exp(-t / 0.02) +
                 0.04 * math.sin(3.02 * phase) * math.exp(-t / 0.008))
        out.append(value * attack * decay * tail)
    scale = PEAK * 32767 / max(abs(v) for v in out)
    return [int(round(v * scale)) for v in out]
