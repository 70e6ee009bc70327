#!/usr/bin/env bash
# Builds the optimised Kerbfist and runs it with the given arguments. Without
# any, it opens the game in a window when there is a display; with none, it
# plays a short headless demo instead: level 1 by the autopilot, on save data
# of its own that is thrown away afterwards.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap >&2

# A build folder of its own: the developers' build/release keeps its tests and benches.
build=build/play
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERBFIST_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target kerbfist >&2
if [ "$#" -eq 0 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/kerbfist" play
fi
if [ "$#" -eq 0 ]; then
  echo "play.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the headless demo plays instead of the window" >&2
  demo_data=$(mktemp -d)
  trap 'rm -rf "$demo_data"' EXIT
  "$build/kerbfist" sim --level 1 --data-dir "$demo_data"
  exit
fi
exec "$build/kerbfist" "$@"
