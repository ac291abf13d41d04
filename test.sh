#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite; exits with the suite's code.
# Without a display the suite runs on a virtual one, so the window tests run too.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset default -j"$(nproc)" "$@"
fi
exec ctest --preset default -j"$(nproc)" "$@"
