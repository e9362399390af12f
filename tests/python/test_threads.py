"""Two threads fitting at once get what one after the other gets; long array calls run
beside each other."""

import threading
import time

import numpy as np

import zelta

TC, PC, OM = 540.2, 20551.69, 0.35


def data(shift):
    T = np.linspace(200.0, 520.0, 300) + shift
    P = zelta.vapour_pressure(T, TC, PC, OM + 0.01 * shift, p_unit="torr", pc_unit="torr")
    return T, P * (1 + 0.01 * np.sin(T))


def test_fits_in_two_threads_equal_fits_one_after_the_other():
    inputs = [data(0.0), data(1.0)]
    alone = [zelta.fit(T, P, tc=575, step=1, count=50, p_unit="torr").rows for T, P in inputs]
    together = [None, None]
    barrier = threading.Barrier(2)

    def work(k):
        barrier.wait()
        T, P = inputs[k]
        together[k] = zelta.fit(T, P, tc=575, step=1, count=50, p_unit="torr").rows

    threads = [threading.Thread(target=work, args=(k,)) for k in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert together == alone


def test_array_calls_in_threads():
    T = np.linspace(200.0, 530.0, 200_000)
    expected = zelta.vapour_pressure(T, TC, PC, OM)
    out = [None] * 4

    def work(k):
        out[k] = zelta.vapour_pressure(T, TC, PC, OM)

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(np.array_equal(o, expected) for o in out)


def ran_inside(call):
    """Whether a Python thread ran in the middle half of call(): never, when the call
    holds the GIL throughout."""
    stamps = []
    running = threading.Event()
    done = threading.Event()

    def ticker():
        running.set()
        while not done.is_set():
            stamps.append(time.monotonic())
            time.sleep(0.001)

    t = threading.Thread(target=ticker, daemon=True)
    t.start()
    running.wait()
    try:
        start = time.monotonic()
        call()
        end = time.monotonic()
    finally:
        done.set()
        t.join()
    quarter = (end - start) / 4
    return any(start + quarter < s < end - quarter for s in stamps)


def test_long_array_calls_and_fit_grids_release_the_gil():
    T = np.broadcast_to(400.0, (10_000_000,))
    Tf, Pf = data(0.0)
    for name, call in [
        ("vapour_pressure", lambda: zelta.vapour_pressure(T, TC, PC, OM)),
        ("zv_minus_zl", lambda: zelta.zv_minus_zl(T[:5_000_000], np.array([TC]), PC, OM)),
        ("saturation_temperature", lambda: zelta.saturation_temperature(
            np.broadcast_to(1e-10, (600_000,)), TC, PC, OM)),
        ("omega_from_tb", lambda: zelta.omega_from_tb(T[:3_000_000], TC, PC * 133.322)),
        ("fit", lambda: zelta.fit(Tf, Pf, tc=580, step=0.05, count=1000, p_unit="torr")),
    ]:
        # A loaded machine may not wake the ticker in time once; a call holding the GIL
        # never lets it run inside, however often it is tried.
        assert any(ran_inside(call) for _ in range(3)), name
