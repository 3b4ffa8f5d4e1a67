#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (apart from the
# main g++ build) and writes the seed corpus into build-fuzz/seeds/.
#   fuzz/build.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
cxx="${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root/fuzz" -B "$out" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$out" -j "${JOBS:-2}"
rm -rf "$out/seeds"
"$out/make_seeds" "$out/seeds"
echo "built: $out/{convert,answer,line_reader,steps}_fuzzer; seeds in $out/seeds"
