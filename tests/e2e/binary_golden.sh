#!/usr/bin/env bash
# Every golden session through the built executable with its input piped in: the
# screen on standard output and the exit status are those of the in-process run, byte
# for byte (no line editor, nothing added or lost on the way through main). Every
# screen is banner.screen followed by the session's own NAME.screen.
set -u
zelta=$1
sessions=$2
fixtures=$3
work_root=$(mktemp -d)
trap 'rm -rf "$work_root"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
for input in "$sessions"/*.in; do
  name=$(basename "$input" .in)
  work="$work_root/$name"
  mkdir -p "$work"
  cp "$fixtures/ZELTA.DAT" "$work/"
  [ -d "$sessions/$name.setup" ] && cp -R "$sessions/$name.setup/." "$work/"
  expected_status=0
  [ -f "$sessions/$name.status" ] && expected_status=$(tr -d ' \n' <"$sessions/$name.status")
  (cd "$work" && "$zelta" <"$input" >"$work_root/$name.screen" 2>/dev/null)
  status=$?
  cat "$sessions/banner.screen" "$sessions/$name.screen" >"$work_root/$name.expected"
  if ! cmp -s "$work_root/$name.expected" "$work_root/$name.screen"; then
    fail "$name: screen differs from banner.screen and $name.screen: $(cmp "$work_root/$name.expected" \
      "$work_root/$name.screen" 2>&1)"
  elif [ "$status" != "$expected_status" ]; then
    fail "$name: exit status $status, expected $expected_status"
  else
    pass "$name"
  fi
done
finish && [ "$passes" -gt 0 ]
