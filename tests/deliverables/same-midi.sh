#!/usr/bin/env bash
# same-midi.sh HOST VST3_BUNDLE VST2_LIBRARY
# Plays the same pattern through both formats and compares every MIDI message the
# host received, sample by sample.
set -uo pipefail
host="$1"; vst3="$2"; vst2="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

args=(--bars 2 --tempo 120 --block 512 --rate 48000 --param-index 0=norm:0.8 --param-index 4=norm:0.1333333)
"$host" --format vst3 --plugin "$vst3" "${args[@]}" 2> "$work/vst3.err" | grep '^sample ' > "$work/vst3.txt"
"$host" --format vst2 --plugin "$vst2" "${args[@]}" 2> "$work/vst2.err" | grep '^sample ' > "$work/vst2.txt"

n="$(grep -c 'Note on' "$work/vst3.txt")"
if [ "$n" -lt 30 ]; then
    echo "FAIL: the VST3 played $n notes, expected a full pattern"; cat "$work/vst3.err"; exit 1
fi
if ! diff -u "$work/vst3.txt" "$work/vst2.txt" > "$work/diff.txt"; then
    echo "FAIL: the VST2 sent other MIDI than the VST3"; head -n 40 "$work/diff.txt"; exit 1
fi
echo "ok: VST2 and VST3 sent the same $(wc -l < "$work/vst3.txt") messages ($n notes)"
