#!/usr/bin/env bash
# Time from launch to the menu, offline and against the local service server under each of its
# faults: prints one line per case with the "scene MenuScene active at" time of the game's log.
#   tools/measure-startup.sh [runs per case] [extra game options, e.g. nothing for a window]
# Headless by default; pass --window to run in a window (needs a display, e.g. under xvfb-run).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-3}
mode=(--headless)
[ "${2:-}" = "--window" ] && mode=()
game=build/default/app/tiltrider
server=build/default/tools/devserver/tiltrider-devserver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

menu_time() {  # extra game options...
  local data="$work/data-$RANDOM"
  "$game" "${mode[@]}" --seconds 3 --data-dir "$data" "$@" 2>&1 | sed -n 's/^scene MenuScene active at \([0-9.]*\) s$/\1/p' | head -1
  rm -rf "$data"
}

for fault in ${FAULTS:-offline down none status500 garbage wrong-shape reset slow-time bad-time slow huge trickle malformed}; do
  times=()
  for _ in $(seq "$runs"); do
    case "$fault" in
      offline) times+=("$(menu_time)") ;;
      down) times+=("$(menu_time --services http://127.0.0.1:9)") ;;
      *)
        "$server" --port 0 --fault "$fault" >"$work/out" 2>&1 &
        pid=$!
        for _ in $(seq 50); do grep -q '^listening on ' "$work/out" && break; sleep 0.05; done
        origin=$(sed -n 's/^listening on //p' "$work/out")
        times+=("$(menu_time --services "$origin" --seconds 15)")
        kill "$pid"; wait "$pid" 2>/dev/null || true
        ;;
    esac
  done
  printf '%-12s %s\n' "$fault" "${times[*]}"
done
