"""The module where its users work: DataFrames, notebook display, figures, and help() with
real signatures. pandas and matplotlib are optional: without them the calls say so."""

import importlib.util
import inspect

import numpy as np
import pytest

import zelta

from conftest import DATA, SESSIONS

HAS_PANDAS = importlib.util.find_spec("pandas") is not None
HAS_MATPLOTLIB = importlib.util.find_spec("matplotlib") is not None
needs_pandas = pytest.mark.skipif(not HAS_PANDAS, reason="pandas (python3-pandas) is not installed")
needs_matplotlib = pytest.mark.skipif(not HAS_MATPLOTLIB,
                                      reason="matplotlib (python3-matplotlib) is not installed")


@pytest.fixture(scope="module")
def heptane():
    """The n-heptane data in C and torr, a grid of Tc that brackets its best (Pc comes back
    in Pa, the critical constants keeping their own unit) and the fit at the best."""
    table = zelta.read(DATA / "n-heptane_vp.dat", t_unit="C", p_unit="torr")
    T, P, ids = table["t [C]"], table["P [torr]"], table["Index"]
    grid = zelta.fit(T, P, ids, tc=560, step=5, count=2, t_unit="C", p_unit="torr")
    final = zelta.fit_at(T, P, grid.best().Tc, ids, t_unit="C", p_unit="torr", start=grid.coef)
    return table, grid, final


@needs_pandas
@pytest.mark.filterwarnings("ignore:.*index 150 is also on line")
def test_every_result_as_a_frame_holds_its_numbers(work, heptane):
    table, grid, final = heptane
    frame = grid.to_pandas()
    assert list(frame.columns) == ["Tc", "Pc", "om", "RMS1P", "AAD1P", "BIAS1P", "N", "RMSY",
                                   "RMS1Y", "RMSP", "INFO", "Pc_se", "om_se", "corr", "best"]
    assert np.array_equal(frame["Tc"], grid.Tc) and np.array_equal(frame["RMS1P"], grid.RMS1P)
    assert np.array_equal(frame["Pc_se"], grid.Pc_se) and np.array_equal(frame["corr"], grid.corr)
    assert frame.attrs["units"]["Pc_se"] == frame.attrs["units"]["Pc"]
    assert frame["best"].tolist() == [row is grid.best() for row in grid.rows]
    assert frame["N"].dtype == np.int64 and frame.attrs["units"]["Pc"] == "Pa"
    points = final.to_pandas()
    assert list(points.columns) == ["T", "P", "P_calc", "residual", "deviation", "weight",
                                    "set_id"]
    assert len(points) == len(table) and np.array_equal(points["P_calc"], final.P_calc)
    assert points.attrs["Tc"] == final.Tc and points.attrs["units"]["deviation"] == "%"
    components = zelta.components_frame()
    assert components["index"].dtype == np.int64
    assert components["name"].tolist() == [c.name for c in zelta.components()]
    assert np.isnan(components.loc[components["index"] == 201, "Mw"]).all()


def test_html_names_every_field_with_its_unit(work, heptane):
    table, grid, final = heptane
    c = zelta.component(7)
    html = c._repr_html_()
    for cell in ("<td>Tc</td><td>540.2</td><td>K</td>", "<td>Pc</td>", "<td>Pa</td>",
                 "<td>torr</td>", "<td>om</td><td>0.35</td>", "<td>Mw</td><td>100.205</td>"):
        assert cell in html, cell
    html = grid._repr_html_()
    for head in ("Tc [K]", "Pc [Pa]", "RMS1P [%]", "RMSP [torr]", "Pc_se [Pa]", "om_se", "corr",
                 "best"):
        assert f"<th>{head}</th>" in html, head
    assert html.count("<td>best</td>") == 1
    html = final._repr_html_()
    for head in ("T [C]", "P [torr]", "P_calc [torr]", "deviation [%]", "set_id"):
        assert f"<th>{head}</th>" in html, head
    assert f"<td>{final.Tc:.6g}</td><td>K</td>" in html
    html = table._repr_html_()
    assert "(30 rows)" in html and "<td>…</td>" in html and "<th>t [C]</th>" in html


