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
# The README shows the same tables, row for row.
missing=$(grep '^| ' "$work/ACCURACY.md" | while IFS= read -r row; do
  grep -qxF -- "$row" "$root/README.md" || echo "$row"; done | head -5)
if [ -z "$missing" ]; then
  echo "ok: README.md shows the accuracy tables"
else
  echo "FAIL: README.md lacks rows of the accuracy tables:"; echo "$missing"; status=1
fi
exit $status
