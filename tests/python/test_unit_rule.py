"""One fluid through every surface in every unit: zelta point, the curve of zelta plot
--script, zelta fit and the module give the same numbers once converted. The rule they
share: temperatures and pressures of points in the units chosen (--t-unit and --p-unit,
t_unit= and p_unit=); Tc in K and Pc in torr on the command line, in Pa in the module,
unless --tc-unit and --pc-unit (tc_unit=, pc_unit=) name their own units."""

import csv
import io
import json
import subprocess

import numpy as np
import pytest

import zelta

from conftest import BINARY

# n-heptane.
TC_K, PC_TORR, OM = 540.2, 20522.46, 0.34891
PC_PA = float(zelta.convert_pressure(PC_TORR, "torr", "Pa"))
T_UNITS = zelta.UNITS["temperature"]
P_UNITS = zelta.UNITS["pressure"]
EVERY_UNIT = [(t, p) for t in T_UNITS for p in P_UNITS]
# Below the boiling point to near Tc [K].
T_K = np.array([300.0, 330.5, 371.58, 420.0, 470.25, 520.0])

# Two numbers that went through different but equivalent conversions: the unit table's
# factors are the same on every surface, so only rounding may differ. A surface that
# took Tc or Pc in another unit, or converted by other factors, is off by far more.
CLOSE = dict(rtol=1e-10, atol=0)


def zelta_run(*args, cwd=None):
    done = subprocess.run([BINARY, *map(str, args)], capture_output=True, text=True,
                          cwd=cwd, timeout=60)
    assert done.returncode == 0, done.stderr
    assert done.stderr == ""
    return done.stdout


def critical_options(t_unit, p_unit, own_units):
    """The fluid's options: Tc in K and Pc in torr, or each in the unit chosen for the
    points, named with --tc-unit and --pc-unit."""
    if not own_units:
        return ["--tc", repr(TC_K), "--pc", repr(PC_TORR), "--om", repr(OM)]
    return ["--tc", repr(float(zelta.convert_temperature(TC_K, "K", t_unit))),
            "--tc-unit", t_unit,
            "--pc", repr(float(zelta.convert_pressure(PC_TORR, "torr", p_unit))),
            "--pc-unit", p_unit, "--om", repr(OM)]


def module_vp(T, t_unit, p_unit):
    return zelta.vapour_pressure(T, TC_K, PC_PA, OM, t_unit=t_unit, p_unit=p_unit)


def reference_vp(t_unit, p_unit):
    """The vapour pressures at T_K in the module's own units, converted into p_unit."""
    return zelta.convert_pressure(zelta.vapour_pressure(T_K, TC_K, PC_PA, OM), "Pa", p_unit)


@pytest.mark.parametrize("own_units", [False, True], ids=["K-torr", "own-units"])
@pytest.mark.parametrize("t_unit,p_unit", EVERY_UNIT)
def test_point_gives_the_modules_numbers(t_unit, p_unit, own_units):
    T = zelta.convert_temperature(T_K, "K", t_unit)
    text = zelta_run("point", *critical_options(t_unit, p_unit, own_units),
                     "--t-unit", t_unit, "--p-unit", p_unit, "--csv",
                     "-t", *map(repr, map(float, T)))
    rows = list(csv.reader(io.StringIO(text)))
    assert rows[0][:2] == [f"T [{t_unit}]", f"P [{p_unit}]"]
    P = np.array([float(r[1]) for r in rows[1:]])
    np.testing.assert_allclose(P, module_vp(T, t_unit, p_unit), **CLOSE)
    np.testing.assert_allclose(P, reference_vp(t_unit, p_unit), **CLOSE)
    # The module takes the critical constants in their own units by the same rule.
    if own_units:
        Tc = zelta.convert_temperature(TC_K, "K", t_unit)
        Pc = zelta.convert_pressure(PC_TORR, "torr", p_unit)
        np.testing.assert_allclose(
            zelta.vapour_pressure(T, Tc, Pc, OM, t_unit=t_unit, p_unit=p_unit,
                                  tc_unit=t_unit, pc_unit=p_unit), P, **CLOSE)


def curve(script):
    """The (x, y) rows of the script's first data block."""
    lines = script.splitlines()
    start = lines.index("$p1s1 << EOD") + 1
    rows = [tuple(map(float, line.split())) for line in lines[start:lines.index("EOD", start)]]
    return np.array(rows)


