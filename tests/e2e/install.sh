#!/usr/bin/env bash
# cmake --install into a temporary prefix: the layout, a short session run from the
# installed executable against the installed ZELTA.DAT copied into a working folder, and
# the Python package imported as Python finds it (given the interpreter it is built for).
set -u
build=$1
source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$(realpath "$root")/prefix
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1
check "cmake --install succeeds" 0 $?

check "bin/zelta is executable" yes "$([ -x "$prefix/bin/zelta" ] && echo yes)"
check "share/zelta/ZELTA.DAT is the shipped file" "" "$(cmp "$source/data/ZELTA.DAT" "$prefix/share/zelta/ZELTA.DAT" 2>&1)"
check "share/man/man1/zelta.1 is the manual" "" "$(cmp "$build/man/zelta.1" "$prefix/share/man/man1/zelta.1" 2>&1)"
# The README's documents and picture stand beside it, its links rewritten to reach them;
# nothing else of it changes (a command that names doc/ stays as written).
docs="$prefix/share/doc/zelta"
for f in doc/ACCURACY.md doc/DEVELOPING.md doc/python.md doc/n-heptane_vp.svg LICENSE; do
  check "share/doc/zelta/$(basename $f) is $f" "" "$(cmp "$source/$f" "$docs/$(basename $f)" 2>&1)"
done
links() { sed 's/\[[^]]*\]([^)]*)/LINK/g' "$1"; }
check "share/doc/zelta/README.md is the README but for its links" "" \
  "$(diff <(links "$source/README.md") <(links "$docs/README.md") 2>&1)"
