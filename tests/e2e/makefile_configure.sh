#!/usr/bin/env bash
# make configures a build tree when it has none, and again whenever CMAKE_ARGS is given,
# so options such as -DZELTA_WERROR=ON are never dropped on a tree that exists.
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# tree present?|CMAKE_ARGS|the configure line make runs ("" for none)
cases=(
  "no||cmake -S . -B BUILD"
  "no|-DZELTA_WERROR=ON|cmake -S . -B BUILD -DZELTA_WERROR=ON"
  "yes|||"
  "yes|-DZELTA_WERROR=ON|cmake -S . -B BUILD -DZELTA_WERROR=ON"
  "yes|-DZELTA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug|cmake -S . -B BUILD -DZELTA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r tree args expected <<<"$c"
  n=$((n + 1))
  build=$work/b$n
  [ "$tree" = yes ] && mkdir -p "$build" && touch "$build/CMakeCache.txt"
  # -n: the commands are printed, not run.
  configure=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n -C "$source_dir" --no-print-directory build BUILD="$build" CMAKE_ARGS="$args" |
              grep '^cmake -S ' | sed "s#$build#BUILD#; s/ *\$//")
  check "tree: $tree, CMAKE_ARGS: [$args]" "$expected" "$configure"
done
finish && [ "$passes" -gt 0 ]
