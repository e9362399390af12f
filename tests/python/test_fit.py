"""zelta.fit and zelta.fit_at against zelta fit --json, field by field, and against the
statistics recomputed from the fitted points; what a fit refuses; the grid's edge; the
parts of a grid read late; Ctrl-C during a grid."""

import json
import os
import signal
import subprocess
import sys
import time
import warnings

import numpy as np
import pytest

import zelta
from conftest import BINARY, DATA

HEPTANE = DATA / "n-heptane_vp.dat"


def heptane():
    t = zelta.read(HEPTANE, t_unit="C", p_unit="torr")
    return (t.data[name] for name in t.columns)


def command_json(*args):
    done = subprocess.run([BINARY, "fit", str(HEPTANE), *args, "--json"], capture_output=True,
                          text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


STATS = ["Tc", "Pc", "om", "RMS1P", "AAD1P", "BIAS1P", "N", "RMSY", "RMS1Y", "RMSP", "INFO"]


def test_rows_by_name_are_the_commands_rows(work):
    T, P, ids = heptane()
    grid = zelta.fit(T, P, ids, tc=560, step=5, count=2, t_unit="C", p_unit="torr",
                     pc_unit="torr")
    shown = command_json("--tc", "560", "--step", "5", "--count", "2")
    assert len(grid.rows) == len(shown["grid"]) == 5
    for row, expected in zip(grid.rows, shown["grid"]):
        for name in STATS:
            assert getattr(row, name) == expected[name], name
        assert row.info_text == expected["info_text"]
    assert grid.rows.index(grid.best()) == shown["best"]
    assert grid.at_edge is shown["at_edge"] is False
    for name in STATS:
        assert getattr(grid.final, name) == shown["final"][name], name
    assert grid.final.coef == (shown["final"]["C1"], shown["final"]["C2"])


def test_statistics_are_those_of_the_fitted_points(work):
    # Recomputed from the points the fit returns: RMSY in ln P, RMS1Y in % of ln P.
    T, P, ids = heptane()
    f = zelta.fit_at(T, P, 540.2, ids, t_unit="C", p_unit="torr")
    r = np.log(f.P_calc) - np.log(f.P)
    assert f.RMSY == pytest.approx(np.sqrt(np.mean(r ** 2)), rel=1e-9)
    assert f.RMS1Y == pytest.approx(np.sqrt(np.mean((100 * r / np.log(f.P)) ** 2)), rel=1e-9)
    assert f.RMSP == pytest.approx(np.sqrt(np.mean((f.P_calc - f.P) ** 2)), rel=1e-9)
    assert f.RMS1P == pytest.approx(np.sqrt(np.mean(f.deviation ** 2)), rel=1e-12)
    row = zelta.fit(T, P, ids, tc=540.2, t_unit="C", p_unit="torr").rows[0]
    assert (row.RMSY, row.RMS1Y) == pytest.approx((f.RMSY, f.RMS1Y), rel=1e-9)


def test_pc_in_pa_unless_pc_unit_and_tc_in_its_unit(work):
    T, P, ids = heptane()
    pa = zelta.fit_at(T, P, 540.2, ids, t_unit="C", p_unit="torr")
    torr = zelta.fit_at(T, P, 540.2, ids, t_unit="C", p_unit="torr", pc_unit="torr")
    assert pa.Pc == pytest.approx(torr.Pc * 101325 / 760, rel=1e-6)
    assert pa.om == torr.om and pa.RMSP == torr.RMSP
    celsius = zelta.fit_at(T, P, 540.2 - 273.15, ids, t_unit="C", p_unit="torr", tc_unit="C")
    assert celsius.Tc == pytest.approx(540.2 - 273.15, abs=1e-9)
    assert celsius.Pc == pytest.approx(pa.Pc, rel=1e-6)


def test_a_best_at_the_grids_edge_warns(work):
    T, P, ids = heptane()
    with pytest.warns(RuntimeWarning, match="at the grid's edge"):
        grid = zelta.fit(T, P, ids, tc=550, step=5, count=2, t_unit="C", p_unit="torr")
    assert grid.at_edge and grid.best() is grid.rows[-1]
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert not zelta.fit(T, P, ids, tc=560, step=5, count=2, t_unit="C", p_unit="torr").at_edge
        assert not zelta.fit(T, P, ids, tc=560, t_unit="C", p_unit="torr").at_edge


def test_every_point_is_fitted_beyond_300(work):
    Tr = np.linspace(0.45, 0.95, 301)
    P = np.array([zelta.vapour_pressure(tr * 540.2, 540.2, 2.74e6, 0.35) for tr in Tr])
    P[-1] *= 1.5  # the 301st point, off the curve
    f = zelta.fit_at(Tr * 540.2, P, 540.2)
    assert f.N == 301 and len(f.P_calc) == 301
    first = zelta.fit_at(Tr[:300] * 540.2, P[:300], 540.2)
    assert f.om != first.om


REFUSALS = [
    ("every point weighted zero", dict(set_id=[-1, -1, -2]), "there are 3 points, 0 of them weighted"),
    ("one weighted point", dict(set_id=[-1, 1, -2]), "1 of them weighted"),
    ("three points at one temperature", dict(T=[400.0, 400.0, 400.0]), "at 1 distinct temperature"),
    ("a grid wholly below the data", dict(tc=380, step=5, count=2),
     "T[0] = 400.0 K (400.0 K) exceeds Tc = 370.0 K (tc/step/count); Tc must stay at or above the "
     "highest data temperature, 420.0 K (T[2])"),
    ("a Tc at which 1 - T/Tc rounds to 1", dict(T=[1e-20, 410.0, 420.0]),
     "tc = 540.0 K: a Tc so large that 1 - T/Tc rounds to 1"),
    ("a Tc too large for the fields a fit writes", dict(tc=1e15), "tc = 1e+15 K: too large for the Tc fields"),
    ("a count above 0 with a step of 0", dict(tc=540, step=0, count=3),
     "step = 0.0 K: a grid of count 3 needs a step other than 0"),
    ("count 1001", dict(tc=540, step=0.01, count=1001), "count = 1001.0: a whole number of steps from 0 to 1000"),
    ("a count that is no whole number", dict(tc=540, step=1, count=2.7), "count = 2.7"),
    ("a set 0", dict(set_id=[1, 0, 1]), "set_id[1] = 0.0"),
]


@pytest.mark.parametrize("name,changes,words", REFUSALS, ids=[r[0] for r in REFUSALS])
def test_refusals(work, name, changes, words):
    args = dict(T=[400.0, 410.0, 420.0], P=[1e5, 1.3e5, 1.6e5], set_id=None, tc=540)
    args.update(changes)
    with pytest.raises(ValueError) as e:
        zelta.fit(args.pop("T"), args.pop("P"), args.pop("set_id"), **args)
    assert words in str(e.value)


@pytest.mark.parametrize("call", [
    lambda T, P: zelta.fit(T, P, tc=3000),
    lambda T, P: zelta.fit(T, P, tc=1990, step=5, count=3),
    lambda T, P: zelta.fit_at(T, P, 3000),
], ids=["fit", "a grid reaching above it", "fit_at"])
def test_a_tc_above_any_fluids_is_fitted_with_a_warning(work, call):
    with pytest.warns(RuntimeWarning, match="above any plausible critical temperature "
                      r"\(2000\.0 K\); fitted all the same") as record:
        call([400.0, 410.0, 420.0], [1e5, 1.3e5, 1.6e5])
    # Said at the caller, not inside the package.
    assert record[0].filename == __file__


def test_a_plausible_tc_is_fitted_without_a_warning(work):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        zelta.fit([400.0, 410.0, 420.0], [1e5, 1.3e5, 1.6e5], tc=1900)


def test_the_largest_grid_is_taken(work):
    g = zelta.fit([400.0, 410.0, 420.0], [1e5, 1.3e5, 1.6e5], tc=540, step=0.01, count=1000)
    assert len(g) == 2001


def test_a_tc_given_as_text_is_refused(work):
    with pytest.raises(TypeError, match="tc"):
        zelta.fit([400.0, 410.0], [1e5, 1.3e5], tc="600")


def test_numpy_scalars_are_numbers_and_bools_are_not(work):
    T, P = [400.0, 410.0, 420.0], [1e5, 1.3e5, 1.6e5]
    g = zelta.fit(T, P, tc=np.float64(540), step=np.float32(1), count=np.int64(2))
    assert len(g) == 5
    with pytest.raises(TypeError, match="count = True: a bool is not a number"):
        zelta.fit(T, P, tc=540, step=1, count=True)


def test_fit_at_refuses_as_fit_does(work):
    with pytest.raises(ValueError, match="0 of them weighted"):
        zelta.fit_at([400.0, 410.0, 420.0], [1e5, 1.3e5, 1.6e5], 540, [-1, -1, -1])
    with pytest.raises(ValueError, match=r"exceeds Tc = 405\.0 K \(tc\)"):
        zelta.fit_at([400.0, 410.0, 420.0], [1e5, 1.3e5, 1.6e5], 405)


def same_fit_at(a, b):
    """Every field of two FitAt, bit for bit (NaN equal to NaN)."""
    for name in zelta.FitRow._fields:
        if name == "info_text":
            assert a.info_text == b.info_text
        elif name != "report_line":
            assert np.array_equal(getattr(a, name), getattr(b, name), equal_nan=True), name
    for name in ("T", "P", "P_calc", "residual", "deviation", "weight", "set_id"):
        assert np.array_equal(getattr(a, name), getattr(b, name)), name
    assert a.coef == b.coef and a.report_lines == b.report_lines


def test_the_final_pass_read_late_is_the_fit_at_the_best_tc_from_the_grids_coefficients(work):
    T, P, ids = heptane()
    args = dict(tc=560, step=5, count=2, t_unit="C", p_unit="torr", pc_unit="torr")
    at_once = zelta.fit(T, P, ids, **args)
    at_once.final.report_lines
    late = zelta.fit(T, P, ids, **args)
    zelta.fit(T[:20], P[:20] * 1.01, tc=600, step=3, count=4, t_unit="C", p_unit="torr")
    same_fit_at(late.final, at_once.final)
    assert late.final is late.final
    alone = zelta.fit_at(T, P, late.best().Tc, ids, start=late.coef, t_unit="C", p_unit="torr",
                         pc_unit="torr")
    same_fit_at(late.final, alone)


def test_rows_columns_and_report_lines_hold_the_same_fields(work):
    T, P, ids = heptane()
    grid = zelta.fit(T, P, ids, tc=560, step=5, count=3, t_unit="C", p_unit="torr",
                     pc_unit="bar")
    rows = grid.rows
    assert len(grid) == len(rows) == 7 and grid.rows is rows
    for name in zelta.FitRow._fields:
        values = [getattr(r, name) for r in rows]
        kind = str if name in ("info_text", "report_line") else (
            int if name in ("N", "INFO") else tuple if name == "cov" else float)
        assert all(type(v) is kind for v in values), name
        if kind in (int, float):
            column = getattr(grid, name)
            assert column.dtype == (np.int64 if kind is int else np.float64)
            assert column.tolist() == values, name
            column[0] = 0  # a copy: the grid keeps its own
            assert getattr(grid, name)[0] == values[0]
    for r in rows:
        (vp, c1), (c2, vo) = r.cov
        assert vp == r.Pc_se ** 2 or np.isclose(vp, r.Pc_se ** 2, rtol=1e-14)
        assert c1 == c2 and np.isclose(vo, r.om_se ** 2, rtol=1e-14)
    assert grid.report_lines[-len(rows):] == [r.report_line for r in rows]
    assert grid.best() is rows[int(np.argmin(grid.RMS1P))]


def test_a_grid_pickles_and_copies_whole(work):
    import copy
    import pickle
    T, P, ids = heptane()
    args = dict(tc=560, step=5, count=2, t_unit="C", p_unit="torr", pc_unit="torr")
    for twin in (pickle.loads(pickle.dumps(zelta.fit(T, P, ids, **args))),
                 copy.deepcopy(zelta.fit(T, P, ids, **args))):
        grid = zelta.fit(T, P, ids, **args)
        assert repr(twin.rows) == repr(grid.rows) and twin.report_lines == grid.report_lines
        assert np.array_equal(twin.Pc_se, grid.Pc_se) and twin.coef == grid.coef
        same_fit_at(twin.final, grid.final)


CTRL_C_CHILD = """
import numpy as np, zelta
T = np.linspace(0.45, 0.95, 20000) * 540.2
P = zelta.vapour_pressure(T, 540.2, 2.74e6, 0.35) * (1 + 1e-3 * np.sin(np.arange(20000)))
grid = None
print("start", flush=True)
try:
    grid = zelta.fit(T, P, tc=560, step=0.01, count=1000)  # seconds of fits
    print("finished", flush=True)
except KeyboardInterrupt:
    print("interrupted", grid is None, flush=True)
print(len(zelta.fit(T[:50], P[:50], tc=560, step=1, count=2)), flush=True)
"""


def test_ctrl_c_stops_a_fit_grid_between_its_fits():
    env = {**os.environ, "PYTHONPATH": os.pathsep.join(p for p in sys.path if p)}
    child = subprocess.Popen([sys.executable, "-W", "ignore", "-c", CTRL_C_CHILD],
                             stdout=subprocess.PIPE, text=True, env=env)
    assert child.stdout.readline() == "start\n"
    time.sleep(0.3)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    first = child.stdout.readline()
    # About 0.1 s is the aim; the bound leaves room for a loaded machine.
    assert time.monotonic() - sent < 1.0
    assert first == "interrupted True\n"
    # The module fits again after it.
    assert child.stdout.read() == "5\n"
    assert child.wait(timeout=60) == 0
