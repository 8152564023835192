#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quillory. Arguments go to the
# program (for example a document to open).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_deps.sh
# The same configuration as ./test.sh's, of which only the program is built here.
scripts/configure_build.sh
cmake --build build --target quillory
exec build/quillory "$@"
