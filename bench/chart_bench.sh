#!/usr/bin/env bash
# Charts of time histories: `probe` of 50 nodes over 5000 steps (a 300-node
# mesh from korvagen), the table alone against the table and its chart, as
# PNG, SVG and PDF; the chart's cost is the difference. Also `flux
# --cumulative` of 10 lines with its chart. The best of RUNS runs each, in
# wall-clock ms (the other builds' load shows in the spread, not the best).
#   bash bench/chart_bench.sh [RUNS] [KORVACONV]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}
bin=$(realpath "${2:-build/korvaconv}")
[ -x build/korvagen ] || cmake --build build --target korvagen -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/korvagen" "$work/r.res" --nodes 300 --elements 280 --steps 5000 --dt 600 >/dev/null

places=()
for ((n = 1; n <= 50; n++)); do places+=(--node $((n * 6))); done
lines=()
for ((k = 1; k <= 10; k++)); do lines+=(--line "L$k=$k,0:$k,3"); done

# The best wall time in ms of the command given, RUNS times.
best() {
  local best_ms= start end ms
  for ((r = 0; r < runs; r++)); do
    start=$(date +%s%N)
    (cd "$work" && "$@" >/dev/null 2>&1)
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
  done
  echo "$best_ms"
}

printf '%-34s %10s %10s\n' run "best ms" "chart ms"
table=$(best "$bin" probe r.res "${places[@]}" -o t.csv -q)
printf '%-34s %10s %10s\n' "probe 50 nodes, table" "$table" "-"
for format in png svg pdf; do
  both=$(best "$bin" probe r.res "${places[@]}" -o t.csv --plot "c.$format" -q)
  printf '%-34s %10s %10s\n' "probe 50 nodes, table + $format" "$both" "$((both - table))"
done
alone=$(best "$bin" probe r.res "${places[@]}" --plot c.png -q)
printf '%-34s %10s %10s\n' "probe 50 nodes, png alone" "$alone" "-"
flux=$(best "$bin" flux r.res "${lines[@]}" --cumulative -o f.csv -q)
printf '%-34s %10s %10s\n' "flux 10 lines --cumulative, table" "$flux" "-"
flux_png=$(best "$bin" flux r.res "${lines[@]}" --cumulative -o f.csv --plot f.png -q)
printf '%-34s %10s %10s\n' "flux 10 lines, table + png" "$flux_png" "$((flux_png - flux))"
