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
    assert table.columns[:len(rows[0])] == rows[0]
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


# The options of zelta csv that read()'s keywords are.
CSV_OPTIONS = {"t_unit": "--t-unit", "p_unit": "--p-unit", "data_t_unit": "--data-t-unit",
               "data_p_unit": "--data-p-unit", "hv_unit": "--hv-unit"}

HEPTANE = DATA / "n-heptane_vp.dat"                                # C and torr
HEPTANE_KB = SESSIONS / "fit_kelvin_bar.setup" / "hepkb.dat"       # K and bar
HV_DATA = SESSIONS / "hv_deviations.setup" / "HVDATA.TXT"          # C and kJ/mol
VP_K = SESSIONS / "vp_table.files" / "VPK.TXT"                     # K and torr
VP_F = SESSIONS / "vp_table_fahrenheit_psia.files" / "VPF.TXT"     # F and psia
RES_KPA = SESSIONS / "vp_deviations.files" / "RESKPA.TXT"          # C and kPa
REL = SESSIONS / "vp_deviations.files" / "REL.TXT"                 # C, deviations in %
HV_F = SESSIONS / "hv_table.files" / "HVF.TXT"                     # F and BTU/lbm
REPORT_KB = SESSIONS / "fit_kelvin_bar.files" / "hepkb.rep"        # K and bar
STATISTICS = SESSIONS / "statistics_option.files" / "S1.TXT"

# (file, read()'s keywords, the keyword a refusal names or None). Each is also run
# through zelta csv with the same options: it lists what read() gives, or refuses (status
# 64) where read() raises ValueError.
UNIT_CASES = [
    (HEPTANE, {}, None),
    (HEPTANE, {"t_unit": "K"}, None),
    (HEPTANE, {"t_unit": "F", "p_unit": "kPa"}, None),
    (HEPTANE, {"t_unit": "R", "p_unit": "psia"}, None),
    (HEPTANE, {"p_unit": "Pa"}, None),
    (HEPTANE, {"t_unit": "c", "p_unit": "KPA"}, None),
    (HEPTANE, {"t_unit": "C", "p_unit": "torr"}, None),
    (HEPTANE, {"data_t_unit": "C", "data_p_unit": "torr", "t_unit": "K", "p_unit": "atm"}, None),
    (HEPTANE, {"t_unit": "kelvin"}, "t_unit"),
    (HEPTANE, {"data_p_unit": "mmHg"}, "data_p_unit"),
    (HEPTANE, {"hv_unit": "J/g"}, "hv_unit"),
    (HEPTANE_KB, {"data_t_unit": "K", "data_p_unit": "bar"}, None),
    (HEPTANE_KB, {"data_t_unit": "K", "data_p_unit": "bar", "t_unit": "C", "p_unit": "torr"}, None),
    (HEPTANE_KB, {"data_t_unit": "K", "data_p_unit": "bar", "t_unit": "K", "p_unit": "bar"}, None),
    (HEPTANE_KB, {"data_t_unit": "K", "data_p_unit": "bar", "t_unit": "F", "p_unit": "psia"}, None),
    (HEPTANE_KB, {"data_t_unit": "R", "t_unit": "K"}, None),
    (HV_DATA, {"kind": "hv"}, None),
    (HV_DATA, {"kind": "hv", "hv_unit": "kJ/g"}, None),
    (HV_DATA, {"kind": "hv", "t_unit": "K"}, None),
    (HV_DATA, {"kind": "hv", "data_t_unit": "F", "t_unit": "C", "hv_unit": "BTU/lbm"}, None),
    (HV_DATA, {"kind": "hv", "p_unit": "kPa"}, "p_unit"),
    (HV_DATA, {"kind": "hv", "data_p_unit": "bar"}, "data_p_unit"),
    (VP_K, {}, None),
    (VP_K, {"t_unit": "K", "p_unit": "torr"}, None),
    (VP_K, {"t_unit": "C"}, "t_unit"),
    (VP_K, {"p_unit": "kPa"}, "p_unit"),
    (VP_K, {"data_t_unit": "K"}, "data_t_unit"),
    (VP_K, {"data_p_unit": "torr"}, "data_p_unit"),
    (VP_K, {"kind": "hv"}, "kind"),
    (VP_F, {"t_unit": "f", "p_unit": "PSIA"}, None),
    (RES_KPA, {"p_unit": "kPa"}, None),
    (RES_KPA, {"p_unit": "torr"}, "p_unit"),
    (REL, {"t_unit": "C"}, None),
    (REL, {"p_unit": "torr"}, "p_unit"),
    (HV_F, {"t_unit": "F"}, None),
    (HV_F, {"p_unit": "psia"}, "p_unit"),
    (HV_F, {"kind": "hv", "hv_unit": "BTU/lbm"}, "kind"),
    (REPORT_KB, {"t_unit": "K", "p_unit": "bar"}, None),
    (REPORT_KB, {"t_unit": "C"}, "t_unit"),
    (REPORT_KB, {"p_unit": "torr"}, "p_unit"),
    (STATISTICS, {}, None),
    (STATISTICS, {"t_unit": "C"}, "t_unit"),
    (DATA / "ZELTA.DAT", {"p_unit": "torr"}, "p_unit"),
    (DATA / "ZELTA.DAT", {"kind": "hv"}, "kind"),
]


