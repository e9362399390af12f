#!/usr/bin/env bash
# Times the whole program, as a process, on a scripted 101-point grid run over a
# 300-point VP data file: start-up, ZELTA.DAT, the file prompts, 101 fits, the final
# pass and the report; then start-up and quit alone, and /bin/true as the floor.
# Usage: bench/time_program.sh path/to/zelta [runs]
set -euo pipefail
zelta=$(realpath "$1")
runs=${2:-200}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../data/ZELTA.DAT" "$work/"
cd "$work"

"$here/make_vp300.sh" > vp300.dat

# MAIN MENU 0, fit (6), continue (1), all sets (3), files, description; a grid of
# 560 K +- 50 steps of 0.5 K; no refinement; the final pass at 560 K; drop the report;
# leave the calculation menu and quit.
script() {
  printf '0\n6\n1\n3\nvp300.dat\nreport.txt\nbenchmark run\n560 0.5 50\n0\n560\n0\n-1\n-1\n'
}
script > input.txt
# Start-up, ZELTA.DAT and quit, nothing else.
printf -- '-1\n' > quit.txt

# One run to check that it completes, with 101 grid lines on the screen.
"$zelta" < input.txt > screen.txt
lines=$(grep -c '^ *5[3-9][0-9]\.[0-9][0-9]  \.' screen.txt || true)
[ "$lines" = 102 ] || { echo "expected 101 grid lines and the final one, got $lines" >&2; exit 1; }
[ ! -e report.txt ] || { echo "the dropped report is still there" >&2; exit 1; }

summary() {
  sort -n | awk -v what="$1" -v runs="$runs" '
    { t[NR] = $1 }
    END { printf "%s, %d runs: min %.2f ms, median %.2f ms\n", what, runs, t[1] / 1000, t[int((NR + 1) / 2)] / 1000 }'
}

# Wall time of each run in microseconds, from the shell's own clock (no extra process).
# Usage: time_runs INPUT COMMAND...
time_runs() {
  local input=$1 start end
  shift
  for ((i = 0; i < runs; i++)); do
    start=${EPOCHREALTIME/./}
    "$@" < "$input" > /dev/null
    end=${EPOCHREALTIME/./}
    echo $((end - start))
  done
}

time_runs input.txt "$zelta" | summary "whole program, 101 fits over 300 points"
time_runs quit.txt "$zelta" | summary "whole program, start-up and quit only"
# What any process costs here: the floor under the figures above.
time_runs input.txt /bin/true | summary "bare process start (/bin/true)"
