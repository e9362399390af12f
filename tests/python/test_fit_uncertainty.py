"""How sure the fit is, from Python: the standard errors against a Jacobian worked out
in numpy from the module's own vapour pressures, the refined Tc and its interval on data
of a known Tc, and fit_many against one fit() after another."""

import math

import numpy as np
import pytest

import zelta

TC, PC, OM = 540.2, 20551.69, 0.35  # K, torr


def generated(n, noise, seed=3):
    """n points of the correlation at (TC, PC, OM) from Tr .45 to .95, with noise in ln P."""
    T = np.linspace(0.45, 0.95, n) * TC
    rng = np.random.default_rng(seed)
    P = zelta.vapour_pressure(T, TC, PC, OM, p_unit="torr", pc_unit="torr") * np.exp(noise * rng.standard_normal(n))
    return T, P


def numpy_uncertainty(T, P, weight, tc, Pc, om):
    """(Pc_se, om_se, corr) from central differences of ln P in (ln Pc, om)."""
    keep = weight > 0
    T, P = T[keep], P[keep]

    def residuals(theta):
        return np.log(zelta.vapour_pressure(T, tc, math.exp(theta[0]), theta[1], p_unit="torr", pc_unit="torr")) - np.log(P)

    theta = np.array([math.log(Pc), om])
    h = 1e-6
    J = np.empty((len(T), 2))
    for k in range(2):
        step = np.zeros(2)
        step[k] = h
        J[:, k] = (residuals(theta + step) - residuals(theta - step)) / (2 * h)
    r = residuals(theta)
    cov = (r @ r) / (len(T) - 2) * np.linalg.inv(J.T @ J)
    return Pc * math.sqrt(cov[0, 0]), math.sqrt(cov[1, 1]), cov[0, 1] / math.sqrt(cov[0, 0] * cov[1, 1])


@pytest.mark.parametrize("tc", [540.2, 575.0])
def test_standard_errors_match_a_numpy_jacobian(tc):
    T, P = generated(12, 0.01)
    sets = np.array([1, 1, 2, -2, 1, 2, 2, 1, -1, 2, 1, 1])
    at = zelta.fit_at(T, P, tc, sets, p_unit="torr", pc_unit="torr")
    Pc_se, om_se, corr = numpy_uncertainty(T, P, at.weight, tc, at.Pc, at.om)
    assert at.Pc_se == pytest.approx(Pc_se, rel=1e-6)
    assert at.om_se == pytest.approx(om_se, rel=1e-6)
    assert at.corr == pytest.approx(corr, rel=1e-6)
    assert at.cov[0, 0] == pytest.approx(at.Pc_se ** 2, rel=1e-12)
    assert at.cov[0, 1] == pytest.approx(corr * Pc_se * om_se, rel=1e-6)
    # The grid's row at the same Tc from the same start carries the same numbers.
    row = zelta.fit(T, P, sets, tc=tc, p_unit="torr", pc_unit="torr").rows[0]
    assert (row.Pc_se, row.om_se, row.corr) == pytest.approx((at.Pc_se, at.om_se, at.corr), rel=1e-9)


def test_standard_errors_are_nan_for_two_weighted_points():
    T = np.array([300.0, 400.0, 450.0])
    P = np.array([45.0, 1600.0, 5000.0])
    at = zelta.fit_at(T, P, 540.0, [1, 1, -1], p_unit="torr", pc_unit="torr")
    assert math.isnan(at.Pc_se) and math.isnan(at.om_se) and math.isnan(at.corr)
    assert np.isnan(at.cov).all()


def test_refined_tc_holds_the_true_one_and_narrows_with_more_points():
    widths = []
    for n in (12, 48, 192):
        T, P = generated(n, 0.003)
        r = zelta.fit(T, P, tc=550, step=10, count=3, p_unit="torr", pc_unit="torr", refine=True).refined
        assert r.status == "refined" and r.bracketed
        assert r.Tc_low <= TC <= r.Tc_high
        assert r.Tc_low < r.Tc < r.Tc_high
        assert r.row.N == n and r.Pc_se > 0 and r.om_se > 0
        widths.append(r.Tc_high - r.Tc_low)
    assert widths[0] > widths[1] > widths[2]


