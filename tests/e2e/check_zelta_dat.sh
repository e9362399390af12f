#!/usr/bin/env bash
# The shipped data/ZELTA.DAT and doc/ACCURACY.md are exactly what the generator writes
# from data/sources/; on a difference, run `make data` and commit the result.
set -u
generator=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$generator" "$root/data/sources" "$work/ZELTA.DAT" "$work/ACCURACY.md" >"$work/table.txt"; then
  echo "FAIL: the generator failed"; exit 1
fi
status=0
for pair in "ZELTA.DAT:data/ZELTA.DAT" "ACCURACY.md:doc/ACCURACY.md"; do
  made=${pair%%:*}; shipped=${pair#*:}
  if cmp -s "$work/$made" "$root/$shipped"; then
    echo "ok: $shipped is the generator's output"
  else
    echo "FAIL: $shipped differs from the generator's output (run make data):"
    diff "$root/$shipped" "$work/$made" | head -20
    status=1
  fi
done
# The tables live in doc/ACCURACY.md alone (checked above); the README links to it and
# keeps no copy of its own that could drift.
if grep -qF '(doc/ACCURACY.md)' "$root/README.md"; then
  echo "ok: README.md links doc/ACCURACY.md"
else
  echo "FAIL: README.md does not link doc/ACCURACY.md"; status=1
fi
copied=$(grep '^| [0-9]' "$work/ACCURACY.md" | while IFS= read -r row; do
  grep -qxF -- "$row" "$root/README.md" && echo "$row"; done | head -3)
if [ -z "$copied" ]; then
  echo "ok: README.md holds no copy of the accuracy rows"
else
  echo "FAIL: README.md copies rows of doc/ACCURACY.md:"; echo "$copied"; status=1
fi
exit $status
