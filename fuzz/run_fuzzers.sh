#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time (seconds, 60 by default), after running its seeds whole. New
# inputs that reach new code are kept in build-fuzz/corpus/<target>; crashes
# are written there too and end the run with a non-zero status.
# With VGP_FUZZ_BUILD set to a build folder whose fuzz targets are already
# built (the sanitizer pass of ./test.sh --asan), that folder is used as it is.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VGP_FUZZ_BUILD:-$root/build-fuzz}"

if [[ -z "${VGP_FUZZ_BUILD:-}" ]]; then
  "$root/scripts/ensure_deps.sh" --fuzz
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DVGP_WERROR=ON \
    -DVGP_BUILD_APP=OFF -DVGP_BUILD_TESTS=OFF -DVGP_BUILD_BENCH=OFF \
    -DVGP_BUILD_FUZZ=ON >/dev/null
  cmake --build "$build" --target fuzzers -j"$(nproc)"
fi

status=0
for source in "$root"/fuzz/fuzz_*.cpp; do
  name="$(basename "$source" .cpp)"
  name="${name#fuzz_}"
  target="${name}_fuzzer"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  [[ -d "$root/fuzz/corpus/$name" ]] && seeds+=("$root/fuzz/corpus/$name")
  args=(-max_len=4096 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$corpus/")
  [[ "$name" == mfs_* && -f "$root/fuzz/mfs.dict" ]] && args+=(-dict="$root/fuzz/mfs.dict")
  # The seeds run whole first: the large ones are hundreds of kilobytes, more
  # than the fuzzing below lets an input grow to (it cuts them to 4 KiB, which
  # keeps it fast).
  if (( ${#seeds[@]} > 0 )); then
    largest="$(find "${seeds[@]}" -type f -printf '%s\n' | sort -n | tail -n 1)"
    echo "== $target: the seeds, whole"
    if ! "$build/fuzz/$target" -runs=0 -max_len="${largest:-4096}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$corpus/" "${seeds[@]}"; then
      echo "== $target failed on a seed; see $corpus/" >&2
      status=1
      continue
    fi
  fi
  echo "== $target for ${seconds}s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${args[@]}" "$corpus" "${seeds[@]}"; then
    echo "== $target failed; see $corpus/" >&2
    status=1
  fi
done
exit "$status"
