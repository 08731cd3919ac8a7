#!/usr/bin/env bash
# Builds every plug-in deliverable, the build trees side by side:
#   win64  KW-Marlune2_free(x64).vst3 (x86_64-win) and KW-Marlune2_free(x64).dll,
#          plus the headless host for Windows (the wine tests use it)
#   win32  KW-Marlune2_free.vst3 (x86-win) and KW-Marlune2_free.dll
#   linux  the Linux VST3 and VST2 library with the headless host, to test the
#          VST2 wrapper here
#
# Usage: scripts/build-deliverables.sh [--test] [--jobs N] [TREE...]
#   TREE     linux, win64, win32 (default: all three)
#   --test   afterwards run each tree's deliverable checks (ctest -L deliverables)
#   --jobs N compile jobs in all (default: KW_JOBS, else scripts/jobs.sh's bound by cores
#            and memory), shared by the trees, which build side by side
# Build directories: $KW_BUILD_ROOT/build-{vst2,win64,win32} (default: the repo).
# Needs the packages in scripts/deps-windows.txt.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROOT="${KW_BUILD_ROOT:-$REPO}"
BUILD_TYPE="${KW_BUILD_TYPE:-Release}"

# shellcheck source=jobs.sh
source "$REPO/scripts/jobs.sh"

run_tests=0
trees=()
while [ $# -gt 0 ]; do
    case "$1" in
        --test) run_tests=1 ;;
        --jobs) export KW_JOBS="$2"; shift ;;
        --jobs=*) export KW_JOBS="${1#--jobs=}" ;;
        linux|win64|win32) trees+=("$1") ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
    shift
done
[ ${#trees[@]} -gt 0 ] || trees=(linux win64 win32)
jobs="$(kw_jobs_total)"

build_dir() {
    case "$1" in
        linux) echo "$ROOT/build-vst2" ;;
        win64) echo "$ROOT/build-win64" ;;
        win32) echo "$ROOT/build-win32" ;;
    esac
}

configure_args() {
    case "$1" in
        linux) echo "-DKW_BUILD_TESTS=OFF -DKW_BUILD_TOOLS=ON" ;;
        win64) echo "-DCMAKE_TOOLCHAIN_FILE=$REPO/cmake/toolchains/mingw-w64-x86_64.cmake" \
                    "-DKW_PRODUCT_SUFFIX=(x64) -DKW_BUILD_TESTS=OFF -DKW_BUILD_TOOLS=ON" ;;
        win32) echo "-DCMAKE_TOOLCHAIN_FILE=$REPO/cmake/toolchains/mingw-w64-i686.cmake" \
                    "-DKW_PRODUCT_SUFFIX= -DKW_BUILD_TESTS=OFF -DKW_BUILD_TOOLS=OFF" ;;
    esac
}

missing=()
need() { command -v "$1" > /dev/null || missing+=("$1"); }
need cmake; need ninja
[ -f /usr/include/pluginterfaces/fst/fst.h ] || missing+=("fst-dev")
for t in "${trees[@]}"; do
    case "$t" in
        win64) need x86_64-w64-mingw32-g++-posix; need dpkg-source ;;
        win32) need i686-w64-mingw32-g++-posix; need dpkg-source ;;
    esac
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]} (install the packages in scripts/deps-windows.txt)" >&2
    exit 1
fi

# Cross-built libpng/libjpeg: once, then from the cache.
deps_arches=()
for t in "${trees[@]}"; do
    case "$t" in win64) deps_arches+=(x86_64) ;; win32) deps_arches+=(i686) ;; esac
done
if [ ${#deps_arches[@]} -gt 0 ]; then
    KW_JOBS="$jobs" "$REPO/scripts/build-mingw-deps.sh" "${deps_arches[@]}"
fi

# The trees building side by side split the jobs: a tree that may take them all, while the
# others take them too, runs more compilers than the memory holds. With fewer jobs than
# trees, the trees build one after another.
side_by_side=0
[ ${#trees[@]} -lt 2 ] || [ "$jobs" -lt ${#trees[@]} ] || side_by_side=1
shares=()
for i in "${!trees[@]}"; do
    if [ "$side_by_side" -eq 1 ]; then
        shares+=("$(kw_jobs_share "$jobs" ${#trees[@]} "$i")")
    else
        shares+=("$jobs")
    fi
done
if [ "$side_by_side" -eq 1 ]; then
    echo "[deliverables] trees: ${trees[*]}, side by side; ${shares[*]} compile jobs ($jobs in all)"
else
    echo "[deliverables] trees: ${trees[*]}, one at a time; $jobs compile jobs"
fi

now() { date +%s; }

build_tree() { # build_tree TREE JOBS
    local t="$1" jobs="$2" dir log start
    dir="$(build_dir "$t")"
    log="$dir/build-deliverables.log"
    mkdir -p "$dir"
    start=$(now)
    # shellcheck disable=SC2046
    if cmake -S "$REPO" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" $(configure_args "$t") > "$log" 2>&1 \
        && cmake --build "$dir" -j "$jobs" >> "$log" 2>&1; then
        echo "[deliverables] $t: built in $(( $(now) - start )) s ($dir)"
    else
        echo "[deliverables] $t: FAILED after $(( $(now) - start )) s; end of $log:"
        tail -n 40 "$log"
        return 1
    fi
}

pids=()
failed=0
for i in "${!trees[@]}"; do
    if [ "$side_by_side" -eq 1 ]; then
        build_tree "${trees[$i]}" "${shares[$i]}" &
        pids+=($!)
    else
        build_tree "${trees[$i]}" "${shares[$i]}" || failed=1
    fi
done
for p in "${pids[@]}"; do
    wait "$p" || failed=1
done
[ "$failed" -eq 0 ] || exit 1

if [ "$run_tests" -eq 1 ]; then
    for t in "${trees[@]}"; do
        echo "[deliverables] $t: checks"
        ctest --test-dir "$(build_dir "$t")" -L deliverables --output-on-failure -j 2 || failed=1
    done
fi

echo "[deliverables] files:"
for t in "${trees[@]}"; do
    dir="$(build_dir "$t")/KwMarlune2_artefacts/$BUILD_TYPE"
    find "$dir/VST3" -mindepth 1 -maxdepth 1 -name '*.vst3' 2> /dev/null | sed 's/^/  /'
    find "$dir/VST" -mindepth 1 -maxdepth 1 \( -name '*.dll' -o -name '*.so' \) 2> /dev/null | sed 's/^/  /'
done
exit "$failed"
