#!/usr/bin/env bash
# Fuzzes the plug-in's document readers (host state, through the plain state-text reader
# and the framework's parser, main preset archive, settings file, and the editor's unit,
# rack, envelope and Step LFO presets) with libFuzzer under clang, AddressSanitizer and UndefinedBehaviorSanitizer.
# Builds tests/fuzz in a build folder of its own, runs every input under
# tests/fuzz/regressions/<target>/, then fuzzes each target for a bounded time from the
# seeds under tests/fuzz/corpus/<target>/. An input that fails is copied into the
# regression folder, so it runs every time from then on: commit it with the fix.
#   --seconds N     fuzzing time per target (default 20; 0: the regression inputs only)
#   --target NAME   state, statetext, preset, settings, unitpreset, rackpreset, envelope or
#                   steplfo (default: all)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=jobs.sh
source "$root/scripts/jobs.sh"
seconds=20
targets=(state statetext preset settings unitpreset rackpreset envelope steplfo)
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --target) targets=("$2"); shift 2 ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

cxx="$(command -v clang++-14 || command -v clang++ || true)"
cc="$(command -v clang-14 || command -v clang || true)"
[ -n "$cxx" ] && [ -n "$cc" ] || { echo "run-fuzz: clang is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

build="$root/build-fuzz"
jobs="$(kw_jobs_total)"
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" > /dev/null
cmake --build "$build" --parallel "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:suppressions=$root/tests/fuzz/ubsan-suppressions.txt"
# One input that takes this long is a hang.
per_input=(-timeout=10 -rss_limit_mb=2048)

failed=0
keep_failures() { # keep_failures TARGET ARTIFACT_DIR
    local f
    for f in "$2"/crash-* "$2"/timeout-* "$2"/oom-* "$2"/leak-*; do
        [ -f "$f" ] || continue
        cp "$f" "$root/tests/fuzz/regressions/$1/"
        echo "run-fuzz: $1 failed on $(basename "$f"), kept in tests/fuzz/regressions/$1/"
    done
}

for target in "${targets[@]}"; do
    exe="$build/kw_fuzz_$target"
    regressions="$root/tests/fuzz/regressions/$target"
    artifacts="$build/artifacts/$target"
    corpus="$build/corpus/$target"
    mkdir -p "$regressions" "$artifacts" "$corpus"
    rm -f "$artifacts"/*
    log="$build/$target.log"

    inputs=("$regressions"/*)
    if [ -e "${inputs[0]}" ]; then
        if ! "$exe" "${per_input[@]}" -artifact_prefix="$artifacts/" "${inputs[@]}" > "$log" 2>&1; then
            tail -n 40 "$log"
            echo "run-fuzz: $target: a regression input fails"
            failed=1
            continue
        fi
        echo "run-fuzz: $target: ${#inputs[@]} regression inputs pass"
    fi

    [ "$seconds" -gt 0 ] || continue
    # New inputs go to the build folder's corpus; the seeds stay as they are.
    if "$exe" "${per_input[@]}" -max_total_time="$seconds" -print_final_stats=1 \
              -artifact_prefix="$artifacts/" "$corpus" "$root/tests/fuzz/corpus/$target" > "$log" 2>&1; then
        echo "run-fuzz: $target: $(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo '?') inputs in ${seconds} s, no failure"
    else
        tail -n 40 "$log"
        keep_failures "$target" "$artifacts"
        failed=1
    fi
done

exit "$failed"
