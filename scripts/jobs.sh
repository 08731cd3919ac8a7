# Sourced by the build scripts: how many compile jobs the builds running at once may use
# together. No more than the cores, and no more than the memory available holds at 1.5 GB
# a compiler (a framework module takes a mingw compiler 1.0-1.2 GB): past that, on a busy
# machine, the kernel kills compilers and the build fails.
#
#   kw_jobs_total            the total; KW_JOBS=N sets it instead
#   kw_jobs_share TOTAL N I  the share of tree I (0 to N-1) of TOTAL jobs, for N trees
#                            building side by side (TOTAL >= N)
#
# KW_NPROC=N and KW_MEMINFO=FILE (laid out as /proc/meminfo) stand in for the machine's own.

kw_job_memory_kb=$((1536 * 1024))

kw_jobs_total() {
    if [ -n "${KW_JOBS:-}" ]; then
        if ! [[ "$KW_JOBS" =~ ^[0-9]+$ ]] || [ "$KW_JOBS" -lt 1 ]; then
            echo "KW_JOBS must be a whole number of at least 1, not '$KW_JOBS'" >&2
            return 1
        fi
        echo "$KW_JOBS"
        return 0
    fi
    local jobs available_kb
    jobs="${KW_NPROC:-$(nproc)}"
    available_kb="$(awk '$1 == "MemAvailable:" { print $2; exit }' "${KW_MEMINFO:-/proc/meminfo}" 2> /dev/null || true)"
    # A kernel that does not say leaves the cores as the only bound.
    if [[ "$available_kb" =~ ^[0-9]+$ ]] && [ $((available_kb / kw_job_memory_kb)) -lt "$jobs" ]; then
        jobs=$((available_kb / kw_job_memory_kb))
    fi
    [ "$jobs" -ge 1 ] || jobs=1
    echo "$jobs"
}

kw_jobs_share() {
    local total="$1" trees="$2" index="$3"
    echo $((total / trees + (index < total % trees ? 1 : 0)))
}
