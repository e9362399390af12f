#!/usr/bin/env bash
# Writes the benchmarks' VP data file to standard output: 300 points of an
# n-heptane-like fluid (Tc 540.2 K, Pc 20551.7 torr, om 0.35) from the correlation
# itself, Tr 0.35 to 0.98, scattered by up to 1 %, in Celsius and torr, in three data
# sets.
set -euo pipefail
awk 'function term(a, b, c, d, x) {
       return (a * x + b * x ^ 1.5 + c * x ^ 2.5 + d * x ^ 5) / (1 - x) }
BEGIN {
  print "n-heptane-like fluid, 300 points from the correlation with 1 % scatter";
  print "Tc 540.2 K, Pc 20551.7 torr, om 0.35"; print "t [C], P [torr], set";
  om = 0.35;
  for (i = 0; i < 300; i++) {
    Tr = 0.35 + 0.63 * i / 299; x = 1 - Tr;
    lnpr = term(-6.316609, 2.209555, -1.615369, -0.1134302, x) \
         + om * term(-3.552739, -2.889464, -0.857155, -11.86892, x) \
         + om * om * term(-0.7867196, 2.848631, -4.821163, 2.235045, x);
    printf "%.4f %.6g %d\n", Tr * 540.2 - 273.15, 20551.7 * exp(lnpr) * (1 + 0.01 * sin(1.7 * i)), 1 + i % 3;
  }
}'
