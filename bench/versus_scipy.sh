#!/usr/bin/env bash
# The whole program against scipy, side by side in one run: the 101-point Tc grid over
# the 300-point file, the program as a process with its files (ZELTA.DAT, the data
# file, the report it keeps) timed from the shell, against scipy.optimize.leastsq doing
# the same 101 warm-started fits on numpy arrays, timed inside Python around the fits
# only (imports and reading excluded). Rounds alternate between the two so that the
# machine's drift falls on both. Prints minima, medians and their ratios.
# Usage: bench/versus_scipy.sh path/to/zelta [runs per round] [rounds]
set -euo pipefail
zelta=$(realpath "$1")
runs=${2:-40}
rounds=${3:-5}
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
if ! "$python" -c 'import numpy, scipy.optimize' 2>/dev/null; then
  echo "the peer needs Debian's python3-scipy: sudo apt-get install -y python3-scipy" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../data/ZELTA.DAT" "$work/"
cd "$work"
"$here/make_vp300.sh" > vp300.dat

# MAIN MENU 0, fit (6), continue (1), all sets (3), files, description; the grid of
# 560 K +- 50 steps of 0.5 K; no refinement; the final pass at 560 K; the report kept.
printf '0\n6\n1\n3\nvp300.dat\nreport.txt\nbenchmark run\n560 0.5 50\n0\n560\n1\n-1\n-1\n' > input.txt

# Both must give the same fit before either is timed.
"$zelta" < input.txt > screen.txt
rm -f report.txt
ours=$(grep -m1 '^ *560\.00 ' screen.txt | awk '{ print $2, $3 }')
theirs=$("$python" "$here/fit_peer.py" vp300.dat 0 | awk '{ print $2, $3 }')
awk -v a="$ours" -v b="$theirs" 'BEGIN {
  split(a, x, " "); split(b, y, " ")
  if ((x[1] - y[1]) ^ 2 > (1e-5 * y[1]) ^ 2 || (x[2] - y[2]) ^ 2 > 1e-8) exit 1
}' || { echo "the fits differ at 560 K: program [$ours], scipy [$theirs]" >&2; exit 1; }

: > program.us
: > peer.us
for ((round = 0; round < rounds; round++)); do
  for ((i = 0; i < runs; i++)); do
    start=${EPOCHREALTIME/./}
    "$zelta" < input.txt > /dev/null
    end=${EPOCHREALTIME/./}
    echo $((end - start)) >> program.us
    rm -f report.txt
  done
  "$python" "$here/fit_peer.py" vp300.dat "$runs" >> peer.us
done

stats() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%d %d\n", t[1], t[int((NR + 1) / 2)] }'; }
read -r p_min p_med < <(stats program.us)
read -r s_min s_med < <(stats peer.us)
awk -v pm="$p_min" -v pd="$p_med" -v sm="$s_min" -v sd="$s_med" -v n=$((runs * rounds)) 'BEGIN {
  printf "program, whole process, %d runs:     min %6.2f ms  median %6.2f ms\n", n, pm / 1000, pd / 1000
  printf "scipy leastsq, the fits only, %d grids: min %6.2f ms  median %6.2f ms\n", n, sm / 1000, sd / 1000
  printf "ratio program/scipy:                 min %6.3f     median %6.3f\n", pm / sm, pd / sd
}'
