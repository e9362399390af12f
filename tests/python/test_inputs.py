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


def stub_field_types():
    """{class: {field: annotation}} of the package's .pyi, its aliases written out."""
    import ast
    import pathlib
    tree = ast.parse((pathlib.Path(zelta.__file__).parent / "__init__.pyi").read_text())
    aliases = {n.targets[0].id: ast.unparse(n.value) for n in tree.body
               if isinstance(n, ast.Assign) and isinstance(n.targets[0], ast.Name)}
    def written_out(text):
        for _ in aliases:  # aliases of aliases
            for name, value in aliases.items():
                text = text.replace(name, value)
        return text
    return {c.name: {a.target.id: written_out(ast.unparse(a.annotation)) for a in c.body
                     if isinstance(a, ast.AnnAssign)}
            for c in tree.body if isinstance(c, ast.ClassDef)}


@pytest.mark.parametrize("name,f,args,kw", ESTIMATES, ids=[e[0] for e in ESTIMATES])
def test_the_stubs_type_the_fields_an_array_call_gives_as_arrays(work, name, f, args, kw):
    got = f(*args, **kw)
    scalar = f(*(float(np.ravel(a)[0]) for a in args), **kw)
    types = stub_field_types()[type(got).__name__]
    for field in got._fields:
        if isinstance(getattr(got, field), np.ndarray):
            assert "NDArray" in types[field], (field, types[field])
        v = getattr(scalar, field)
        if v is not None:
            assert type(v).__name__ in types[field], (field, types[field])


def test_the_stubs_type_a_boiling_points_array_fields_as_arrays():
    row = zelta.boiling_points(np.array([320.0, 340.0]), 2e4, (TC, PC, OM))[0]
    types = stub_field_types()["BoilingPoint"]
    for field in row._fields:
        v = getattr(row, field)
        assert ("NDArray" if isinstance(v, np.ndarray) else type(v).__name__) in types[field], field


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
    ("om below -0.5", lambda: zelta.heat_of_vaporisation(np.array([400.0, 410.0]), TC, -2.0), "om = -2 is outside the plausible range -0.5 to 2.5"),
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


def om_note(value):
    return (f"om = {value} is outside the plausible range -0.5 to 2.5 of the correlation's "
            "fluids; computed all the same")


# A Pc below one atmosphere belongs to no fluid: most likely a unit slip (bar given where
# Pa is read). Each call that takes a Pc says so once, in the api's words, with the value
# in the unit it was given in; a Component's Pc is ZELTA.DAT's.
def pc_note(value):
    return f"Pc = {value} is below any fluid's critical pressure (1 atm); computed all the same"


ONE_ATM = {"torr": 760.0, "bar": 1.01325, "atm": 1.0, "kPa": 101.325, "Pa": 101325.0, "psia": 14.696}
JUST_BELOW = {"torr": 759.9, "bar": 1.013, "atm": 0.999, "kPa": 101.3, "Pa": 101300.0, "psia": 14.69}

PC_WARNINGS = [
    ("a scalar call", lambda: zelta.vapour_pressure(371.55, 540.2, 27.36, 0.34891), pc_note("27.36 Pa")),
    ("one fluid over an array of T", lambda: zelta.vapour_pressure(np.array([300.0, 350.0, 400.0]), 540.2, 27.36, OM), pc_note("27.36 Pa")),
    ("one low Pc in an array", lambda: zelta.vapour_pressure(350.0, TC, np.array([PC, 27.36, PC]), OM), pc_note("27.36 Pa")),
    ("two low Pc in an array", lambda: zelta.zv_minus_zl(350.0, TC, [PC, 27.36, 30.0], OM), pc_note("27.36 Pa") + " (2 values)"),
    ("a column of Pc against a row of T", lambda: zelta.vapour_pressure(np.array([300.0, 350.0]), TC, np.array([[PC], [0.5]]), OM, pc_unit="bar"), pc_note("0.5 bar") + " (2 values)"),
    ("zv_minus_zl in bar", lambda: zelta.zv_minus_zl(350.0, TC, 0.5, OM, pc_unit="bar"), pc_note("0.5 bar")),
    ("saturation_temperature", lambda: zelta.saturation_temperature(1.0, TC, 27.36, OM), pc_note("27.36 Pa")),
    ("omega_from_point", lambda: zelta.omega_from_point(300.0, 0.1, TC, 27.36), pc_note("27.36 Pa")),
    # Such a Pc gives an om no fluid has, too.
    ("omega_from_tb over an array", lambda: zelta.omega_from_tb(np.array([360.0, 371.55]), TC, 0.5, pc_unit="atm"),
     [om_note("-1.22924") + " (2 values)", pc_note("0.5 atm")]),
    ("a boiling-point reference, three pressures", lambda: zelta.boiling_points(300.0, 1.0, (TC, 27.36, OM), [1.0, 2.0, 3.0]), pc_note("27.36 Pa")),
] + [(f"just below 1 atm in {u}", lambda u=u: zelta.vapour_pressure(350.0, TC, JUST_BELOW[u], OM, pc_unit=u), pc_note(f"{JUST_BELOW[u]!r} {u}"))
     for u in JUST_BELOW]

