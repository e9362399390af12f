"""Every refusal in one table: the exception type and the words it must hold."""

import numpy as np
import pytest

import zelta

from conftest import DATA

TC, PC, OM = 540.2, 2.74e6, 0.349
POINTS_T = np.array([300.0, 350.0, 400.0])
POINTS_P = np.array([6.6e3, 4.0e4, 1.5e5])

CASES = [
    ("T at 0 K", lambda: zelta.vapour_pressure(0.0, TC, PC, OM), ValueError, "T = 0.0 K: at or below 0 K"),
    ("T below 0 K in an array", lambda: zelta.vapour_pressure(np.array([300, -273.15 - 1]), TC, PC, OM, t_unit="C"), ValueError, "T = -274.15 C: at or below 0 K"),
    ("Tc at 0 K", lambda: zelta.vapour_pressure(300, -273.15, PC, OM, tc_unit="C"), ValueError, "Tc = -273.15 C: Tc must be above 0 K"),
    ("Tc not finite", lambda: zelta.vapour_pressure(300, np.nan, PC, OM), ValueError, "Tc = nan K: not a finite number"),
    ("Pc not finite", lambda: zelta.zv_minus_zl(300, TC, np.inf, OM), ValueError, "Pc = inf Pa: not a finite number"),
    ("Pc at 0", lambda: zelta.vapour_pressure(300, TC, 0, OM), ValueError, "Pc = 0.0 Pa"),
    ("om not finite", lambda: zelta.vapour_pressure(300, TC, PC, np.array([0.3, np.nan])), ValueError, "om = nan: not a finite number"),
    ("scalar T at Tc", lambda: zelta.vapour_pressure(TC, TC, PC, OM), ValueError, "T = 540.2 K: at or above Tc"),
    ("scalar T not a number", lambda: zelta.heat_of_vaporisation(float("nan"), TC, OM), ValueError, "T = nan K"),
    ("T where 1 - T/Tc rounds to 1", lambda: zelta.vapour_pressure(1e-300, TC, PC, OM), ValueError, "T = 1e-300 K: outside the correlation: T/Tc rounds to 0, and 1 - T/Tc to 1"),
    ("T where 1 - T/Tc rounds to 1, in an array", lambda: zelta.vapour_pressure(np.array([300.0, 5e-324]), TC, PC, OM), ValueError, "T = 5e-324 K: outside the correlation"),
    ("T where 1 - T/Tc rounds to 1, in an array of Hv", lambda: zelta.heat_of_vaporisation(np.array([300.0, 1e-300]), TC, OM), ValueError, "T = 1e-300 K: outside the correlation"),
    ("a Tc so large that 1 - T/Tc rounds to 1", lambda: zelta.zv_minus_zl(300.0, 1e300, PC, OM), ValueError, "Tc = 1e+300 K: so large that 1 - T/Tc rounds to 1 at T = 300.0 K"),
    ("an array of such a Tc", lambda: zelta.vapour_pressure(np.array([300.0, 310.0]), 1e300, PC, OM), ValueError, "Tc = 1e+300 K: so large that 1 - T/Tc rounds to 1 at T = 300.0 K"),
    ("a Tm at or below 0 K", lambda: zelta.vapour_pressure(300.0, TC, PC, OM, Tm=-300.0, tc_unit="C"), ValueError, "Tm = -300.0 C: at or below 0 K"),
    ("a Tm not finite", lambda: zelta.saturation_temperature(1e5, TC, PC, OM, Tm=float("inf")), ValueError, "Tm = inf K: not a finite number"),
    ("scalar P not a number", lambda: zelta.saturation_temperature(float("nan"), TC, PC, OM), ValueError, "P = nan Pa: not a finite number"),
    ("unknown t_unit", lambda: zelta.vapour_pressure(300, TC, PC, OM, t_unit="kelvin"), ValueError, "t_unit = 'kelvin': not a temperature unit; the units are C, K, F, R"),
    ("unknown p_unit", lambda: zelta.vapour_pressure(300, TC, PC, OM, p_unit="mmHg"), ValueError, "the units are torr, bar, atm, kPa, Pa, psia"),
    ("unknown hv_unit", lambda: zelta.heat_of_vaporisation(300, TC, OM, hv_unit="kJ"), ValueError, "kJ/mol, J/mol, kcal/mol"),
    ("mass unit without Mw", lambda: zelta.heat_of_vaporisation(300, TC, OM, hv_unit="BTU/lbm"), ValueError, "hv_unit = 'BTU/lbm': a unit per mass; give the molecular weight as Mw="),
    ("Mw at 0", lambda: zelta.heat_of_vaporisation(300, TC, OM, Mw=0.0, hv_unit="J/g"), ValueError, "Mw = 0.0 g/mol"),
    ("scalar P above 0.999 Pc", lambda: zelta.saturation_temperature(PC, TC, PC, OM), ValueError, "above 0.999 Pc"),
    ("P at 0", lambda: zelta.saturation_temperature(np.array([1e5, 0.0]), TC, PC, OM), ValueError, "P = 0.0 Pa: a pressure must be above 0"),
    ("shapes that do not broadcast", lambda: zelta.vapour_pressure(np.ones(3) * 300, np.ones(2) * TC, PC, OM), ValueError, "Tc = an array of shape (2,): does not broadcast against T, of shape (3,)"),
    ("an int too large for a float", lambda: zelta.vapour_pressure(10**400, TC, PC, OM), ValueError, "T = 1000000000"),
    ("a ragged list", lambda: zelta.zv_minus_zl(300, [[TC, TC], [TC]], PC, OM), ValueError, "Tc = [[540.2, 540.2], [540.2]]: not an array of numbers"),
    ("a string for Tc", lambda: zelta.vapour_pressure(300, "600", PC, OM), TypeError, "Tc = '600': a str is not a number"),
    ("a string for a fit's tc", lambda: zelta.fit(POINTS_T, POINTS_P, tc="600"), TypeError, "tc = '600': a str is not a number"),
    ("a fit's tc of text", lambda: zelta.fit_at(POINTS_T, POINTS_P, "x"), TypeError, "tc = 'x': a str is not a number"),
    ("a count with a fraction", lambda: zelta.fit(POINTS_T, POINTS_P, tc=540, count=2.7), ValueError, "count = 2.7: a count is a whole number"),
    ("a count that is no number", lambda: zelta.fit(POINTS_T, POINTS_P, tc=540, count=float("nan")), ValueError, "count = nan: not a finite number"),
    ("a step of text", lambda: zelta.fit(POINTS_T, POINTS_P, tc=540, step="1"), TypeError, "step = '1': a str is not a number"),
    ("Mw by position", lambda: zelta.heat_of_vaporisation(300, TC, PC, OM), TypeError, "keyword-only, Mw="),
    ("a Tm of text", lambda: zelta.vapour_pressure(300, TC, PC, OM, Tm="182"), TypeError, "Tm = '182': a str is not a number"),
    ("an estimate's argument in an array", lambda: zelta.omega_from_tb(np.array([300.0, 600.0]), TC, PC), ValueError, "Tb = 600.0 K: at or above Tc"),
    ("a pc_unit unknown", lambda: zelta.twu(371.5, 0.7, pc_unit="mmhg"), ValueError, "pc_unit = 'mmhg': not a pressure unit"),
    ("a fit of a masked array", lambda: zelta.fit(np.ma.masked_array(POINTS_T, [0, 1, 0]), POINTS_P, tc=540), TypeError, "T = masked_array("),
    ("a boiling point's pressure of text", lambda: zelta.boiling_points(300, 1e4, (TC, PC, OM), ["760"]), TypeError, "pressures = '760': a str is not a number"),
    ("a reference of two numbers", lambda: zelta.boiling_points(300, 1e4, (TC, PC)), ValueError, "reference = (540.2, 2740000.0): a Component"),
    ("ZELTA.DAT a folder", lambda: zelta.components(DATA), IsADirectoryError, "is a directory"),
    ("an estimate's ZELTA.DAT not there", lambda: zelta.tb_from_mw(100.0, 300.0, 5000.0, path=DATA / "none.dat"), FileNotFoundError, "none.dat"),
    ("a string for T", lambda: zelta.vapour_pressure("300", TC, PC, OM), TypeError, "T = '300': a str is not a number or an array of numbers"),
    ("a bool array", lambda: zelta.zv_minus_zl(300, TC, PC, np.array([True])), TypeError, "om = array([ True]): holds dtype bool, not integers or floats"),
    ("om from a point above Tc", lambda: zelta.omega_from_point(600, 1e5, TC, PC), ValueError, "T = 600.0 K: exceeds Tc"),
    ("om from a point at Tc", lambda: zelta.omega_from_point(TC, 1e5, TC, PC), ValueError, "equals Tc"),
    ("om from a point above Pc", lambda: zelta.omega_from_point(500, 3e6, TC, PC), ValueError, "P = 3000000.0 Pa: exceeds Pc"),
    ("Twu at Sg 0", lambda: zelta.twu(371.5, 0), ValueError, "Sg = 0.0: a specific gravity must be a finite number above 0"),
    ("Twu undefined", lambda: zelta.twu(5000, 0.7), ValueError, "Tb = 5000.0 K, Sg = 0.7: the Twu estimates are undefined there"),
    ("Tb from a negative Mw", lambda: zelta.tb_from_mw(-3, 300, 6000), ValueError, "Mw = -3.0 g/mol"),
    ("a boiling point above the reference's Pc", lambda: zelta.boiling_points(300, 1e5, (TC, PC, OM), [3e6]), ValueError, "pressures = 3000000.0 Pa: above 0.999 Pc of the reference"),
    ("a fit of one point", lambda: zelta.fit([300.0], [1e4], tc=540), ValueError, "a fit needs at least 2 weighted points at 2 distinct temperatures; there is 1 point"),
    ("T and P of other lengths", lambda: zelta.fit(POINTS_T, POINTS_P[:2], tc=540), ValueError, "T holds 3 values and P 2"),
    ("a pressure at 0 in a fit", lambda: zelta.fit(POINTS_T, [1.0, 0.0, 1.0], tc=540), ValueError, "P[1] = 0.0: a vapour pressure must be a finite number above 0"),
    ("a set 0", lambda: zelta.fit(POINTS_T, POINTS_P, [1, 0, 1], tc=540), ValueError, "set_id[1] = 0.0"),
    ("a set id that is no whole number", lambda: zelta.fit(POINTS_T, POINTS_P, [1.0, 1.5, 1.0], tc=540), ValueError, "set_id[1] = 1.5"),
    ("set ids of text", lambda: zelta.fit(POINTS_T, POINTS_P, ["1", "1", "1"], tc=540), TypeError, "set_id must hold integers"),
    ("a negative count", lambda: zelta.fit(POINTS_T, POINTS_P, tc=540, count=-1), ValueError, "count = -1"),
    ("a two-dimensional T", lambda: zelta.fit(POINTS_T.reshape(3, 1), POINTS_P, tc=540), ValueError, "T must be one-dimensional"),
    ("a component not there", lambda: zelta.component(999), KeyError, "no component 999 in ZELTA.DAT"),
]


