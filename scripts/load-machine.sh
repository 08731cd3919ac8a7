#!/bin/bash
# Runs a command while the machine is busy: twice as many CPU burners as cores, at normal
# priority, so the command competes for the processor as on a shared, noisy CI machine.
#
#   scripts/load-machine.sh [-n BURNERS] -- COMMAND [ARGS...]
#       runs COMMAND under the load and exits with its status; the burners stop afterwards,
#       also when COMMAND fails or the script is interrupted.
#   scripts/load-machine.sh [-n BURNERS]
#       keeps the load up until interrupted (Ctrl-C).
#
# Example, the whole suite three times in a row beside the load (after a build):
#   scripts/load-machine.sh -- bash -c \
#       'for i in 1 2 3; do ctest --test-dir build --output-on-failure --parallel "$(nproc)" || exit 1; done'
set -u

cores=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN || echo 2)
burners=$((2 * cores))

while [ $# -gt 0 ]; do
    case "$1" in
        -n) burners="$2"; shift 2 ;;
        --) shift; break ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub (/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *) echo "load-machine.sh: unknown option '$1' (want -n N -- COMMAND...)" >&2; exit 2 ;;
    esac
done

pids=()
stop_load()
{
    [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null
    [ ${#pids[@]} -gt 0 ] && wait "${pids[@]}" 2>/dev/null
    pids=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < burners; ++i)); do
    # A shell loop burns a core and touches neither the disk nor the memory bus much.
    bash -c 'while :; do :; done' &
    pids+=("$!")
done
echo "load-machine.sh: $burners busy processes on $cores cores" >&2

if [ $# -eq 0 ]; then
    echo "load-machine.sh: press Ctrl-C to stop the load" >&2
    wait
    exit 0
fi

"$@"
status=$?
echo "load-machine.sh: '$*' exited with $status under load" >&2
exit $status