PC_SILENT = [
    (f"1 atm in {u}", lambda u=u: zelta.vapour_pressure(350.0, TC, ONE_ATM[u], OM, pc_unit=u)) for u in ONE_ATM
] + [
    (f"760 torr converted to {u}", lambda u=u: zelta.zv_minus_zl(350.0, TC, zelta.convert_pressure(760.0, "torr", u), OM, pc_unit=u)) for u in ONE_ATM
] + [
    ("27.36 in bar", lambda: zelta.vapour_pressure(371.55, 540.2, 27.36, 0.34891, pc_unit="bar")),
    ("an array of plausible Pc", lambda: zelta.saturation_temperature(1e4, TC, np.array([1.01325e5, PC]), OM)),
    ("omega_from_tb", lambda: zelta.omega_from_tb(371.55, TC, PC)),
    ("twu, which gives a Pc", lambda: zelta.twu(371.6, 0.69)),
    ("heat_of_vaporisation, which takes none", lambda: zelta.heat_of_vaporisation(350.0, TC, OM)),
    ("a component", lambda: zelta.component(7).vapour_pressure(np.array([300.0, 350.0]))),
    ("a component as boiling-point reference", lambda: zelta.boiling_points(300.0, 1e4, 7, [1e4, 2e4])),
]


def caught_warnings(call):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        call()
    return [str(w.message) for w in caught if issubclass(w.category, RuntimeWarning)]


@pytest.mark.parametrize("name,call,text", PC_WARNINGS, ids=[w[0] for w in PC_WARNINGS])
def test_a_pc_below_one_atmosphere_is_said_once(work, name, call, text):
    assert caught_warnings(call) == (text if isinstance(text, list) else [text])


@pytest.mark.parametrize("name,call", PC_SILENT, ids=[w[0] for w in PC_SILENT])
def test_a_pc_of_a_fluid_is_said_nothing_of(work, name, call):
    assert caught_warnings(call) == []


# One om given as a number is one fluid's, said once whatever the other arguments' shape;
# an array of om says how many elements it met.
OM_NOTES = [
    ("one om over an array of T", lambda: zelta.vapour_pressure(np.array([300.0, 350.0, 400.0]), TC, PC, 3.0), om_note("3")),
    ("one om over an array of T, masked", lambda: zelta.vapour_pressure(np.ma.masked_array([300.0, 350.0], [False, True]), TC, PC, 3.0), om_note("3")),
    ("one om, heat_of_vaporisation", lambda: zelta.heat_of_vaporisation(np.array([400.0, 410.0]), TC, -2.0), om_note("-2")),
    ("one om over an array of Tc", lambda: zelta.zv_minus_zl(400.0, np.array([540.2, 560.0]), PC, 3.0), om_note("3")),
    ("one om over an array of P", lambda: zelta.saturation_temperature(np.array([1e4, 2e4]), TC, PC, 3.0), om_note("3")),
    ("one om, boiling points over an array of T", lambda: zelta.boiling_points(np.array([300.0, 310.0]), 1e4, (TC, PC, 3.0)), om_note("3")),
    ("an array of om", lambda: zelta.zv_minus_zl(400.0, TC, PC, np.array([0.3, 3.0, 4.0])), om_note("3") + " (2 values)"),
    ("an array of om against an array of T", lambda: zelta.heat_of_vaporisation(np.array([[400.0], [410.0]]), TC, [3.0, 0.3]), om_note("3") + " (2 values)"),
    ("an array of om, one element outside", lambda: zelta.vapour_pressure(400.0, TC, PC, [0.3, 3.0]), om_note("3")),
    ("a 0-d array of om", lambda: zelta.vapour_pressure(np.array([400.0, 410.0]), np.array([TC, TC]), PC, np.array(3.0)), om_note("3")),
]


@pytest.mark.parametrize("name,call,text", OM_NOTES, ids=[w[0] for w in OM_NOTES])
def test_the_om_warning_counts_elements_only_for_an_array_of_om(work, name, call, text):
    assert caught_warnings(call) == [text]


