#!/usr/bin/env bash
# The every-step performance goals in one table, each measured in this run:
#  - instructions per step of every product (bench/callgrind_steps.sh: both
#    threads, (60 steps - 10 steps) / 50);
#  - the Tecplot every-step job in ms per step, best of RUNS, against the
#    gfortran peer timed the same way in the same run (bench/peers_bench.sh);
#  - one step of the VTK series against its floor, writing the same bytes
#    to a new file (korva_bench, BM_VtuStep and BM_VtuStepWriteFloor, the
#    best of RUNS repetitions of 200 steps each).
# Takes a few minutes (callgrind runs every product twice).
#   bash bench/limit_bench.sh [RUNS]   (5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

# The instructions per step before this work (the build of December 2026
# with the one-multiply digits, measured by bench/callgrind_steps.sh):
# restart, ATLAS and neutral are to take at most half of them.
declare -A before=([restart]=3.053 [atlas]=2.893 [neutral]=13.147)

[[ -f build/CMakeCache.txt ]] || cmake --preset default >/dev/null
cmake -S . -B build -DKORVA_BENCH=ON >/dev/null
cmake --build build -j2 --target korvaconv korvagen korva_bench >/dev/null

echo "== instructions per step"
callgrind=$(bash bench/callgrind_steps.sh build)
echo "$callgrind"
instr() { awk -v p="$1" '$1 == p { print $2 }' <<< "$callgrind"; }

echo "== Tecplot every step against the gfortran peer (best of $runs)"
peers=$(PEERS_SKIP_PYTHON=1 bash bench/peers_bench.sh "$runs")
echo "$peers"
tecplot_ms=$(awk '/^korvaconv ms\/step/ { print $3 }' <<< "$peers")
vs_gfortran=$(awk '/^x gfortran peer/ { print $4 }' <<< "$peers")
identical=$(grep -c 'byte-identical' <<< "$peers" || true)

echo "== VTK step against writing the same bytes (best of $runs)"
vtk=$(build/korva_bench --benchmark_filter='BM_VtuStep$|BM_VtuStepWriteFloor' \
  --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null)
best_ms() {  # BENCHMARK: the fastest repetition's real time in ms
  awk -F, -v b="$1" '$1 ~ "^\"" b "/" && $1 !~ /_(mean|median|stddev|cv)"$/ {
    if (best == "" || $3 < best) best = $3 } END { print best }' <<< "$vtk"
}
vtk_ms=$(best_ms BM_VtuStep)
floor_ms=$(best_ms BM_VtuStepWriteFloor)
vtk_ratio=$(awk -v a="$vtk_ms" -v b="$floor_ms" 'BEGIN { printf "%.2f", a / b }')
echo "VTK step $vtk_ms ms, floor $floor_ms ms"

verdict() { awk -v v="$1" -v g="$2" -v op="$3" 'BEGIN { ok = op == "<=" ? v <= g : v >= g; print ok ? "met" : "NOT met" }'; }
row() { printf '%-38s %10s %10s   %s\n' "$1" "$2" "$3 $4" "$(verdict "$2" "$4" "$3")"; }
echo
printf '%-38s %10s %10s   %s\n' goal measured target ""
row "Tecplot M instructions/step" "$(instr tecplot)" "<=" 2.5
for p in restart atlas neutral; do
  row "$p M instructions/step" "$(instr $p)" "<=" "$(awk -v b="${before[$p]}" 'BEGIN { printf "%.3f", b / 2 }')"
done
printf '%-38s %10s\n' "VTK M instructions/step" "$(instr vtu)"
row "Tecplot ms/step" "$tecplot_ms" "<=" 0.2
row "Tecplot x gfortran peer" "$vs_gfortran" ">=" 60
row "VTK step / write floor" "$vtk_ratio" "<=" 1.3
row "Tecplot files byte-identical to peer" "$identical" ">=" 3
