#!/usr/bin/env bash
# End-to-end runs of the built binary with piped input: the exit statuses and the
# lines a script driving the program relies on.
set -u
zelta=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cd "$work"
# No ZELTA.DAT here and ZELTA_DAT naming a missing file: status 2 and one line on
# standard error naming that file. (Where else ZELTA.DAT is found: install.sh.)
printf -- '-1\n' | ZELTA_DAT="$work/absent.dat" "$zelta" >out.txt 2>err.txt
check "missing ZELTA.DAT exits 2" 2 $?
check "missing ZELTA.DAT names the file" "zelta: $work/absent.dat (named by ZELTA_DAT): No such file or directory" "$(cat err.txt)"
check "missing ZELTA.DAT writes no screen" "" "$(cat out.txt)"

cp "$fixtures/ZELTA.DAT" .
# Select, quit: status 0 and the stop line last.
printf '7\n-1\n-1\n' | "$zelta" >out.txt 2>err.txt
check "select and quit exits 0" 0 $?
check "select shows the component" 1 "$(grep -c '^Component:  n-Heptane' out.txt)"
check "quit writes the stop line last" "                                  :   Stop - Program terminated." "$(tail -n 1 out.txt)"
check "quit writes nothing on stderr" "" "$(cat err.txt)"

# End of input in the middle of a dialog: status 1, the stop line, one stderr line.
printf '7\n1\n' | "$zelta" >out.txt 2>err.txt
check "end of input exits 1" 1 $?
check "end of input writes the stop line" "Stop - Program terminated." "$(tail -n 1 out.txt)"
check "end of input is reported on stderr" "zelta: end of input" "$(cat err.txt)"

# A CR LF session reads as an LF one.
printf '7\r\n-1\r\n-1\r\n' | "$zelta" >crlf.txt 2>/dev/null
printf '7\n-1\n-1\n' | "$zelta" >lf.txt 2>/dev/null
check "CR LF input gives the same screen" "" "$(cmp crlf.txt lf.txt 2>&1)"
printf '7\r-1\r-1\r' | "$zelta" >cr.txt 2>/dev/null
check "lone CR input gives the same screen" "" "$(cmp cr.txt lf.txt 2>&1)"

check "no file left behind" "ZELTA.DAT cr.txt crlf.txt err.txt lf.txt out.txt" "$(ls | tr '\n' ' ' | sed 's/ $//')"
finish
