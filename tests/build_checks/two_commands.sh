#!/usr/bin/env bash
# ./run.sh and ./test.sh one after the other on one checkout, in either order,
# on a fresh build/ and on one an earlier run.sh configured with the tests and
# benchmarks off: each must find in build/ what it goes on to build (the
# program; the benchmarks and the test programs), and the second must call the
# compiler as the first did, so that it recompiles nothing.
#
# The two scripts run for real in a copy of the checkout, up to the point
# where they start building: cmake's --build stops them there, and the Debian
# packages and the browser test's node modules are taken as present. So the
# check costs a few configure runs, no compiling.
#   two_commands.sh <source tree> <cmake>
set -euo pipefail
source_tree=$(cd "$1" && pwd)
real_cmake=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/checkout
shims=$scratch/bin
mkdir -p "$copy" "$shims"

# The checkout without its history, its caches and its build folders.
for entry in "$source_tree"/* "$source_tree"/.[!.]*; do
  [[ -e "$entry" ]] || continue
  name=$(basename "$entry")
  [[ "$name" == .git || "$name" == .cache || -f "$entry/CMakeCache.txt" ]] && continue
  cp -a "$entry" "$copy/"
done
rm -rf "$copy/tests/browser/node_modules"
printf '#!/usr/bin/env bash\nexit 0\n' >"$copy/scripts/ensure_deps.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$shims/npm"
cat >"$shims/cmake" <<EOF
#!/usr/bin/env bash
for argument in "\$@"; do
  if [[ "\$argument" == --build ]]; then echo "stopped before building" >&2; exit 86; fi
done
exec "$real_cmake" "\$@"
EOF
chmod +x "$shims/npm" "$shims/cmake" "$copy/scripts/ensure_deps.sh"

fail() {
  echo "two commands: $*" >&2
  exit 1
}

# Runs one of the two commands up to its build; it must get there.
run_until_build() {
  local command=$1 status=0
  (cd "$copy" && PATH="$shims:$PATH" "./$command" >"$scratch/out" 2>&1) || status=$?
  if [[ $status -ne 86 ]]; then
    cat "$scratch/out" >&2
    fail "./$command stopped with $status before it reached its build"
  fi
}

# What each command builds next must be in the build graph.
expect_targets() {
  local after=$1 graph=$copy/build/build.ninja
  grep -q '^build quillory:' "$graph" || fail "after $after, build/ cannot build the program"
  grep -q '^build bench/vgpbench:' "$graph" ||
    fail "after $after, build/ has no benchmarks (build/bench/vgpbench: No such file or directory)"
  grep -q '^build tests/test_vgpcore_base[ :]' "$graph" || fail "after $after, build/ has no test programs"
}

# Every command the build would run (compiling, linking, generating), as
# Ninja reads them from the graph: the same commands are not run again.
build_commands() { ninja -C "$copy/build" -t commands | sort; }
reference=$scratch/reference
expect_same_calls() {
  local after=$1
  build_commands >"$scratch/commands"
  cmp -s "$scratch/commands" "$reference" || fail "after $after the build runs other commands: it starts again"
}

# A fresh build/: run.sh, then test.sh, then run.sh again.
run_until_build run.sh
expect_targets "./run.sh"
build_commands >"$reference"
run_until_build test.sh
expect_targets "./run.sh, ./test.sh"
expect_same_calls "./run.sh, ./test.sh"
run_until_build run.sh
expect_same_calls "./run.sh, ./test.sh, ./run.sh"

# A fresh build/: test.sh first.
rm -rf "$copy/build"
run_until_build test.sh
expect_targets "./test.sh"
expect_same_calls "./test.sh"
run_until_build run.sh
expect_same_calls "./test.sh, ./run.sh"

# A build/ that an earlier run.sh configured with the tests and benchmarks off.
rm -rf "$copy/build"
"$real_cmake" -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVGP_BUILD_TESTS=OFF \
  -DVGP_BUILD_BENCH=OFF >/dev/null
run_until_build test.sh
expect_targets "an earlier run.sh's build/ and ./test.sh"
expect_same_calls "an earlier run.sh's build/ and ./test.sh"
echo "two commands: either order, fresh or used, each finds what it builds and nothing is built again"
