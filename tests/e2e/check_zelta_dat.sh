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
exit $status
