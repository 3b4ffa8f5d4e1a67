#!/usr/bin/env bash
# One step of the 5000-node mesh (4851 quadrilaterals, split into 9,702
# triangles) drawn to a 1600 x 1000 picture, start-up and encoding included:
# wall time and CPU time (user + system, the process's own, so the other
# builds' load weighs less) of each of RUNS runs, best and median, per format.
# A second korvaconv, if given, is measured the same way (before and after).
# Also the start-up alone: the same run on a file of no step (nothing drawn).
#   bash bench/plot_bench.sh [RUNS] [KORVACONV [KORVACONV_BEFORE]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-15}
after=$(realpath "${2:-build/korvaconv}")
before=${3:+$(realpath "$3")}
[ -x build/korvagen ] || cmake --build build --target korvagen -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/korvagen" "$work/one.res" --nodes 5000 --elements 5000 --steps 1 >/dev/null
"$root/build/korvagen" "$work/none.res" --nodes 5000 --elements 5000 --steps 0 >/dev/null

# RUNS runs of `korvaconv plot INPUT OUTPUT`: wall and CPU time (from the
# child's rusage, to the microsecond), best and median, in ms.
measure() {  # BINARY INPUT OUTPUT
  (cd "$work" && python3 - "$runs" "$@" <<'PY'
import os, statistics, subprocess, sys, time
runs, binary, source, output = int(sys.argv[1]), *sys.argv[2:5]
wall, cpu = [], []
for _ in range(runs):
    if os.path.exists(output):
        os.remove(output)
    start = time.perf_counter()
    child = subprocess.Popen([binary, "plot", source, output, "--size", "1600x1000", "-q"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    wall.append(1000 * (time.perf_counter() - start))
    cpu.append(1000 * (usage.ru_utime + usage.ru_stime))
print(f"{min(wall):6.0f} {statistics.median(wall):6.0f}   {min(cpu):6.0f} {statistics.median(cpu):6.0f}")
PY
  )
}

printf '%-8s %-22s %15s %15s\n' binary run "wall best/med" "CPU best/med"
for label in after before; do
  bin=${!label}
  [ -n "$bin" ] || continue
  for format in png svg pdf; do
    printf '%-8s %-22s %s\n' $label "one step, $format" "$(measure "$bin" one.res "out.$format")"
  done
  printf '%-8s %-22s %s\n' $label "start-up (no step)" "$(measure "$bin" none.res out.png)"
done
