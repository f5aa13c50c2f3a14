#!/usr/bin/env python3
"""The user's alternative: per-point means, closures and standard deviations with pandas,
vectorised. Prints the seconds taken (reading included)."""
import sys
import time

import numpy as np
import pandas as pd

start = time.perf_counter()
shots = pd.read_csv(sys.argv[1], header=None, comment="$", usecols=[0, 1, 2, 3],
                    names=["pn", "x", "y", "z"], dtype={"pn": str})
shots["pn"] = shots["pn"].str.strip().str.lstrip("0")
groups = shots.groupby("pn", sort=True)
means = groups[["x", "y", "z"]].transform("mean")
closure = np.hypot(shots["x"] - means["x"], shots["y"] - means["y"])
vertical = (shots["z"] - means["z"]).abs()
frame = pd.DataFrame({"pn": shots["pn"], "h": closure, "v": vertical, "h2": closure ** 2,
                      "v2": vertical ** 2})
stats = frame.groupby("pn", sort=True).agg(n=("h", "size"), mh=("h", "mean"), mv=("v", "mean"),
                                           sh=("h2", "sum"), sv=("v2", "sum"))
stats["sdh"] = np.sqrt(stats["sh"] / (stats["n"] - 1).clip(lower=1))
stats["sdv"] = np.sqrt(stats["sv"] / (stats["n"] - 1).clip(lower=1))
result = stats.join(groups[["x", "y", "z"]].mean())
print(f"{time.perf_counter() - start:.6f} {len(result)}")
