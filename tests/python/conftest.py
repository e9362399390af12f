"""What the module's tests share: the built program run with piped answers in a folder of
its own, and the fixtures of the C++ tests."""

import os
import pathlib
import shutil
import subprocess

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
DATA = SOURCE / "tests" / "data"
SESSIONS = SOURCE / "tests" / "sessions"
BINARY = os.environ.get("ZELTA_BINARY", str(SOURCE / "build" / "zelta"))


@pytest.fixture
def work(tmp_path, monkeypatch):
    """An empty working folder holding the test ZELTA.DAT, the current folder for the
    test, so the module finds that file as the program does."""
    shutil.copy(DATA / "ZELTA.DAT", tmp_path / "ZELTA.DAT")
    monkeypatch.chdir(tmp_path)
    monkeypatch.delenv("ZELTA_DAT", raising=False)
    return tmp_path


@pytest.fixture
def program(work):
    """run(answers) runs the built program in the working folder on those answers and
    returns its screen."""
    def run(answers):
        text = "".join(f"{a}\n" for a in answers)
        done = subprocess.run([BINARY], input=text, capture_output=True, text=True,
                              cwd=work, timeout=60)
        assert done.returncode == 0, done.stderr
        return done.stdout
    return run
