#!/usr/bin/env bash
# The program against its peers, side by side in one run, every process pinned to one
# CPU and the two sides alternating round by round, so that the machine's drift falls
# on both:
#
# 1. The VP data fit over the 300-point file (make_vp300.sh), as a process with its
#    files (ZELTA.DAT, the data file, the report it keeps), timed from the shell, for a
#    101-point and a 1001-point Tc grid, against scipy.optimize.leastsq (fit_peer.py,
#    Debian's python3-scipy and python3-numpy under /usr/bin/python3) doing the same
#    warm-started fits on numpy arrays. Three ratios of medians:
#    - each added fit of the program, (1001-point run - 101-point run) / 900, against
#      one scipy fit (its 101 fits timed inside Python, / 101);
#    - the whole 101-fit run against scipy's 101 fits timed inside Python;
#    - the whole run against a Python script doing the same job as a whole process
#      (start-up, imports, reading, 101 fits, the report), timed from the shell.
# 2. A 10^6-row VP table written through the file menu against awk printing 10^6 rows
#    of the same layout with printf; and the write calls the table makes (strace), at
#    most one per 64 KiB of the file.
#
# Usage: bench/versus_scipy.sh path/to/zelta [rounds] [cpu]
#   rounds: fit rounds (default 20), each 10 runs of the 101-point grid, 5 of the
#   1001-point grid, one Python process timing 10 grids inside, 2 whole Python runs;
#   the table has 5 rounds of its own. cpu: the CPU to pin to (default the last).
# The peer: sudo apt-get install -y python3-scipy python3-numpy (make bench does it).
set -euo pipefail
zelta=$(realpath "$1")
rounds=${2:-20}
cpu=${3:-$(($(nproc) - 1))}
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
if ! "$python" -c 'import numpy, scipy.optimize' 2>/dev/null; then
  echo "the peer needs Debian's python3-scipy and python3-numpy:" >&2
  echo "  sudo apt-get install -y python3-scipy python3-numpy" >&2
  exit 1
