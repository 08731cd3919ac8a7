#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize address   whole suite under AddressSanitizer + UndefinedBehaviorSanitizer
#   --sanitize thread    whole suite under ThreadSanitizer
# Without --sanitize it also runs the fuzz targets (scripts/run-fuzz.sh), KW_FUZZ_SECONDS
# each (default 20).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize=""
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize="$2"; shift 2 ;;
        --sanitize=*) sanitize="${1#*=}"; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

bash "$root/scripts/setup.sh"

jobs="$(nproc)"
build="$root/build"
type=Release
if [ -n "$sanitize" ]; then
    build="$root/build-$sanitize"
    type=RelWithDebInfo
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DKW_SANITIZE="$sanitize" \
      -DKW_BUILD_TESTS=ON -DKW_BUILD_TOOLS=ON -DKW_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan-suppressions.txt}"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600

# The document readers' fuzz targets: their regression inputs, then a bounded session each.
if [ -z "$sanitize" ]; then
    bash "$root/scripts/run-fuzz.sh" --seconds "${KW_FUZZ_SECONDS:-20}"
fi

# The Windows deliverables, cross-built and checked (the 64-bit ones also played under wine).
if [ -z "$sanitize" ]; then
    bash "$root/scripts/build-deliverables.sh" --test win64 win32
fi
