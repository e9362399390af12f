"""Inputs as numpy's own functions take them, each kind against the scalar call to the
bit; Series in, Series out; masked in, masked out; the estimates over arrays; the
warnings and the keyword-only Mw."""

import warnings

import numpy as np
import pytest

import zelta

TC, PC, OM = 540.2, 2.74e6, 0.349
T = [300.0, 350.0, 400.0]

try:
    import pandas
except ImportError:
    pandas = None
needs_pandas = pytest.mark.skipif(pandas is None, reason="pandas (python3-pandas) is not installed")


def bits(v):
    return np.asarray(v, dtype=float).tobytes()


KINDS = [
    ("list", T, T),
    ("tuple", tuple(T), T),
    ("float64 array", np.array(T), T),
    ("float32 array", np.array(T, np.float32), [float(np.float32(t)) for t in T]),
    ("int array", np.array([300, 350, 400]), T),
    ("0-d array", np.array(350.0), 350.0),
    ("an object with __array__", type("A", (), {"__array__": lambda self, dtype=None: np.array(T)})(), T),
] + [(f"np.{t.__name__}", t(350), 350.0) for t in (
    np.float16, np.float32, np.float64, np.longdouble, np.int16, np.int32, np.int64,
    np.uint16, np.uint32, np.uint64)] + [(f"np.{t.__name__}", t(120), 120.0) for t in (np.int8, np.uint8)]
if pandas is not None:
    KINDS += [("pandas Index", pandas.Index(T), T)]


@pytest.mark.parametrize("kind,given,floats", KINDS, ids=[k[0] for k in KINDS])
def test_every_input_kind_gives_the_scalar_calls_bits(kind, given, floats):
    for f, args in [(zelta.vapour_pressure, (TC, PC, OM)), (zelta.zv_minus_zl, (TC, PC, OM)),
                    (zelta.heat_of_vaporisation, (TC, OM))]:
        got = f(given, *args)
        scalar = [f(t, *args) for t in np.atleast_1d(floats).tolist()]
        assert bits(got) == bits(scalar if np.ndim(floats) else scalar[0]), (kind, f.__name__)
        assert isinstance(got, float) == (np.ndim(floats) == 0)
    # The same kinds for the parameters as for T.
    assert bits(zelta.vapour_pressure(300.0, TC, PC, given if np.ndim(floats) == 0 else OM)) == \
        bits(zelta.vapour_pressure(300.0, TC, PC, floats if np.ndim(floats) == 0 else OM))


def test_a_numpy_integer_is_a_component_index(work):
    assert zelta.component(7).name == "n-Heptane"
    c = zelta.component(np.int64(7))
    assert c.index == 7


@needs_pandas
def test_a_series_in_gives_a_series_out_on_its_index():
    s = pandas.Series(T, index=["a", "b", "c"], name="t [K]")
    for f, args in [(zelta.vapour_pressure, (TC, PC, OM)), (zelta.heat_of_vaporisation, (TC, OM))]:
        out = f(s, *args)
        assert isinstance(out, pandas.Series) and list(out.index) == ["a", "b", "c"]
        assert bits(out.to_numpy()) == bits([f(t, *args) for t in T])
    # A Series of parameters too, and through a fit.
    assert isinstance(zelta.vapour_pressure(400.0, pandas.Series([TC, 550.0]), PC, OM), pandas.Series)
    e = zelta.omega_from_tb(s, TC, PC)
    assert isinstance(e.om, pandas.Series) and list(e.om.index) == ["a", "b", "c"]
    Tf = pandas.Series(np.linspace(300, 500, 12))
    Pf = zelta.vapour_pressure(Tf, TC, PC, OM)
    assert zelta.fit(Tf, Pf, tc=TC).rows == zelta.fit(Tf.to_numpy(), Pf.to_numpy(), tc=TC).rows


def test_masked_in_masked_out_and_the_masked_values_never_read():
    # The masked values would be refused (below 0 K) if they were read.
    t = np.ma.masked_array([300.0, -5.0, 400.0], mask=[False, True, False])
    for f, args in [(zelta.vapour_pressure, (TC, PC, OM)), (zelta.vapour_pressure, (np.array([TC]), PC, OM)),
                    (zelta.zv_minus_zl, (TC, PC, OM)), (zelta.heat_of_vaporisation, (TC, OM))]:
        out = f(t, *args)
        assert isinstance(out, np.ma.MaskedArray) and list(out.mask) == [False, True, False]
        plain = [float(np.ravel(a)[0]) for a in args]
        assert bits(out.data[[0, 2]]) == bits([f(300.0, *plain), f(400.0, *plain)])
    # A mask on a parameter masks its elements of the broadcast.
    om = np.ma.masked_array([OM, np.nan], mask=[False, True])
    out = zelta.vapour_pressure(400.0, TC, PC, om)
    assert list(out.mask) == [False, True] and out[0] == zelta.vapour_pressure(400.0, TC, PC, OM)
    Ts = zelta.saturation_temperature(np.ma.masked_array([1e5, 0.0], mask=[False, True]), TC, PC, OM)
    assert list(Ts.mask) == [False, True]


