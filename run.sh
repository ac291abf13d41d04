#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target tiltrider
exec build/default/app/tiltrider "$@"
