#!/usr/bin/env bash
# A live PDF while following (`plot run.res live.pdf --follow`): the CPU time
# korvaconv spends per arriving step when 10, 100 and 1000 steps are already
# drawn, on the 5000-node mesh. The steps arrive one at a time, each once the
# run has gone idle after the one before; the CPU time is the process's own
# (user + system, /proc), so the other builds' load does not count.
#   bash bench/plot_follow_bench.sh [KORVACONV]
#   ARRIVING=K   steps to add (default: a quarter of those drawn, plus one,
#                which takes in one whole drawing of the PDF at the least)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bin=$(realpath "${1:-build/korvaconv}")
[ -x build/korvagen ] || cmake --build --preset default --target korvagen -j2 >/dev/null
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -INT $pid 2>/dev/null; rm -rf "$work"' EXIT
tick=$(getconf CLK_TCK)

cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Until the run's CPU time stays the same for half a second.
settle() {
  local before after
  before=$(cpu "$1")
  while sleep 0.5; after=$(cpu "$1"); [ "$before" != "$after" ]; do before=$after; done
}

printf '%-8s %-9s %-14s %-12s\n' drawn arriving "CPU s total" "ms per step"
for drawn in 10 100 1000; do
  arriving=${ARRIVING:-$((drawn / 4 + 1))}
  "$root/build/korvagen" "$work/all.res" --nodes 5000 --elements 5000 --steps $((drawn + arriving)) >/dev/null
  "$root/build/korvagen" "$work/none.res" --nodes 5000 --elements 5000 --steps 0 >/dev/null
  "$root/build/korvagen" "$work/one.res" --nodes 5000 --elements 5000 --steps 1 >/dev/null
  head_size=$(stat -c %s "$work/none.res")
  step_size=$(($(stat -c %s "$work/one.res") - head_size))
  head -c $((head_size + drawn * step_size)) "$work/all.res" > "$work/run.res"
  rm -f "$work/live.pdf"
  (cd "$work" && exec "$bin" plot run.res live.pdf --follow --idle 3600 -q) &
  pid=$!
  settle $pid
  start=$(cpu $pid)
  for ((k = 0; k < arriving; k++)); do
    dd if="$work/all.res" iflag=skip_bytes,count_bytes skip=$((head_size + (drawn + k) * step_size)) \
      count=$step_size status=none >> "$work/run.res"
    settle $pid
  done
  used=$(($(cpu $pid) - start))
  kill -INT $pid; wait $pid || true; pid=
  printf '%-8s %-9s %-14s %-12s\n' $drawn $arriving "$(echo "scale=2; $used / $tick" | bc)" \
    "$(echo "scale=1; 1000 * $used / $tick / $arriving" | bc)"
done
