#!/usr/bin/env bash
# End-to-end benchmark: every step of a 5000-node, 5000-element result file
# with 200 steps, converted by korvaconv for each transfer type (answers piped
# in), against the floor measured in the same run: the bare std::to_chars cost
# of the same numbers plus writing the same number of bytes (korva_floor).
#   bash bench/e2e_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
steps=200
make build >/dev/null
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/korvagen" "$work/big.res" --nodes 5000 --elements 5000 --steps $steps

printf '%-9s %10s %10s %10s %10s %10s %8s\n' product "ms/step" "MB/s" "peak RSS" "floor ms" "ms total" ratio
for type in 1 2 3 4; do
  case $type in
    1) name=restart; answers="0\n1\nbig.res\n0\n1\n1\nout.txt\n-1\n"; products="out.txt";;
    2) name=tecplot; answers="0\n1\nbig.res\n0\n2\nout.txt\n-1\n"; products="out.txt";;
    3) name=atlas;   answers="0\n1\nbig.res\n0\n3\n-1\n"; products="atlas.msh atlas.pst";;
    4) name=neutral; answers="0\n1\nbig.res\n0\n4\nout.txt\n-1\n"; products="out.txt";;
  esac
  printf "$answers" > "$work/answers.txt"
  : > "$work/times"; : > "$work/rss"
  for ((r = 0; r < runs; r++)); do
    rm -f "$work/out.txt" "$work/atlas.msh" "$work/atlas.pst"
    (cd "$work" && /usr/bin/time -f '%e %M' -o time.txt "$root/build/korvaconv" < answers.txt > /dev/null)
    # %e has only 10 ms resolution: time the run again to the microsecond.
    rm -f "$work/out.txt" "$work/atlas.msh" "$work/atlas.pst"
    cd "$work"
    start=$EPOCHREALTIME
    "$root/build/korvaconv" < answers.txt > /dev/null
    end=$EPOCHREALTIME
    cd "$root"
    echo "($end - $start) * 1000" | bc >> "$work/times"
    awk '{print $2}' "$work/time.txt" >> "$work/rss"
  done
  bytes=$(cd "$work" && cat $products | wc -c)
  # The best run, as for the floor: the least disturbed by the rest of the machine.
  ms=$(sort -n "$work/times" | head -1)
  rss=$(sort -n "$work/rss" | tail -1)
  floor=$("$root/build/korva_floor" $type "$work/big.res" "$bytes" "$work/floor.out")
  printf '%-9s %10.3f %10.1f %8.1fMiB %10.1f %10.1f %8.2f\n' $name \
    "$(echo "scale=6; $ms / $steps" | bc)" \
    "$(echo "scale=3; $bytes / 1048576 / ($ms / 1000)" | bc)" \
    "$(echo "scale=2; $rss / 1024" | bc)" "$floor" "$ms" \
    "$(echo "scale=4; $ms / $floor" | bc)"
done
