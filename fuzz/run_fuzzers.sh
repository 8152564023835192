#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time (seconds, 60 by default). New inputs that reach new code are kept
# in build-fuzz/corpus/<target>; crashes are written there too and end the run
# with a non-zero status.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DVGP_WERROR=ON \
  -DVGP_BUILD_APP=OFF -DVGP_BUILD_TESTS=OFF -DVGP_BUILD_BENCH=OFF \
  -DVGP_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"

status=0
for source in "$root"/fuzz/fuzz_*.cpp; do
  name="$(basename "$source" .cpp)"
  name="${name#fuzz_}"
  target="${name}_fuzzer"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$corpus/")
  [[ "$name" == mfs_* && -f "$root/fuzz/mfs.dict" ]] && args+=(-dict="$root/fuzz/mfs.dict")
  seeds=()
  [[ -d "$root/fuzz/corpus/$name" ]] && seeds+=("$root/fuzz/corpus/$name")
  echo "== $target for ${seconds}s"
  if ! "$build/fuzz/$target" "${args[@]}" "$corpus" "${seeds[@]}"; then
    echo "== $target failed; see $corpus/" >&2
    status=1
  fi
done
exit "$status"
