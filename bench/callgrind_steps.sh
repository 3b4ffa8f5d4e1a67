#!/usr/bin/env bash
# Instructions per step (callgrind, both threads counted): every step of a
# 5000-node result file converted, from 10 and from 60 steps, per step
# (60 steps - 10 steps) / 50, so that start-up and the mesh part cancel.
# Tecplot is measured on the mesh of bench/peers_bench.sh (4851 quadrilaterals),
# the other products on 5000 elements (triangles and inactive elements too).
# Prints one line per product: its name and millions of instructions per step.
#   bash bench/callgrind_steps.sh [BUILD DIR]   (build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
instructions() {  # RESULT OUTPUT: the instructions of one conversion
  rm -rf "$work/out"*
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
    "$build/korvaconv" convert "$1" "$2" -q >/dev/null 2>"$work/cg.log"
  grep -E '^summary:' "$work/cg.out" | awk '{print $2}'
}
for steps in 10 60; do
  "$build/korvagen" "$work/s$steps.res" --nodes 5000 --elements 5000 --steps $steps >/dev/null
  "$build/korvagen" "$work/q$steps.res" --nodes 5000 --elements 4851 --steps $steps >/dev/null
done
printf '%-8s %14s\n' product "M instr/step"
for product in restart:rst:s tecplot:plt:q atlas:msh:s neutral:neu:s vtu:pvd:s; do
  IFS=: read -r name ext mesh <<< "$product"
  ten=$(instructions "$work/${mesh}10.res" "$work/out10.$ext")
  sixty=$(instructions "$work/${mesh}60.res" "$work/out60.$ext")
  printf '%-8s %14.3f\n' "$name" "$(echo "scale=6; ($sixty - $ten) / 50 / 1000000" | bc)"
done
