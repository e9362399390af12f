#!/usr/bin/env bash
# The include check the build runs: which includes it refuses, on small trees, and that
# a wrong-way include stops the real build before anything is compiled.
set -u
source_dir=$1
check_script=$source_dir/cmake/check_layers.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# A tree of one or two files: FILE holds LINE, and every file it may name exists.
# Expected: "ok", or the fault the check must report.
cases=(
  "screens/a.cpp|#include \"core/x.hpp\"|ok"
  "screens/a.cpp|#include \"screens/x.hpp\"|ok"
  "files/a.hpp|#include \"text/x.hpp\"|ok"
  "program.cpp|#include \"screens/x.hpp\"|ok"
  "core/a.cpp|#include <cmath>|ok"
  "core/a.cpp|#include \"gtest/gtest.h\"|ok"
  "console/a.cpp|#include <console/missing.hpp>|ok"
  "core/a.cpp|#include \"text/x.hpp\"|core/a.cpp: \"text/x.hpp\": core may not include text"
  "files/a.hpp|#include \"console/x.hpp\"|files/a.hpp: \"console/x.hpp\": files may not include console"
  "text/a.cpp|#include <files/x.hpp>|text/a.cpp: \"files/x.hpp\": text may not include files"
  "terminal/a.cpp|  #  include \"screens/x.hpp\"|terminal/a.cpp: \"screens/x.hpp\": terminal may not include screens"
  "terminal/a.cpp|#include \"../screens/x.hpp\"|terminal/a.cpp: \"../screens/x.hpp\": terminal may not include screens"
  "screens/a.cpp|#include \"program.hpp\"|screens/a.cpp: \"program.hpp\": screens may not include the program"
  "reports/a.cpp|#include \"console/x.hpp\"|reports/a.cpp: \"console/x.hpp\": reports may not include console"
  "screens/a.cpp|#include \"commands/x.hpp\"|screens/a.cpp: \"commands/x.hpp\": screens may not include commands"
  "core/a.cpp|#include <sstream>|core/a.cpp: <sstream>: the core includes no stream header"
  "core/a.hpp|#include <iosfwd>|core/a.hpp: <iosfwd>: the core includes no stream header"
  "core/a.hpp|#include <cstdio>|core/a.hpp: <cstdio>: the core includes no stream header"
  "files/a.cpp|#include <fstream>|ok"
  "stray/a.cpp|#include <cmath>|stray/a.cpp: its folder is no layer"
  "python/a.cpp|#include \"reports/x.hpp\"|ok"
  "python/a.cpp|#include \"screens/x.hpp\"|python/a.cpp: \"screens/x.hpp\": python may not include screens"
  "python/a.cpp|#include \"console/x.hpp\"|python/a.cpp: \"console/x.hpp\": python may not include console"
  "files/a.cpp|#include \"python/x.hpp\"|files/a.cpp: \"python/x.hpp\": files may not include python"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  n=$((n + 1))
  tree=$work/case$n/src
  mkdir -p "$tree/$(dirname "$file")"
  for layer in core text files reports console terminal screens commands python; do
    mkdir -p "$tree/$layer" && echo '#pragma once' >"$tree/$layer/x.hpp"
  done
  echo '#pragma once' >"$tree/program.hpp"
  printf '%s\n' "$line" >"$tree/$file"
  out=$(cmake -DSOURCE_DIR="$tree" -P "$check_script" 2>&1)
  status=$?
  if [ "$expected" = ok ]; then
    if [ $status = 0 ]; then pass "$file: $line: allowed"; else fail "$file: $line: refused: $out"; fi
  elif [ $status = 0 ]; then
    fail "$file: $line: allowed, expected [$expected]"
  elif grep -qF -- "  $expected" <<<"$out"; then
    pass "$file: $line: refused"
  else
    fail "$file: $line: expected [$expected], got: $out"
  fi
done

# The project itself, copied, with one include up the layers: building the file layer
# stops at the check, before a file is compiled.
copy=$work/project
mkdir -p "$copy"
find "$source_dir" -maxdepth 1 -type f -exec cp {} "$copy/" \;
for d in cmake src tools data man; do [ -d "$source_dir/$d" ] && cp -r "$source_dir/$d" "$copy/"; done
if ! cmake -S "$copy" -B "$copy/build" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1; then
  fail "the copied project configures: $(tail -n 20 "$work/configure.log")"
else
  if cmake --build "$copy/build" --target zelta_layer_check >"$work/clean.log" 2>&1; then
    pass "the project as it is passes the check"
  else
    fail "the project as it is passes the check: $(tail -n 20 "$work/clean.log")"
  fi
  echo '#include "console/console.hpp"' >>"$copy/src/files/vp_data.hpp"
  if cmake --build "$copy/build" --target zelta_files >"$work/build.log" 2>&1; then
    fail "a build with files/ including console/ fails"
  elif ! grep -qF 'files/vp_data.hpp: "console/console.hpp": files may not include console' "$work/build.log"; then
    fail "the failed build names the include: $(tail -n 20 "$work/build.log")"
  elif grep -q 'Building CXX' "$work/build.log"; then
    fail "nothing is compiled before the check"
  else
    pass "a build with files/ including console/ fails at the check"
  fi
fi
finish && [ "$passes" -gt 0 ]
