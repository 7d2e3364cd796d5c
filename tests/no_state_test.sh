#!/usr/bin/env bash
# The game keeps nothing of its own outside the objects its caller makes:
# the libraries of the game (dungeon) and of what every edition shares
# (common) hold no data a program could change (nothing in .data or .bss;
# constant tables sit in .data.rel.ro, read-only once loaded), and the
# game's sources use no standard stream.
#
#   no_state_test.sh SOURCE-DIR LIBRARY...
set -u
source=$1
shift
source "$(dirname "$0")/checks.sh"
for library in "$@"; do
  # objdump -t: ... SECTION SIZE NAME. What the compiler adds is not the
  # game's: the C++ runtime's personality reference, and the counters and
  # records of coverage and the sanitizers in the builds that ask for them
  # (clang names a sanitizer's records __unnamed_N).
  mutable=$(objdump -t "$library" | awk '$0 ~ / O \.(data|bss)/ && $0 !~ /\.data\.rel\.ro/ {
      name = $NF
      if (name ~ /^(DW\.ref\.__gxx_personality_v0|__gcov|__llvm_|__asan|__odr_asan|__sancov|__ubsan|__unnamed_|\.L)/) next
      print name
    }' | sort -u)
  if [[ -n $mutable ]]; then
    fail "$(basename "$library") holds data that can change: $mutable"
  fi
done
streams=$(cd "$source" && git grep -n -E 'std::(cout|cin|cerr|clog)|<iostream>' -- src 2>/dev/null ||
  grep -rn -E 'std::(cout|cin|cerr|clog)|<iostream>' src)
[[ -z $streams ]] || fail "the game uses a standard stream: $streams"
passed "the game holds no state of its own and knows no stream"
