#!/usr/bin/env bash
# The built binary where its surroundings are hostile: a parameter file that is no file
# or cannot be read, standard descriptors closed or failing, a pause command too long
# to run whole. Each must end with its message and status, never hang or succeed.
set -u
zelta=$1
fixtures=$2
shipped_dat=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
cd "$work"

# ZELTA.DAT that is not a regular file: refused at once with status 2, naming it.
# (timeout: before the fix a FIFO blocked in open() and /dev/zero spun for ever.)
for kind in fifo zero; do
  rm -f ZELTA.DAT
  if [ $kind = fifo ]; then mkfifo ZELTA.DAT; else ln -s /dev/zero ZELTA.DAT; fi
  timeout 10 "$zelta" </dev/null >out.txt 2>err.txt
  check "ZELTA.DAT as $kind exits 2" 2 $?
  check "ZELTA.DAT as $kind is named" "zelta: ZELTA.DAT: is not a regular file" "$(cat err.txt)"
  check "ZELTA.DAT as $kind writes no screen" "" "$(cat out.txt)"
done
# A read error in the header: the file error status, the reason named.
rm -f ZELTA.DAT
ln -s /proc/self/mem ZELTA.DAT
timeout 10 "$zelta" </dev/null >out.txt 2>err.txt
check "unreadable ZELTA.DAT exits 3" 3 $?
check "unreadable ZELTA.DAT says why" "zelta: ZELTA.DAT: Input/output error" "$(cat err.txt)"
rm -f ZELTA.DAT
cp "$fixtures/ZELTA.DAT" .

# Standard input closed: ZELTA.DAT must not become descriptor 0 and be read as the
# answers; the run sees the end of its input. (The shipped file: a small one is read
# whole at start-up and leaves nothing to be taken for answers.)
cp "$shipped_dat" ZELTA.DAT
timeout 10 "$zelta" <&- >out.txt 2>err.txt
check "closed standard input exits 1" 1 $?
check "closed standard input is the end of input" "zelta: end of input" "$(cat err.txt)"
check "closed standard input reads no answer" 0 "$(grep -c 'Not a number' out.txt)"
cp "$fixtures/ZELTA.DAT" .
# A read error on standard input is not the end of the input.
timeout 10 "$zelta" < / >out.txt 2>err.txt
check "a folder as standard input exits 4" 4 $?
check "a folder as standard input is said" "zelta: standard input: Is a directory" "$(cat err.txt)"
# With both streams in one file the message comes before the screen's last line end.
timeout 10 "$zelta" < / >both.txt 2>&1
check "a folder as standard input: the message before the stop line" \
  "$(printf ':   zelta: standard input: Is a directory\n\nStop - Program terminated.')" \
  "$(tail -c 70 both.txt | sed -n '/:   zelta/,$p')"

# A screen that cannot be written: one line on standard error and status 4.
printf -- '-1\n' | "$zelta" >/dev/full 2>err.txt
check "a full screen exits 4" 4 $?
check "a full screen is said" "zelta: write error on standard output: No space left on device" "$(cat err.txt)"
printf -- '-1\n' | "$zelta" >&- 2>err.txt
check "a closed screen exits 4" 4 $?
check "a closed screen is said" "zelta: write error on standard output: Bad file descriptor" "$(cat err.txt)"
"$zelta" --help >/dev/full 2>err.txt
check "help to a full screen exits 4" 4 $?

# The pause (after the notes' first page) with a 129-character command whose first 128
# characters would redirect onto the existing file v: refused, v kept, nothing run.
echo keep >v
long="echo x$(printf '%120s' '')>vx"
check "the command has 129 characters" 129 "${#long}"
printf -- '-2\n%s\n\n\n-1\n' "$long" | "$zelta" >out.txt 2>err.txt
check "a refused command leaves the session sound" 0 $?
check "the refusal is said once" 1 "$(grep -c '^Command longer than 128 characters.  Try again !$' out.txt)"
check "the existing file is kept" keep "$(cat v)"
check "the cut command did not run" "no" "$([ -e vx ] && echo yes || echo no)"
# A command starting with '-' is a command for the shell, not its options: "-v" is
# not found, and the rest of the line runs.
printf -- '-2\n%s\n\n\n-1\n' '-v 2>/dev/null || echo ran >dash.txt' | "$zelta" >out.txt 2>err.txt
check "a leading '-' command runs as a command" ran "$(cat dash.txt 2>/dev/null)"

finish