targets=$(grep -o '\]([^)]*)' "$docs/README.md" | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*:' | sort -u)
check "the installed README still links documents and a picture" yes \
  "$(echo "$targets" | grep -q '\.md$' && echo "$targets" | grep -q '\.svg$' && echo yes)"
check "every link of the installed README reaches a file beside it" "" \
  "$(for t in $targets; do [ -f "$docs/$t" ] || echo "$t"; done)"
# The installed ZELTA.DAT's header names the report where it stands from there.
pointer=$(sed -n 's|.*\(\.\./doc/zelta/ACCURACY\.md\).*|\1|p' "$prefix/share/zelta/ZELTA.DAT")
check "the installed ZELTA.DAT's header points at the installed ACCURACY.md" yes \
  "$([ -n "$pointer" ] && [ -f "$prefix/share/zelta/$pointer" ] && echo yes)"
check "the notebooks are installed beside the README" "$(cd "$source/doc/examples" && ls *.ipynb README.md)" \
  "$(cd "$docs/examples" && for f in *; do cmp -s "$f" "$source/doc/examples/$f" && echo "$f"; done)"
check "every example is installed" "$(cd "$source/data/examples" && ls *.dat)" \
  "$(cd "$prefix/share/zelta/examples" 2>/dev/null && ls *.dat)"

# Each example is a VP data file: three comment lines under 80 characters, the second
# naming its source, then "t, P, 1" lines of numbers.
for f in "$prefix"/share/zelta/examples/*.dat; do
  bad=$(awk 'NR <= 3 && length($0) >= 80 { print "long comment line " NR }
             NR == 2 && $0 !~ /^Source: / { print "no source in line 2" }
             NR > 3 && $0 !~ /^-?[0-9.]+, [0-9.eE+-]+, 1$/ { print "bad data line " NR }
             END { if (NR < 5) print "fewer than two data lines" }' "$f")
  check "$(basename "$f") is a data file with its source" "" "$bad"
done

check "--help names the installed ZELTA.DAT" 1 \
  "$("$prefix/bin/zelta" --help | grep -cF "cp $prefix/share/zelta/ZELTA.DAT .")"

"$prefix/bin/zelta" --bogus >"$root/usage.out" 2>"$root/usage.err"
check "an unknown argument is a usage error" 64 $?
check "a usage error writes nothing on stdout" "" "$(cat "$root/usage.out")"
check "a usage error shows the usage on stderr" 1 "$(grep -c '^Usage: zelta \[--help | --version | --list\]$' "$root/usage.err")"

work="$root/work"
mkdir -p "$work"
cp "$prefix/share/zelta/ZELTA.DAT" "$work/"
(cd "$work" && printf '7\n1\n98.4\n2000\n-1\n-1\n' | "$prefix/bin/zelta" >out.txt 2>err.txt)
check "the installed program runs a session to its end" 0 $?
check "it finds n-heptane in the installed ZELTA.DAT" 1 "$(grep -c '^Component:  n-Heptane' "$work/out.txt")"
# n-heptane boils at 98.4 C: the vapour pressure shown is close to 760 torr.
check "it shows the vapour pressure at the normal boiling point" 1 \
  "$(grep -cE '^      V\.P\.   =   Vapor Pres\.      \[torr\]    =      \.7[56][0-9]{4}E\+03$' "$work/out.txt")"
check "it writes nothing on stderr" "" "$(cat "$work/err.txt")"
check "it leaves no file behind" "ZELTA.DAT err.txt out.txt" "$(cd "$work" && ls | tr '\n' ' ' | sed 's/ $//')"

# Where ZELTA.DAT comes from: the current folder, else ZELTA_DAT, else the installed
# copy. Each file names n-heptane its own way, so the screen shows which one was read.
installed_dat="$prefix/share/zelta/ZELTA.DAT"
sed "s/'n-Heptane'/'n-Heptane, local copy'/" "$installed_dat" >"$root/local.dat"
sed "s/'n-Heptane'/'n-Heptane, named copy'/" "$installed_dat" >"$root/named.dat"
where() {  # description, local file (or -), ZELTA_DAT (or - for unset), status, stderr, component
  local dir="$root/where"
  rm -rf "$dir" && mkdir -p "$dir"
  [ "$2" = - ] || cp "$2" "$dir/ZELTA.DAT"
  if [ "$3" = - ]; then
    (cd "$dir" && printf '7\n-1\n-1\n' | env -u ZELTA_DAT "$prefix/bin/zelta" >out.txt 2>err.txt)
  else
    (cd "$dir" && printf '7\n-1\n-1\n' | ZELTA_DAT="$3" "$prefix/bin/zelta" >out.txt 2>err.txt)
  fi
  check "$1: exit status" "$4" $?
  check "$1: standard error" "$5" "$(cat "$dir/err.txt")"
  check "$1: the component read" "$6" "$(sed -n 's/^Component:  \(.*[^ ]\) *$/\1/p' "$dir/out.txt")"
}
where "a ZELTA.DAT here is read, whatever ZELTA_DAT says" "$root/local.dat" "$root/named.dat" 0 \
  "" "n-Heptane, local copy"
where "ZELTA_DAT names the file" - "$root/named.dat" 0 \
  "zelta: reading $root/named.dat (named by ZELTA_DAT)" "n-Heptane, named copy"
where "else the installed copy" - - 0 \
  "zelta: reading $installed_dat (the installed copy; no ZELTA.DAT here)" "n-Heptane"
where "ZELTA_DAT naming a missing file: no fall-back" - "$root/none.dat" 2 \
  "zelta: $root/none.dat (named by ZELTA_DAT): No such file or directory" ""
# --list reads the file that a run would read.
(cd "$root/where" && env -u ZELTA_DAT "$prefix/bin/zelta" --list >list.txt 2>list.err)
check "--list of the installed copy ends normally" 0 $?
check "--list writes nothing on stderr" "" "$(cat "$root/where/list.err")"
check "--list shows n-heptane" 1 "$(grep -cE '^ +7  n-Heptane +[0-9]+\.[0-9]{3} ' "$root/where/list.txt")"
check "--list ends with the file read" "$(grep -cE "^ *[0-9]+  " "$installed_dat") records in $installed_dat (the installed copy)" \
  "$(tail -n 1 "$root/where/list.txt")"
mv "$installed_dat" "$root/aside.dat"
where "nothing anywhere: every place tried, and the copy to make" - - 2 \
  "zelta: no ZELTA.DAT to read. Looked for:
  ZELTA.DAT in the current folder: not there
  the file named by ZELTA_DAT: ZELTA_DAT is not set
  the installed copy $installed_dat: not there
Install ZELTA (make install, or the Debian package), or set ZELTA_DAT to
the file to read. A private copy to edit, once ZELTA is installed:
  cp $installed_dat ." ""
mv "$root/aside.dat" "$installed_dat"
check "no screen without a ZELTA.DAT" "" "$(cat "$root/where/out.txt")"

# The Python package where the interpreter it is built for reads it under each prefix,
# checked against that interpreter's own answer: under a prefix of the user's own (this
# one, as ~/.local) the user scheme's folder, which it reads when PYTHONUSERBASE names
# the prefix; under /usr and /usr/local (into a DESTDIR) a folder of site.getsitepackages().
python=${3:-}
if [ -n "$python" ] && [ -n "$(ls "$build"/python/zelta/_zelta*.so 2>/dev/null)" ]; then
  usersite=$(PYTHONUSERBASE="$prefix" "$python" -c 'import site; print(site.getusersitepackages())')
  check "the Python package is in the prefix's user site folder, $usersite" yes \
    "$([ -f "$usersite/zelta/__init__.py" ] && ls "$usersite"/zelta/_zelta*.so >/dev/null 2>&1 && echo yes)"
  check "and nowhere else" "$usersite/zelta/__init__.py" "$(find "$prefix" -name __init__.py)"
  py() {  # environment, code: run in a folder without ZELTA.DAT, ZELTA_DAT and PYTHONPATH unset
    (cd "$root/where" && env -u ZELTA_DAT -u PYTHONPATH -u PYTHONUSERBASE PYTHONDONTWRITEBYTECODE=1 \
      $1 "$python" -c "$2" 2>&1)
  }
  found="import zelta; print(zelta.component(7).name, zelta.__file__, zelta.example_path('n-heptane_vp.dat'))"
  check "imported through PYTHONUSERBASE, it reads the prefix's ZELTA.DAT and examples" \
    "n-Heptane $usersite/zelta/__init__.py $prefix/share/zelta/examples/n-heptane_vp.dat" \
    "$(py PYTHONUSERBASE="$prefix" "$found")"
  check "imported through PYTHONPATH alone, the same" \
    "n-Heptane $usersite/zelta/__init__.py $prefix/share/zelta/examples/n-heptane_vp.dat" \
    "$(py "PYTHONPATH=$usersite PYTHONNOUSERSITE=1" "$found")"
  check "examples() lists the installed examples" "$(cd "$source/data/examples" && ls *.dat | tr '\n' ' ')" \
    "$(py PYTHONUSERBASE="$prefix" 'import zelta; print(" ".join(p.name for p in zelta.examples()), end=" ")')"
  # The README's Python example, from a folder of its own: it prints what its comments say.
  readme="$root/readme"
  mkdir -p "$readme"
  awk '/^## From Python/ { part = 1 } part && /^```python$/ { inside = 1; next }
       inside && /^```$/ { exit } inside' "$source/README.md" >"$readme/example.py"
  (cd "$readme" && env -u ZELTA_DAT -u PYTHONPATH PYTHONUSERBASE="$prefix" MPLBACKEND=Agg \
    "$python" example.py >out.txt 2>err.txt)
  check "the README's Python example runs from any folder" 0 $?
  check "it writes nothing on stderr" "" "$(cat "$readme/err.txt")"
  check "it prints two lines" 2 "$(wc -l <"$readme/out.txt")"
  while IFS= read -r line; do
    check "the README says what it prints: $line" 1 "$(grep -cF "# $line" "$readme/example.py")"
  done <"$readme/out.txt"
  if "$python" -c 'import matplotlib' 2>/dev/null; then
    check "it draws its figure" yes "$([ -s "$readme/n-heptane_fit.png" ] && echo yes)"
  fi
  sites=$("$python" -c 'import site; print("\n".join(site.getsitepackages()))')
  for system in /usr /usr/local; do
    dest="$root/dest$system"
    DESTDIR="$dest" cmake --install "$build" --prefix "$system" >"$root/dest.log" 2>&1
    check "installed for $system into a DESTDIR" 0 $?
    folder=$(cd "$dest" && find . -name __init__.py -path '*/zelta/*' | sed 's|^\.||; s|/zelta/__init__.py$||')
    check "the package for $system is in a folder Python reads under $system: $folder" yes \
      "$(case "$folder" in "$system"/lib*) echo "$sites" | grep -qx "$folder" && echo yes;; esac)"
    rm -rf "$dest"
  done
fi

# The manual's example: an installed VP data file tested against the correlation.
dev="$root/deviations"
mkdir -p "$dev"
cp "$prefix/share/zelta/ZELTA.DAT" "$prefix/share/zelta/examples/n-heptane_vp.dat" "$dev/"
(cd "$dev" && printf -- '-3\n3\n1\nn-heptane_vp.dat\nheptane.dev\n7\n1\n1\n1\nn-heptane\n-1\n' |
  "$prefix/bin/zelta" >out.txt 2>&1)
check "the deviation run of the example ends normally" 0 $?
check "the deviation file has a line per example point" 30 \
  "$(grep -cE '^ +-?[0-9]*\.[0-9]{3}, +-?\.[0-9]{6}E[-+][0-9]{2}, +1$' "$dev/heptane.dev")"
check "its statistics count the 30 points" 1 "$(grep -c '^             N          =   30$' "$dev/heptane.dev")"

# The manual's fit example on the same file: a grid around 545 K, then 540.2 K, kept.
(cd "$dev" && printf '0\n6\n1\n3\nn-heptane_vp.dat\nheptane.fit\nn-heptane\n545 5 1\n0\n540.2\n1\n-1\n-1\n' |
  "$prefix/bin/zelta" >fit.txt 2>&1)
check "the fit run of the example ends normally" 0 $?
check "the fit shows the three grid lines and the final one" 4 \
  "$(grep -cE '^          5[45][05]\.[02]0  \.2[0-9]{4}E\+05   \.3[0-9]{3}  ' "$dev/fit.txt")"
check "the kept report ends with its notes" \
  "            For details, see MINPACKD documentation for subroutine LMDIF1." \
  "$(tail -n 1 "$dev/heptane.fit" 2>/dev/null)"

finish
