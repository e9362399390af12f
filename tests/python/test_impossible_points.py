"""Data points no fluid has (a vapour pressure of 0 or less, a temperature at or below
0 K once in kelvin) refused alike by zelta csv, zelta plot and zelta.read: the file's
name, line and why, status 3 or a ValueError, and nothing written under the name given."""

import subprocess

import pytest

import zelta
from conftest import BINARY, SOURCE

SESSIONS = SOURCE / "tests" / "sessions"

HEAD = "a data file\nsecond comment line\n t  P  set\n"

# (case, the records after the header, the reading's units as options and keywords,
#  the message after "FILE, line 5: ", or None where the file is good)
CASES = [
    ("P = 0", "50.0 100.0 1\n60.0 0.0 1\n70.0 300.0 1\n", [], {},
     "a vapour pressure of 0 or less"),
    ("P < 0", "50.0 100.0 1\n60.0 -5 1\n", [], {}, "a vapour pressure of 0 or less"),
    ("T below 0 K, the file declared in K", "300.0 100.0 1\n-90.58 0.01 1\n",
     ["--data-t-unit", "K"], {"data_t_unit": "K"}, "a temperature of -90.58 K, at or below 0 K"),
    ("T of 0 K in R", "540.0 100.0 1\n0 0.01 1\n", ["--data-t-unit", "R"],
     {"data_t_unit": "R"}, "a temperature of 0 R, at or below 0 K"),
    ("T below 0 K in C", "50.0 100.0 1\n-300 0.01 1\n", [], {},
     "a temperature of -300 C, at or below 0 K"),
    ("Hv data: T below 0 K", "50.0 40.0 1\n-274 41.0 1\n", ["--hv"], {"kind": "hv"},
     "a temperature of -274 C, at or below 0 K"),
    ("a good file", "50.0 100.0 1\n60.0 150.0 1\n", ["--data-t-unit", "C"], {}, None),
    # Hv of 0 or less is left to the reader, as the program's other readers of Hv data
    # leave it (the heat of vaporisation is 0 at the critical point).
    ("Hv data: Hv of 0", "50.0 40.0 1\n60.0 0 1\n", ["--hv"], {"kind": "hv"}, None),
]


def command(name, args, cwd):
    return subprocess.run([BINARY, name, *args], capture_output=True, text=True, cwd=cwd,
                          timeout=60)


@pytest.mark.parametrize("case, records, options, keywords, why", CASES,
                         ids=[c[0] for c in CASES])
def test_every_surface_refuses_a_point_no_fluid_has(tmp_path, case, records, options,
                                                    keywords, why):
    (tmp_path / "d.dat").write_text(HEAD + records)
    message = f"d.dat, line 5: {why}\n"
    for name, extra in (("csv", ["-o", "out.csv"]), ("plot", ["--script", "-o", "out.gp"])):
        done = command(name, [*options, *extra, "d.dat"], tmp_path)
        out = tmp_path / extra[-1]
        if why is None:
            assert done.returncode == 0, (name, done.stderr)
            assert out.exists()
            out.unlink()
        else:
            assert (done.returncode, done.stderr) == (3, f"zelta {name}: {message}"), name
            assert not out.exists() and sorted(p.name for p in tmp_path.iterdir()) == ["d.dat"]
    # To standard output, csv keeps the rows it streamed before the point, and exits 3.
    done = command("csv", [*options, "d.dat"], tmp_path)
    if why is not None:
        assert (done.returncode, done.stderr) == (3, f"zelta csv: {message}")
        assert len(done.stdout.splitlines()) == 2  # the header and the line 4 record
    path = str(tmp_path / "d.dat")
    if why is None:
        assert len(zelta.read(path, **keywords)["Index"]) == 2
    else:
        with pytest.raises(ValueError) as raised:
            zelta.read(path, **keywords)
        assert str(raised.value) == f"{path}, line 5: {why}"


def test_deviation_files_are_no_data_files():
    # Their deviations are 0, negative or 1E+06 as the deviation writer puts them: read whole.
    rel = SESSIONS / "vp_deviations.files" / "REL.TXT"
    done = command("csv", [str(rel)], None)
    assert done.returncode == 0 and "-0.599212E+01" in done.stdout, done.stderr
    assert zelta.read(str(rel)).kind == "vp_deviation"
