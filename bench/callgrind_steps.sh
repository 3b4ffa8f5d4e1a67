#!/usr/bin/env bash
# Instructions per step (callgrind, both threads counted): every step of a
# 5000-node, 5000-element result file converted, from 5 and from 10 steps, so
# that start-up and the mesh part cancel.
#   bash bench/callgrind_steps.sh [BUILD DIR]   (build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
instructions() {  # RESULT OUTPUT: the instructions of one conversion
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
    "$build/korvaconv" convert "$1" "$2" -q >/dev/null 2>"$work/cg.log"
  grep -E '^summary:' "$work/cg.out" | awk '{print $2}'
}
for steps in 5 10; do "$build/korvagen" "$work/s$steps.res" --nodes 5000 --elements 5000 --steps $steps >/dev/null; done
printf '%-8s %14s\n' product "M instr/step"
for product in restart:rst tecplot:plt atlas:msh neutral:neu; do
  name=${product%%:*}
  ext=${product##*:}
  five=$(instructions "$work/s5.res" "$work/out5.$ext")
  ten=$(instructions "$work/s10.res" "$work/out10.$ext")
  printf '%-8s %14.3f\n' "$name" "$(echo "scale=6; ($ten - $five) / 5 / 1000000" | bc)"
done
