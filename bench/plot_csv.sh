#!/usr/bin/env bash
# zelta plot and zelta csv beside their peers, in one run:
# - plot of a 100 000-line VP deviation file to SVG against gnuplot alone drawing the
#   same points, in the same style, from a plain two-column file;
# - csv of a 1 000 000-line VP table against awk printing its first two columns.
# Both files are written by the program itself. Each command runs `runs` times
# (default 5), alternating with its peer; the medians and their ratio are printed.
# Usage: bench/plot_csv.sh path/to/zelta [runs]
set -euo pipefail
zelta=$(realpath "$1")
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../data/ZELTA.DAT" "$work/"
cd "$work"
command -v gnuplot >/dev/null || { echo "plot_csv.sh needs gnuplot (gnuplot-nox)"; exit 1; }

# 100 000 measured-like points of n-octane, 25 to 275 C, in five data sets; the
# deviation writer turns them into a relative VP deviation file for component 8.
awk 'BEGIN {
  print "n-octane-like points"; print "for the plot benchmark"; print "t [C], P [torr], set";
  for (i = 0; i < 100000; i++) {
    t = 25 + 250 * i / 99999;
    printf "%.3f %.6g %d\n", t, 13.76 * exp(0.0232 * (t - 25)) * (1 + 0.01 * sin(i)), 1 + int(i / 20000);
  }
}' > points.dat
printf -- '-3\n3\n1\npoints.dat\ndev.txt\n8\n1\n1\n0\nbenchmark deviations\n-1\n' |
  "$zelta" > /dev/null
# The same points as a plain two-column file, and gnuplot's own script for them.
awk 'NR > 3 { sub(",", "", $1); sub(",", "", $2); print $1, $2 }' dev.txt > plain.dat
cat > alone.gp <<'EOF'
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set grid
set key outside right top
plot 'plain.dat' using 1:2 with points pt 7 ps 0.7 title 'deviations', \
     0 with lines dashtype 2 lc 'black' title 'zero'
EOF

# A VP table of 1 000 000 lines from the table writer: 100 K up in steps of 0.0004 K.
printf -- '-3\n1\ntable.txt\n8\n3000\n2\n100\n0.0004\n999996\n0\nbenchmark table\n-1\n' |
  "$zelta" > /dev/null

seconds() {  # runs a command, prints its wall time in seconds
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }' 
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

plot_zelta() { rm -f out.svg; "$zelta" plot -o out.svg dev.txt; }
plot_alone() { gnuplot alone.gp > alone.svg; }
csv_zelta() { "$zelta" csv table.txt; }
csv_awk() { awk '{ print $1, $2 }' table.txt; }

for pair in "plot_zelta plot_alone" "csv_zelta csv_awk"; do
  set -- $pair
  a=() b=()
  for ((i = 0; i < runs; i++)); do
    a+=("$(seconds "$1")")
    b+=("$(seconds "$2")")
  done
  ma=$(printf '%s\n' "${a[@]}" | median)
  mb=$(printf '%s\n' "${b[@]}" | median)
  awk -v n1="$1" -v a="$ma" -v n2="$2" -v b="$mb" \
    'BEGIN { printf "%-11s %8.3f s   %-11s %8.3f s   ratio %.2f\n", n1, a, n2, b, a / b }' 
done
echo "lines: $(wc -l < dev.txt) in dev.txt, $(wc -l < table.txt) in table.txt"