def csv_options(keywords):
    options = ["--hv"] if keywords.get("kind") == "hv" else []
    for name, value in keywords.items():
        if name != "kind":
            options += [CSV_OPTIONS[name], value]
    return options


@pytest.mark.parametrize("path,keywords,refused", UNIT_CASES,
                         ids=lambda v: v.name if hasattr(v, "name") else repr(v))
def test_read_heads_and_converts_as_csv_does(path, keywords, refused):
    status, rows = csv_of(path, *csv_options(keywords))
    if refused:
        assert status == 64
        with pytest.raises(ValueError, match=f"^{refused} = '"):
            zelta.read(path, **keywords)
        return
    assert status == 0
    table = zelta.read(path, **keywords)
    if table.kind == "statistics":
        rows = [[("0" if cell == "all" else cell) for cell in row] for row in rows]
    # The same heads, the values shown the same double: every digit csv lists, none more.
    assert table.columns == rows[0]
    assert len(table) == len(rows) - 1
    for j, name in enumerate(table.columns):
        column = table[name]
        listed = [row[j] for row in rows[1:]]
        if isinstance(column, list):
            assert column == listed, name
        else:
            assert [v.hex() for v in column.astype(float)] == [
                float(text if text else "nan").hex() for text in listed], name


def test_data_files_converted_as_the_units_define_them():
    # The data's own values, in every unit pair, taken back through K and Pa by hand.
    c = zelta.read(HEPTANE)
    assert c.columns == ["t [C]", "P [torr]", "Index"] and c.kind == "vp_data"
    k = zelta.read(HEPTANE, t_unit="K", p_unit="Pa")
    assert k.columns == ["t [K]", "P [Pa]", "Index"]
    np.testing.assert_allclose(k["t [K]"], c["t [C]"] + 273.15, rtol=0, atol=1e-12)
    np.testing.assert_allclose(k["P [Pa]"], c["P [torr]"] * 101325 / 760, rtol=1e-14)
    assert list(k["Index"]) == list(c["Index"]) and k["Index"].dtype == np.int64
    # A file in K and bar read as such: its own digits under its own units.
    kb = zelta.read(HEPTANE_KB, data_t_unit="K", data_p_unit="bar")
    assert kb.columns == ["t [K]", "P [bar]", "Index"] and kb["t [K]"][0] == 182.57
    back = zelta.read(HEPTANE_KB, data_t_unit="K", data_p_unit="bar", t_unit="C")
    assert back["t [C]"][0] == -90.58
    # Hv data: the heads the program's own labels, as zelta csv and zelta point write them.
    hv = zelta.read(HV_DATA, "hv", hv_unit="kJ/g")
    assert hv.kind == "hv_data" and hv.columns == ["t [C]", "Hv [kJ/gm]", "Index"]
    assert hv.header["kind_name"] == "Hv data file"
    assert zelta.read(HV_DATA, "hv").columns == ["t [C]", "Hv [kJ/mol]", "Index"]
    assert zelta.read(HEPTANE, "vp").kind == "vp_data"