@pytest.mark.parametrize("name,call,error,words", CASES, ids=[c[0] for c in CASES])
def test_refusals(work, name, call, error, words):
    with pytest.raises(error) as e:
        call()
    assert words in str(e.value)


def test_a_grid_tc_below_the_data_names_the_point():
    with pytest.raises(ValueError, match=r"^T\[2\] = 400\.0 K \(400\.0 K\) exceeds Tc = 390\.0 K"):
        zelta.fit(POINTS_T, POINTS_P, tc=400, step=10, count=1)


def test_no_zelta_dat_anywhere_names_every_place(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("ZELTA_DAT", str(tmp_path / "none.dat"))
    with pytest.raises(FileNotFoundError, match="none.dat"):
        zelta.components()
    monkeypatch.delenv("ZELTA_DAT")
    with pytest.raises(FileNotFoundError) as e:
        zelta.components(tmp_path / "missing.dat")
    assert "missing.dat" in str(e.value)


@pytest.mark.parametrize("text,words", [
    ("x\ny\nz\n300 760 1\n310 oops 1\n", ", line 5: expected a data record"),
    ("only one line\n", ", line 1: expected three comment lines"),
])
def test_a_malformed_file_names_its_line(tmp_path, text, words):
    path = tmp_path / "bad.dat"
    path.write_text(text)
    with pytest.raises(ValueError, match=words):
        zelta.read(path)


def test_a_malformed_zelta_dat_names_its_line(tmp_path):
    lines = (tmp_path / "Z.DAT")
    lines.write_text("h\n" * 8 + "  7 540.2 20551.69 0.35 182.6 100.2 'n-Heptane'\n  8 568.7 oops 0.4 216.4 114.2 'n-Octane'\n")
    with pytest.raises(ValueError, match=r"Z\.DAT, line 10: the record cannot be read"):
        zelta.components(lines)


def test_no_convergence_is_nan_with_a_warning():
    # A pressure this far below the normal range sends the iteration out of its domain.
    with pytest.warns(RuntimeWarning, match="did not converge"):
        T = zelta.saturation_temperature(np.array([1e5, 1e-300]), TC, PC, OM)
    assert np.isfinite(T[0]) and np.isnan(T[1])


@pytest.mark.parametrize("function,args", [
    (zelta.vapour_pressure, (TC, PC, OM)),  # one fluid: the api's array evaluation
    (zelta.vapour_pressure, (np.full(300000, TC), PC, OM)),  # a fluid an element
    (zelta.heat_of_vaporisation, (TC, OM)),
    (zelta.zv_minus_zl, (TC, PC, OM)),
])
def test_the_first_refusal_of_a_long_array_in_c_order(function, args):
    # Refusals in several threads' stretches: the first of them in C order is raised.
    T = np.full(300000, 400.0)
    T[250000] = -1.0
    T[120000] = 1e-300
    T[200000] = -2.0
    T[[5, 100000]] = np.nan  # NaN, not refusals
    with pytest.raises(ValueError, match=r"^T = 1e-300 K: outside the correlation"):
        function(T, *args)
