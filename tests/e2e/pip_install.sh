#!/usr/bin/env bash
# pip install . into a fresh virtual environment made with --system-site-packages, offline,
# from a copy of the source tree: the module built through the project's CMake (in the
# build tree given, which is up to date, so nothing is compiled again), then imported and
# called from a folder outside the source tree, where it finds its ZELTA.DAT and the
# examples in the environment. Skipped (77) where Debian's pip, setuptools, wheel or venv
# is missing.
set -u
build=$1
source=$2
python=$3
for module in pip setuptools wheel venv; do
  "$python" -c "import $module" 2>/dev/null ||
    { echo "python3-$module is not installed ($python cannot import $module): skipped"; exit 77; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
root=$(realpath "$root")
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# The source as a user has it: without build trees, so pip's build writes into the copy.
mkdir "$root/src"
tar -C "$source" --exclude=./.git --exclude='./build' --exclude='./build-*' --exclude=./run \
  -cf - . | tar -C "$root/src" -xf -
venv=$root/venv
"$python" -m venv --system-site-packages --without-pip "$venv"
check "the virtual environment is made" 0 $?

(cd "$root" && env -u PYTHONPATH ZELTA_CMAKE_BUILD_DIR="$build" PIP_NO_INPUT=1 \
  PIP_DISABLE_PIP_VERSION_CHECK=1 "$venv/bin/python" -m pip install --no-build-isolation \
  --no-index "$root/src" >"$root/pip.log" 2>&1)
status=$?
check "pip install . succeeds" 0 $status
[ $status = 0 ] || tail -n 40 "$root/pip.log"

# From a folder holding no ZELTA.DAT, with no ZELTA_DAT: the environment's own copy.
mkdir "$root/elsewhere"
run() { (cd "$root/elsewhere" && env -u PYTHONPATH -u ZELTA_DAT PYTHONDONTWRITEBYTECODE=1 \
  "$venv/bin/python" -c "$1" 2>&1); }
site=$(run 'import sysconfig; print(sysconfig.get_path("platlib"))')
check "the package is in the environment's site-packages" "$site/zelta/__init__.py" \
  "$(run 'import zelta; print(zelta.__file__)')"
# Every file of the package as the build makes it, and nothing else (the build tree's
# examples/ aside: they stand in share/zelta/examples).
package_files() { (cd "$1" && find . -type f ! -path '*/__pycache__/*' ! -path './examples/*' | sort); }
check "the package holds the build's files" "$(package_files "$build/python/zelta")" \
  "$(package_files "$site/zelta")"
check "it reads the environment's ZELTA.DAT" "n-Heptane 113" \
  "$(run 'import zelta; print(zelta.component(7).name, len(zelta.components()))')"
check "ZELTA.DAT is the shipped one" "" "$(cmp "$source/data/ZELTA.DAT" "$venv/share/zelta/ZELTA.DAT" 2>&1)"
check "a function gives the README's number" 760.0576197021659 \
  "$(run 'import zelta; print(zelta.component("n-heptane").vapour_pressure(98.4, t_unit="C", p_unit="torr"))')"
check "example_path finds the environment's example" "$venv/share/zelta/examples/n-heptane_vp.dat 30" \
  "$(run 'import zelta; p = zelta.example_path("n-heptane_vp.dat"); print(p, len(zelta.read(p)))')"
check "examples() lists every example" "$(cd "$source/data/examples" && ls *.dat | tr '\n' ' ')" \
  "$(run 'import zelta; print(" ".join(p.name for p in zelta.examples()), end=" ")')"
check "the distribution's version is the program's" yes \
  "$(run 'import importlib.metadata as m, zelta; print("yes" if m.version("zelta") == zelta.__version__ else m.version("zelta"))')"

# pip uninstall takes the data files with the package.
(cd "$root" && "$venv/bin/python" -m pip uninstall -y zelta >"$root/uninstall.log" 2>&1)
check "pip uninstall succeeds" 0 $?
check "nothing of it is left in the environment" "" \
  "$(cd "$venv" && find . -path '*zelta*' ! -path '*/__pycache__*' | sort)"

finish && [ "$passes" -gt 0 ]
