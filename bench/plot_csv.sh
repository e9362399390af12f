#!/usr/bin/env bash
# zelta plot and zelta csv beside their peers, in one run:
# - plot of a 100 000- and a 1 000 000-line VP deviation file (five data sets) to SVG
#   against gnuplot alone drawing the same points, in the same style, from a plain
#   two-column file into a file: wall time and the peak resident memory of the largest
#   process (zelta's gnuplot, or gnuplot alone);
# - csv of a 1 000 000-line VP table against awk printing its first two columns.
# Both files are written by the program itself. Each command runs `runs` times
# (default 5), alternating with its peer; the medians and their ratio are printed.
# With CPU given, every run is pinned to that processor (taskset).
# Usage: bench/plot_csv.sh path/to/zelta [runs] [CPU]
set -euo pipefail
zelta=$(realpath "$1")
runs=${2:-5}
pin=()
[ -n "${3:-}" ] && pin=(taskset -c "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../data/ZELTA.DAT" "$work/"
cd "$work"
command -v gnuplot >/dev/null || { echo "plot_csv.sh needs gnuplot (gnuplot-nox)"; exit 1; }
[ -x /usr/bin/time ] || { echo "plot_csv.sh needs /usr/bin/time (Debian package time)"; exit 1; }

# Measured-like points of n-octane, 25 to 275 C, in five data sets; the deviation
# writer turns them into a relative VP deviation file for component 8.
for n in 100000 1000000; do
  awk -v n=$n 'BEGIN {
    print "n-octane-like points"; print "for the plot benchmark"; print "t [C], P [torr], set";
    for (i = 0; i < n; i++) {
      t = 25 + 250 * i / (n - 1);
      printf "%.3f %.6g %d\n", t, 13.76 * exp(0.0232 * (t - 25)) * (1 + 0.01 * sin(i)), 1 + int(i / (n / 5));
    }
  }' > points$n.dat
  printf -- "-3\n3\n1\npoints$n.dat\ndev$n.txt\n8\n1\n1\n0\nbenchmark deviations\n-1\n" |
    "$zelta" > /dev/null
  # The same points as a plain two-column file, and gnuplot's own script for them.
  awk 'NR > 3 { sub(",", "", $1); sub(",", "", $2); print $1, $2 }' dev$n.txt > plain$n.dat
  cat > alone$n.gp <<EOF
set terminal svg size 800,600 dynamic noenhanced font 'sans,12' background '#ffffff'
set grid
set key outside right top
plot 'plain$n.dat' using 1:2 with points pt 7 ps 0.7 title 'deviations', \\
     0 with lines dashtype 2 lc 'black' title 'zero'
EOF
done

# A VP table of 1 000 000 lines from the table writer: 100 K up in steps of 0.0004 K.
printf -- '-3\n1\ntable.txt\n8\n3000\n2\n100\n0.0004\n999996\n0\nbenchmark table\n-1\n' |
  "$zelta" > /dev/null

measure() {  # runs a command; prints its wall seconds and the peak RSS [MiB] of its largest process
  /usr/bin/time -f '%e %M' -o "$work/time.txt" "${pin[@]}" "$@" > /dev/null
  awk '{ printf "%s %.1f\n", $1, $2 / 1024 }' "$work/time.txt"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

plot_zelta() { rm -f out.svg; "$zelta" plot -o out.svg "dev$1.txt"; }
plot_alone() { gnuplot "alone$1.gp" > alone.svg; }
csv_zelta() { "$zelta" csv table.txt; }
csv_awk() { awk '{ print $1, $2 }' table.txt; }
export -f plot_zelta plot_alone csv_zelta csv_awk
export zelta

for pair in "plot_zelta plot_alone 100000" "plot_zelta plot_alone 1000000" "csv_zelta csv_awk"; do
  set -- $pair
  a=() b=() ra=() rb=()
  for ((i = 0; i < runs; i++)); do
    read -r t r < <(measure bash -c "$1 ${3:-}")
    a+=("$t") ra+=("$r")
    read -r t r < <(measure bash -c "$2 ${3:-}")
    b+=("$t") rb+=("$r")
  done
  ma=$(printf '%s\n' "${a[@]}" | median) mb=$(printf '%s\n' "${b[@]}" | median)
  pa=$(printf '%s\n' "${ra[@]}" | median) pb=$(printf '%s\n' "${rb[@]}" | median)
  awk -v n1="$1 ${3:-}" -v a="$ma" -v n2="$2" -v b="$mb" -v pa="$pa" -v pb="$pb" \
    'BEGIN { printf "%-18s %7.3f s %6.1f MiB   %-11s %7.3f s %6.1f MiB   ratio %.2f, memory %.2f\n",
             n1, a, pa, n2, b, pb, a / b, pa / pb }'
done
echo "lines: $(wc -l < dev100000.txt) and $(wc -l < dev1000000.txt) in the deviation files, $(wc -l < table.txt) in table.txt"
