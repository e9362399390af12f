"""The shipped example data files, found beside the module (in the build tree, in the
package; installed, in share/zelta/examples of its prefix: tests/e2e)."""

import pathlib

import pytest

import zelta

SOURCE = pathlib.Path(__file__).resolve().parents[2]
SHIPPED = sorted(p.name for p in (SOURCE / "data" / "examples").glob("*.dat"))


def test_examples_lists_every_shipped_file_in_order():
    found = zelta.examples()
    assert [p.name for p in found] == SHIPPED
    assert all(p.is_absolute() and p.is_file() for p in found)


@pytest.mark.parametrize("name", ["n-heptane_vp.dat", "n-heptane_vp", b"n-heptane_vp.dat",
                                  pathlib.PurePath("n-heptane_vp.dat")])
def test_example_path_by_name_with_or_without_suffix(name, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)  # found from any folder
    path = zelta.example_path(name)
    assert path.name == "n-heptane_vp.dat"
    assert path.read_bytes() == (SOURCE / "data" / "examples" / "n-heptane_vp.dat").read_bytes()
    assert len(zelta.read(path, t_unit="C", p_unit="torr")) == 30


@pytest.mark.parametrize("name", ["", ".", "..", "../ZELTA.DAT", "examples/n-heptane_vp.dat",
                                  "n-heptane_vp.dat\0"])
def test_example_path_refuses_what_is_no_file_name(name):
    with pytest.raises(ValueError, match="the file name of an example"):
        zelta.example_path(name)


@pytest.mark.parametrize("name", [None, 7, ["n-heptane_vp.dat"]])
def test_example_path_refuses_what_is_no_name_at_all(name):
    with pytest.raises(TypeError, match="name must be the file name of an example"):
        zelta.example_path(name)


def test_a_missing_example_names_the_folders_and_the_examples():
    with pytest.raises(FileNotFoundError) as caught:
        zelta.example_path("n-nonane_vp.dat")
    text = str(caught.value)
    assert "'n-nonane_vp.dat'" in text and "examples" in text
    assert "n-heptane_vp.dat" in text and "toluene_vp.dat" in text
