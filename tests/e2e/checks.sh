# Sourced by the end-to-end scripts: the counts of checks passed and failed, one
# "ok:" or "FAIL:" line per check, and the closing line.
passes=0
failures=0
pass() { echo "ok: $1"; passes=$((passes + 1)); }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
check() {  # description, expected, actual
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected [$2], got [$3]"; fi
}
# The closing line; the status is that of the script: 0 when no check failed.
finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" = 0 ]
}
