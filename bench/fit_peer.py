"""The peer of the program's fit: the same 101 fits of (C1, C2) over the benchmark's
300 points with scipy.optimize.leastsq (MINPACK's lmdif) on numpy arrays, each fit
starting where the previous one ended, with the program's tolerance and difference
step, and the same statistics. Only the fits are timed (time.perf_counter around the
grid), not the imports or the reading of the file.

Usage: /usr/bin/python3 fit_peer.py vp300.dat REPETITIONS
       /usr/bin/python3 fit_peer.py vp300.dat --report OUT
Prints one line per repetition: the grid's wall time in microseconds. With
REPETITIONS 0 it prints the fit at the grid's base instead (Tc, Pc, om, RMS1P), for a
check against the program's screen. With --report it does the program's whole job
once, as a process is timed: reads the file, fits the grid, prints a line per grid Tc,
fits again at the base and writes a report of the grid and the residuals to OUT.
"""
import math
import sys
import time

import numpy as np
from scipy.optimize import leastsq

# The correlation's single-precision constants, widened.
VPCOEF = np.array([
    [-6.316609, 2.209555, -1.615369, -0.1134302],
    [-3.552739, -2.889464, -0.857155, -11.86892],
    [-0.7867196, 2.848631, -4.821163, 2.235045],
], dtype=np.float32).astype(np.float64)
KELVIN_AT_0C = float(np.float32(273.15))
LN10 = math.log(10.0)
TOLFIT = math.sqrt(5e-16)


def read(path):
    t, p, ids = [], [], []
    with open(path) as f:
        for line in f.readlines()[3:]:
            a, b, c = line.replace(",", " ").split()[:3]
            if int(c) == 0:
                break
            t.append(float(a))
            p.append(float(b))
            ids.append(int(c))
    t_k = np.array(t) + KELVIN_AT_0C
    p = np.array(p)
    wt = np.where(np.array(ids) < 0, 0.0, 1.0)
    return t_k, p, np.log(p), wt


def terms(t_k, tc):
    x = 1.0 - t_k / tc
    powers = np.stack([x, x ** 1.5, x ** 2.5, x ** 5])
    lnpr = (VPCOEF @ powers) / (1.0 - x)
    return lnpr[0], LN10 + lnpr[1], lnpr[2]


def residuals(c, xw1, xw2, xw3, y, wt):
    return (((xw3 * c[1]) * c[1] + xw2 * c[1]) + xw1 + c[0] - y) * wt


def fit(t_k, p, y, wt, c, tc):
    xw1, xw2, xw3 = terms(t_k, tc)
    c, _ = leastsq(residuals, c, args=(xw1, xw2, xw3, y, wt), ftol=TOLFIT, xtol=TOLFIT,
                   gtol=0.0, maxfev=600, epsfcn=5e-16, factor=100.0)
    yc = ((xw3 * c[1]) * c[1] + xw2 * c[1]) + xw1 + c[0]
    pdev = 100.0 * (np.exp(yc) - p) / p
    stats = (math.sqrt(np.mean(pdev * pdev)), np.mean(np.abs(pdev)), np.mean(pdev))
    return c, math.exp(LN10 * c[1] + c[0]), stats


def grid(t_k, p, y, wt):
    c = np.array([8.0, 0.8])
    for k in range(-50, 51):
        c, pc, stats = fit(t_k, p, y, wt, c, 560.0 + 0.5 * k)
    return c


def whole_run(path, out):
    t_k, p, y, wt = read(path)
    c = np.array([8.0, 0.8])
    lines = []
    for k in range(-50, 51):
        tc = 560.0 + 0.5 * k
        c, pc, stats = fit(t_k, p, y, wt, c, tc)
        line = f"{tc:7.2f} {pc:11.5e} {c[1]:6.4f} {stats[0]:10.4e} {stats[1]:10.4e} {stats[2]:10.4e} {len(p):4d}"
        print(line)
        lines.append(line)
    c, pc, stats = fit(t_k, p, y, wt, c, 560.0)
    xw1, xw2, xw3 = terms(t_k, 560.0)
    pcalc = np.exp(((xw3 * c[1]) * c[1] + xw2 * c[1]) + xw1 + c[0])
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
        for tk, pe, pk in zip(t_k, p, pcalc):
            f.write(f"{tk - KELVIN_AT_0C:12.6e} {pe:12.6e} {pk:12.6e} {pk - pe:9.3e} "
                    f"{100 * (pk - pe) / pe:9.3e}\n")


def main():
    if len(sys.argv) == 4 and sys.argv[2] == "--report":
        whole_run(sys.argv[1], sys.argv[3])
        return
    t_k, p, y, wt = read(sys.argv[1])
    repetitions = int(sys.argv[2])
    if repetitions == 0:
        c = np.array([8.0, 0.8])
        for k in range(-50, 1):
            c, pc, stats = fit(t_k, p, y, wt, c, 560.0 + 0.5 * k)
        print(f"560.00 {pc:.5e} {c[1]:.4f} {stats[0]:.4e}")
        return
    grid(t_k, p, y, wt)  # warm: the first call pays for caches and lazy set-up
    for _ in range(repetitions):
        start = time.perf_counter()
        grid(t_k, p, y, wt)
        print(round((time.perf_counter() - start) * 1e6))


if __name__ == "__main__":
    main()