def test_refined_tc_is_the_least_of_a_fine_grid_around_it():
    T, P = generated(40, 0.002, seed=5)
    r = zelta.fit(T, P, tc=535, step=5, count=3, p_unit="torr", pc_unit="torr", refine=True).refined
    fine = zelta.fit(T, P, tc=round(r.Tc, 3), step=0.001, count=15, p_unit="torr", pc_unit="torr")
    ssr = [row.RMSY ** 2 * row.N for row in fine.rows]
    assert abs(fine.rows[int(np.argmin(ssr))].Tc - r.Tc) <= 0.0015


def test_a_best_at_the_grids_edge_is_not_bracketed():
    T, P = generated(20, 0.002)
    with pytest.warns(RuntimeWarning, match="grid's edge"):
        r = zelta.fit(T, P, tc=600, step=5, count=2, p_unit="torr", pc_unit="torr", refine=True).refined
    assert r.status == "not_bracketed" and not r.bracketed
    assert r.Tc is None and r.Pc is None and r.Tc_low is None
    assert r.best_Tc == 590.0
    assert "not bracketed" in r.note
    with pytest.warns(RuntimeWarning):
        assert zelta.fit(T, P, tc=600, step=5, count=2, p_unit="torr", pc_unit="torr").refined is None


def same(a, b):
    """Two FitGrids equal to the bit, NaN included."""
    return (repr(a.rows) == repr(b.rows) and a.coef == b.coef and repr(a.best()) == repr(b.best())
            and repr(a.refined) == repr(b.refined)
            and (a.refined is None or repr(vars(a.refined)) == repr(vars(b.refined))))


@pytest.mark.parametrize("workers", [0, 1, 3])
def test_fit_many_equals_fit_one_after_another(workers):
    sets = [generated(n, 0.004, seed=n) for n in (10, 30, 3, 60, 25)]
    sets[2] = sets[2] + (np.array([1, 1, -1]),)  # two weighted points: NaN errors
    options = dict(tc=545, step=10, count=3, p_unit="torr", pc_unit="torr", refine=True)
    alone = [zelta.fit(*d, **options) for d in sets]
    calls = []
    together = zelta.fit_many(sets, workers=workers, progress=lambda done, total: calls.append((done, total)), **options)
    assert len(together) == len(sets)
    for a, b in zip(alone, together):
        assert same(a, b)
    done = [c[0] for c in calls]
    assert done == sorted(done) and calls[-1] == (5, 5) and all(t == 5 for _, t in calls)


def test_fit_many_takes_tables_and_names_the_dataset_at_fault(tmp_path):
    path = tmp_path / "hep.dat"
    T, P = generated(8, 0.01)
    path.write_text("c\nc\nc\n" + "".join(f"{t - 273.15:.4f} {p:.6g} 1\n" for t, p in zip(T, P)))
    table = zelta.read(str(path), t_unit="C", p_unit="torr")
    one = zelta.fit(*(table[c] for c in table.columns), tc=550, t_unit="C", p_unit="torr", pc_unit="torr")
    [many] = zelta.fit_many([table], tc=550, t_unit="C", p_unit="torr", pc_unit="torr")
    assert same(one, many)
    with pytest.raises(ValueError, match=r"datasets\[1\]: T\[\d+\] = .* exceeds Tc"):
        zelta.fit_many([(T, P), (T * 2, P)], tc=550, p_unit="torr", pc_unit="torr")
    with pytest.raises(ValueError, match=r"datasets\[0\]"):
        zelta.fit_many([(T, P[:3])], tc=550, p_unit="torr", pc_unit="torr")
    with pytest.raises(ValueError, match="workers"):
        zelta.fit_many([(T, P)], tc=550, workers=-1)
    assert zelta.fit_many([], tc=550) == []


def test_an_error_in_the_progress_callback_is_raised_after_the_fits_stop():
    sets = [generated(30, 0.004, seed=k) for k in range(6)]

    def stop(done, total):
        raise KeyboardInterrupt

    with pytest.raises(KeyboardInterrupt):
        zelta.fit_many(sets, tc=545, step=1, count=40, p_unit="torr", workers=2, progress=stop)


def test_ctrl_c_stops_fit_many_while_it_fits():
    import os
    import signal
    import threading
    import time

    T, P = generated(300, 0.0)
    sets = [(T * (1 - 1e-4 * k), P) for k in range(400)]  # some seconds of fits
    timer = threading.Timer(0.2, lambda: os.kill(os.getpid(), signal.SIGINT))
    start = time.monotonic()
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            zelta.fit_many(sets, tc=1200, step=0.5, count=1000, p_unit="torr", workers=2)
    finally:
        timer.cancel()
    assert time.monotonic() - start < 2.0
