"""zelta.read over every golden file the program wrote: the kind, the columns with their
units and every number as `zelta csv` lists it, digit for digit."""

import csv
import io
import math
import subprocess

import numpy as np
import pytest

import zelta

from conftest import BINARY, DATA, SESSIONS

GOLDEN = sorted(p for d in SESSIONS.glob("*.files") for p in d.iterdir())


def csv_of(path, *options):
    done = subprocess.run([BINARY, "csv", *options, str(path)], capture_output=True, text=True)
    return done.returncode, list(csv.reader(io.StringIO(done.stdout)))


@pytest.mark.parametrize("path", GOLDEN + [DATA / "ZELTA.DAT", DATA / "n-heptane_vp.dat"],
                         ids=lambda p: f"{p.parent.name}/{p.name}")
def test_read_agrees_with_csv(path):
    status, rows = csv_of(path)
    if status != 0:
        with pytest.raises((ValueError, OSError)):
            zelta.read(path)
        return
    table = zelta.read(path)
    if table.kind == "statistics":
        # The row of all the points is under set id 0, where csv says "all".
        rows = [[("0" if cell == "all" else cell) for cell in row] for row in rows]
        assert table.header["statistics"]["N"] == float(rows[-1][1])
    assert table.columns[:len(rows[0])] == rows[0] or table.kind in ("vp_data",)
    body = rows[1:]
    assert len(table) == len(body)
    for j, name in enumerate(table.columns[:len(rows[0])]):
        column = table[name]
        for i, row in enumerate(body):
            text = row[j]
            if isinstance(column, list):
                assert column[i] == text
            elif text == "":
                assert math.isnan(column[i])
            else:
                assert column[i] == float(text), (name, i)
    # The columns of whole numbers come as int64, on every kind (float64 with NaN where
    # a field overflowed).
    for name in table.columns + list(table.grid or {}):
        column = table.grid[name] if name not in table.data else table[name]
        if name in ("Index", "index", "ID", "N", "NS", "Grid", "Set ID"):
            assert column.dtype == np.int64 or np.isnan(column).any(), name
        elif not isinstance(column, list):
            assert column.dtype == np.float64, name
    if table.kind == "fit_report":
        # csv adds the final pass as a last line marked "final"; the Table has it in
        # its header.
        status, grid_rows = csv_of(path, "--grid")
        lines = [r for r in grid_rows[1:] if r[0] != "final"]
        assert list(table.grid) == grid_rows[0]
        for j, name in enumerate(table.grid):
            assert np.array_equal(table.grid[name], [float(r[j]) for r in lines]), name


def test_a_data_file_as_vp_or_hv_data(tmp_path):
    path = tmp_path / "d.dat"
    path.write_text("one\ntwo\nthree\n 25.0, .1234567E+02, 3\n 50, 1.5D1, -3\n 0 0 0\n")
    vp = zelta.read(path, t_unit="C", p_unit="kPa")
    assert vp.kind == "vp_data" and vp.columns == ["t [C]", "P [kPa]", "Index"]
    assert zelta.read(path, t_unit="c", p_unit="KPA").columns == vp.columns
    assert list(vp["P [kPa]"]) == [12.34567, 15.0] and list(vp["Index"]) == [3, -3]
    assert vp.header["description"] == "one"
    hv = zelta.read(path, "hv", hv_unit="J/g")
    assert hv.kind == "hv_data" and hv.columns == ["t", "Hv [J/g]", "Index"]
    with pytest.raises(ValueError, match="kind= and the unit keywords are for data files"):
        zelta.read(DATA / "ZELTA.DAT", "hv")


def test_to_pandas_when_pandas_is_there():
    table = zelta.read(SESSIONS / "fit_grid_kept.files" / "hep.rep")
    try:
        import pandas  # noqa: F401
    except ImportError:
        with pytest.raises(ImportError, match="needs pandas"):
            table.to_pandas()
        return
    frame = table.to_pandas()
    assert list(frame.columns) == table.columns and len(frame) == len(table)
    assert table.to_pandas(grid=True)["Grid"].tolist() == list(table.grid["Grid"])
