"""What the module reads, as the commands read it: file names of every kind, the records of
ZELTA.DAT checked as they are read, components by index or by name, bytes that are not
UTF-8, integer columns and a statistics file's rows; and nothing written by a refusal."""

import os
import pathlib
import subprocess
import warnings

import numpy as np
import pytest

import zelta

from conftest import BINARY, DATA, SESSIONS

HEADER = "".join(f"header {i}\n" for i in range(1, 9))
RECORDS = (
    "   1   190.564   34762.47  0.01374   90.693    16.043  'Methane'\n"          # line 9
    "   7   540.200   20522.46  0.34891  182.601   100.205  'n-Heptane'\n"        # 10
    " 107   572.100   26221.16  0.24065  146.550    98.189  'Methylcyclohexane'\n"  # 11
    " 113   543.800   19214.67  0.30248  165.790   114.232  'Isooctane (2,2,4-Trimethylpentane)'\n"
    " 120   500       0         0.3      100        50      'No pressure'\n"       # 13
    " 150   600       20000     0.5      250       120      'First'\n"             # 14
    " 150   610       21000     0.6      260       130      'Second'\n")           # 15
NO_PC = "ZELTA.DAT, line 13: the record cannot be used (Pc = 0 torr: not above 0)."
TWICE = "ZELTA.DAT, line 14: the record cannot be used (index 150 is also on line 15)."


@pytest.fixture
def dat(tmp_path, monkeypatch):
    """A folder of its own holding a small ZELTA.DAT with a record of Pc = 0 and a
    repeated index; the test's current folder."""
    (tmp_path / "ZELTA.DAT").write_text(HEADER + RECORDS)
    monkeypatch.chdir(tmp_path)
    monkeypatch.delenv("ZELTA_DAT", raising=False)
    return tmp_path


def listing(folder):
    return sorted(p.name for p in pathlib.Path(folder).iterdir())


@pytest.mark.parametrize("key,index", [
    (7, 7), (np.int64(7), 7), ("7", 7), ("n-Heptane", 7), ("N-HEPTANE", 7), (" heptane ", 7),
    ("n-C7", 7), ("C7", 7), ("isooctane", 113), ("2,2,4-trimethylpentane", 113),
    ("methylc", 107), ("Methane", 1),
])
def test_a_component_by_index_or_by_name(dat, key, index):
    assert zelta.component(key).index == index


@pytest.mark.parametrize("key,error,words", [
    (999, KeyError, "no component 999 in ZELTA.DAT"),
    ("benzene", KeyError, "no component named 'benzene' in ZELTA.DAT"),
    ("meth", KeyError, "'meth' names 2 components: 1 Methane, 107 Methylcyclohexane"),
    (120, ValueError, NO_PC),
    ("no pressure", ValueError, NO_PC),
    (150, ValueError, TWICE),
    (True, TypeError, "key must be an index (int) or a name (str), not bool"),
    (None, TypeError, "not NoneType"),
    (7.0, TypeError, "not float"),
])
def test_a_component_refused(dat, key, error, words):
    with pytest.raises(error) as e:
        zelta.component(key)
    assert words in str(e.value)
    assert listing(dat) == ["ZELTA.DAT"]


def test_the_list_leaves_out_what_a_lookup_refuses_with_a_warning_each(dat):
    with warnings.catch_warnings(record=True) as seen:
        warnings.simplefilter("always")
        found = zelta.components()
    assert [c.index for c in found] == [1, 7, 107, 113]
    assert [str(w.message) for w in seen] == [
        NO_PC, TWICE, "ZELTA.DAT, line 15: the record cannot be used (index 150 is also on line 14)."]
    assert all(w.category is RuntimeWarning for w in seen)
    # The commands say the same of the same file.
    done = subprocess.run([BINARY, "--list"], capture_output=True, text=True, cwd=dat)
    assert done.returncode == 0
    assert done.stderr.splitlines()[0] == "zelta: warning: " + NO_PC


def test_names_that_are_not_utf8_read_as_the_commands_show_them(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "ZELTA.DAT").write_bytes(
        HEADER.encode() + b" 101 600 20000 .5 250 120 'Caf\xe9 oil'\n"
        + b" 102 610 21000 .5 250 120 'Gr\xc3\xbcn oil'\n")
    assert [c.name for c in zelta.components()] == ["Caf\u00e9 oil", "Gr\u00fcn oil"]
    assert zelta.component("café").index == 101
    assert zelta.read("ZELTA.DAT")["name"] == ["Caf\u00e9 oil", "Gr\u00fcn oil"]
    data = tmp_path / "d.dat"
    data.write_bytes(b"Caf\xe9 data\nb\nc\n 25 13.8 1\n 50 40.1 1\n")
    assert zelta.read(data).header["description"] == "Caf\u00e9 data"
    done = subprocess.run([BINARY, "plot", "--script", str(data)], capture_output=True)
    assert "Caf\u00e9 data".encode() in done.stdout