@needs_matplotlib
def test_figures_carry_the_labels_and_the_data(work, heptane, tmp_path):
    import matplotlib
    matplotlib.use("Agg")
    table, grid, final = heptane
    ax = table.plot()
    assert (ax.get_xlabel(), ax.get_ylabel()) == ("t [C]", "P [torr]")
    assert np.array_equal(ax.get_lines()[0].get_ydata(), table["P [torr]"])
    # A data file is titled by its description line alone, as zelta plot titles it.
    assert ax.get_title() == table.header["description"]
    ax = grid.plot()
    assert (ax.get_xlabel(), ax.get_ylabel()) == ("Tc [K]", "RMS1P [%]")
    assert np.array_equal(ax.get_lines()[0].get_xdata(), grid.Tc)
    assert f"best Tc = {grid.best().Tc:.3f} K" in [l.get_label() for l in ax.get_lines()]
    top, bottom = final.plot()
    assert (top.get_xlabel(), top.get_ylabel()) == ("T [C]", "P [torr]")
    assert bottom.get_ylabel() == "100(Calc-Exp)/Exp [%]"
    assert np.array_equal(bottom.get_lines()[0].get_ydata(), final.deviation)
    top.figure.savefig(tmp_path / "fit.png")
    assert (tmp_path / "fit.png").stat().st_size > 0
    report = zelta.read(SESSIONS / "fit_grid_kept.files" / "hep.rep").plot()
    assert report[0].get_title() == "n-heptane, DIPPR equation points, all sets"
    assert report[1].get_title() == "% Pdev at Tc = 540.200 K, Pc = 20239 torr, om = 0.34309"
    deviations = zelta.read(SESSIONS / "vp_deviations.files" / "REL.TXT").plot()
    assert deviations.get_ylabel() == "100(Calc-Exp)/Exp [%]"
    assert [l.get_label() for l in deviations.get_lines()][:4] == ["set 1", "set 2", "set -3",
                                                                    "set 90"]
    with pytest.raises(ValueError, match="ZELTA.DAT has no curve of its own"):
        zelta.read(DATA / "ZELTA.DAT").plot()


def test_without_the_optional_packages_the_calls_say_what_is_missing(work, heptane,
                                                                     monkeypatch):
    import builtins
    table, grid, final = heptane
    real_import = builtins.__import__

    def no_optional(name, *args, **kwargs):
        if name.split(".")[0] in ("pandas", "matplotlib"):
            raise ImportError(f"No module named {name!r}")
        return real_import(name, *args, **kwargs)

    monkeypatch.setattr(builtins, "__import__", no_optional)
    estimates = (zelta.twu(371.6, 0.69), zelta.boiling_points(320.0, 2e4, 7),
                 zelta.boiling_points(320.0, 2e4, 7)[0])
    for call in (table.to_pandas, grid.to_pandas, final.to_pandas, zelta.components_frame,
                 *(e.to_pandas for e in estimates)):
        with pytest.raises(ImportError, match="needs pandas, which is not installed"):
            call()
    for call in (table.plot, grid.plot, final.plot):
        with pytest.raises(ImportError, match="needs matplotlib, which is not installed"):
            call()


def test_help_shows_real_signatures_and_every_attribute():
    import pydoc
    public = [getattr(zelta, name) for name in zelta.__all__]
    for f in public:
        if inspect.isroutine(f):
            assert f.__doc__ and f.__doc__.strip(), f.__name__
            assert "args" not in str(inspect.signature(f)), f.__name__
            text = pydoc.render_doc(f, renderer=pydoc.plaintext)
            assert f"{f.__name__}{inspect.signature(f)}" in text and "PyCapsule" not in text
    sig = inspect.signature(zelta.vapour_pressure)
    assert list(sig.parameters)[:4] == ["T", "Tc", "Pc", "om"]
    assert sig.parameters["t_unit"].default == "K"
    assert sig.parameters["t_unit"].kind is inspect.Parameter.KEYWORD_ONLY
    assert "[Pa]" in zelta.vapour_pressure.__doc__
    for name in ("Tc", "Pc", "om", "RMS1P", "AAD1P", "BIAS1P", "N", "RMSY", "RMS1Y", "RMSP",
                 "INFO", "best", "to_pandas", "plot"):
        assert name in dir(zelta.FitGrid), name
    for cls in (zelta.Table, zelta.FitAt, zelta.FitGrid, zelta.Component):
        assert "_repr_html_" in dir(cls)


