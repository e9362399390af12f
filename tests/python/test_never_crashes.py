"""Whatever numbers come in, a value, NaN or a Python exception: never a crash, never an
infinite loop."""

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
    except (ValueError, OverflowError, TypeError):  # an int beyond int64 makes an object array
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
