"""The zelta module beside its peers, measured side by side in this one Python process,
rounds alternating, medians compared:

- vapour_pressure over 10^6 temperatures against the correlation written in numpy as its
  users write it (each power once: X**1.5, X**2.5, X**5, one np.exp; checked to agree
  within 1e-12 first), and against it written as one expression with a matrix product;
- the 101-point Tc grid over the 300 points of make_vp300.sh through zelta.fit against
  scipy.optimize.leastsq doing the same 101 fits (fit_peer.py, the peer of
  versus_scipy.sh; checked to give the same Pc and om at the last grid point), and the
  same with every row, the final pass and the report's text read from the grid;
- a scalar call of vapour_pressure against numpy.exp of one scalar;
- `import zelta` against `import numpy` alone, each in a fresh interpreter started from
  here (an import can be timed only once in a process).

Usage: /usr/bin/python3 bench/python_bench.py VP300_FILE [ROUNDS [CPU]]
with the module on PYTHONPATH (make bench sets it). The process is pinned to one CPU
(default the last; the module then works on one thread, as numpy does). Prints the
machine and its load, each side's median with its minimum and maximum, and the ratio of
medians against the target.
"""
import math
import os
import pathlib
import statistics
import subprocess
import sys
import time
import timeit

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import fit_peer  # noqa: E402
import zelta  # noqa: E402

TC, PC_TORR, OM = 540.2, 20551.7, 0.35

# The correlation's coefficients, single-precision literals widened, and its exponents.
VP = np.array([[-6.316609, 2.209555, -1.615369, -0.1134302],
               [-3.552739, -2.889464, -0.857155, -11.86892],
               [-0.7867196, 2.848631, -4.821163, 2.235045]], dtype=np.float32).astype(float)


def numpy_vapour_pressure(T, Tc, Pc, om):
    """ln(P/Pc) = f0 + om f1 + om^2 f2, fk = (c1 t + c2 t^1.5 + c3 t^2.5 + c4 t^5)/(1 - t),
    t = 1 - T/Tc: one numpy expression."""
    t = 1.0 - T / Tc
    f = (VP @ np.stack([t, t ** 1.5, t ** 2.5, t ** 5])) / (1.0 - t)
    return Pc * np.exp(f[0] + om * f[1] + om * om * f[2])


(A0, A1, A2, A3), (B0, B1, B2, B3), (C0, C1, C2, C3) = VP.tolist()


def numpy_each_power_once(T, Tc, Pc, om):
    """The same as its users write it: X = 1 - T/Tc, each power of X once, the three
    orders' sums, one division by 1 - X and one np.exp."""
    X = 1.0 - T / Tc
    X15 = X ** 1.5
    X25 = X ** 2.5
    X5 = X ** 5
    f0 = A0 * X + A1 * X15 + A2 * X25 + A3 * X5
    f1 = B0 * X + B1 * X15 + B2 * X25 + B3 * X5
    f2 = C0 * X + C1 * X15 + C2 * X25 + C3 * X5
    return Pc * np.exp((f0 + om * f1 + om * om * f2) / (1.0 - X))


def median_seconds(f, rounds, number=1):
    return statistics.median(timeit.repeat(f, number=number, repeat=rounds)) / number


class Timing(float):
    """A median in seconds that carries the minimum and maximum of its rounds."""

    def __new__(cls, times):
        t = super().__new__(cls, statistics.median(times))
        t.low, t.high = min(times), max(times)
        return t


def side_by_side(a, b, rounds, number=1):
    """Medians of a and b, timed in alternating rounds."""
    ta, tb = [], []
    for _ in range(rounds):
        ta.append(timeit.timeit(a, number=number) / number)
        tb.append(timeit.timeit(b, number=number) / number)
    return Timing(ta), Timing(tb)


def import_time(module, rounds):
    code = f"import time; s = time.perf_counter(); import {module}; print(time.perf_counter() - s)"
    out = []
    for _ in range(rounds):
        done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                              check=True, env=os.environ)
        out.append(float(done.stdout))
    return out


