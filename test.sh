#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite; exits with the suite's code.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)" "$@"
