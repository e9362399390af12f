"""Scalars in, a float out; arrays broadcast, a float64 array out, each element the scalar
call's; NaN where the correlation ends; arrays the module will not read."""

import numpy as np
import pytest

import zelta

# n-heptane-like parameters in SI.
TC, PC, OM = 540.2, 2.74e6, 0.349


def test_scalars_give_floats():
    for value in [zelta.vapour_pressure(400.0, TC, PC, OM),
                  zelta.vapour_pressure(400, 540, 2740000, 0),  # ints too
                  zelta.vapour_pressure(np.float64(400), TC, PC, OM),
                  zelta.vapour_pressure(np.array(400.0), TC, PC, OM),
                  zelta.heat_of_vaporisation(400.0, TC, OM),
                  zelta.zv_minus_zl(400.0, TC, PC, OM),
                  zelta.saturation_temperature(1e5, TC, PC, OM)]:
        assert type(value) is float


@pytest.mark.parametrize("shapes,expected", [
    (((5,), (), (), ()), (5,)),
    (((3, 1), (4,), (), ()), (3, 4)),
    (((2, 1, 3), (1, 4, 1), (3,), ()), (2, 4, 3)),
    (((0,), (), (), ()), (0,)),
])
def test_broadcasting_agrees_with_scalar_calls(shapes, expected):
    rng = np.random.default_rng(1)
    T = rng.uniform(250, 500, shapes[0])
    Tc = rng.uniform(510, 560, shapes[1])
    Pc = rng.uniform(2e6, 4e6, shapes[2])
    om = rng.uniform(0, 0.6, shapes[3])
    P = zelta.vapour_pressure(T, Tc, Pc, om)
    assert P.shape == expected and P.dtype == np.float64
    b = np.broadcast_arrays(T, Tc, Pc, om)
    for idx in np.ndindex(expected):
        assert P[idx] == zelta.vapour_pressure(*(float(x[idx]) for x in b))
    Tb = zelta.saturation_temperature(P, Tc, Pc, om)
    np.testing.assert_allclose(Tb, np.broadcast_to(T, expected), rtol=1e-6)


def test_large_and_strided_arrays_are_the_scalar_values():
    # Above a few thousand values the work runs without the GIL; a strided view and a
    # Fortran-ordered array are read through their strides, not as raw memory.
    T = np.linspace(200, 530, 20001)
    P = zelta.vapour_pressure(T, TC, PC, OM)
    # One fluid over an array goes through the core's array evaluation: every element the
    # scalar call's, to the bit, in the program's units and in others.
    assert P.tolist() == [zelta.vapour_pressure(t, TC, PC, OM) for t in T.tolist()]
    t_c = T[::5] - 273.15
    assert zelta.vapour_pressure(t_c, 267.05, 27.4, OM, t_unit="C", p_unit="bar", tc_unit="C",
                                 pc_unit="bar").tolist() == [
        zelta.vapour_pressure(t, 267.05, 27.4, OM, t_unit="C", p_unit="bar", tc_unit="C",
                              pc_unit="bar") for t in t_c.tolist()]
    assert np.array_equal(zelta.vapour_pressure(T[::7], TC, PC, OM), P[::7])
    grid = np.asfortranarray(T[:20000].reshape(100, 200))
    assert np.array_equal(zelta.vapour_pressure(grid, TC, PC, OM), P[:20000].reshape(100, 200))
    assert np.array_equal(zelta.vapour_pressure(T.astype(np.float32), TC, PC, OM),
                          zelta.vapour_pressure(T.astype(np.float32).astype(float), TC, PC, OM))
    assert np.array_equal(zelta.vapour_pressure(list(T[:5]), TC, PC, OM), P[:5])


def test_a_grid_of_fluids_is_the_scalar_values():
    # Each fluid of a column broadcast against a row of temperatures is read once a
    # stretch and kept while it repeats: every element still its own fluid's, in every
    # function, with the refusals and NaN of the scalar rules.
    T = np.linspace(250, 560, 4001)
    Tc = np.array([[520.0], [540.2], [545.0], [560.0]])
    Pc = np.array([[2.5e6], [2.74e6], [3.0e6], [2.2e6]])
    om = np.array([[0.2], [0.349], [0.4], [0.5]])
    for f, args, scalar in [
        (zelta.vapour_pressure, (Tc, Pc, om), lambda t, i: zelta.vapour_pressure(t, Tc[i, 0], Pc[i, 0], om[i, 0])),
        (zelta.heat_of_vaporisation, (Tc, om), lambda t, i: zelta.heat_of_vaporisation(t, Tc[i, 0], om[i, 0])),
        (zelta.zv_minus_zl, (Tc, Pc, om), lambda t, i: zelta.zv_minus_zl(t, Tc[i, 0], Pc[i, 0], om[i, 0])),
    ]:
        values = f(T, *args)
        assert values.shape == (4, T.size)
        for i in range(4):
            for j, t in enumerate(T.tolist()):
                if t >= Tc[i, 0]:
                    assert np.isnan(values[i, j])
                else:
                    assert values[i, j] == scalar(t, i)
    P = np.linspace(1e3, 3e6, 2001)
    Tb = zelta.saturation_temperature(P, Tc, Pc, om)
    for i in range(4):
        for j, p in enumerate(P.tolist()):
            if p > 0.999 * Pc[i, 0]:
                assert np.isnan(Tb[i, j])
            else:
                assert Tb[i, j] == zelta.saturation_temperature(p, Tc[i, 0], Pc[i, 0], om[i, 0])


@pytest.mark.parametrize("function,args", [
    (zelta.vapour_pressure, (PC, OM)),
    (zelta.zv_minus_zl, (PC, OM)),
    (zelta.heat_of_vaporisation, (OM,)),
])
def test_nan_at_and_above_tc_in_arrays(function, args):
    values = function(np.array([400.0, TC, TC + 1, np.inf, np.nan]), TC, *args)
    assert np.isfinite(values[0]) and np.isnan(values[1:]).all()


def test_saturation_temperature_nan_above_0999_pc():
    T = zelta.saturation_temperature(np.array([1e5, 0.999 * PC, PC]), TC, PC, OM)
    assert np.isfinite(T[:2]).all() and np.isnan(T[2])


@pytest.mark.parametrize("bad,error", [
    (np.array([True, False]), TypeError),
    (np.array(["300"]), TypeError),
    (np.array([300 + 0j]), TypeError),
    (np.array([object()]), TypeError),
    ("300", TypeError),
    (None, TypeError),
    ([[300.0, 310.0], [320.0]], ValueError),  # ragged: numpy refuses it
])
def test_arrays_that_are_not_read(bad, error):
    with pytest.raises(error):
        zelta.vapour_pressure(bad, TC, PC, OM)


def test_units_of_tc_and_pc_apart_from_t_and_p():
    a = zelta.vapour_pressure(126.85, 540.2, 20522.46, 0.349, t_unit="C", p_unit="bar",
                              tc_unit="K", pc_unit="torr")
    b = zelta.vapour_pressure(126.85, zelta.convert_temperature(540.2, "K", "C"),
                              zelta.convert_pressure(20522.46, "torr", "bar"), 0.349,
                              t_unit="C", p_unit="bar", tc_unit="C", pc_unit="bar")
    assert a == pytest.approx(b, rel=1e-12)
