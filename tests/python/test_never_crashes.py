"""Whatever numbers come in, a value, NaN or a Python exception: never a crash, never an
infinite loop."""

import signal
import subprocess
import sys
import time

import os

import numpy as np
import pytest
from hypothesis import given, settings, strategies as st

import zelta

numbers = st.floats(allow_nan=True, allow_infinity=True) | st.integers(-10**30, 10**30)
units = st.sampled_from(zelta.UNITS["temperature"]), st.sampled_from(zelta.UNITS["pressure"])


@pytest.mark.filterwarnings("error::RuntimeWarning")  # raised, so caught below
@settings(max_examples=300, deadline=None, database=None)
@given(numbers, numbers, numbers, numbers, *units)
def test_properties(a, b, c, d, t_unit, p_unit):
    for f in (zelta.vapour_pressure, zelta.zv_minus_zl, zelta.saturation_temperature):
        try:
            v = f(a, b, c, d, t_unit=t_unit, p_unit=p_unit)
        except (ValueError, OverflowError, RuntimeWarning):
            continue
        assert isinstance(v, float)
    try:
        zelta.heat_of_vaporisation(np.array([a, b]), c, d, Mw=abs(d) or None, hv_unit="J/g")
    except (ValueError, OverflowError, TypeError, RuntimeWarning):
        pass


@settings(max_examples=60, deadline=None, database=None)
@given(st.lists(st.tuples(st.floats(-300, 2000), st.floats(1e-30, 1e30),
                          st.integers(-3, 3).filter(bool)), min_size=2, max_size=40),
       st.floats(1, 3000), st.floats(-50, 50), st.integers(0, 3))
def test_fit(points, tc, step, count):
    T, P, ids = (np.array(x) for x in zip(*points))
    try:
        g = zelta.fit(T, P, ids, tc=tc, step=step, count=count, t_unit="C")
    except ValueError:
        return
    assert len(g.rows) == 2 * count + 1


@settings(max_examples=150, deadline=None, database=None)
@given(st.binary(max_size=400))
def test_read(tmp_path_factory, content):
    path = tmp_path_factory.mktemp("r") / "f.txt"
    path.write_bytes(content)
    try:
        zelta.read(path)
    except (ValueError, OSError):
        pass


HUGE_CALLS = """
import numpy as np, zelta
big = np.broadcast_to(300., (2**40,))
calls = {
    "vapour_pressure": lambda: zelta.vapour_pressure(big, 540.2, 2.74e6, 0.35),
    "vapour_pressure of many fluids": lambda: zelta.vapour_pressure(big, big, 2.74e6, 0.35),
    "heat_of_vaporisation": lambda: zelta.heat_of_vaporisation(big, 540.2, 0.35),
    "zv_minus_zl": lambda: zelta.zv_minus_zl(big, 540.2, 2.74e6, 0.35),
    "saturation_temperature": lambda: zelta.saturation_temperature(big, 540.2, 2.74e6, 0.35),
    "convert_temperature": lambda: zelta.convert_temperature(big, "K", "C"),
    "convert_pressure": lambda: zelta.convert_pressure(big, "Pa", "torr"),
    "omega_from_point": lambda: zelta.omega_from_point(big, 1e4, 540.2, 2.74e6),
    "omega_from_tb": lambda: zelta.omega_from_tb(big, 540.2, 2.74e6),
    "twu": lambda: zelta.twu(big, 0.7),
    "tb_from_mw": lambda: zelta.tb_from_mw(big, 300, 1e4),
    "boiling_points": lambda: zelta.boiling_points(big, 1e4, (540.2, 2.74e6, 0.35)),
    "fit": lambda: zelta.fit(big, big, tc=540),
    "fit_at": lambda: zelta.fit_at(big, big, 540),
    "set_id": lambda: zelta.fit([300., 310.], [1e3, 2e3], np.broadcast_to(1, (2**40,)), tc=540),
}
for name, call in calls.items():
    try:
        call()
        print(name, "returned")
    except MemoryError:
        print(name, "MemoryError")
"""


# The children find the module where this process found it.
CHILD_ENV = {**os.environ, "PYTHONPATH": os.pathsep.join(p for p in sys.path if p)}


def test_an_allocation_that_fails_is_memory_error(work):
    # 2**40 values of one number cost nothing as a view, 8 TiB as a result or a copy.
    done = subprocess.run([sys.executable, "-c", HUGE_CALLS], capture_output=True, text=True,
                          timeout=120, cwd=work, env=CHILD_ENV)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    assert len(lines) == 15 and all(line.endswith(" MemoryError") for line in lines), done.stdout


LONG_CALL = """
import os, sys, time, warnings
import numpy as np, zelta
os.sched_setaffinity(0, set(sorted(os.sched_getaffinity(0))[:2]))
P = np.broadcast_to(1e-10, (20_000_000,))
result = None
print("start", flush=True)
try:
    result = zelta.saturation_temperature(P, 540.2, 2.74e6, 0.35)
    print("finished", flush=True)
except KeyboardInterrupt:
    print("interrupted", result is None, flush=True)
"""


def test_ctrl_c_stops_a_long_call_with_no_result():
    child = subprocess.Popen([sys.executable, "-c", LONG_CALL], stdout=subprocess.PIPE, text=True,
                             env=CHILD_ENV)
    assert child.stdout.readline() == "start\n"
    time.sleep(0.3)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    out = child.stdout.read()
    child.wait(timeout=60)
    # About 0.1 s is the aim; the bound leaves room for a loaded machine.
    assert time.monotonic() - sent < 1.0
    assert out == "interrupted True\n"
