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

# The instructions per step before the one-write steps (the build with the
# one-multiply digits, measured by bench/callgrind_steps.sh as it is now):
# restart, ATLAS and neutral are to take at most half of them.
declare -A before=([restart]=3.052 [atlas]=2.893 [neutral]=12.203)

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
vtk=$(build/korva_bench --benchmark_filter='^BM_VtuStep(WriteFloor)?/' \
  --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null)
best_ms() {  # BENCHMARK COLUMN: the fastest repetition's real (3) or CPU (4) time in ms
  awk -F, -v b="$1" -v c="$2" '$1 ~ "^\"" b "/" && $1 !~ /_(mean|median|stddev|cv)"$/ {
    if (best == "" || $c < best) best = $c } END { print best }' <<< "$vtk"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
vtk_ms=$(best_ms BM_VtuStep 3)
floor_ms=$(best_ms BM_VtuStepWriteFloor 3)
vtk_ratio=$(ratio "$vtk_ms" "$floor_ms")
# On a loaded machine the wall times carry waits for the other programs;
# the CPU times do not.
vtk_cpu_ratio=$(ratio "$(best_ms BM_VtuStep 4)" "$(best_ms BM_VtuStepWriteFloor 4)")
echo "VTK step $vtk_ms ms, floor $floor_ms ms (wall); CPU time ratio $vtk_cpu_ratio"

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
row "VTK step / write floor, CPU time" "$vtk_cpu_ratio" "<=" 1.3
row "Tecplot files byte-identical to peer" "$identical" ">=" 3
