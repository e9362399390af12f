#!/usr/bin/env bash
# make format and make format-check (tools/format.sh) on a tiny tree holding the project's
# .clang-format: the check changes nothing and names exactly the files out of form under
# src/, tests/, tools/ and bench/; format rewrites those and nothing else; CI runs the
# check after the suite. Skipped (77) without clang-format 14.
set -u
source_dir=$1
command -v clang-format-14 >/dev/null ||
  { clang-format --version 2>/dev/null | grep -q 'version 14\.'; } ||
  { echo "clang-format 14 is not installed (Debian's clang-format-14): skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

tree=$work/tree
mkdir -p "$tree"/src/core "$tree"/tests "$tree"/tools "$tree"/bench "$tree"/other
cp "$source_dir/.clang-format" "$tree/"
in_form='#include "core/a.hpp"

namespace zelta {

int twice(int x) { return 2 * x; }

}  // namespace zelta'
printf '%s\n' "$in_form" >"$tree/src/core/a.cpp"
printf '%s\n' '#pragma once' '' 'int twice(int x);' >"$tree/src/core/a.hpp"
printf '%s\n' 'int   main( ){return 0;}' >"$tree/tests/b.cpp"           # out of form
printf '%s\n' 'struct S{int x;};' >"$tree/tools/c.h"                      # out of form
printf '%s\n' "$in_form" >"$tree/bench/d.cpp"
printf '%s\n' 'int   left( ){return 0;}' >"$tree/other/e.cpp"             # not a folder of the check
printf '%s\n' 'int   text( ){return 0;}' >"$tree/src/notes.txt"           # not a C++ file
sums() { (cd "$tree" && find . -type f ! -name .clang-format | sort | xargs md5sum); }
before=$(sums)

run_make() {  # target: make in the project on the tiny tree, its output in $work/out
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$source_dir" --no-print-directory "$1" \
    FORMAT_ROOT="$tree" >"$work/out" 2>&1
}
run_make format-check
check "format-check fails on files out of form" 2 $?
check "it names exactly those files" "tests/b.cpp
tools/c.h" "$(sed -n 's/^  \([a-z]*\/[a-z.]*\)$/\1/p' "$work/out")"
check "it counts them among the C++ files" 1 "$(grep -c '^format-check: 2 of 5 C++ files are not in the .clang-format form:$' "$work/out")"
check "it says how to mend them" 1 "$(grep -c "^Run 'make format'" "$work/out")"
check "it changes nothing" "$before" "$(sums)"

run_make format
check "format succeeds" 0 $?
check "it names the files it rewrote" "tests/b.cpp
tools/c.h" "$(sed -n 's/^  //p' "$work/out")"
check "they are rewritten in form" "int main() { return 0; }" "$(cat "$tree/tests/b.cpp")"
changed=$(diff <(echo "$before") <(sums) | sed -n 's/^> [0-9a-f]*  \.\///p')
check "nothing else changes (other folders, other kinds of file)" "tests/b.cpp
tools/c.h" "$changed"

run_make format-check
check "format-check then passes" 0 $?
check "saying so" "format-check: all 5 C++ files are in the .clang-format form" "$(cat "$work/out")"

rm "$tree/.clang-format"
"$source_dir/tools/format.sh" check "$tree" >"$work/out" 2>&1
check "a tree without .clang-format is refused, not checked against another style" 2 $?
check "naming what is missing" 1 "$(grep -c 'has no .clang-format$' "$work/out")"
CLANG_FORMAT=/bin/false "$source_dir/tools/format.sh" check "$source_dir" >"$work/out" 2>&1
check "a clang-format that is not version 14 is refused" 2 $?

# CI runs the check once the suite has passed and before the long runs.
ci=$source_dir/.ci/run
line() { grep -n "$1" "$ci" | head -n 1 | cut -d: -f1; }
format=$(line 'make --no-print-directory format-check')
check "CI runs make format-check after make test and before the sanitizers" yes \
  "$([ -n "$format" ] && [ "$(line '^make test ')" -lt "$format" ] &&
     [ "$format" -lt "$(line '^make test-sanitize')" ] && echo yes)"

finish && [ "$passes" -gt 0 ]
