"""The module against the program itself: the same inputs through the built program's
screens and files and through zelta, compared field by field as the program prints them."""

import re
import shutil

import numpy as np
import pytest

import zelta
from zelta import _zelta

from conftest import SESSIONS


def fields_after(screen, label):
    """The numbers printed after `label ... =` on every screen line that has it."""
    return [line.rsplit("=", 1)[1].strip() for line in screen.splitlines() if label in line]


def expo(v):
    return _zelta.format_expo(v, 14, 6).strip()


def fixed(v, d, w=12):
    return _zelta.format_fixed(v, w, d).strip()


# (temperature code and word, pressure code and word, Hv code and word, temperatures)
POINT_CASES = [
    ((1, "C"), (1, "torr"), (1, "kJ/mol"), [-50.0, 25.0, 98.4, 250.0]),
    ((2, "K"), (2, "bar"), (2, "J/mol"), [200.0, 371.58, 500.0]),
    ((3, "F"), (5, "Pa"), (7, "J/g"), [0.0, 212.0, 450.0]),
    ((4, "R"), (6, "psia"), (10, "BTU/lbm"), [400.0, 700.0, 900.0]),
    ((2, "K"), (4, "kPa"), (9, "kcal/lbm"), [300.0]),
]


@pytest.mark.parametrize("t,p,h,temperatures", POINT_CASES)
def test_points_at_temperatures_and_pressures(program, t, p, h, temperatures):
    pressures = list(zelta.convert_pressure(np.array([1.0, 100.0, 1000.0]), "torr", p[1]))
    screen = program([7, 1, 3000, 1, t[0], 2, p[0], 3, h[0], -1, *temperatures, 2000,
                      0, *map(repr, pressures), -1, -1, -1])
    c = zelta.component(7)
    T = np.array(temperatures)
    assert fields_after(screen, "Vapor Pres.") == [
        expo(v) for v in c.vapour_pressure(T, t_unit=t[1], p_unit=p[1])]
    hv_at_t = c.heat_of_vaporisation(T, t_unit=t[1], hv_unit=h[1])
    zvzl_at_t = c.zv_minus_zl(T, t_unit=t[1])
    Ts = c.saturation_temperature(np.array(pressures), p_unit=p[1])
    hv_at_p = c.heat_of_vaporisation(Ts, hv_unit=h[1])
    assert fields_after(screen, "Heat of Vapor.") == [
        expo(v) for v in [*hv_at_t, *hv_at_p]]
    assert fields_after(screen, "Compress. Factor Diff.") == [
        fixed(v, 6) for v in [*zvzl_at_t, *c.zv_minus_zl(Ts)]]
    # The pressure screen shows the saturation temperature on the absolute scale of the
    # user's unit: kelvin, or Rankine for Fahrenheit and Rankine.
    absolute = "R" if t[1] in "FR" else "K"
    assert fields_after(screen, "Absolute Temp.")[len(temperatures):] == [
        fixed(v, 3) for v in c.saturation_temperature(np.array(pressures), t_unit=absolute,
                                                      p_unit=p[1])]


def test_the_values_are_the_cores_in_kelvin_and_torr(work):
    # The program's own units go through the conversions as identities: the same bits as
    # a second evaluation by other means (a component method, an array element).
    c = zelta.component(8)
    T = np.linspace(250.0, 560.0, 7)
    P = zelta.vapour_pressure(T, c.Tc, c.Pc_torr, c.om, p_unit="torr", pc_unit="torr")
    assert all(zelta.vapour_pressure(float(t), c.Tc, c.Pc_torr, c.om, p_unit="torr",
                                     pc_unit="torr") == p
               for t, p in zip(T, P))
    assert np.array_equal(c.vapour_pressure(T, p_unit="torr"), P)
    # TSAT of a predicted pressure gives the temperature back.
    np.testing.assert_allclose(c.saturation_temperature(P, p_unit="torr"), T, rtol=1e-6)


