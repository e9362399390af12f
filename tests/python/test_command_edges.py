"""The built program's commands at their edges: names with any bytes in the JSON they
write."""

import json
import os
import shutil
import subprocess

import pytest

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
