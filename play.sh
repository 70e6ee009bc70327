#!/usr/bin/env bash
# Builds the optimised Kerbfist and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap >&2

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERBFIST_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target kerbfist >&2
exec "$build/kerbfist" "$@"
