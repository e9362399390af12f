#!/usr/bin/env bash
# zelta point and zelta fit beside their peers, in one run:
# - point -t over a 10^6-value range with --csv to /dev/null against this script's own
#   awk program printing 10^6 lines of four numbers (T, a vapour pressure, an Hv and a
#   ratio of the two) from series of the same shape as the correlation's, also with 17
#   significant digits;
# - the peak resident memory of point at 10^6 and at 10^7 values (ten ranges), which
#   must stay flat: the rows are streamed;
# - fit of a 300-point file over a 101-point grid with its report against the
#   interactive session making the same fit and keeping its report.
# Each command runs `runs` times (default 7; the fits ten times as often), alternating
# with its peer; the medians and their ratio are printed.
# Usage: bench/point_fit.sh path/to/zelta [runs]
set -euo pipefail
zelta=$(realpath "$1")
runs=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../data/ZELTA.DAT" "$work/"
cd "$work"
"$here/make_vp300.sh" > vp300.dat

# 10^6 temperatures of n-octane (component 8, Tc 568.7 K), 100 K up in steps of
# 0.00045 K: 999 999 steps.
range=100:549.99955:0.00045
point_zelta() { "$zelta" point --component 8 --t-unit K -t "$range" --csv; }
point_awk() {
  awk 'function vp(a, b, c, d, x) { return (a * x + b * x ^ 1.5 + c * x ^ 2.5 + d * x ^ 5) / (1 - x) }
  function hv(a, b, c, d, e, f, x) { return a + b * x ^ 0.375 + c * x ^ 0.5 + d * x ^ 0.625 + e * x ^ 1.5 + f * x ^ 2 }
  BEGIN {
    om = 0.4; Tc = 568.7; Pc = 18676.54; R = 0.00831441;
    print "T [K],P [torr],Hv [kJ/mol],Zv-Zl,note\r";
    for (i = 0; i < 1000000; i++) {
      T = i * 0.00045 + 100; x = 1 - T / Tc;
      lnpr = vp(-6.316609, 2.209555, -1.615369, -0.1134302, x) \
           + om * vp(-3.552739, -2.889464, -0.857155, -11.86892, x) \
           + om * om * vp(-0.7867196, 2.848631, -4.821163, 2.235045, x);
      h = R * Tc * (hv(5.2804, 12.865, 1.171, -13.116, 0.4858, -1.088, x) \
           + om * hv(0.80022, 273.23, 465.08, -638.51, -145.12, 74.049, x) \
           + om * om * hv(7.2543, -346.45, -610.48, 839.89, 160.05, -50.711, x));
      printf "%.17g,%.17g,%.17g,%.17g,\r\n", T, Pc * exp(lnpr), h, h / (R * T * (1 - lnpr));
    }
  }'
}
[ "$(point_zelta | wc -l)" = 1000001 ] || { echo "point did not print 10^6 rows" >&2; exit 1; }
[ "$(point_awk | wc -l)" = 1000001 ] || { echo "the awk peer did not print 10^6 rows" >&2; exit 1; }

# The grid of bench/time_program.sh: 560 K +- 50 steps of 0.5 K, the final pass at 560 K,
# the report kept; the session leaves the calculation menu and quits.
fit_zelta() { rm -f command.rep; "$zelta" fit vp300.dat --tc 560 --step 0.5 --count 50 \
  --final-tc 560 --report command.rep --comment "benchmark run"; }
fit_session() { rm -f session.rep; "$zelta" < session.txt; }
printf '0\n6\n1\n3\nvp300.dat\nsession.rep\nbenchmark run\n560 0.5 50\n0\n560\n1\n-1\n-1\n' \
  > session.txt
fit_zelta > /dev/null
fit_session > /dev/null
cmp -s command.rep session.rep || { echo "the two reports differ" >&2; exit 1; }

seconds() {  # runs a command, prints its wall time in seconds
  local start end
  start=${EPOCHREALTIME/./}
  "$@" > /dev/null
  end=${EPOCHREALTIME/./}
  awk -v us=$((end - start)) 'BEGIN { printf "%.4f\n", us / 1e6 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The fits take milliseconds: ten times the runs.
for pair in "point_zelta point_awk 1" "fit_zelta fit_session 10"; do
  set -- $pair
  a=() b=()
  for ((i = 0; i < runs * $3; i++)); do
    a+=("$(seconds "$1")")
    b+=("$(seconds "$2")")
  done
  ma=$(printf '%s\n' "${a[@]}" | median)
  mb=$(printf '%s\n' "${b[@]}" | median)
  awk -v n1="$1" -v a="$ma" -v n2="$2" -v b="$mb" \
    'BEGIN { printf "%-12s %8.3f s   %-12s %8.3f s   ratio %.2f\n", n1, a, n2, b, a / b }'
done

# Peak resident memory [KB], from GNU time, or the kernel's own account when it is not
# installed (bash's times has no memory figure).
peak_kb() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n 1
  else
    "$@" > /dev/null & local pid=$! peak=0 now
    while kill -0 $pid 2>/dev/null; do
      now=$(awk '/^VmHWM/ { print $2 }' /proc/$pid/status 2>/dev/null || echo 0)
      [ "${now:-0}" -gt "$peak" ] && peak=$now
      sleep 0.05
    done
    wait $pid
    echo "$peak"
  fi
}
ten=()
for ((i = 0; i < 10; i++)); do ten+=("$range"); done
one_kb=$(peak_kb "$zelta" point --component 8 --t-unit K -t "$range" --csv)
ten_kb=$(peak_kb "$zelta" point --component 8 --t-unit K -t "${ten[@]}" --csv)
echo "point peak RSS: ${one_kb} KB at 10^6 values, ${ten_kb} KB at 10^7 values"
