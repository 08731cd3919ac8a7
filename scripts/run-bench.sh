#!/usr/bin/env bash
# Builds the benchmark program (Release, its own build folder) and runs it.
# Arguments go to the program, e.g. --benchmark_filter='type 4'. With "editor" first it
# builds and runs the editor-opening program instead (further arguments go to it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KW_BENCH_BUILD_DIR:-$root/build-bench}"

bash "$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_BENCH=ON \
      -DKW_BUILD_TESTS=OFF -DKW_BUILD_TOOLS=OFF -DKW_DELIVERABLE_TESTS=OFF >/dev/null
if [ "${1:-}" = editor ]; then
    shift
    cmake --build "$build" --parallel "$(nproc)" --target kw_editor_bench
    exec "$build/bench/kw_editor_bench" "$@"
fi
cmake --build "$build" --parallel "$(nproc)" --target kw_bench

"$build/bench/kw_bench" --benchmark_min_time=0.2 "$@"