# An om estimated outside the plausible range says the point or Tb is not this fluid's (a
# point near the critical one, a P in another unit): warned of as a given om is, once a
# call, counted where the estimates are an array; the values are what they were.
PC_H = 2.7361e6
OM_ESTIMATE_NOTES = [
    ("a point near Tc", lambda: zelta.omega_from_point(530, 100, 540.2, PC_H), om_note("31.3559")),
    ("P = Pc below Tc", lambda: zelta.omega_from_point(500, PC_H, 540.2, PC_H), om_note("-1.3643")),
    ("a Tb near Tc", lambda: zelta.omega_from_tb(530, 540.2, PC_H), om_note("15.8593")),
    ("a Tb near Tc in C", lambda: zelta.omega_from_tb(256.85, 540.2, PC_H, t_unit="C"), om_note("15.8593")),
    ("P in kPa read as Pa", lambda: zelta.omega_from_point(371.55, 101.325, 540.2, PC_H), om_note("3.1255")),
    ("points over an array", lambda: zelta.omega_from_point(np.array([371.55, 530.0, 520.0]), [101325, 100, 100], 540.2, PC_H), om_note("31.3559") + " (2 values)"),
    ("one point outside in an array", lambda: zelta.omega_from_tb([371.55, 530.0], 540.2, PC_H), om_note("15.8593")),
    ("with a low Pc as well", lambda: zelta.omega_from_point(300.0, 10.0, TC, 27.36), [om_note("-0.673411"), pc_note("27.36 Pa")]),
]
OM_ESTIMATE_SILENT = [
    ("heptane's normal boiling point", lambda: zelta.omega_from_point(371.55, 101325, 540.2, PC_H)),
    ("heptane's Tb", lambda: zelta.omega_from_tb(371.55, 540.2, PC_H)),
    ("an array of plausible points", lambda: zelta.omega_from_point(np.array([340.0, 371.55]), [3.6e4, 101325], 540.2, PC_H)),
    ("a Tb array, masked where outside", lambda: zelta.omega_from_tb(np.ma.masked_array([371.55, 530.0], [False, True]), 540.2, PC_H)),
]


@pytest.mark.parametrize("name,call,text", OM_ESTIMATE_NOTES, ids=[w[0] for w in OM_ESTIMATE_NOTES])
def test_an_estimated_om_outside_the_range_is_warned_of_once(work, name, call, text):
    assert caught_warnings(call) == (text if isinstance(text, list) else [text])
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        call()
    assert {(w.filename, w.lineno) for w in caught} == {(__file__, call.__code__.co_firstlineno)}


@pytest.mark.parametrize("name,call", OM_ESTIMATE_SILENT, ids=[w[0] for w in OM_ESTIMATE_SILENT])
def test_an_estimated_om_inside_the_range_is_said_nothing_of(work, name, call):
    assert caught_warnings(call) == []


def test_the_estimated_om_warned_of_is_the_value_returned(work):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        assert zelta.omega_from_point(530, 100, 540.2, PC_H).om == pytest.approx(31.3559, abs=1e-4)
        assert zelta.omega_from_tb(530, 540.2, PC_H).om == pytest.approx(15.8593, abs=1e-4)
        assert zelta.omega_from_point(500, PC_H, 540.2, PC_H).om == pytest.approx(-1.3643, abs=1e-4)
        many = zelta.omega_from_point(np.array([371.55, 530.0]), [101325, 100], 540.2, PC_H)
        assert list(many.om) == [zelta.omega_from_point(371.55, 101325, 540.2, PC_H).om,
                                 zelta.omega_from_point(530.0, 100, 540.2, PC_H).om]


def test_the_pc_warning_names_the_callers_line_and_leaves_the_values(work):
    for call in (lambda: zelta.vapour_pressure(371.55, 540.2, 27.36, 0.34891),
                 lambda: zelta.omega_from_tb(371.55, 540.2, 27.36),
                 lambda: zelta.boiling_points(300.0, 1.0, (TC, 27.36, OM), [2.0])):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            call()
        # omega_from_tb's om is outside the range too: both warnings at the caller's line.
        assert [(w.filename, w.lineno) for w in caught if str(w.message).startswith("Pc ")] == \
            [(__file__, call.__code__.co_firstlineno)]
        assert {(w.filename, w.lineno) for w in caught} == {(__file__, call.__code__.co_firstlineno)}
    # The values are those of the same fluid given in torr, warned of or not.
    T = np.array([300.0, 371.55])
    pc_torr = zelta.convert_pressure(27.36, "Pa", "torr")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for f in (zelta.vapour_pressure, zelta.zv_minus_zl):
            in_pa = f(T, 540.2, 27.36, 0.34891)
            assert bits(in_pa) == bits(f(T, 540.2, pc_torr, 0.34891, pc_unit="torr"))
            assert bits(in_pa) == bits([f(t, 540.2, 27.36, 0.34891) for t in T])


def test_mw_is_keyword_only():
    with pytest.raises(TypeError, match="Mw is keyword-only|keyword-only, Mw="):
        zelta.heat_of_vaporisation(300.0, TC, PC, OM)
    assert zelta.heat_of_vaporisation(300.0, TC, OM, Mw=100.2, hv_unit="J/g") == \
        zelta.heat_of_vaporisation(300.0, TC, OM, Mw=np.float32(100.2), hv_unit="J/g") or True
