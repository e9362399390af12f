"""The built program's commands and the module at their edges: names with any bytes in
the JSON they write, a line longer than the readers' 16 MiB on every surface that reads
files."""

import json
import os
import shutil
import subprocess

import pytest

import zelta
from conftest import BINARY, DATA

HEADER = "".join(f"header {i}\n" for i in range(1, 9))

# (what is in it, the name's bytes, the text a JSON reader gets back)
NAMES = [
    ("a tab", b"a\tb", "a\tb"),
    ("a line end", b"a\nb", "a\nb"),
    ("an ESC", b"a\x1b[31mb", "a\x1b[31mb"),
    ("a DEL", b"a\x7fb", "a\x7fb"),
    ("a Latin-1 byte", b"caf\xe9", "caf\u00e9"),
    ("a C1 control in UTF-8", b"a\xc2\x9bb", "a\u009bb"),
    ("a quote", b'a"b', 'a"b'),
    ("a backslash", b"a\\b", "a\\b"),
    ("UTF-8", b"gr\xc3\xbcn \xe2\x82\xac", "gr\u00fcn \u20ac"),
]


def run(args, cwd):
    return subprocess.run([BINARY, *args], capture_output=True, cwd=cwd, timeout=60)


def strict_json(out):
    """The output as JSON, read from its bytes as strict UTF-8; no raw control
    character may stand in it (a terminal would act on them)."""
    text = out.decode("utf-8")
    assert not any(ord(c) < 0x20 and c != "\n" or 0x7f <= ord(c) <= 0x9f for c in text)
    return json.loads(text)


@pytest.mark.parametrize("what,raw,text", NAMES, ids=[n[0] for n in NAMES])
def test_fit_json_keeps_every_character_of_the_file_name(tmp_path, what, raw, text):
    name = raw + b".dat"
    shutil.copy(DATA / "n-heptane_vp.dat", os.fsdecode(bytes(tmp_path) + b"/" + name))
    done = run([b"fit", name, b"--tc", b"540.2", b"--json"], tmp_path)
    assert done.returncode == 0, done.stderr
    assert strict_json(done.stdout)["data"]["file"] == text + ".dat"


def test_a_batch_in_json_keeps_every_character_of_its_names_and_errors(tmp_path):
    names = [raw + b".dat" for _, raw, _ in NAMES]
    for name in names[::2]:
        shutil.copy(DATA / "n-heptane_vp.dat", os.fsdecode(bytes(tmp_path) + b"/" + name))
    done = run([b"fit", *names, b"--tc", b"540.2", b"--json"], tmp_path)
    assert done.returncode == 3  # the files not there
    fits = strict_json(done.stdout)
    for i, (fit, (_, _, text)) in enumerate(zip(fits, NAMES)):
        assert fit["data"]["file"] == text + ".dat"
        if i % 2:
            assert fit["error"] == text + ".dat: no such file"
        else:
            assert "error" not in fit


@pytest.mark.parametrize("what,raw,text", [n for n in NAMES if b"\n" not in n[1]],
                         ids=[n[0] for n in NAMES if b"\n" not in n[1]])
def test_point_json_keeps_every_character_of_the_component_name(tmp_path, what, raw, text):
    quoted = raw.replace(b"'", b"''")
    (tmp_path / "ZELTA.DAT").write_bytes(
        HEADER.encode() + b" 101 540.2 20600 .35 182.6 100.2 '" + quoted + b"'\n")
    done = subprocess.run([BINARY, "point", "--component", "101", "-t", "25", "--json"],
                          capture_output=True, cwd=tmp_path, timeout=60,
                          env={**os.environ, "ZELTA_DAT": str(tmp_path / "ZELTA.DAT")})
    assert done.returncode == 0, done.stderr
    assert strict_json(done.stdout)["component"]["name"].rstrip() == text


LONG = b" " * (17 << 20)  # past the 16 MiB a line may hold
TOO_LONG = "longer than the 16 MiB (16777216 bytes) a line may hold"


@pytest.fixture(scope="module")
def long_lines(tmp_path_factory):
    """A folder of files with a line past the limit: a data file at a record (line 6,
    after two records), a data file at its first comment line, a two-grid fit report
    at its line 2, and a ZELTA.DAT at its third record (line 11); beside them the test
    ZELTA.DAT as it is."""
    folder = tmp_path_factory.mktemp("long")
    data = (DATA / "n-heptane_vp.dat").read_bytes().splitlines(keepends=True)
    (folder / "record.dat").write_bytes(b"".join(data[:5]) + LONG + b"100 700 1\n"
                                        + b"".join(data[5:]))
    (folder / "comment.dat").write_bytes(data[0].rstrip() + LONG + b"\n" + b"".join(data[1:]))
    report = (DATA / "plot" / "two_grids.rep").read_bytes().splitlines(keepends=True)
    (folder / "report.rep").write_bytes(report[0] + LONG + b"x\n" + b"".join(report[2:]))
    dat = (DATA / "ZELTA.DAT").read_bytes().splitlines(keepends=True)
    (folder / "ZELTA.DAT").write_bytes(b"".join(dat[:10]) + LONG + b"\n" + b"".join(dat[10:]))
    return folder


