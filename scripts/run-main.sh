#!/usr/bin/env bash
# Builds the plug-in and the headless host, then renders a few bars of the plug-in's
# MIDI to out/render.mid and prints the listing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=jobs.sh
source "$root/scripts/jobs.sh"
bash "$root/scripts/setup.sh"

build="$root/build"
jobs="$(kw_jobs_total)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_TESTS=OFF -DKW_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --parallel "$jobs" --target KwMarlune2_VST3 kw-headless-host

mkdir -p "$root/out"
bundle="$build/KwMarlune2_artefacts/Release/VST3/KW-Marlune2_free.vst3"
host="$(find "$build" -type f -name kw-headless-host -perm -u+x | head -n 1)"
"$host" --plugin "$bundle" --rate 48000 --block 512 --tempo 120 --bars 2 \
        --param seq_mode=4 --out "$root/out/render.mid" "$@"
