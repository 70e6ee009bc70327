#!/usr/bin/env bash
# Builds the optimised Kerbfist and runs it with the given arguments. Without
# any, it plays a short demo: level 1 by the autopilot, on save data of its own
# that is thrown away afterwards (until the desktop front end arrives).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap >&2

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERBFIST_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target kerbfist >&2
if [ "$#" -eq 0 ]; then
  demo_data=$(mktemp -d)
  trap 'rm -rf "$demo_data"' EXIT
  "$build/kerbfist" sim --level 1 --data-dir "$demo_data"
  exit
fi
exec "$build/kerbfist" "$@"
