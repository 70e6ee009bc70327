#!/usr/bin/env bash
# Builds Kerbfist with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap

build=build/sanitize
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKERBFIST_SANITIZE=ON -DKERBFIST_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

# With the whole suite, the seeded level must also play the same in the
# optimised build: only the harness's tests are built there, and one is run.
if [ "$#" -eq 0 ]; then
  optimised=build/determinism
  cmake -S . -B "$optimised" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERBFIST_BENCH=OFF >/dev/null
  cmake --build "$optimised" -j "$(nproc)" --target kerbfist_sim_tests
  "$optimised/tests/kerbfist_sim_tests" \
    --gtest_filter='HeadlessLevelRun.ASeededLevelPlaysTheSameInEveryBuild'
fi