@pytest.mark.parametrize("session,component", [("vp_table", 8), ("hv_table", 8)])
def test_tables_the_program_wrote(work, session, component):
    c = zelta.component(component)
    for name in sorted((SESSIONS / f"{session}.files").iterdir()):
        table = zelta.read(name)
        tc = table.header["Tc"]
        if abs(tc - c.Tc) > 1e-9:
            continue  # a table of another component
        t_col, v_col = table.columns[0], table.columns[1]
        t_unit = re.search(r"\[(\w)\]", t_col).group(1)
        T = table[t_col]
        inside = T < zelta.convert_temperature(c.Tc, "K", t_unit)
        if table.kind == "vp_table":
            p_unit = v_col.split("[")[1].rstrip("]").strip()
            values = c.vapour_pressure(T[inside], t_unit=t_unit, p_unit=p_unit)
        else:
            word = {"[kJ/mol]": "kJ/mol", "[BTU/lbm]": "BTU/lbm"}[v_col.split(" ", 1)[1].replace(" ", "")]
            values = c.heat_of_vaporisation(T[inside], t_unit=t_unit, hv_unit=word)
        assert [expo(v) for v in values] == [expo(v) for v in table[v_col][inside]], name


def test_om_from_a_vp_point(program):
    screen = program([0, 2, 425, 38, 60, 5000, -1, -1, -1])
    est = zelta.omega_from_point(60, 5000, 425, 38, t_unit="C", p_unit="torr",
                                 tc_unit="K", pc_unit="bar")
    assert fields_after(screen, "Reduced temp of boiling pt") == [fixed(est.Tr, 5, 7)]
    assert fields_after(screen, "Calculated acentric factor") == [fixed(est.om, 5, 7)]


@pytest.mark.parametrize("Tb_K,Sg", [(372.0, 0.688), (450.0, 0.8)])
def test_twu_estimates_and_om_from_tb(program, Tb_K, Sg):
    screen = program([0, 3, 3000, 2, Tb_K, Sg, 2, 0, -1, -1, -1])
    e = zelta.twu(Tb_K, Sg, pc_unit="torr")
    assert fields_after(screen, "Critical Temperature") == [fixed(e.Tc, 3, 9)]
    line = next(l for l in screen.splitlines() if "Critical Pressure  [torr]" in l)
    assert line.endswith(f"= {_zelta.format_fixed(e.Pc, 9, 2)}  ( ={_zelta.format_fixed(e.Pc_bar, 6, 2)}  bars)")
    line = next(l for l in screen.splitlines() if "Critical Density" in l)
    assert line.endswith(f"= {_zelta.format_fixed(e.rhoc, 9, 4)}  ( ={_zelta.format_fixed(e.rhoc_molar, 7, 3)}  kmol/m**3)")
    assert fields_after(screen, "Molecular Weight [gm/mol]") == [fixed(e.Mw, 4, 9)]
    om = zelta.omega_from_tb(Tb_K, e.Tc, e.Pc, pc_unit="torr")
    assert fields_after(screen, "Calculated acentric factor") == [fixed(om.om, 5, 7)]


@pytest.mark.parametrize("Mw,t,p", [(100, 98.4, 760), (16, -170, 760), (86.2, 50.0, 300.0)])
def test_tb_from_mw(program, Mw, t, p):
    screen = program([0, 4, Mw, t, p, 0, -1, -1, -1])
    e = zelta.tb_from_mw(Mw, t, p, t_unit="C", p_unit="torr")
    cn = [l.rsplit(" is ", 1)[1].strip() for l in screen.splitlines() if "Carbon Number of an Iso" in l]
    assert cn == [fixed(e.iso_mw_cn, 4), fixed(e.iso_boiler_cn, 4)]
    assert fields_after(screen, "Tb [K] =") == [fixed(e.Tb, 1), fixed(e.Tb_non_hydrocarbon, 1)]
    assert fields_after(screen, "tb [C] =") == [fixed(e.tb_C, 1), fixed(e.tb_C_non_hydrocarbon, 1)]


