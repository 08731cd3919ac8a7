#!/usr/bin/env bash
# Installs, with apt-get, whatever a fresh Debian machine lacks for building and testing.
# Safe to run again: it only installs packages that are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=(
    cmake ninja-build g++ pkg-config ccache
    juce-modules-source
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libxtst-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev fonts-dejavu-core
    xvfb
    libgtest-dev googletest libbenchmark-dev
    # The fuzz targets (scripts/run-fuzz.sh): clang with libFuzzer's runtime.
    clang-14 libclang-rt-14-dev
)
# Extra lists (cross-building the Windows deliverables and so on) live beside this script.
for list in "$here"/deps-*.txt; do
    [ -f "$list" ] || continue
    while read -r p; do
        p="${p%%#*}"; p="$(echo "$p" | xargs)"
        [ -n "$p" ] && packages+=("$p")
    done < "$list"
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
