#!/usr/bin/env bash
# The house layout (.clang-format, clang-format 14) on every C++ file (*.cpp, *.hpp, *.h)
# under src/, tests/, tools/ and bench/ of a tree, the project's by default.
#   tools/format.sh apply [ROOT]   rewrites the files out of form in place (make format)
#   tools/format.sh check [ROOT]   changes nothing; status 1 and the files out of form
#                                  listed when there are any (make format-check)
# CLANG_FORMAT names the program; else clang-format-14, else a clang-format of version 14.
# Status 2 for a usage error or no usable clang-format or .clang-format.
set -u
mode=${1:-}
root=${2:-$(dirname "$0")/..}
case "$mode" in
  apply | check) ;;
  *) echo "usage: tools/format.sh apply|check [ROOT]" >&2; exit 2 ;;
esac
[ -d "$root" ] || { echo "format: $root: no such folder" >&2; exit 2; }
cd "$root" || exit 2
# Without it clang-format would quietly fall back to its own default style.
[ -f .clang-format ] || { echo "format: $PWD has no .clang-format" >&2; exit 2; }

program=${CLANG_FORMAT:-}
if [ -z "$program" ]; then
  if command -v clang-format-14 >/dev/null; then program=clang-format-14; else program=clang-format; fi
fi
version=$("$program" --version 2>/dev/null)
case "$version" in
  *"version 14."*) ;;
  *) echo "format: needs clang-format 14 (Debian's clang-format-14), which the layout is" \
          "written for; $program: ${version:-not found}" >&2
     exit 2 ;;
esac

files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(
  for dir in src tests tools bench; do
    [ -d "$dir" ] && find "$dir" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0
  done | sort -z)
if [ ${#files[@]} = 0 ]; then
  echo "format: no C++ files under src/, tests/, tools/ or bench/"
  exit 0
fi

# The files clang-format would change, from its diagnostics ("FILE:LINE:COL: error: ...").
out_of_form() {
  "$program" --dry-run --Werror --style=file "${files[@]}" 2>&1 |
    sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: error: .*clang-format-violations.*$/\1/p' | sort -u
}
bad=$(out_of_form)

if [ "$mode" = apply ]; then
  if [ -n "$bad" ]; then
    mapfile -t rewrite <<<"$bad"
    "$program" -i --style=file "${rewrite[@]}" || exit 1
    echo "format: rewrote ${#rewrite[@]} of ${#files[@]} C++ files:"
    printf '  %s\n' "${rewrite[@]}"
  else
    echo "format: all ${#files[@]} C++ files were in form; none rewritten"
  fi
  exit 0
fi

if [ -z "$bad" ]; then
  echo "format-check: all ${#files[@]} C++ files are in the .clang-format form"
  exit 0
fi
count=$(printf '%s\n' "$bad" | wc -l)
echo "format-check: $count of ${#files[@]} C++ files are not in the .clang-format form:"
printf '%s\n' "$bad" | sed 's/^/  /'
first=$(printf '%s\n' "$bad" | head -n 1)
echo "The first place in $first:"
"$program" --dry-run --Werror --style=file "$first" 2>&1 | head -n 3 | sed 's/^/  /'
echo "Run 'make format' to rewrite them (clang-format -i), then commit the result."
exit 1
