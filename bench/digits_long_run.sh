#!/usr/bin/env bash
# Long check of the fast digit path against std::to_chars: 10^9 random values
# per digit count by default (several hours on two cores; pass a smaller count).
set -euo pipefail
cd "$(dirname "$0")/.."
samples=${1:-1000000000}
make build >/dev/null
KORVA_DIGITS_SAMPLES=$samples ./build/korva_tests --gtest_filter='FastDigits.*'