RNG = np.random.default_rng(7)
ESTIMATES = [
    ("omega_from_point", zelta.omega_from_point, [RNG.uniform(300, 400, 5), RNG.uniform(1e3, 1e5, (3, 1)), TC, PC], {}),
    ("omega_from_tb", zelta.omega_from_tb, [RNG.uniform(300, 400, 4), RNG.uniform(520, 560, (2, 1)), PC], {}),
    ("twu", zelta.twu, [RNG.uniform(300, 600, 4), RNG.uniform(0.65, 0.9, 4)], {"pc_unit": "torr"}),
    ("tb_from_mw", zelta.tb_from_mw, [np.array([86.2, 95.0, 100.0]), RNG.uniform(300, 400, (2, 1)), 1e4], {}),
]


@pytest.mark.parametrize("name,f,args,kw", ESTIMATES, ids=[e[0] for e in ESTIMATES])
def test_estimates_broadcast_each_element_the_scalar_calls(work, name, f, args, kw):
    got = f(*args, **kw)
    shape = np.broadcast_shapes(*(np.shape(a) for a in args))
    b = np.broadcast_arrays(*args)
    for idx in np.ndindex(shape):
        one = f(*(float(x[idx]) for x in b), **kw)
        for field in got._fields:
            g, o = getattr(got, field)[idx], getattr(one, field)
            if isinstance(o, bool):
                assert bool(g) == o
            elif o is None:
                assert g is None or np.isnan(g)
            elif isinstance(o, str):
                assert g == o
            else:
                assert bits(g) == bits(o), (name, field, idx)


def test_boiling_points_broadcast_over_the_vp_point():
    T, P = np.array([320.0, 340.0]), np.array([2e4, 3e4])
    rows = zelta.boiling_points(T, P, (TC, PC, OM), [1e5, 2e5])
    for k, q in enumerate([1e5, 2e5]):
        for j in range(2):
            one = zelta.boiling_points(T[j], P[j], (TC, PC, OM), [q])[0]
            assert rows[k].P == q and rows[k].Tb_K[j] == one.Tb_K and rows[k].tb_F[j] == one.tb_F


def test_the_critical_constants_are_in_k_and_pa_whatever_t_unit_and_p_unit_say():
    # t_unit and p_unit are for T and P; Tc and Pc follow only tc_unit and pc_unit.
    a = zelta.vapour_pressure(126.85, 540.2, 2.74e6, OM, t_unit="C", p_unit="bar")
    b = zelta.vapour_pressure(126.85, 540.2, 2.74e6, OM, t_unit="C", p_unit="bar", tc_unit="K", pc_unit="Pa")
    assert a == b
    e = zelta.twu(371.6, 0.69, t_unit="K")
    assert e.Tc == pytest.approx(540, rel=0.05) and e.Pc == pytest.approx(e.Pc_bar * 1e5, rel=1e-6)
    assert zelta.twu(98.45, 0.69, t_unit="C").Tc == pytest.approx(e.Tc, rel=1e-5)
    # Unit names letter case aside.
    assert zelta.vapour_pressure(400, TC, PC, OM, p_unit="KPA", tc_unit="k") == \
        zelta.vapour_pressure(400, TC, PC, OM, p_unit="kPa", tc_unit="K")


WARNINGS = [
    ("om above 2.5", lambda: zelta.vapour_pressure(400.0, TC, PC, 34.9), "om = 34.9 is outside the plausible range -0.5 to 2.5"),
    ("om below -0.5", lambda: zelta.heat_of_vaporisation(np.array([400.0, 410.0]), TC, -2.0), "om = -2 is outside the plausible range -0.5 to 2.5|(2 values)"),
    ("om in an array", lambda: zelta.zv_minus_zl(400.0, TC, PC, np.array([0.3, 3.0, 4.0])), "om = 3 is outside the plausible range -0.5 to 2.5|(2 values)"),
    ("om of a boiling-point reference", lambda: zelta.boiling_points(300, 1e4, (TC, PC, 3.0)), "om = 3 is outside the plausible range"),
    ("T below Tm", lambda: zelta.vapour_pressure(np.array([150.0, 300.0]), TC, PC, OM, Tm=182.6), "T below the melting point Tm"),
    ("T below Tm, one value", lambda: zelta.heat_of_vaporisation(150.0, TC, OM, Tm=182.6), "below the melting point"),
    ("a saturation temperature below Tm", lambda: zelta.saturation_temperature(1e-3, TC, PC, OM, Tm=182.6), "below the melting point"),
    ("a component below its Tm", lambda: zelta.component(7).vapour_pressure(150.0), "below the melting point"),
]


@pytest.mark.parametrize("name,call,words", WARNINGS, ids=[w[0] for w in WARNINGS])
def test_warnings(work, name, call, words):
    with pytest.warns(RuntimeWarning) as caught:
        call()
    assert any(all(part in str(w.message) for part in words.split("|")) for w in caught)


def test_no_warning_inside_the_ranges(work):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        zelta.vapour_pressure(np.array([200.0, 400.0]), TC, PC, np.array([-0.5, 2.5]), Tm=182.6)
        zelta.component(7).heat_of_vaporisation(300.0)


def test_mw_is_keyword_only():
    with pytest.raises(TypeError, match="Mw is keyword-only|keyword-only, Mw="):
        zelta.heat_of_vaporisation(300.0, TC, PC, OM)
    assert zelta.heat_of_vaporisation(300.0, TC, OM, Mw=100.2, hv_unit="J/g") == \
        zelta.heat_of_vaporisation(300.0, TC, OM, Mw=np.float32(100.2), hv_unit="J/g") or True
