#!/usr/bin/env bash
# Configures build/ the one way ./run.sh and ./test.sh both use: the program,
# the tests and the benchmarks, warnings as errors. Every setting is given, so
# whichever command ran before (or an older build/ configured otherwise) is
# set right again: ./test.sh always finds its tests and benchmarks, and ./run.sh
# after ./test.sh recompiles nothing, since the compiler is called the same way.
#   scripts/configure_build.sh [folder]   build/ of the checkout by default
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B "${1:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVGP_WERROR=ON \
  -DVGP_BUILD_APP=ON -DVGP_BUILD_TESTS=ON -DVGP_BUILD_BENCH=ON -DVGP_BUILD_FUZZ=OFF \
  -DVGP_TSAN=OFF -DVGP_ASAN=OFF >/dev/null
