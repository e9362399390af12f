#!/usr/bin/env bash
# Memory bounded by what is used, not by the size of a file, under address-space limits.
# Statistics of a deviation file of two million sets (the index alternates on every
# line): the report is written in two passes over the file, with no memory per set;
# kept sets took gigabytes and ended in bad_alloc. A ZELTA.DAT name without its closing
# apostrophe, followed by 150 MB of text: the name is kept to its field while the
# scan goes on. zelta csv of a data file of ten million lines (187 MB) under 32 MB of
# address space: the rows go out as they are read; a listing held whole took 182 MB.
# --list of 300 000 records in 64 MB. zelta point over two ranges of a million
# temperatures in 32 MB: the rows go out as they are computed (held, they took 200 MB).
# zelta plot's script of a million points in 32 MB.
set -u
zelta=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
cd "$work"
cp "$fixtures/ZELTA.DAT" .
sets=2000000
awk -v n=$sets 'BEGIN { print "c1"; print "c2"; print "c3";
  for (i = 0; i < n; i++) printf "%d %.1f %d\n", 300 + i % 7, (i % 2 ? -0.5 : 1.5), 1 + i % 2 }' >DEV.TXT
( ulimit -v 262144
  printf -- '-3\n5\nDEV.TXT\nREPORT.TXT\ntwo million sets\n\n-1\n-1\n' | "$zelta" >out.txt 2>err.txt )
check "the run ends as a quit" 0 $?
check "nothing on standard error" "" "$(cat err.txt)"
check "the overall count on the screen" 1 "$(grep -c "^            N          = \*\*\*\*$" out.txt)"
check "the overall RMS" 1 "$(grep -c '^            RMS        =   \.1118D+01$' out.txt)"
check "one SET ID line per four sets" $((sets / 4)) "$(grep -c '^             SET ID :' REPORT.TXT)"
check "the last group is the last two sets" \
  "             SET ID :           1           2           1           2" \
  "$(grep '^             SET ID :' REPORT.TXT | tail -n 1)"
check "the definitions end the report" \
  "    S.D. =  Standard Deviation = ( Square Root(NS/(NS-1) )*RMS" "$(tail -n 1 REPORT.TXT)"

# Index 300 comes after a name that never ends: the scan reaches the end of the file,
# and -1 at the prompt again quits.
{ cat "$fixtures/ZELTA.DAT"
  echo " 299  500.0  25000.0  0.3  178.0  100.0 'no closing apostrophe"
  awk 'BEGIN { for (i = 0; i < 1500000; i++) printf "%099d\n", i }'
  echo " 300  500.0  25000.0  0.3  178.0  100.0 'never reached'"
} >ZELTA.DAT
( ulimit -v 102400
  printf '300\n-1\n' | "$zelta" >out.txt 2>err.txt )
check "the run ends as a quit" 0 $?
check "the end of ZELTA.DAT is said" 1 "$(grep -c 'End of ZELTA.DAT found.  Enter number again.' out.txt)"

# Ten million records; the listing is taken through a pipe, counted, never stored.
lines=10000000
awk -v n=$lines 'BEGIN { print "c1"; print "c2"; print "c3";
  for (i = 0; i < n; i++) printf "%d.5 %d.25 %d\n", i % 500, i, 1 + i % 3 }' >BIG.DAT
( ulimit -v 32768
  "$zelta" csv BIG.DAT 2>err.txt | awk 'NR == 1 { head = $0 } END { print NR; print head; print $0 }' >csv.txt
  exit "${PIPESTATUS[0]}" )
check "csv of ten million lines ends well" 0 $?
check "nothing on standard error" "" "$(cat err.txt)"
check "the header, every record, the last one as printed" \
  "$((lines + 1)) t [C],P [torr],Index 499.5,9999999.25,1" "$(tr -d '\r' <csv.txt | tr '\n' ' ' | sed 's/ $//')"
( ulimit -v 32768
  "$zelta" csv -o BIG.csv BIG.DAT 2>err.txt )
check "csv of ten million lines into a file ends well" 0 $?
check "the file holds the header and every record" $((lines + 1)) "$(wc -l <BIG.csv)"
rm -f BIG.DAT BIG.csv

# plot's script of a million points in three sets, with the curve and the deviations,
# under 32 MB: the figure keeps the sets, not the points, and the data blocks (one for
# each set of each panel, past the curve's $p1s1) are written as the file is read again,
# each set's lines beyond a few MiB kept in a scratch file; points held took some 150 MB.
awk 'BEGIN { print "c1"; print "c2"; print "c3";
  for (i = 0; i < 1000000; i++) printf "%d.5 %d.25 %d\n", 20 + i % 150, 10 + i % 2000, 1 + i % 3 }' >BIG.DAT
( ulimit -v 32768
  "$zelta" plot --script --component 8 BIG.DAT 2>err.txt | awk '
    /^\$p[0-9]+s[0-9]+ << EOD$/ { in_set = $1 != "$p1s1"; panel = substr($1, 3, 1); k = substr($1, 5) - (panel == 1 ? 2 : 1); j = 0; next }
    /^EOD$/ { in_set = 0 }
    # The values panel: point j of set k+1 is line 3j+k of the file, in file order.
    in_set { n++; i = 3 * j++ + k; if (panel == 1 && ($1 != 20 + i % 150 + 0.5 || $2 != 10 + i % 2000 + 0.25)) bad++ }
    END { print n, bad + 0 }' >points.txt
  exit "${PIPESTATUS[0]}" )
check "plot's script of a million points ends well" 0 $?
check "nothing on standard error" "" "$(cat err.txt)"
check "every point in each of the two panels, each set's in file order" "2000000 0" "$(cat points.txt)"
rm -f BIG.DAT

# Two million points, streamed; the first and the last temperature of the range.
( ulimit -v 32768
  r=100:549.99955:0.00045
  "$zelta" point --component 8 --t-unit K -t $r $r --csv 2>err.txt |
    awk 'NR == 2 { first = $0 } END { print NR; print first; print $0 }' >point.txt
  exit "${PIPESTATUS[0]}" )
check "point over two million temperatures ends well" 0 $?
check "nothing on standard error" "" "$(cat err.txt)"
check "the header and every row" 2000001 "$(head -n 1 point.txt)"
check "the first row at 100 K" 100 "$(sed -n 2p point.txt | cut -d, -f1)"
check "the last row at 549.99955 K" 549.99955 "$(sed -n 3p point.txt | cut -d, -f1)"

# --list holds every record to size its columns: a ZELTA.DAT too large for the memory
# left is said in a line and the status 70, not an abort.
{ head -n 8 "$fixtures/ZELTA.DAT"
  awk 'BEGIN { for (i = 1; i <= 300000; i++)
    printf "%6d   190.564   34495.34  0.0120   90.693   16.043  \047Methane number %d\047\n", i, i }'
} >ZELTA.DAT
( ulimit -v 65536
  "$zelta" --list >out.txt 2>err.txt )
check "--list out of memory ends with 70" 70 $?
check "--list says it in a line" "zelta --list: out of memory" "$(cat err.txt)"

finish
