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
                                   "RMS1Y", "RMSP", "INFO", "best"]
    assert np.array_equal(frame["Tc"], grid.Tc) and np.array_equal(frame["RMS1P"], grid.RMS1P)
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
    for head in ("Tc [K]", "Pc [Pa]", "RMS1P [%]", "RMSP [torr]", "best"):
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
    for call in (table.to_pandas, grid.to_pandas, final.to_pandas, zelta.components_frame):
        with pytest.raises(ImportError, match="needs pandas, which is not installed"):
            call()
    for call in (table.plot, grid.plot, final.plot):
        with pytest.raises(ImportError, match="needs matplotlib, which is not installed"):
            call()


def test_help_shows_real_signatures_and_every_attribute():
    public = [getattr(zelta, name) for name in zelta.__all__]
    for f in public:
        if inspect.isfunction(f):
            assert f.__doc__ and f.__doc__.strip(), f.__name__
            assert "args" not in str(inspect.signature(f)), f.__name__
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
