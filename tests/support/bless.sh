#!/usr/bin/env bash
# make bless: runs the golden sessions with ZELTA_BLESS=1, so that whatever differs is
# written beside its golden file as NAME.*.actual, and lists each difference as a
# unified diff. No golden file is written: read the .actual files against the texts
# they should hold, then move them over the golden ones by hand.
set -u
tests=$1      # the session test executable
sessions=$2   # tests/sessions
log=$(mktemp)
empty=$(mktemp -d)
trap 'rm -rf "$log" "$empty"' EXIT

# .actual files of an earlier run would pass for differences of this one.
find "$sessions" -name '*.actual' -prune -exec rm -rf {} +

ZELTA_BLESS=1 "$tests" --gtest_filter='GoldenBanner.*:Transcripts/GoldenSession.*' >"$log" 2>&1
status=$?

mapfile -t actuals < <(find "$sessions" -name '*.actual' -prune | LC_ALL=C sort)
if [ "${#actuals[@]}" = 0 ]; then
  if [ "$status" != 0 ]; then
    # A failure that left nothing to review: the run itself went wrong.
    cat "$log"
    echo "bless: the golden sessions failed without writing any .actual file"
    exit 1
  fi
  echo "no differences"
  exit 0
fi
for actual in "${actuals[@]}"; do
  golden=${actual%.actual}
  if [ -d "$actual" ]; then
    # Every file the session left, against every file it should leave.
    [ -d "$golden" ] || golden=$empty
    diff -ruN "$golden" "$actual"
  else
    [ -f "$golden" ] || golden=/dev/null
    diff -u "$golden" "$actual"
  fi
done
echo "bless: ${#actuals[@]} differing; review the .actual files, then move each over its golden file"