def test_a_data_file_read_in_si_fits_as_in_its_own_units():
    # The module's SI defaults take the table as it comes.
    own = zelta.read(HEPTANE)
    si = zelta.read(HEPTANE, t_unit="K", p_unit="Pa")
    a = zelta.fit(*(own[n] for n in own.columns), tc=560, step=5, count=1, t_unit="C",
                  p_unit="torr", pc_unit="Pa").best()
    b = zelta.fit(*(si[n] for n in si.columns), tc=560, step=5, count=1).best()
    assert a.Tc == b.Tc and a.N == b.N == len(own)
    # Not to the last digits: fit() takes C through the unit table's single-precision
    # 273.15, as the menus do; read() converts by the definition, as zelta csv does.
    assert b.Pc == pytest.approx(a.Pc, rel=1e-6) and b.om == pytest.approx(a.om, rel=1e-6)


def test_a_data_file_as_vp_or_hv_data(tmp_path):
    path = tmp_path / "d.dat"
    path.write_text("one\ntwo\nthree\n 25.0, .1234567E+02, 3\n 50, 1.5D1, -3\n 0 0 0\n")
    vp = zelta.read(path, data_p_unit="kPa")
    assert vp.kind == "vp_data" and vp.columns == ["t [C]", "P [kPa]", "Index"]
    assert list(vp["P [kPa]"]) == [12.34567, 15.0] and list(vp["Index"]) == [3, -3]
    assert vp.header["description"] == "one"
    hv = zelta.read(path, "hv", hv_unit="J/g")
    assert hv.kind == "hv_data" and hv.columns == ["t [C]", "Hv [J/gm]", "Index"]


@pytest.mark.parametrize("keywords,error,message", [
    ({"kind": "pv"}, ValueError, r"^kind = 'pv': None \(by the layout\), 'vp' or 'hv'$"),
    ({"t_unit": 3}, TypeError, r"^t_unit = 3: a unit is named by a str$"),
    ({"data_t_unit": b"K"}, TypeError, r"^data_t_unit = b'K': a unit is named by a str$"),
    ({"p_unit": "mmHg"}, ValueError, r"^p_unit = 'mmHg': not a pressure unit"),
    ({"hv_unit": "kJ/g"}, ValueError, r"^hv_unit = 'kJ/g': for Hv data: add kind='hv'$"),
])
def test_keywords_refused_before_the_file_is_read(tmp_path, keywords, error, message):
    # Not even a file: the keywords are judged first, as zelta csv judges its options.
    with pytest.raises(error, match=message):
        zelta.read(tmp_path / "none.dat", **keywords)


def test_refusals_of_a_file_that_names_its_units_say_what_it_is_in():
    with pytest.raises(ValueError) as e:
        zelta.read(VP_K, t_unit="C")
    assert str(e.value) == (f"t_unit = 'C': {VP_K} is a VP table in [K], as its header says; "
                            "it is shown in the units it names")
    with pytest.raises(ValueError) as e:
        zelta.read(VP_K, data_p_unit="bar")
    assert str(e.value) == (f"data_p_unit = 'bar': for data files, which name no unit; {VP_K} "
                            "is a VP table, which names its own")
    with pytest.raises(ValueError, match=f"^kind = 'vp': for data files; .* is a VP table$"):
        zelta.read(VP_K, "vp")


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
