#!/usr/bin/env bash
# The sanitizer pass of ./test.sh --asan: builds with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ (any report
# ends the program with a failure: no recovery), runs each test program whole,
# then each fuzz target over its seeds and for a short fixed time.
#   scripts/sanitizer_pass.sh         the whole project and every test
#   scripts/sanitizer_pass.sh --ci    the core and every reader of outside input
#                                     (documents, older generations, styled text,
#                                     expressions, preferences, clipboard blocks,
#                                     links): what fits beside ./test.sh in CI
# VGP_JOBS sets the build's and the runs' parallelism (all cores by default),
# VGP_FUZZ_SECONDS the time of each fuzz target (20 by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"
scope="${1:-}"
jobs="${VGP_JOBS:-$(nproc)}"
fuzz_seconds="${VGP_FUZZ_SECONDS:-20}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan_suppressions.txt:print_suppressions=0"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVGP_ASAN=ON -DVGP_BUILD_FUZZ=ON -DVGP_BUILD_BENCH=OFF -DVGP_WERROR=ON >/dev/null

# The subset: every test program of the core (which holds the readers of
# documents, older generations, styled text, expressions, preferences and
# clipboard blocks), the plain platform services (code pages, preference
# files), and the shell's programs that take links and pasted or dropped data.
ci_programs=(test_vgpcore_base test_vgpcore_construction test_vgpcore_document test_vgpcore_interaction
  test_vgpcore_kinds test_vgpcore_text test_vgpcore_values test_platform_services)
# A build step that dies without a word (the instrumented compiler killed for
# memory beside its neighbours) gets one more try, fewer at a time; a real
# compile error fails again and prints itself.
build_targets() {
  cmake --build "$build" -j "$jobs" "$@" || {
    echo "sanitizer pass: the build stopped; trying again two jobs at a time" >&2
    cmake --build "$build" -j 2 "$@"
  }
}
if [[ "$scope" == "--ci" ]]; then
  build_targets --target fuzzers "${ci_programs[@]}"
  programs=("${ci_programs[@]/#/$build/tests/}")
else
  build_targets
  programs=("$build"/tests/test_*)
fi

status=0
run_program() {
  local program="$1" output
  if ! output=$("$program" --gtest_brief=1 2>&1); then
    printf '%s\n' "$output" | tail -n 60 >&2
    echo "$(basename "$program") failed under the sanitizers" >&2
    return 1
  fi
  echo "$(basename "$program"): passed"
}
export -f run_program
# Each program runs whole, several at a time.
printf '%s\n' "${programs[@]}" | while read -r program; do
  # Only the programs: the folder also holds CMake's lists of their tests.
  if [[ -f "$program" && -x "$program" ]]; then printf '%s\n' "$program"; fi
done | xargs -P "$jobs" -I{} bash -c 'run_program "$@"' _ {} || status=1

VGP_FUZZ_BUILD="$build" "$root/fuzz/run_fuzzers.sh" "$fuzz_seconds" || status=1
exit "$status"