# Each estimate once with scalar arguments and once over arrays, with the unit each field
# must be shown with (the critical constants in the units the call names, letter case
# aside; a BoilingPoint's P in p_unit).
ESTIMATES = [
    ("omega_from_point", lambda T: zelta.omega_from_point(T, 1e5, 540.2, 2.74e6),
     np.array([400.0, 410.0, 420.0]), {"Tr": "-", "om": "-", "poor_convergence": "-"}),
    ("omega_from_tb", lambda Tb: zelta.omega_from_tb(Tb, 540.2, 20551, pc_unit="torr"),
     np.array([[371.6, 375.0], [380.0, 385.0]]), {"Tr": "-", "om": "-", "poor_convergence": "-"}),
    ("twu", lambda Tb: zelta.twu(Tb, 0.69, t_unit="C", tc_unit="r", pc_unit="KPA"),
     np.array([98.45, 120.0]),
     {"Tc": "R", "Pc": "kPa", "Pc_bar": "bar", "rhoc": "g/cm3", "rhoc_molar": "kmol/m3",
      "Mw": "g/mol"}),
    ("tb_from_mw", lambda Mw: zelta.tb_from_mw(Mw, 300.0, 5000.0),
     np.array([100.0, 110.0]),
     {"iso_mw_cn": "-", "Tb": "K", "tb_C": "C", "iso_boiler_cn": "-", "Tb_non_hydrocarbon": "K",
      "tb_C_non_hydrocarbon": "C", "why_not": "-"}),
    ("boiling_points", lambda T: zelta.boiling_points(T, 20.0, 7, p_unit="kpa")[0],
     np.array([320.0, 340.0]), {"P": "kPa", "Tb_K": "K", "Tb_R": "R", "tb_C": "C", "tb_F": "F"}),
]


def cell(v):
    return "—" if v is None else f"{v:.6g}" if isinstance(v, float) else str(v)


@pytest.mark.parametrize("name,call,arrays,units", ESTIMATES, ids=[e[0] for e in ESTIMATES])
def test_estimates_show_every_field_with_its_unit(work, name, call, arrays, units):
    one = call(float(np.ravel(arrays)[0]))
    assert one.units == units and list(units) == list(one._fields)
    html = one._repr_html_()
    for field, unit in units.items():
        row = f"<tr><td>{field}</td><td>{cell(getattr(one, field))}</td><td>{unit}</td></tr>"
        assert row in html, row
    many = call(arrays)
    html = many._repr_html_()
    assert f"({arrays.size} rows)" in html
    for field, unit in units.items():
        head = field if unit == "-" else f"{field} [{unit}]"
        assert f"<th>{head}</th>" in html, head
    # The first row of the table is the first element of the broadcast.
    first = "".join(f"<td>{cell(getattr(one, f))}</td>" for f in units)
    assert f"<tr>{first}</tr>" in html


@needs_pandas
@pytest.mark.parametrize("name,call,arrays,units", ESTIMATES, ids=[e[0] for e in ESTIMATES])
def test_estimates_as_frames_hold_their_arrays(work, name, call, arrays, units):
    many = call(arrays)
    frame = many.to_pandas()
    assert list(frame.columns) == list(many._fields) and len(frame) == arrays.size
    assert frame.attrs["units"] == units and frame.attrs["shape"] == arrays.shape
    for field in many._fields:
        want = np.broadcast_to(getattr(many, field), arrays.shape).ravel()
        if want.dtype == object:
            assert frame[field].tolist() == want.tolist(), field
        else:
            assert np.array_equal(frame[field].to_numpy(), want, equal_nan=True), field
            assert frame[field].dtype == want.dtype, field
    one = call(float(arrays.flat[0])).to_pandas()
    assert len(one) == 1 and one.iloc[0].tolist() == frame.iloc[0].tolist()


