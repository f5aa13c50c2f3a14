#!/usr/bin/env python3
"""Writes a seeded comma-delimited field file: SHOTS shots over SHOTS/10 points, in point order
(sorted) or shuffled, each point shot about ten times with a few centimetres of noise."""
import random
import sys

shots, path, order = int(sys.argv[1]), sys.argv[2], sys.argv[3]
points = max(1, shots // 10)
rng = random.Random(20261216)
numbers = [i * points // shots + 1 for i in range(shots)]
if order == "shuffled":
    rng.shuffle(numbers)
with open(path, "w", newline="") as out:
    out.write("$ benchmark field file, US survey feet\r\n")
    lines = []
    for n in numbers:
        x = 500000.0 + n * 1.5 + rng.uniform(-0.03, 0.03)
        y = 1800000.0 + n * 0.7 + rng.uniform(-0.03, 0.03)
        z = 800.0 + (n % 100) + rng.uniform(-0.02, 0.02)
        lines.append(f"{n},{x:.3f},{y:.3f},{z:.3f},IRON PIN FOUND,IPF\r\n")
    out.write("".join(lines))
