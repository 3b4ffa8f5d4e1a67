#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset, apart from the
# main g++ build) into build-fuzz/ and writes the seed corpus into
# build-fuzz/seeds/.
#   fuzz/build.sh               (CXX_FUZZ=/path/to/clang++ for another clang)
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=()
[ -n "${CXX_FUZZ:-}" ] && compiler=(-DCMAKE_CXX_COMPILER="$CXX_FUZZ")
cmake --preset fuzz "${compiler[@]}" >/dev/null || { rm -f build-fuzz/CMakeCache.txt; exit 1; }
cmake --build --preset fuzz -j "${JOBS:-2}"
rm -rf build-fuzz/seeds
build-fuzz/make_seeds build-fuzz/seeds
echo "built: build-fuzz/{convert,answer,line_reader,steps,places,geometry,contour}_fuzzer; seeds in build-fuzz/seeds"