def path_kinds(path):
    return [str(path), os.fsencode(str(path)), pathlib.Path(path)]


def test_every_reader_takes_str_bytes_and_pathlike(tmp_path):
    (tmp_path / "Z.DAT").write_text(HEADER + "".join(RECORDS.splitlines(True)[:2]))
    for p in path_kinds(tmp_path / "Z.DAT"):
        assert [c.index for c in zelta.components(p)] == [1, 7]
        assert zelta.component("heptane", path=p).index == 7
        assert zelta.read(p).kind == "zelta_dat"
    estimate = zelta.tb_from_mw(100.0, 300.0, 5000.0, path=pathlib.Path(DATA / "ZELTA.DAT"))
    assert estimate == zelta.tb_from_mw(100.0, 300.0, 5000.0, path=str(DATA / "ZELTA.DAT"))


NO_FILE = [
    (7, TypeError, "must be a file name (str, bytes or os.PathLike), not int"),
    (["a"], TypeError, "not list"),
    ("a\0b", ValueError, "a file name holds no NUL character"),
    (b"a\0b", ValueError, "a file name holds no NUL character"),
    ("missing.dat", FileNotFoundError, "missing.dat"),
    (".", IsADirectoryError, "."),
]


@pytest.mark.parametrize("call", [
    lambda p: zelta.read(p), lambda p: zelta.components(p), lambda p: zelta.component(7, p),
    lambda p: zelta.tb_from_mw(100.0, 300.0, 5000.0, path=p),
], ids=["read", "components", "component", "tb_from_mw"])
@pytest.mark.parametrize("path,error,words", NO_FILE, ids=[repr(c[0]) for c in NO_FILE])
def test_names_that_are_no_file_are_refused(tmp_path, monkeypatch, call, path, error, words):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(error) as e:
        call(path)
    assert words in str(e.value)
    assert listing(tmp_path) == []


def test_none_is_no_file_name_for_read(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(TypeError, match="not NoneType"):
        zelta.read(None)
    assert listing(tmp_path) == []


@pytest.mark.parametrize("content,words", [
    (b"", "e.dat, line 1: expected three comment lines"),
    (b"one\n", "e.dat, line 1: expected three comment lines"),
    (b"a\nb\nc\n 25 oops 1\n", "e.dat, line 4: "),
    (b"\xff\xfe\nb\nc\n 25 13 1\n 26 x 1\n", "e.dat, line 5: expected a data record"),
])
def test_an_empty_or_malformed_file_is_a_value_error_naming_its_line(tmp_path, content, words):
    path = tmp_path / "e.dat"
    path.write_bytes(content)
    with pytest.raises(ValueError) as e:
        zelta.read(path)
    assert words in str(e.value)
    assert listing(tmp_path) == ["e.dat"]


def test_an_undecodable_file_name_is_read(tmp_path):
    name = os.fsdecode(b"d\xe9.dat")
    path = tmp_path / name
    path.write_text("a\nb\nc\n 25 13.8 1\n")
    assert len(zelta.read(path)) == 1
    assert len(zelta.read(os.fsencode(str(path)))) == 1
    with pytest.raises(FileNotFoundError) as e:
        zelta.read(tmp_path / os.fsdecode(b"n\xe9.dat"))
    assert "n\u00e9.dat" in str(e.value)


def test_a_statistics_file_has_the_rows_csv_lists():
    stats = [p for p in SESSIONS.glob("*.files/*") if p.name.endswith("STAT.TXT")
             and zelta.read(p).kind == "statistics"]
    assert stats, "no statistics file among the goldens"
    for path in stats:
        table = zelta.read(path)
        done = subprocess.run([BINARY, "csv", str(path)], capture_output=True, text=True)
        rows = [line.split(",") for line in done.stdout.splitlines()[1:]]
        assert len(table) == len(rows) > 0
        assert table["Set ID"].tolist() == [0 if r[0] == "all" else int(r[0]) for r in rows]
        assert table["NS"].dtype == np.int64 or np.isnan(table["NS"]).any()
