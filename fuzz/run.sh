#!/usr/bin/env bash
# Runs one fuzz target for a given time, on its seeds and on the corpus it
# has grown so far (build-fuzz/corpus/TARGET). A finding leaves its input in
# build-fuzz/findings/ and makes this script fail.
#   fuzz/run.sh convert|answer|line_reader|steps|places|geometry|contour SECONDS [more libFuzzer options]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh convert|answer|line_reader|steps|places|geometry|contour SECONDS [libFuzzer options]" >&2
  exit 2
fi
target="$1"; seconds="$2"; shift 2
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
case "$target" in
  convert)     seeds=convert; max_len=65536 ;;
  answer)      seeds=answer;  max_len=256 ;;
  line_reader) seeds=line;    max_len=12288 ;;
  steps)       seeds=steps;   max_len=256 ;;
  places)      seeds=places;  max_len=4096 ;;
  geometry)    seeds=geometry; max_len=512 ;;
  contour)     seeds=contour; max_len=256 ;;
  *) echo "unknown target: $target" >&2; exit 2 ;;
esac
binary="$out/${target}_fuzzer"
[ -x "$binary" ] || { echo "build first: fuzz/build.sh" >&2; exit 2; }
corpus="$out/corpus/$target"
mkdir -p "$corpus" "$out/findings"
# The pictures' fonts: what fontconfig keeps until exit is no leak of ours.
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec "$binary" "$corpus" "$out/seeds/$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -artifact_prefix="$out/findings/$target-" -print_final_stats=1 "$@"