@needs_pandas
def test_boiling_points_frame_a_row_a_pressure_and_element(work):
    import pandas
    T = pandas.Series([320.0, 340.0], index=["a", "b"])
    points = zelta.boiling_points(T, 2e4, 7, [1e5, 2e5])
    frame = points.to_pandas()
    assert frame.index.tolist() == ["a", "b", "a", "b"]
    assert frame["P"].tolist() == [1e5, 1e5, 2e5, 2e5]
    assert np.array_equal(frame["Tb_K"], np.concatenate([points[0].Tb_K, points[1].Tb_K]))
    assert frame.attrs["units"]["P"] == "Pa"
    masked = zelta.boiling_points(np.ma.masked_array([320.0, 340.0], [True, False]), 2e4, 7)
    assert np.isnan(masked.to_pandas()["Tb_K"][0]) and "<td>—</td>" in masked._repr_html_()
    empty = zelta.boiling_points(320.0, 2e4, 7, [])
    assert empty == [] and list(empty.to_pandas().columns) == list(zelta.BoilingPoint._fields)


def test_estimates_given_scalars_stay_named_tuples_of_numbers(work):
    import copy
    import pickle
    e = zelta.twu(371.6, 0.69, pc_unit="torr")
    assert type(e.Tc) is float and e == tuple(e) and repr(e).startswith("TwuEstimate(Tc=")
    # A changed or copied result keeps the units it was given.
    for other in (e._replace(Mw=1.0), pickle.loads(pickle.dumps(e)), copy.deepcopy(e)):
        assert other.units["Pc"] == "torr"
    points = zelta.boiling_points(320.0, 2e4, 7, [1e5, 2e5])
    assert isinstance(points, list) and all(type(p.Tb_K) is float for p in points)
    assert points[1]._repr_html_().startswith("<table><caption>boiling point at 200000 Pa")


def test_the_compiled_functions_are_called_with_no_python_frame_between():
    import pickle
    import sys
    frames = []

    def watch(frame, event, arg):
        if event == "call":
            frames.append(frame.f_code.co_name)

    sys.setprofile(watch)
    try:
        zelta.vapour_pressure(400.0, 540.2, 2.74e6, 0.35)
        zelta.convert_pressure(1.0, "bar", "torr")
    finally:
        sys.setprofile(None)
    assert frames == []
    assert pickle.loads(pickle.dumps(zelta.vapour_pressure)) is zelta.vapour_pressure
    assert repr(zelta.heat_of_vaporisation) == "<compiled function zelta.heat_of_vaporisation>"


# Every warning names the line that called the package: a compiled function called
# straight, a Component's method and an estimate (each a Python function in the package).
CALLERS = [
    pytest.param(lambda: zelta.vapour_pressure(400.0, 540.2, 2.74e6, 34.9), id="compiled"),
    pytest.param(lambda: zelta.saturation_temperature(1e-300, 540.2, 2.74e6, 0.35),
                 id="compiled, no convergence"),
    pytest.param(lambda: zelta.component(7).vapour_pressure(150.0), id="a Component's method"),
    pytest.param(lambda: zelta.boiling_points(300.0, 1e4, (540.2, 2.74e6, 3.0)), id="an estimate"),
    pytest.param(lambda: zelta.components(), id="a record left out"),
    pytest.param(lambda: zelta.components_frame(), marks=needs_pandas,
                 id="a record left out, through components_frame"),
]


@pytest.mark.parametrize("call", CALLERS)
def test_warnings_name_the_callers_line(work, call):
    import warnings
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        call()
    assert caught
    assert [(w.filename, w.lineno) for w in caught] == \
        [(__file__, call.__code__.co_firstlineno)] * len(caught)
