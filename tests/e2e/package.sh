#!/usr/bin/env bash
# The Debian package that CPack builds: its file list, its version, its runtime
# dependencies (the Python the module is built for), its maintainer, its copyright file
# and its changelog. Skipped (77) where there is no dpkg-deb.
set -u
build=$1
zelta=$2
python=${3:-}
source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
command -v dpkg-deb >/dev/null || { echo "dpkg-deb not found: skipped"; exit 77; }
command -v cpack >/dev/null || { echo "cpack not found: skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1
check "cpack builds the package" 0 $?
deb=$(ls "$out"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$out/cpack.log"; echo "0 passed, 1 failed"; exit 1; }

# The Debian version: the program's, and the revision of its packaging.
version=$("$zelta" --version | sed 's/^zelta //')-$(sed -n 's/^ZELTA_PACKAGE_REVISION:STRING=//p' "$build/CMakeCache.txt")
check "the package file is named by version" "zelta_${version}_$(dpkg --print-architecture 2>/dev/null || echo amd64).deb" "$(basename "$deb")"
check "package name" zelta "$(dpkg-deb -f "$deb" Package)"
check "package version is the program's with a revision" "$version" "$(dpkg-deb -f "$deb" Version)"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sort)
examples=$(cd "$(dirname "$0")/../../data/examples" && ls *.dat | sed 's|^|./usr/share/zelta/examples/|')
notebooks=$(cd "$source/doc/examples" && ls *.ipynb README.md | sed 's|^|./usr/share/doc/zelta/examples/|')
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
  ./usr/share/doc/zelta/copyright ./usr/share/doc/zelta/changelog.Debian.gz \
  ./usr/share/man/man1/zelta.1.gz ./usr/share/zelta/ZELTA.DAT $examples $notebooks $python_files | sort)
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
# zelta plot runs gnuplot: the package recommends it rather than depending on it.
check "recommends gnuplot-nox" 1 "$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | grep -c '^ *gnuplot-nox$')"
# The module is built for one Python: the package depends on that version and no other
# (the bounds from the interpreter itself), and on numpy, which the module imports.
if [ -n "$module" ] && [ -n "$python" ]; then
  pyver=$("$python" -c 'import sys; print("%d.%d %d.%d" % (sys.version_info[:2] + (sys.version_info[0], sys.version_info[1] + 1)))')
  check "depends on python3 (>= ${pyver% *})" 1 "$(echo "$depends" | tr ',' '\n' | grep -cx " *python3 (>= ${pyver% *})")"
  check "depends on python3 (<< ${pyver#* })" 1 "$(echo "$depends" | tr ',' '\n' | grep -cx " *python3 (<< ${pyver#* })")"
  check "the module's name carries that Python's tag" 1 \
    "$(basename "$module" | grep -c "cpython-$(echo "${pyver% *}" | tr -d .)-")"
  check "depends on python3-numpy" 1 "$(depends_on python3-numpy)"
  if command -v dpkg >/dev/null && dpkg-query -W -f='${Version}' python3 >/dev/null 2>&1; then
    installed=$(dpkg-query -W -f='${Version}' python3)
    check "this machine's python3 $installed meets both bounds" yes "$(dpkg --compare-versions "$installed" ge "${pyver% *}" &&
      dpkg --compare-versions "$installed" lt "${pyver#* }" && echo yes)"
  fi
fi

# The maintainer is the project's, as the build configured it, never a local address.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
check "the maintainer is the configured one" "$(sed -n 's/^ZELTA_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")" "$maintainer"
check "the maintainer is a name and an address" 1 "$(echo "$maintainer" | grep -cE '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$')"
check "the maintainer is no local address" 0 "$(echo "$maintainer" | grep -c '@localhost')"

# The copyright file in Debian's machine-readable format, made from LICENSE: its
# copyright line and its text, each line indented, empty ones as " .".
unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
copyright="$unpacked/usr/share/doc/zelta/copyright"
check "the copyright file names the format" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$(head -n 1 "$copyright")"
check "it names the upstream and its contact" "Upstream-Name: zelta|Upstream-Contact: $maintainer" \
  "$(sed -n '2,3p' "$copyright" | paste -sd '|')"
check "its Files paragraph covers everything with LICENSE's copyright" \
  "Files: *|Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")|License: Expat" \
  "$(awk '/^Files:/ { on = 1 } on && /^$/ { exit } on' "$copyright" | paste -sd '|')"
check "its License paragraph is LICENSE's text" \
  "$(sed '1,/^Copyright (c)/d' "$source/LICENSE" | sed '/./,$!d')" \
  "$(awk 'seen && /^License: Expat$/ { on = 1; next } /^License: Expat$/ { seen = 1 } on' "$copyright" |
     sed 's/^ \.$//; s/^ //')"

# The manual, compressed the same way, is the build's.
check "the manual is gzip without a name or a time" "1f 8b 08 00 00 00 00 00 02" \
  "$(od -A n -t x1 -N 9 "$unpacked/usr/share/man/man1/zelta.1.gz" | sed 's/^ *//; s/ *$//')"
check "the manual is the build's" "" "$(gzip -dc "$unpacked/usr/share/man/man1/zelta.1.gz" | cmp - "$build/man/zelta.1" 2>&1)"
# Every ELF file is stripped of its symbols, the Python module too.
for f in "$unpacked/usr/bin/zelta" $(find "$unpacked/usr/lib" -name '*.so' 2>/dev/null); do
  check "${f#"$unpacked"} is stripped" 0 "$(readelf -S "$f" | grep -c '\.symtab\|\.debug_')"
done

# The changelog: gzip -9n (no name, no time stamp: bytes 4 to 7 zero, flags 0), its last
# entry for this version by a named maintainer.
changelog="$unpacked/usr/share/doc/zelta/changelog.Debian.gz"
check "the changelog is gzip without a name or a time" "1f 8b 08 00 00 00 00 00 02" \
  "$(od -A n -t x1 -N 9 "$changelog" | sed 's/^ *//; s/ *$//')"
check "the changelog is the one kept in packaging/" "" \
  "$(gzip -dc "$changelog" | cmp - "$source/packaging/changelog.Debian" 2>&1)"
check "its last entry is this version" "zelta ($(dpkg-deb -f "$deb" Version))" \
  "$(gzip -dc "$changelog" | head -n 1 | sed 's/^\(zelta ([^)]*)\).*/\1/')"
check "the entry ends with a maintainer and a date" 1 \
  "$(gzip -dc "$changelog" | grep -m 1 '^ -- ' | grep -cE '^ -- [^<>]+ <[^@<> ]+@[^<> ]+>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} [+-][0-9]{4}$')"
if command -v dpkg-parsechangelog >/dev/null; then
  check "dpkg-parsechangelog reads it" "$(dpkg-deb -f "$deb" Version)" \
    "$(gzip -dc "$changelog" | dpkg-parsechangelog -l - -S Version 2>&1)"
fi

finish