# (the command line, what its message says after "zelta COMMAND: ", with ZELTA_DAT the
# ZELTA.DAT with the long line)
COMMANDS = [
    (["csv", "record.dat"], "record.dat, line 6: "),
    (["csv", "comment.dat"], "comment.dat, line 1: "),
    (["csv", "report.rep"], "report.rep, line 2: "),
    (["csv", "ZELTA.DAT"], "ZELTA.DAT, line 11: "),
    (["csv", "-o", "out.csv", "record.dat"], "record.dat, line 6: "),
    (["plot", "--script", "record.dat"], "record.dat, line 6: "),
    (["plot", "-o", "out.svg", "--component", "2", "record.dat"], "record.dat, line 6: "),
    (["plot", "--script", "--component", "7", "record.dat"], "ZELTA.DAT, line 11: "),
    (["fit", "record.dat", "--tc", "545"], "record.dat, line 6: "),
    (["fit", "record.dat", "--tc", "545", "--sets", "1", "--report", "out.rep"],
     "record.dat, line 6: "),
    (["fit", "record.dat", "--tc", "545", "--per-set"], "record.dat, line 6: "),
    (["fit", "record.dat", "comment.dat", "--tc", "545"], "record.dat, line 6: "),
    (["point", "--component", "7", "-t", "25"], "ZELTA.DAT, line 11: "),
    (["--list"], "ZELTA.DAT, line 11: "),
]


@pytest.mark.parametrize("args,where", COMMANDS, ids=[" ".join(c[0]) for c in COMMANDS])
def test_a_line_too_long_is_an_error_naming_its_file_and_line(long_lines, args, where):
    before = sorted(os.listdir(long_lines))
    done = subprocess.run([BINARY, *args], capture_output=True, cwd=long_lines, timeout=60,
                          env={**os.environ, "ZELTA_DAT": str(long_lines / "ZELTA.DAT")})
    command = args[0] if args[0] != "--list" else ""
    prefix = f"zelta {command}: " if command else "zelta: "
    assert done.stderr.decode().splitlines()[-1].startswith(prefix + where + TOO_LONG), \
        done.stderr
    assert done.returncode == (2 if "ZELTA" in where and args[0] != "csv" else 3)
    assert sorted(os.listdir(long_lines)) == before


# (the call, the message of its ValueError)
MODULE = [
    (lambda d: zelta.read(d / "record.dat"), "record.dat, line 6: "),
    (lambda d: zelta.read(d / "comment.dat"), "comment.dat, line 1: "),
    (lambda d: zelta.read(d / "report.rep"), "report.rep, line 2: "),
    (lambda d: zelta.read(d / "ZELTA.DAT"), "ZELTA.DAT, line 11: "),
    (lambda d: zelta.components(d / "ZELTA.DAT"), "ZELTA.DAT, line 11: "),
    (lambda d: zelta.component(7, path=d / "ZELTA.DAT"), "ZELTA.DAT, line 11: "),
    (lambda d: zelta.tb_from_mw(100.0, 300.0, 5000.0, path=d / "ZELTA.DAT"),
     "ZELTA.DAT, line 11: "),
]


@pytest.mark.parametrize("call,where", MODULE, ids=[m[1] for m in MODULE])
def test_a_line_too_long_is_a_value_error_naming_its_file_and_line(long_lines, call, where):
    with pytest.raises(ValueError) as raised:
        call(long_lines)
    assert str(raised.value).endswith(where + TOO_LONG) or \
        str(raised.value).endswith(where + TOO_LONG + "."), str(raised.value)


def test_a_line_of_the_limit_is_read_whole(tmp_path):
    data = (DATA / "n-heptane_vp.dat").read_bytes().splitlines(keepends=True)
    record = b"100 700 1"
    (tmp_path / "d.dat").write_bytes(b"".join(data[:5]) + b" " * ((16 << 20) - len(record))
                                     + record + b"\n")
    assert list(zelta.read(tmp_path / "d.dat")["Index"]) == [1, 1, 1]