fi
command -v taskset >/dev/null || { echo "versus_scipy.sh needs taskset (util-linux)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../data/ZELTA.DAT" "$work/"
cd "$work"
"$here/make_vp300.sh" > vp300.dat
# This shell and everything it starts run on one CPU, without a taskset exec per run.
taskset -pc "$cpu" $$ > /dev/null
# The machine and its load, at the start and the end: the figures mean little without.
machine() {
  echo "machine: $(nproc --all) CPUs ($(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')), load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
machine

# MAIN MENU 0, fit (6), continue (1), all sets (3), files, description; the grid of
# 560 K +- 50 steps of 0.5 K (or +- 500 of 0.05 K); no refinement; the final pass at
# 560 K; the report kept.
printf '0\n6\n1\n3\nvp300.dat\nreport.txt\nbenchmark run\n560 0.5 50\n0\n560\n1\n-1\n-1\n' > fit101.in
printf '0\n6\n1\n3\nvp300.dat\nreport.txt\nbenchmark run\n560 0.05 500\n0\n560\n1\n-1\n-1\n' > fit1001.in

# Both must give the same fit before either is timed.
"$zelta" < fit101.in > screen.txt
rm -f report.txt
ours=$(grep -m1 '^ *560\.00 ' screen.txt | awk '{ print $2, $3 }')
theirs=$("$python" "$here/fit_peer.py" vp300.dat 0 | awk '{ print $2, $3 }')
awk -v a="$ours" -v b="$theirs" 'BEGIN {
  split(a, x, " "); split(b, y, " ")
  if ((x[1] - y[1]) ^ 2 > (1e-5 * y[1]) ^ 2 || (x[2] - y[2]) ^ 2 > 1e-8) exit 1
}' || { echo "the fits differ at 560 K: program [$ours], scipy [$theirs]" >&2; exit 1; }
"$zelta" < fit1001.in > screen1001.txt
rm -f report.txt
grid_lines=$(grep -c '^ *5[0-9][0-9]\.[0-9][0-9]  \.' screen1001.txt || true)
[ "$grid_lines" = 1002 ] || { echo "expected 1001 grid lines and the final one, got $grid_lines" >&2; exit 1; }

# Wall time of one process in microseconds, from the shell's own clock.
# Usage: time_process INPUT OUTPUT COMMAND...
time_process() {
  local input=$1 output=$2 start end
  shift 2
  start=${EPOCHREALTIME/./}
  "$@" < "$input" > "$output"
  end=${EPOCHREALTIME/./}
  echo $((end - start))
}

: > p101.us; : > p1001.us; : > peer.us; : > peer_process.us
for ((round = 0; round < rounds; round++)); do
  for ((i = 0; i < 10; i++)); do
    time_process fit101.in /dev/null "$zelta" >> p101.us
    rm -f report.txt
  done
  for ((i = 0; i < 5; i++)); do
    time_process fit1001.in /dev/null "$zelta" >> p1001.us
    rm -f report.txt
  done
  "$python" "$here/fit_peer.py" vp300.dat 10 >> peer.us
  for ((i = 0; i < 2; i++)); do
    time_process /dev/null /dev/null "$python" "$here/fit_peer.py" vp300.dat --report peer.rep \
      >> peer_process.us
  done
done

# The 10^6-row table: n-octane (component 8) from -50 C in steps of 0.0003 C; awk
# prints as many rows of the same layout, each value from one exp (with the
# correlation's powers awk takes twice as long: the stricter peer mostly prints).
printf -- '-3\n1\nVP.TXT\n8\n-50\n0.0003\n999999\n0\nmillion rows\n-1\n' > table.in
cat > table.awk <<'EOF'
BEGIN {
  print " Comments: million rows"; print " V.P. Params: Tc [K] = 568.700"; print "       t [C]"
  for (i = 0; i <= 999999; i++) {
    t = -50 + i * 0.0003
    printf "     %8.3f,     %12.6E,     %2d\n", t, 18676.5 * exp(-5 * (1 - (t + 273.15) / 568.7)), 90
  }
}
EOF
: > table.us; : > awk.us
for ((round = 0; round < 5; round++)); do
  time_process table.in /dev/null "$zelta" >> table.us
  [ "$(wc -l < VP.TXT)" = 1000003 ] || { echo "the table has not 10^6 rows" >&2; exit 1; }
  table_bytes=$(wc -c < VP.TXT)
  rm -f VP.TXT
  time_process /dev/null awk.txt awk -f table.awk >> awk.us
done
[ "$(wc -l < awk.txt)" = 1000003 ] || { echo "awk wrote other than 10^6 rows" >&2; exit 1; }
table_writes=
if command -v strace >/dev/null; then
  # Writes to any descriptor but the screen's and standard error's: the table's.
  strace -o writes.txt -e trace=write "$zelta" < table.in > /dev/null
  table_writes=$(grep -cv '^write([12],' writes.txt || true)
  rm -f VP.TXT
fi

# min, median and max of a file of microseconds
stats() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%d %d %d\n", t[1], t[int((NR + 1) / 2)], t[NR] }'; }
read -r a_min a_med a_max < <(stats p101.us)
read -r b_min b_med b_max < <(stats p1001.us)
read -r s_min s_med s_max < <(stats peer.us)
read -r q_min q_med q_max < <(stats peer_process.us)
read -r t_min t_med t_max < <(stats table.us)
read -r w_min w_med w_max < <(stats awk.us)
awk -v cpu="$cpu" -v a="$a_min $a_med $a_max $(wc -l < p101.us)" \
  -v b="$b_min $b_med $b_max $(wc -l < p1001.us)" -v s="$s_min $s_med $s_max $(wc -l < peer.us)" \
  -v q="$q_min $q_med $q_max $(wc -l < peer_process.us)" \
  -v t="$t_min $t_med $t_max $(wc -l < table.us)" -v w="$w_min $w_med $w_max $(wc -l < awk.us)" \
  -v writes="$table_writes" -v bytes="$table_bytes" 'BEGIN {
  split(a, A, " "); split(b, B, " "); split(s, S, " "); split(q, Q, " "); split(t, T, " ")
  split(w, W, " ")
  printf "all on CPU %d; min / median / max in ms\n", cpu
  row("program, 101-point grid, whole process", A)
  row("program, 1001-point grid, whole process", B)
  row("scipy leastsq, 101 fits timed inside Python", S)
  row("Python script, the same job as a process", Q)
  row("program, 10^6-row VP table", T)
  row("awk, the same 10^6 rows", W)
  added = (B[2] - A[2]) / 900; one = S[2] / 101
  printf "\neach added fit: program %.2f us (medians of both grids), one scipy fit %.2f us\n", added, one
  printf "ratio each added fit / one scipy fit:          %.3f  (min %.3f)\n", added / one,
    (B[1] - A[1]) / 900 / (S[1] / 101)
  printf "ratio whole 101-fit run / scipy 101 fits:       %.3f  (min %.3f)\n", A[2] / S[2], A[1] / S[1]
  printf "ratio whole run / Python script as a process:   %.3f  (min %.3f)\n", A[2] / Q[2], A[1] / Q[1]
  printf "ratio 10^6-row table / awk:                     %.3f  (min %.3f; target 0.16)\n", T[2] / W[2],
    T[1] / W[1]
  if (writes != "")
    printf "table: %d write calls for %d bytes, one per %.1f KiB\n", writes, bytes, bytes / writes / 1024
}
function row(what, x) {
  printf "%-46s %4d runs  %8.2f %8.2f %8.2f\n", what, x[4], x[1] / 1000, x[2] / 1000, x[3] / 1000
}'
machine
