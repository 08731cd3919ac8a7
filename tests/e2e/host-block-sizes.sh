#!/usr/bin/env bash
# The headless host sending blocks of several sizes, some longer than --block: it must
# prepare the plug-in for the longest, and the plug-in then plays the notes it plays in
# blocks of one size.
#
# host-block-sizes.sh HOST PLUGIN
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 HOST PLUGIN" >&2; exit 2; }
host="$1" plugin="$2"
[ -x "$host" ] || { echo "FAIL: host not built: $host"; exit 1; }
[ -e "$plugin" ] || { echo "FAIL: plug-in not built: $plugin"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
# No display is needed; without one named, the framework would try ":0.0".
export DISPLAY="no-display:"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# play NAME ARGS...: two bars; the listing in NAME.txt, the summary in NAME.err.
play() {
    local name="$1"; shift
    timeout 120 "$host" --plugin "$plugin" --bars 2 "$@" > "$work/$name.txt" 2> "$work/$name.err"
    local status=$?
    if [ "$status" -ne 0 ]; then
        fail "$name: the host exited with $status"; tail -n 5 "$work/$name.err"
        return 1
    fi
}

cases=(
    "longer-than-default|--param seq_mode=4|--block-sizes 1,8192,3"
    "longer-than-block||--block 512 --block-sizes 1,2000,3"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name params blocks <<< "$c"
    # shellcheck disable=SC2086
    play "$name.reference" $params --block 512 || continue
    # shellcheck disable=SC2086
    play "$name" $params $blocks || continue
    summary="$(tail -n 1 "$work/$name.err")"
    echo "$name: $summary"
    grep -Eq ' [1-9][0-9]* notes, 0 hanging' <<< "$summary" || fail "$name: no notes, or notes left hanging"
    grep 'Note on' "$work/$name.reference.txt" > "$work/$name.reference.on"
    grep 'Note on' "$work/$name.txt" > "$work/$name.on"
    cmp -s "$work/$name.reference.on" "$work/$name.on" \
        || { fail "$name: other note-ons than in blocks of 512"; diff "$work/$name.reference.on" "$work/$name.on" | head -n 5; }
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
