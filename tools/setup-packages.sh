#!/usr/bin/env bash
# Makes sure the Debian packages a purpose needs are on this machine.
#   tools/setup-packages.sh PURPOSE...
# PURPOSE: run (build and start korvaconv), test (make test), bench (the
# benchmarks), fuzz (the libFuzzer targets); each one includes run.
# Run as root it installs what is missing with apt-get; otherwise it prints the
# apt-get line to type and fails, so that a build never starts half-equipped.
set -euo pipefail

usage() {
  echo "usage: $0 PURPOSE...   (PURPOSE: run, test, bench, fuzz)" >&2
  exit 2
}

packages_for() {
  case $1 in
    run) echo g++ cmake make libcli11-dev pkg-config libcairo2-dev fonts-dejavu-core ;;
    test) echo libgtest-dev python3-vtk9 python3-numpy poppler-utils ;;
    bench) echo libbenchmark-dev gfortran python3-meshio python3-numpy hyperfine ;;
    fuzz) echo clang-14 libclang-rt-14-dev ;;
    *) return 1 ;;
  esac
}

# Debian's Python modules live beside Debian's interpreter, not beside one that
# a version manager may have put first on PATH.
python_has() {
  [ -x /usr/bin/python3 ] && /usr/bin/python3 -c "import $1" >/dev/null 2>&1
}

# Whether what the package provides is usable, whoever installed it.
present() {
  case $1 in
    g++ | cmake | make | gfortran | hyperfine | pkg-config) command -v "$1" >/dev/null ;;
    poppler-utils) command -v pdfinfo >/dev/null ;;
    libcairo2-dev) [ -f /usr/include/cairo/cairo.h ] ;;
    fonts-dejavu-core) [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] ;;
    clang-14) command -v clang++-14 >/dev/null ;;
    libcli11-dev) [ -f /usr/include/CLI/CLI.hpp ] ;;
    libgtest-dev) [ -f /usr/include/gtest/gtest.h ] ;;
    libbenchmark-dev) [ -f /usr/include/benchmark/benchmark.h ] ;;
    libclang-rt-14-dev) compgen -G '/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null ;;
    python3-vtk9) python_has vtk ;;
    python3-meshio) python_has meshio ;;
    python3-numpy) python_has numpy ;;
    *) echo "$0: no check for package $1" >&2; return 1 ;;
  esac
}

missing_of() {
  local package
  for package in "$@"; do
    present "$package" || echo "$package"
  done
}

[ $# -gt 0 ] || usage
wanted=$(packages_for run)
for purpose in "$@"; do
  extra=$(packages_for "$purpose") || { echo "$0: unknown purpose '$purpose'" >&2; usage; }
  wanted="$wanted $extra"
done
# shellcheck disable=SC2086 # one word per package
missing=$(missing_of $wanted | sort -u | tr '\n' ' ')
missing=${missing% }
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages for $*: $missing; install them with" >&2
  echo "  sudo apt-get install --no-install-recommends $missing" >&2
  exit 1
fi

echo "installing: $missing"
export DEBIAN_FRONTEND=noninteractive
# Another program (an automatic update, a second shell) may hold the package
# manager's lock: wait for it a while, saying so, rather than fail at once.
lock_wait=${KORVA_APT_LOCK_WAIT:-300}
apt_get() {
  local deadline=$((SECONDS + lock_wait)) said=no log held
  log=$(mktemp)
  while :; do
    if apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" </dev/null 2>"$log"; then
      cat "$log" >&2
      rm -f "$log"
      return 0
    fi
    held=$(grep -m1 'Could not get lock' "$log" | sed 's/^E: //') || true
    if [ -z "$held" ] || [ "$SECONDS" -ge "$deadline" ]; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    if [ "$said" = no ]; then
      echo "waiting up to ${lock_wait} s for the package manager's lock: $held" >&2
      said=yes
    fi
    sleep 5
  done
}
apt_get update
# shellcheck disable=SC2086
apt_get install -y --no-install-recommends $missing
# shellcheck disable=SC2086
still=$(missing_of $missing | tr '\n' ' ')
if [ -n "$still" ]; then
  echo "$0: installed but still not usable: $still" >&2
  exit 1
fi
