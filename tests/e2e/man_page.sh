#!/usr/bin/env bash
# The manual renders without a warning and carries the program's version.
set -u
page=$1
zelta=$2
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
if command -v groff >/dev/null; then
  check "groff -ww -z -man gives no warning" "" "$(groff -ww -z -man "$page" 2>&1)"
  # At 80 columns no rendered line is wider than the terminal.
  check "no line wider than 80 columns" "" \
    "$(groff -man -Tascii -rLL=78n -P-c -P-b -P-u "$page" 2>/dev/null | awk 'length($0) > 80')"
  # The synopsis of each command names every option its usage line names.
  synopsis=$(groff -man -Tascii -rLL=78n -P-c -P-b -P-u "$page" 2>/dev/null |
    sed -n '/^SYNOPSIS/,/^DESCRIPTION/p')
  options() { grep -oE -- '(^|[[ |])--?[a-z][-a-z]*' | sed 's/^[[ |]//' | sort -u; }
  for command in $("$zelta" --help | sed -n 's/^\(Usage:\)\{0,1\} *zelta \([a-z][a-z]*\) .*/\2/p'); do
    usage=$("$zelta" "$command" --help | sed '/^$/q' | options)
    shown=$(echo "$synopsis" | sed -n "/^ *zelta $command /,/^\$/p" | options)
    check "the synopsis of zelta $command has options" yes "$([ -n "$usage" ] && echo yes)"
    check "the synopsis of zelta $command names every option of its usage" "" \
      "$(comm -23 <(echo "$usage") <(echo "$shown"))"
  done
else
  echo "groff not found: not rendered"
fi
if command -v mandoc >/dev/null; then
  check "mandoc -T lint gives no warning" "" "$(mandoc -T lint -W warning "$page" 2>&1)"
fi
check "the title line carries the version" "\"zelta $("$zelta" --version | sed 's/^zelta //')\"" \
  "$(sed -n 's/^\.TH ZELTA 1 [0-9-]* \("zelta [^"]*"\).*/\1/p' "$page")"
check "the build filled in every placeholder" "" "$(grep -n '@[A-Za-z_]*@' "$page")"
finish && [ "$passes" -gt 0 ]
