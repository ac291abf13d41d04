#!/usr/bin/env bash
# Installs what is missing, builds, starts the local service server on a free port and the game
# pointed at it; the server stops when the game exits. Arguments go to the game, except
# --offline, which starts the game without the server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
offline=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--offline" ]; then offline=1; else args+=("$arg"); fi
done
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target tiltrider tiltrider-devserver
game=build/default/app/tiltrider
if [ "$offline" = 1 ]; then
  exec "$game" "${args[@]}"
fi

work=$(mktemp -d)
server_data="${XDG_DATA_HOME:-$HOME/.local/share}/Tiltrider/devserver"
build/default/tools/devserver/tiltrider-devserver --port 0 --data "$server_data" --log "$server_data/requests.log" \
  >"$work/server.out" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
origin=""
for _ in $(seq 50); do
  origin=$(sed -n 's/^listening on //p' "$work/server.out")
  [ -n "$origin" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$origin" ]; then
  echo "run.sh: the local service server did not start:" >&2
  cat "$work/server.out" >&2
  exit 1
fi
echo "run.sh: services at $origin (log: $server_data/requests.log)" >&2
"$game" --services "$origin" "${args[@]}"
