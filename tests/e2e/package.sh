#!/usr/bin/env bash
# The Debian package that CPack builds: its file list, its version and its runtime
# dependencies. Skipped (77) where there is no dpkg-deb.
set -u
build=$1
zelta=$2
command -v dpkg-deb >/dev/null || { echo "dpkg-deb not found: skipped"; exit 77; }
command -v cpack >/dev/null || { echo "cpack not found: skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1
check "cpack builds the package" 0 $?
deb=$(ls "$out"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$out/cpack.log"; echo "0 passed, 1 failed"; exit 1; }

version=$("$zelta" --version | sed 's/^zelta //')
check "the package file is named by version" "zelta_${version}_$(dpkg --print-architecture 2>/dev/null || echo amd64).deb" "$(basename "$deb")"
check "package name" zelta "$(dpkg-deb -f "$deb" Package)"
check "package version is the program's" "$version" "$(dpkg-deb -f "$deb" Version)"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sort)
examples=$(cd "$(dirname "$0")/../../data/examples" && ls *.dat | sed 's|^|./usr/share/zelta/examples/|')
# The Python package, where the build made it.
module=$(ls "$build"/python/zelta/_zelta*.so 2>/dev/null | head -n 1)
python_files=
if [ -n "$module" ]; then
  site=./usr/lib/python3/dist-packages/zelta
  python_files="$site/__init__.py $site/__init__.pyi $site/py.typed $site/$(basename "$module")
    $site/_paths.py $site/_signatures.py $site/_frames.py $site/_display.py $site/_plots.py"
fi
expected=$(printf '%s\n' ./usr/bin/zelta ./usr/share/doc/zelta/ACCURACY.md ./usr/share/doc/zelta/LICENSE \
  ./usr/share/doc/zelta/README.md ./usr/share/doc/zelta/DEVELOPING.md ./usr/share/doc/zelta/python.md ./usr/share/doc/zelta/n-heptane_vp.svg \
  ./usr/share/man/man1/zelta.1 ./usr/share/zelta/ZELTA.DAT $examples $python_files | sort)
check "the files in the package" "$expected" "$files"
check "the executable is installed executable" "-rwxr-xr-x" \
  "$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/zelta" { print $1 }')"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_on() { echo "$depends" | tr ',' '\n' | grep -c "^ *$1\b"; }
# The line editor is loaded at a terminal, not linked: the package names it itself.
for lib in libc6 libedit2; do
  check "depends on $lib" 1 "$(depends_on $lib)"
done
# Every library the executable or the Python module links comes from a package it
# depends on, and the C++ runtime only when neither has it linked in.
needed=$(readelf -d "$zelta" $module 2>/dev/null | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u)
for pair in libcminpack.so.1:libcminpack1 libstdc++.so.6:libstdc++6 libgcc_s.so.1:libgcc-s1; do
  soname=${pair%%:*} package=${pair#*:}
  if echo "$needed" | grep -qx "$soname"; then expected=1; else expected=0; fi
  check "depends on $package as the executable needs $soname ($expected)" $expected "$(depends_on $package)"
done
check "the executable does not link libedit" 0 "$(echo "$needed" | grep -c '^libedit')"
# zelta plot runs gnuplot, the Python module imports numpy: the package recommends them
# rather than depending on them.
check "recommends gnuplot-nox" 1 "$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | grep -c '^ *gnuplot-nox$')"
if [ -n "$module" ]; then
  check "recommends python3-numpy" 1 "$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | grep -c '^ *python3-numpy$')"
fi

finish
