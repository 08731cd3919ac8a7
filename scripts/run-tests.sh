#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize address   whole suite under AddressSanitizer + UndefinedBehaviorSanitizer
#   --sanitize thread    whole suite under ThreadSanitizer
# Without --sanitize it also runs the fuzz targets (scripts/run-fuzz.sh), KW_FUZZ_SECONDS
# each (default 20).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=jobs.sh
source "$root/scripts/jobs.sh"
sanitize=""
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize="$2"; shift 2 ;;
        --sanitize=*) sanitize="${1#*=}"; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

bash "$root/scripts/setup.sh"

build_jobs="$(kw_jobs_total)"
build="$root/build"
type=Release
if [ -n "$sanitize" ]; then
    build="$root/build-$sanitize"
    type=RelWithDebInfo
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DKW_SANITIZE="$sanitize" \
      -DKW_BUILD_TESTS=ON -DKW_BUILD_TOOLS=ON -DKW_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$build_jobs"

# Editor tests that need a desktop window (and the editor pictures) get one X server
# for the whole run; without DISPLAY they would each start their own.
xvfb_pid=""
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    # Not display 0: the framework falls back to ":0.0" when DISPLAY is unset, and the
    # tests that run without a display must find none there.
    n=100
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    xdisplay_file="$(mktemp)"
    Xvfb ":$n" -displayfd 3 -screen 0 3200x2000x24 -nolisten tcp -noreset 3>"$xdisplay_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    trap stop_xvfb EXIT
    for _ in $(seq 100); do [ -s "$xdisplay_file" ] && break; sleep 0.1; done
    if [ -s "$xdisplay_file" ]; then
        export DISPLAY=":$n"
    else
        echo "run-tests: Xvfb did not start; desktop tests start their own" >&2
    fi
    rm -f "$xdisplay_file"
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan-suppressions.txt}"
# Tests run on every core: none of them compiles.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600

# The document readers' fuzz targets: their regression inputs, then a bounded session each.
if [ -z "$sanitize" ]; then
    bash "$root/scripts/run-fuzz.sh" --seconds "${KW_FUZZ_SECONDS:-20}"
fi

# The Windows deliverables, cross-built and checked (the 64-bit ones also played under wine).
if [ -z "$sanitize" ]; then
    bash "$root/scripts/build-deliverables.sh" --test win64 win32
fi
