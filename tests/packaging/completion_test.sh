#!/usr/bin/env bash
# Sources the generated bash completion of ventaric-cli and completes command lines as bash
# would hand them over, in a scratch folder with known files.
# Usage: completion_test.sh COMPLETION_SCRIPT VENTARIC_CLI
set -uo pipefail
completion=$(realpath "$1")
program=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch taps.txt taps.coe osu035-local.lib
mkdir tables

# shellcheck source=/dev/null
source "$completion"
[[ $(complete -p ventaric-cli) == "complete -F _ventaric_cli ventaric-cli" ]] ||
  { echo "the script does not register _ventaric_cli for ventaric-cli"; exit 1; }

# Prints the completions of the words given, the last being the word under the cursor, sorted
# on one line.
Complete() {
  COMP_WORDS=(ventaric-cli "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _ventaric_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

failures=0
# Each case: the expected completions, then the words after the program's name.
Check() {
  local expected=$1
  shift
  local got
  got=$(Complete "$@")
  if [[ $got != "$expected" ]]; then
    printf 'completing "%s": expected "%s", got "%s"\n' "$*" "$expected" "$got"
    failures=$((failures + 1))
  fi
}
Check "--form" --for
Check "transposed" --form t
Check "all direct folded transposed" --form ''
Check "all direct folded transposed" --form = ''
Check "transposed" --form = t
Check "cells cse" --block c
Check "adders cells cse depth exact" --json --block ''
Check "osu035 osu035-local.lib" --liberty osu03
# Folders are offered too, to reach the files inside.
Check "tables taps.coe taps.txt" --coefs-file ta
Check "tables taps.coe taps.txt" --min 0 --verilog ta
Check "tables" --batch --batch-files t
# A value is typed, not completed: neither options nor files follow --min.
Check "" --min ''
Check "" --min -
Check "--block --block-depth --block-graph --block-time" --json --bl

# Every long option of the help is offered, and no other.
expected=$("$program" --help | sed -n 's/^  \(-[a-zA-Z],\)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p' | sort |
  paste -sd ' ')
[[ -n $expected ]] || { echo "no long option read from $program --help"; exit 1; }
Check "$expected" --
Check "$expected" ''

((failures == 0)) && echo "all completions as expected"
exit $((failures > 0))
