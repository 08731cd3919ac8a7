#!/usr/bin/env bash
# The compile-job figures of scripts/jobs.sh on machines stood in for: cores, memory
# available and the KW_JOBS override, and the shares of trees building side by side.
#
# jobs-test.sh JOBS_SH
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 JOBS_SH" >&2; exit 2; }
# shellcheck source=/dev/null
source "$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
gib=$((1024 * 1024))
failures=0

meminfo() { # meminfo AVAILABLE_KB|none: a meminfo file, with or without MemAvailable
    local f="$work/meminfo.$1"
    {
        echo "MemTotal:       $((64 * gib)) kB"
        echo "MemFree:        $((1 * gib)) kB"
        [ "$1" = none ] || echo "MemAvailable:   $1 kB"
        echo "Buffers:          123456 kB"
    } > "$f"
    echo "$f"
}

check() { # check DESCRIPTION EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok: $1: $3"
    else
        echo "FAIL: $1: '$3', expected '$2'"
        failures=$((failures + 1))
    fi
}

# cores | MemAvailable kB | KW_JOBS | total jobs
while read -r cores available override expected; do
    [ -n "$cores" ] || continue
    [ "$override" = - ] && override=""
    actual="$(KW_NPROC="$cores" KW_MEMINFO="$(meminfo "$available")" KW_JOBS="$override" kw_jobs_total)"
    check "$cores cores, MemAvailable $available kB, KW_JOBS '${override}'" "$expected" "$actual"
done <<TABLE
15 $((24 * gib))           -  15
15 $((10 * gib))           -  6
15 $((10 * gib + gib / 2)) -  7
2  $((24 * gib))           -  2
64 $((1 * gib))            -  1
64 0                       -  1
15 none                    -  15
15 $((10 * gib))           3  3
4  $((24 * gib))           20 20
TABLE

# A missing meminfo file leaves the cores.
check "no meminfo file" 15 "$(KW_NPROC=15 KW_MEMINFO="$work/absent" KW_JOBS="" kw_jobs_total 2> /dev/null)"

for bad in 0 abc 3x -2; do
    if out="$(KW_JOBS="$bad" kw_jobs_total 2>&1)"; then
        echo "FAIL: KW_JOBS '$bad' accepted: $out"
        failures=$((failures + 1))
    else
        echo "ok: KW_JOBS '$bad' refused"
    fi
done

# total | trees | shares, tree by tree: they add up to the total
while read -r total trees expected; do
    [ -n "$total" ] || continue
    shares=""
    for ((i = 0; i < trees; i++)); do shares+="$(kw_jobs_share "$total" "$trees" "$i"),"; done
    check "$total jobs for $trees trees" "$expected" "${shares%,}"
done <<TABLE
15 2 8,7
15 3 5,5,5
7  3 3,2,2
3  2 2,1
2  2 1,1
6  1 6
TABLE

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
