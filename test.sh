#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
#   ./test.sh          the whole suite
#   ./test.sh --tsan   the core's tests again under ThreadSanitizer (build-tsan/)
#   ./test.sh --asan   the whole project and every test under AddressSanitizer and
#                      UndefinedBehaviorSanitizer (clang, build-asan/), then every
#                      fuzz target over its seeds for a short fixed time
#   ./test.sh --asan-ci  the same over the core and the readers of outside input
#                      only: the part CI runs after the suite (see the README)
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-}"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

if [[ "$mode" == "--asan" || "$mode" == "--asan-ci" ]]; then
  # clang and its sanitizer runtimes come with the fuzzing packages.
  scripts/ensure_deps.sh --fuzz
else
  scripts/ensure_deps.sh
fi
# The browser test's driver, exactly as locked; it uses the system's Chromium.
(cd tests/browser && npm ci --no-audit --no-fund --silent)

if [[ "$mode" == "--asan-ci" ]]; then exec scripts/sanitizer_pass.sh --ci; fi
if [[ "$mode" == "--asan" ]]; then exec scripts/sanitizer_pass.sh; fi

if [[ "$mode" == "--tsan" ]]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVGP_TSAN=ON -DVGP_BUILD_APP=OFF \
    -DVGP_BUILD_BENCH=OFF -DVGP_WERROR=ON >/dev/null
  cmake --build build-tsan -j "$jobs"
  TSAN_OPTIONS="halt_on_error=1" ctest --test-dir build-tsan --output-on-failure -j "$jobs"
  exit $?
fi

scripts/configure_build.sh
cmake --build build -j "$jobs"
# The benchmarks must at least run: one short pass of each.
build/bench/vgpbench --benchmark_min_time=0.001 >/dev/null
# ctest runs every test in a process of its own; each test program also runs
# once whole, so that state one test leaves behind for the next shows up.
for program in build/tests/test_*; do
  [[ -f "$program" && -x "$program" ]] || continue
  if ! output=$("$program" --gtest_brief=1 2>&1); then
    printf '%s\n' "$output" | tail -n 40 >&2
    echo "$program failed when run whole" >&2
    exit 1
  fi
done
ctest --test-dir build --output-on-failure -j "$jobs"
