#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quillory. Arguments go to the
# program (for example a document to open).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVGP_BUILD_TESTS=OFF -DVGP_BUILD_BENCH=OFF >/dev/null
cmake --build build --target quillory
exec build/quillory "$@"