def test_boiling_points_from_a_reference(program):
    screen = program([0, 5, 7, 120, 1500, 2000, 100, -1, -1, -1, -1, -1])
    rows = zelta.boiling_points(120, 1500, 7, [760, 2000, 100], t_unit="C", p_unit="torr")
    shown = [l for l in screen.splitlines() if "Tb [K] =" in l or "tb [C] =" in l]
    expected = []
    for r in rows:
        expected.append(f"             Tb [K] = {_zelta.format_fixed(r.Tb_K, 7, 1)}        Tb [R] = {_zelta.format_fixed(r.Tb_R, 7, 1)}")
        expected.append(f"             tb [C] = {_zelta.format_fixed(r.tb_C, 7, 1)}        tb [F] = {_zelta.format_fixed(r.tb_F, 7, 1)}")
    assert shown == expected


# (golden session whose data file is fitted, answers, t_unit, p_unit, grid, final Tc)
# (golden session whose data file is fitted, the file, every how many points a point is
# weighted zero (its set integer negated; 0 for none), units, grid, final Tc)
FIT_CASES = [
    ("fit_grid_kept", "hep.dat", 0, "C", "torr", (545.0, 5.0, 1), 540.2),
    ("fit_grid_kept", "hep.dat", 4, "C", "torr", (550.0, 2.5, 2), 552.0),
    ("fit_kelvin_bar", "hepkb.dat", 0, "K", "bar", (545.0, 5.0, 0), 540.2),
]


@pytest.mark.parametrize("session,data,negate,t_unit,p_unit,grid,final", FIT_CASES)
def test_fit_report(program, work, session, data, negate, t_unit, p_unit, grid, final):
    lines = (SESSIONS / f"{session}.setup" / data).read_text().splitlines()
    for k in range(3, len(lines), negate or len(lines)):
        if negate and lines[k].split():
            lines[k] = lines[k].rstrip()[:-1].rstrip() + " -" + lines[k].split()[-1]
    (work / data).write_text("\n".join(lines) + "\n")
    all_sets = 3
    t_code = {"C": 1, "K": 2}[t_unit]
    p_code = {"torr": 1, "bar": 2}[p_unit]
    program([0, 6, 1, 1, t_code, 2, p_code, all_sets, data, "fit.rep", "a fit",
             " ".join(str(g) for g in grid), 0, final, 1, -1, -1, -1, -1, -1])
    report = (work / "fit.rep").read_text().splitlines()
    points = zelta.read(work / data, data_t_unit=t_unit, data_p_unit=p_unit)
    T, P, ids = (points.data[name] for name in points.columns)
    g = zelta.fit(T, P, ids, tc=grid[0], step=grid[1], count=grid[2],
                  t_unit=t_unit, p_unit=p_unit, pc_unit=p_unit)
    start = report.index(" ITERATION HISTORY:") + 1
    assert report[start:start + len(g.report_lines)] == g.report_lines
    f = zelta.fit_at(T, P, final, ids, t_unit=t_unit, p_unit=p_unit, pc_unit=p_unit, start=g.coef)
    start = report.index(" RESULTS:") - 2
    assert report[start:start + len(f.report_lines)] == f.report_lines
    # And the numbers behind the lines, to the digits the report prints.
    printed = zelta.read(work / "fit.rep").header["fit"]
    assert printed["Tc"] == final and printed["N"] == f.N == len(T)
    assert list(f.weight) == [0.0 if i < 0 else 1.0 for i in ids] and (ids < 0).any() == bool(negate)
    for name, digits in [("Pc", 5), ("om", 5), ("RMS1P", 4), ("AAD1P", 4), ("BIAS1P", 4)]:
        assert float(f"{getattr(f, name):.{digits - 1}e}") == pytest.approx(printed[name], rel=1e-12), name
