#!/usr/bin/env bash
# Long check of the fast digit paths against std::to_chars: 10^9 random values
# per digit count by default for the exact 128-bit path, and as many random
# bit patterns for the two-multiply path of 9 to 17 digits (several hours on
# two cores; pass a smaller count).
set -euo pipefail
cd "$(dirname "$0")/.."
samples=${1:-1000000000}
make build >/dev/null
KORVA_DIGITS_SAMPLES=$samples ./build/korva_tests --gtest_filter='FastDigits.*'
KORVA_WIDE_SAMPLES=$samples ./build/korva_tests --gtest_filter='WideDigits.AgreeWithTheExactPathOnRandomBitPatterns'
