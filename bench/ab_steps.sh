#!/usr/bin/env bash
# Two builds of korvaconv against each other, in turn, in the same run: on a
# machine with slow and fast spells only such comparisons tell a change from
# the weather. Every step of a 5000-node file to a new Tecplot file (answers
# piped in), 10 and 210 steps, the best of ROUNDS runs of each, per step
# (210 - 10 steps) / 200.
#   bash bench/ab_steps.sh KORVACONV_A KORVACONV_B [ROUNDS]   (15 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
(($# >= 2)) || { echo "usage: bash bench/ab_steps.sh KORVACONV_A KORVACONV_B [ROUNDS]" >&2; exit 2; }
a=$(realpath "$1")
b=$(realpath "$2")
rounds=${3:-15}
[[ -f build/CMakeCache.txt ]] || cmake --preset default >/dev/null
cmake --build build -j2 --target korvagen >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for steps in 10 210; do
  build/korvagen "$work/s$steps.res" --nodes 5000 --elements 4851 --steps $steps >/dev/null 2>&1
done

declare -A best
# Short names: the dialogue takes file names of at most 20 characters.
cd "$work"
run_ms() {  # BUILD STEPS: one conversion, in ms
  rm -f out.plt
  local start=$EPOCHREALTIME
  printf '0\n1\ns%s.res\n0\n2\nout.plt\n-1\n' "$2" | "$1" >/dev/null || return 1
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.3f", (e - s) * 1000 }'
}
for ((r = 0; r < rounds; r++)); do
  for build in "$a" "$b"; do
    for steps in 10 210; do
      ms=$(run_ms "$build" $steps) || { echo "ab_steps: $build failed on $steps steps" >&2; exit 1; }
      key="$build $steps"
      if [[ -z ${best[$key]:-} ]] || awk -v x="$ms" -v y="${best[$key]}" 'BEGIN { exit !(x < y) }'; then
        best[$key]=$ms
      fi
    done
  done
done
for build in "$a" "$b"; do
  awk -v n="$build" -v t10="${best[$build 10]}" -v t210="${best[$build 210]}" \
    'BEGIN { printf "%s\n  10 steps %.2f ms, 210 steps %.2f ms: %.4f ms per step\n", n, t10, t210, (t210 - t10) / 200 }'
done