def report(name, ours, peer, target, unit=1e3, label="ms"):
    ratio = ours / peer
    verdict = "met" if ratio <= target else "NOT MET"
    spread = ""
    if isinstance(ours, Timing) and isinstance(peer, Timing):
        spread = (f"   [min/max zelta {ours.low * unit:.3f}/{ours.high * unit:.3f}, "
                  f"peer {peer.low * unit:.3f}/{peer.high * unit:.3f}]")
    print(f"{name:38s} zelta {ours * unit:9.3f} {label}   peer {peer * unit:9.3f} {label}   "
          f"ratio {ratio:.3f} (target {target}: {verdict}){spread}")


def machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as f:
            model = next(line.split(":", 1)[1].strip() for line in f
                         if line.startswith("model name"))
    except (OSError, StopIteration):
        pass
    load = " ".join(f"{x:.2f}" for x in os.getloadavg())
    return f"{os.cpu_count()} CPUs ({model}), load average {load}"


def main():
    path = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    cpu = int(sys.argv[3]) if len(sys.argv) > 3 else max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {cpu})
    print(f"machine: {machine()}; pinned to CPU {cpu}; numpy {np.__version__}")

    # Vapour pressures over 10^6 temperatures, in the program's kelvin and torr.
    T = np.linspace(0.3 * TC, 0.999 * TC, 10**6)
    ours = zelta.vapour_pressure(T, TC, PC_TORR, OM, p_unit="torr", pc_unit="torr")
    for peer, name, target in ((numpy_each_power_once, "each power once", 0.21),
                               (numpy_vapour_pressure, "one matrix expression", 0.25)):
        theirs = peer(T, TC, PC_TORR, OM)
        worst = float(np.max(np.abs(ours - theirs) / theirs))
        assert worst <= 1e-12, f"the two forms differ by {worst:.3g}"
        a, b = side_by_side(lambda: zelta.vapour_pressure(T, TC, PC_TORR, OM, p_unit="torr",
                                                          pc_unit="torr"),
                            lambda: peer(T, TC, PC_TORR, OM), rounds)
        report(f"vapour_pressure, 10^6 T, {name}", a, b, target)

    # The 101-point grid over 300 points.
    t_k, p, y, wt = fit_peer.read(path)
    t_c = np.array([float(line.split()[0]) for line in open(path).readlines()[3:]])
    ids = np.array([int(line.split()[2]) for line in open(path).readlines()[3:]])
    grid = zelta.fit(t_c, p, ids, tc=560.0, step=0.5, count=50, t_unit="C", p_unit="torr",
                     pc_unit="torr")
    c = fit_peer.grid(t_k, p, y, wt)
    last = grid.rows[-1]
    pc = math.exp(fit_peer.LN10 * c[1] + c[0])
    assert abs(last.Pc / pc - 1) < 1e-6 and abs(last.om - c[1]) < 1e-6, (last, pc, c)
    a, b = side_by_side(
        lambda: zelta.fit(t_c, p, ids, tc=560.0, step=0.5, count=50, t_unit="C", p_unit="torr",
                     pc_unit="torr"),
        lambda: fit_peer.grid(t_k, p, y, wt), rounds)
    report("fit, 101 Tc x 300 points", a, b, 0.095)

    # The same with what a grid works out when first read: every row (with its standard
    # errors), the final pass and the report's text.
    def fit_read_whole():
        g = zelta.fit(t_c, p, ids, tc=560.0, step=0.5, count=50, t_unit="C", p_unit="torr",
                      pc_unit="torr")
        return g.rows, g.report_lines, g.final.report_lines

    a, b = side_by_side(fit_read_whole, lambda: fit_peer.grid(t_k, p, y, wt), rounds)
    report("fit, rows and final pass read", a, b, 0.095)

    # One scalar call.
    a, b = side_by_side(lambda: zelta.vapour_pressure(400.0, TC, PC_TORR, OM),
                        lambda: np.exp(0.5), rounds, number=20000)
    report("one scalar call", a, b, 3, unit=1e6, label="us")

    # Imports, each in a fresh interpreter, alternating.
    za, nb = [], []
    for _ in range(max(5, rounds // 2)):
        za += import_time("zelta", 1)
        nb += import_time("numpy", 1)
    report("import (fresh interpreter)", statistics.median(za), statistics.median(nb), 1.2)
    print(f"machine at the end: {machine()}")


if __name__ == "__main__":
    main()
