"""The zelta module for pip: CMake builds the zelta_python target, which is copied into
the package; ZELTA.DAT and the examples go into share/zelta of the environment, where the
module finds them as it finds an installed copy (beside its own prefix).

ZELTA_CMAKE_BUILD_DIR names a CMake build tree to build in (one configured already, as
the tests do, builds nothing new); by default a tree of its own under build-pip/.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent
BUILD = "build-pip"  # not build/, the CMake tree of make


def project_version():
    """The version, kept once in CMakeLists.txt's project()."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(\s*zelta\s+VERSION\s+([0-9][0-9.]*)", text)
    if not found:
        sys.exit("setup.py: no version in CMakeLists.txt's project()")
    return found.group(1)


class CMakeBuild(build_ext):
    """Builds the extension with the project's CMake for the interpreter running pip."""

    def build_extension(self, ext):
        given = os.environ.get("ZELTA_CMAKE_BUILD_DIR")
        tree = os.path.abspath(given or os.path.join(BUILD, "cmake"))
        # A tree of its own is configured each time for the interpreter running pip (the
        # environment it was made for may be gone); a tree named is left as it is.
        if not given or not os.path.isfile(os.path.join(tree, "CMakeCache.txt")):
            self.spawn(["cmake", "-S", str(ROOT), "-B", tree, "-DCMAKE_BUILD_TYPE=Release",
                        "-DBUILD_TESTING=OFF", "-DZELTA_PYTHON=ON",
                        f"-DPython_EXECUTABLE={sys.executable}"])
        self.spawn(["cmake", "--build", tree, "--target", "zelta_python", "-j",
                    str(self.parallel or os.cpu_count() or 2)])
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        built = pathlib.Path(tree, "python", "zelta", target.name)
        if not built.is_file():
            others = sorted(p.name for p in built.parent.glob("_zelta*"))
            sys.exit(f"setup.py: CMake built no {built} (there: {', '.join(others) or 'none'});"
                     " the tree is configured for another Python")
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


def files(pattern):
    return sorted(str(p.relative_to(ROOT)) for p in ROOT.glob(pattern))


os.makedirs(os.path.join(ROOT, BUILD), exist_ok=True)
setup(
    version=project_version(),
    ext_modules=[Extension("zelta._zelta", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    data_files=[
        ("share/zelta", ["data/ZELTA.DAT"]),
        ("share/zelta/examples", files("data/examples/*.dat")),
        # ZELTA.DAT's header points at ../doc/zelta/ACCURACY.md.
        ("share/doc/zelta", ["doc/ACCURACY.md", "doc/python.md", "LICENSE"]),
    ],
    options={"build": {"build_base": BUILD}, "egg_info": {"egg_base": BUILD}},
    zip_safe=False,
)
