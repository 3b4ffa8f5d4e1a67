#!/usr/bin/env bash
# The analyses end to end: a 5000-node, 5000-element result file of 6000
# steps (about 1 GiB), every step read by `probe` at 10 points, by `flux`
# through 5 lines, and by `convert --to vtu --steps last` (the same read of
# every group, one step written): best of RUNS runs each, in seconds.
#   bash bench/analyses_e2e_bench.sh [RUNS] [STEPS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
steps=${2:-6000}
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/korvagen" "$work/big.res" --nodes 5000 --elements 5000 --steps "$steps"
"$root/build/korvagen" "$work/one.res" --nodes 5000 --elements 5000 --steps 1

# Ten points of the flow region (some cells of the grid are inactive).
points=()
for k in $(seq 0 40); do
  at="P$k=$(echo "scale=3; 0.3 + ($k * 4.71) % 49" | bc),$(echo "scale=3; 0.2 + ($k * 2.37) % 12" | bc)"
  if "$root/build/korvaconv" probe "$work/one.res" --at "$at" -q > /dev/null 2>&1; then
    points+=(--at "$at")
  fi
  [ ${#points[@]} -ge 20 ] && break
done

best() {
  local best=""
  for ((r = 0; r < runs; r++)); do
    local start=$EPOCHREALTIME
    "$@" > /dev/null
    local took; took=$(echo "$EPOCHREALTIME - $start" | bc)
    if [ -z "$best" ] || (( $(echo "$took < $best" | bc) )); then best=$took; fi
  done
  echo "$best"
}

size=$(stat -c %s "$work/big.res")
echo "file: $steps steps, $((size / 1048576)) MiB"
printf '%-34s %8s\n' run seconds
printf '%-34s %8s\n' "probe, 10 points, all steps" "$(best "$root/build/korvaconv" probe "$work/big.res" "${points[@]}" -q -o "$work/p.csv")"
printf '%-34s %8s\n' "flux, 5 lines, all steps" "$(best "$root/build/korvaconv" flux "$work/big.res" -q -o "$work/q.csv" \
  --line a=0.1,0.1:49.4,12.2 --line b=10,0:10,12.25 --line c=0,6:49.5,6 --line d=5.25,0:5.25,12.25 \
  --line e=1,11:30,1:48,11 2>/dev/null)"
printf '%-34s %8s\n' "convert --to vtu --steps last" "$(best "$root/build/korvaconv" convert "$work/big.res" "$work/v.pvd" \
  --steps last -q)"