@pytest.mark.parametrize("own_units", [False, True], ids=["K-torr", "own-units"])
@pytest.mark.parametrize("t_unit,p_unit", EVERY_UNIT)
def test_the_plotted_curve_is_the_modules(t_unit, p_unit, own_units):
    script = zelta_run("plot", "--script", *critical_options(t_unit, p_unit, own_units),
                       "--t-unit", t_unit, "--p-unit", p_unit)
    xy = curve(script)
    assert f"set xlabel 't [{t_unit}]'" in script
    assert f"set ylabel 'P [{p_unit}]'" in script
    # From 0.4 Tc (no melting point) to Tc, where the curve ends at Pc.
    np.testing.assert_allclose(xy[0, 0], zelta.convert_temperature(0.4 * TC_K, "K", t_unit),
                               **CLOSE)
    np.testing.assert_allclose(xy[-1], [zelta.convert_temperature(TC_K, "K", t_unit),
                                        zelta.convert_pressure(PC_TORR, "torr", p_unit)],
                               **CLOSE)
    inside = xy[:-1]
    np.testing.assert_allclose(inside[:, 1], module_vp(inside[:, 0], t_unit, p_unit), **CLOSE)


def write_data(path, T, P):
    with open(path, "w") as f:
        f.write("n-heptane from the correlation\n\n\n")
        for t, p in zip(T, P):
            f.write(f"{float(t)!r}, {float(p)!r}, 1\n")


@pytest.mark.parametrize("t_unit,p_unit", EVERY_UNIT)
def test_fit_finds_the_fluid_in_every_unit(tmp_path, t_unit, p_unit):
    T = zelta.convert_temperature(T_K, "K", t_unit)
    P = module_vp(T, t_unit, p_unit)
    write_data(tmp_path / "vp.dat", T, P)
    # Tc in K and Pc in torr, whatever the data's units.
    got = json.loads(zelta_run("fit", "vp.dat", "--tc", TC_K, "--step", "0.5", "--count", "2",
                               "--t-unit", t_unit, "--p-unit", p_unit, "--json",
                               cwd=tmp_path))
    assert (got["data"]["t_unit"], got["data"]["p_unit"]) == (t_unit, p_unit)
    assert (got["data"]["tc_unit"], got["data"]["pc_unit"]) == ("K", "torr")
    final = got["final"]
    assert final["Tc"] == TC_K
    np.testing.assert_allclose([final["Pc"], final["om"]], [PC_TORR, OM], rtol=1e-9)
    # The module fits the same points to the same numbers, Pc in Pa.
    grid = zelta.fit(T, P, tc=TC_K, step=0.5, count=2, t_unit=t_unit, p_unit=p_unit)
    assert grid.final.Tc == TC_K
    np.testing.assert_allclose(
        [zelta.convert_pressure(grid.final.Pc, "Pa", "torr"), grid.final.om],
        [final["Pc"], final["om"]], **CLOSE)
    # Tc and Pc in the data's units when --tc-unit and --pc-unit name them, in and out.
    Tc = float(zelta.convert_temperature(TC_K, "K", t_unit))
    own = json.loads(zelta_run("fit", "vp.dat", "--tc", repr(Tc), "--tc-unit", t_unit,
                               "--pc-unit", p_unit, "--t-unit", t_unit, "--p-unit", p_unit,
                               "--json", cwd=tmp_path))
    assert (own["data"]["tc_unit"], own["data"]["pc_unit"]) == (t_unit, p_unit)
    np.testing.assert_allclose(own["final"]["Tc"], Tc, **CLOSE)
    np.testing.assert_allclose(
        own["final"]["Pc"], zelta.convert_pressure(final["Pc"], "torr", p_unit), **CLOSE)
    np.testing.assert_allclose(own["final"]["om"], final["om"], **CLOSE)
    theirs = zelta.fit(T, P, tc=Tc, t_unit=t_unit, p_unit=p_unit, tc_unit=t_unit,
                       pc_unit=p_unit).final
    np.testing.assert_allclose([theirs.Tc, theirs.Pc, theirs.om],
                               [own["final"]["Tc"], own["final"]["Pc"], own["final"]["om"]],
                               **CLOSE)
