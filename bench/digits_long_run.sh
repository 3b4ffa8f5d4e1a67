#!/usr/bin/env bash
# Long checks of the fast digit paths and the quick fields against the exact
# paths: 10^9 random values per digit count or field form by default (many
# hours on two cores; pass a smaller count).
set -euo pipefail
cd "$(dirname "$0")/.."
samples=${1:-1000000000}
make build >/dev/null
KORVA_DIGITS_SAMPLES=$samples ./build/korva_tests --gtest_filter='FastDigits.*'
KORVA_QUICK_SAMPLES=$samples ./build/korva_tests --gtest_filter='QuickDigits.*'
KORVA_WIDE_SAMPLES=$samples ./build/korva_tests --gtest_filter='WideDigits.AgreeWithTheExactPathOnRandomBitPatterns'
KORVA_QUICK_FIELD_SAMPLES=$samples ./build/korva_tests --gtest_filter='QuickExponentField.*'
