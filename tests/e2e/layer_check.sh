#!/usr/bin/env bash
# The layer check the build runs: which includes and links it refuses, on small trees,
# and that a wrong-way include or link stops the real build before anything is compiled.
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
  "commands/a.cpp|#include \"screens/x.hpp\"|commands/a.cpp: \"screens/x.hpp\": commands may not include screens"
  "console/a.cpp|#include \"files/x.hpp\"|console/a.cpp: \"files/x.hpp\": console may not include files"
  "console/a.cpp|#include \"core/x.hpp\"|console/a.cpp: \"core/x.hpp\": console may not include core"
  "formats/a.cpp|#include \"files/x.hpp\"|formats/a.cpp: \"files/x.hpp\": formats may not include files"
  "files/a.cpp|#include \"formats/x.hpp\"|ok"
  "terminal/a.cpp|#include \"text/x.hpp\"|ok"
  "commands/a.cpp|#include \"reports/x.hpp\"|ok"
  "core/a.cpp|#include <sstream>|core/a.cpp: <sstream>: the core includes no stream header"
  "core/a.hpp|#include <iosfwd>|core/a.hpp: <iosfwd>: the core includes no stream header"
  "core/a.hpp|#include <cstdio>|core/a.hpp: <cstdio>: the core includes no stream header"
  "files/a.cpp|#include <fstream>|ok"
  "stray/a.cpp|#include <cmath>|stray/a.cpp: its folder is no layer"
  "python/a.cpp|#include \"reports/x.hpp\"|ok"
  "api/a.cpp|#include \"files/x.hpp\"|ok"
  "api/a.cpp|#include \"console/x.hpp\"|api/a.cpp: \"console/x.hpp\": api may not include console"
  "files/a.cpp|#include \"api/x.hpp\"|files/a.cpp: \"api/x.hpp\": files may not include api"
  "commands/a.cpp|#include \"api/x.hpp\"|ok"
  "python/a.cpp|#include \"screens/x.hpp\"|python/a.cpp: \"screens/x.hpp\": python may not include screens"
  "python/a.cpp|#include \"console/x.hpp\"|python/a.cpp: \"console/x.hpp\": python may not include console"
  "files/a.cpp|#include \"python/x.hpp\"|files/a.cpp: \"python/x.hpp\": files may not include python"
  "system/a.cpp|#include \"files/x.hpp\"|ok"
  "plots/a.cpp|#include \"system/x.hpp\"|ok"
  "plots/a.cpp|#include \"api/x.hpp\"|ok"
  "commands/a.cpp|#include \"plots/x.hpp\"|ok"
  "files/a.cpp|#include \"system/x.hpp\"|files/a.cpp: \"system/x.hpp\": files may not include system"
  "python/a.cpp|#include \"system/x.hpp\"|python/a.cpp: \"system/x.hpp\": python may not include system"
  "python/a.cpp|#include \"plots/x.hpp\"|python/a.cpp: \"plots/x.hpp\": python may not include plots"
  "api/a.cpp|#include \"system/x.hpp\"|api/a.cpp: \"system/x.hpp\": api may not include system"
  "system/a.cpp|#include \"plots/x.hpp\"|system/a.cpp: \"plots/x.hpp\": system may not include plots"
  "plots/a.cpp|#include \"commands/x.hpp\"|plots/a.cpp: \"commands/x.hpp\": plots may not include commands"
  "screens/a.cpp|#include \"plots/x.hpp\"|screens/a.cpp: \"plots/x.hpp\": screens may not include plots"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  n=$((n + 1))
  tree=$work/case$n/src
  mkdir -p "$tree/$(dirname "$file")"
  for layer in core text formats files reports api system plots console terminal screens commands python; do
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

# A link graph against the layers: a wrong-way link between siblings is refused, and an
# include follows the links as they are (a layer reaches what its links reach).
# Each case: the links file's lines (";" between them), an include of commands/a.cpp,
# the fault expected or "ok".
link_cases=(
  "set(ZELTA_LINKS_commands zelta_core zelta_text zelta_formats zelta_files zelta_screens)|#include <cmath>|zelta_commands links zelta_screens: commands may not use screens"
  "set(ZELTA_LINKS_console zelta_text zelta_files dl)|#include <cmath>|zelta_console links zelta_files: console may not use files"
  "set(ZELTA_LINKS_commands zelta_core zelta_program)|#include <cmath>|zelta_commands links zelta_program: commands may not use program"
  "set(ZELTA_LINKS_commands zelta_core);set(ZELTA_LINKS_core PkgConfig::CMINPACK)|#include \"files/x.hpp\"|commands/a.cpp: \"files/x.hpp\": commands may not include files"
  "set(ZELTA_LINKS_commands zelta_files);set(ZELTA_LINKS_files zelta_core zelta_text)|#include \"text/x.hpp\"|ok"
)
for c in "${link_cases[@]}"; do
  IFS='|' read -r links line expected <<<"$c"
  n=$((n + 1))
  tree=$work/case$n/src
  for layer in core text formats files reports api system plots console terminal screens commands; do
    mkdir -p "$tree/$layer" && echo '#pragma once' >"$tree/$layer/x.hpp"
  done
  printf '%s\n' "$line" >"$tree/commands/a.cpp"
  tr ';' '\n' <<<"$links" >"$work/case$n/links.cmake"
  out=$(cmake -DSOURCE_DIR="$tree" -DLINKS_FILE="$work/case$n/links.cmake" -P "$check_script" 2>&1)
  status=$?
  if [ "$expected" = ok ]; then
    if [ $status = 0 ]; then pass "links $links: allowed"; else fail "links $links: refused: $out"; fi
  elif [ $status = 0 ]; then
    fail "links $links, $line: allowed, expected [$expected]"
  elif grep -qF -- "  $expected" <<<"$out"; then
    pass "links $links, $line: refused"
  else
    fail "links $links, $line: expected [$expected], got: $out"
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
  # Without the include, links between siblings: the commands to the screens, and the
  # console to the files in what it passes on to those linking it.
  sed -i '$d' "$copy/src/files/vp_data.hpp"
  echo 'target_link_libraries(zelta_commands PRIVATE zelta_screens)' >>"$copy/src/CMakeLists.txt"
  echo 'target_link_libraries(zelta_console INTERFACE zelta_files)' >>"$copy/CMakeLists.txt"
  if ! cmake "$copy/build" >"$work/configure2.log" 2>&1; then
    fail "the copy with a wrong-way link configures: $(tail -n 20 "$work/configure2.log")"
  elif cmake --build "$copy/build" --target zelta_commands >"$work/link.log" 2>&1; then
    fail "a build with the commands linking the screens fails"
  elif ! grep -qF 'zelta_commands links zelta_screens: commands may not use screens' "$work/link.log" ||
       ! grep -qF 'zelta_console links zelta_files: console may not use files' "$work/link.log"; then
    fail "the failed build names both links: $(tail -n 20 "$work/link.log")"
  elif grep -q 'Building CXX' "$work/link.log"; then
    fail "nothing is compiled before the check of the links"
  else
    pass "a build with wrong-way links between siblings fails at the check"
  fi
fi
finish && [ "$passes" -gt 0 ]
