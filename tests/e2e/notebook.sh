#!/usr/bin/env bash
# One notebook of the gallery (doc/examples) run from top to bottom with the built module,
# in a folder of its own, by Debian's jupyter-nbconvert and ipykernel: no cell fails, and
# what the committed copy shows (its printed lines and results, its figures) is what the
# run gives, so the gallery cannot go stale. Skipped (77) where a package it needs is
# missing.
set -u
notebook=$1
build=$2
source=$3
python=$4
name=$(basename "$notebook" .ipynb)
command -v jupyter-nbconvert >/dev/null ||
  { echo "jupyter-nbconvert is not installed (Debian's jupyter-nbconvert): skipped"; exit 77; }
for module in ipykernel matplotlib $(grep -q 'import pandas' "$notebook" && echo pandas); do
  "$python" -c "import $module" 2>/dev/null ||
    { echo "$name needs $module (Debian's python3-$module), which $python cannot import: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# The kernel talks over Unix sockets in the run's own folder (ipc), not over TCP ports
# chosen as free and bound a moment later: kernels started at once in parallel tests
# could take the same port, and one died before it answered.
cp "$notebook" "$work/committed.ipynb"
cp "$notebook" "$work/run.ipynb"
(cd "$work" && env -u MPLBACKEND -u ZELTA_DAT PYTHONPATH="$build/python" \
  ZELTA_DAT="$source/data/ZELTA.DAT" JUPYTER_RUNTIME_DIR="$work/runtime" IPYTHONDIR="$work/ipython" \
  PYDEVD_DISABLE_FILE_VALIDATION=1 PYTHONDONTWRITEBYTECODE=1 \
  jupyter-nbconvert --to notebook --execute --inplace --ExecutePreprocessor.timeout=120 \
  --ExecutePreprocessor.record_timing=False --KernelManager.transport=ipc run.ipynb >"$work/nbconvert.log" 2>&1)
status=$?
check "$name runs from top to bottom" 0 $status
[ $status = 0 ] || tail -n 30 "$work/nbconvert.log"

# Cell by cell: the committed copy was run in order, and shows what this run shows.
"$python" - "$work/committed.ipynb" "$work/run.ipynb" >"$work/compare.txt" 2>&1 <<'EOF'
import difflib
import json
import sys

def shown(cell):
    """What a cell shows that must not go stale: printed lines, results as text, the
    number of figures, and any error."""
    parts = []
    for out in cell.get("outputs", []):
        kind = out["output_type"]
        if kind == "stream" and out["name"] == "stdout":
            parts.append("".join(out["text"]))
        elif kind in ("execute_result", "display_data"):
            data = out["data"]
            parts.append("<figure>" if "image/png" in data else "".join(data.get("text/plain", "")))
        elif kind == "error":
            parts.append(f"<error {out['ename']}: {out['evalue']}>")
    return parts

committed, run = (json.load(open(path, encoding="utf-8")) for path in sys.argv[1:3])
code = [c for c in committed["cells"] if c["cell_type"] == "code"]
fresh = [c for c in run["cells"] if c["cell_type"] == "code"]
print("order:", "ok" if [c.get("execution_count") for c in code] == list(range(1, len(code) + 1))
      else [c.get("execution_count") for c in code])
print("errors:", sum("<error" in p for c in code for p in shown(c)))
print("figures:", sum(p == "<figure>" for c in code for p in shown(c)))
for number, (old, new) in enumerate(zip(code, fresh), 1):
    if shown(old) != shown(new):
        lines = difflib.unified_diff("\n".join(shown(old)).splitlines(),
                                     "\n".join(shown(new)).splitlines(),
                                     "committed", "a run", lineterm="", n=1)
        print(f"stale: code cell {number}:", *list(lines)[:20], sep="\n  ")
EOF
check "the committed copy was run from top to bottom" "order: ok" "$(sed -n 's/^order: /order: /p' "$work/compare.txt")"
check "the committed copy holds no error" "errors: 0" "$(grep '^errors:' "$work/compare.txt")"
check "the committed copy holds its figures" yes "$(grep -q '^figures: [1-9]' "$work/compare.txt" && echo yes)"
check "each cell shows what a run gives (make notebooks refreshes them)" "" \
  "$(grep -v '^\(order\|errors\|figures\):' "$work/compare.txt")"

finish && [ "$passes" -gt 0 ]
