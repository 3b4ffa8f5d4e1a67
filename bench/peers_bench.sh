#!/usr/bin/env bash
# korvaconv's Tecplot every-step job against two peers doing the same job in
# the same run: a gfortran program with plain formatted I/O
# (bench/peers/tecplot_peer.f90, whose output must be byte-identical) and a
# numpy + meshio script (bench/peers/tecplot_peer.py, meshio's own layout).
# Each runs on a 5000-node mesh of 4851 quads with 10 and with 60 steps; the
# cost of a step is (t60 - t10) / 50, so start-up and mesh reading cancel.
# Best of RUNS runs per program and file. PEERS_SKIP_PYTHON=1 leaves the
# Python peer out (bench/limit_bench.sh does).
#   bash bench/peers_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
root=$(pwd)
python=/usr/bin/python3  # Debian's, with python3-numpy and python3-meshio

[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2 --target korvaconv korvagen >/dev/null
gfortran -O2 -o build/tecplot_peer bench/peers/tecplot_peer.f90

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for steps in 10 60; do
  "$root/build/korvagen" "s$steps.res" --nodes 5000 --elements 4851 --steps $steps
done
# Triangles (third corner repeated) and inactive elements for the byte check.
"$root/build/korvagen" tri.res --nodes 5000 --elements 5000 --steps 3

korvaconv() {  # korvaconv RESULT OUTPUT: every step to Tecplot, answers piped
  printf '0\n1\n%s\n0\n2\n%s\n-1\n' "$1" "$2" | "$root/build/korvaconv" > /dev/null
}
gfortran_peer() { "$root/build/tecplot_peer" "$1" "$2"; }
python_peer() { "$python" "$root/bench/peers/tecplot_peer.py" "$1" "$2"; }

# best_ms PROGRAM RESULT: the fastest of $runs runs in ms, output to a new file.
best_ms() {
  local best="" start end ms r
  for ((r = 0; r < runs; r++)); do
    rm -f out.txt
    start=$EPOCHREALTIME
    "$1" "$2" out.txt
    end=$EPOCHREALTIME
    ms=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }')
    if [[ -z $best ]] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$ms; fi
  done
  echo "$best"
}

declare -A per_step
printf '%-10s %10s %10s %10s\n' program "10 steps" "60 steps" "ms/step"
programs=(korvaconv gfortran_peer)
[[ ${PEERS_SKIP_PYTHON:-0} == 1 ]] || programs+=(python_peer)
for program in "${programs[@]}"; do
  t10=$(best_ms $program s10.res)
  t60=$(best_ms $program s60.res)
  per_step[$program]=$(awk -v a="$t10" -v b="$t60" 'BEGIN { printf "%.4f", (b - a) / 50 }')
  printf '%-10s %8.1fms %8.1fms %10.4f\n' "${program%_peer}" "$t10" "$t60" "${per_step[$program]}"
done

k=${per_step[korvaconv]}
vs_gfortran=$(awk -v k="$k" -v p="${per_step[gfortran_peer]}" 'BEGIN { printf "%.1f", p / k }')
vs_python=$(awk -v k="$k" -v p="${per_step[python_peer]:-0}" 'BEGIN { printf "%.1f", p / k }')
verdict() { awk -v v="$1" -v g="$2" -v op="$3" 'BEGIN { ok = op == "<=" ? v <= g : v >= g; print ok ? "met" : "not met" }'; }
echo
printf 'korvaconv ms/step   %8s  goal <= 0.2   %s\n' "$k" "$(verdict "$k" 0.2 '<=')"
printf 'x gfortran peer     %8s  goal >= 60    %s\n' "$vs_gfortran" "$(verdict "$vs_gfortran" 60 '>=')"
[[ ${PEERS_SKIP_PYTHON:-0} == 1 ]] ||
  printf 'x Python peer       %8s  goal >= 50    %s\n' "$vs_python" "$(verdict "$vs_python" 50 '>=')"

echo
identical=yes
for res in s10.res s60.res tri.res; do
  korvaconv "$res" k.txt
  gfortran_peer "$res" f.txt
  if cmp -s k.txt f.txt; then
    echo "$res: korvaconv and gfortran peer byte-identical ($(wc -c < k.txt) bytes)"
  else
    echo "$res: korvaconv and gfortran peer DIFFER: $(cmp k.txt f.txt 2>&1 || true)"
    identical=no
  fi
  rm -f k.txt f.txt
done
[[ $identical == yes ]]
