#!/usr/bin/env bash
# Cross-builds static libpng and libjpeg for mingw-w64 from Debian's source
# packages, once per architecture, into a prefix outside the repo:
#   ${KW_MINGW_CACHE:-/var/cache/kw-mingw}/<arch>   (arch: x86_64, i686)
# Debian's JUCE leaves out its bundled image codecs and Debian has no mingw
# build of either library. zlib comes from libz-mingw-w64-dev.
#
# Usage: scripts/build-mingw-deps.sh [x86_64] [i686]    (default: both)
# Needs the packages in scripts/deps-windows.txt. Safe to run in parallel.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="${KW_MINGW_CACHE:-/var/cache/kw-mingw}"
# shellcheck source=jobs.sh
source "$REPO/scripts/jobs.sh"
JOBS="$(kw_jobs_total)"
# Bump when the way the libraries are built changes, to force a rebuild.
RECIPE=1
SRC_PACKAGES=(libpng1.6 libjpeg-turbo)

ARCHS=("$@")
[ ${#ARCHS[@]} -gt 0 ] || ARCHS=(x86_64 i686)

log() { echo "[mingw-deps] $*"; }

mkdir -p "$CACHE"

# ---------------------------------------------------------------------------
# Source packages. deb-src entries are derived from this machine's own apt
# sources (same URIs, suites, components and keys), kept in a private apt
# state so that the system's configuration is left alone.
apt_private() { # apt_private apt-get|apt-cache ARGS...
    local tool="$1"; shift
    "$tool" -q \
        -o Dir::Etc::SourceList="$CACHE/apt/empty.list" \
        -o Dir::Etc::SourceParts="$CACHE/apt/sources.list.d" \
        -o Dir::State::Lists="$CACHE/apt/lists" \
        -o Dir::Cache="$CACHE/apt/cache" \
        "$@"
}

write_deb_src_list() {
    local out="$CACHE/apt/sources.list.d/kw-deb-src.sources" f
    : > "$out"
    # deb822 files: copy every enabled stanza that has type deb, as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() { if (n && isdeb && !off) { for (i = 1; i <= n; i++) print buf[i]; print "" } n = 0; isdeb = 0; off = 0 }
            /^[ \t]*$/ { flush(); next }
            /^Types:/ { t = " " substr($0, 7) " "; gsub(/\t/, " ", t); if (t ~ / deb /) isdeb = 1; buf[++n] = "Types: deb-src"; next }
            /^Enabled:[ \t]*[Nn][Oo]/ { off = 1 }
            { buf[++n] = $0 }
            END { flush() }' "$f" >> "$out"
    done
    # One-line format.
    local oneline="$CACHE/apt/sources.list.d/kw-deb-src.list"
    : > "$oneline"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[ \t]*deb[ \t]\+/deb-src /p' "$f" >> "$oneline"
    done
    if [ ! -s "$out" ] && [ ! -s "$oneline" ]; then
        echo "no deb entries found in /etc/apt to derive deb-src entries from" >&2
        exit 1
    fi
}

# Tries each version the indexes offer, newest first: a mirror may index a
# version whose files it does not serve.
fetch_source() {
    local pkg="$1" v
    for v in $(apt_private apt-cache -qq showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -r -V | uniq); do
        if apt_private apt-get source "$pkg=$v" > "$CACHE/apt/source-$pkg.log" 2>&1; then
            log "source $pkg $v"
            echo "$pkg $v" >> "$CACHE/src/VERSIONS"
            return 0
        fi
        log "source $pkg $v not downloadable, trying an older one"
    done
    echo "could not fetch the source package $pkg (see $CACHE/apt/source-$pkg.log)" >&2
    return 1
}

fetch_sources() {
    [ -f "$CACHE/src/.stamp" ] && return 0
    log "fetching source packages: ${SRC_PACKAGES[*]}"
    rm -rf "$CACHE/apt" "$CACHE/src"
    mkdir -p "$CACHE/apt/sources.list.d" "$CACHE/apt/lists/partial" \
             "$CACHE/apt/cache/archives/partial" "$CACHE/src"
    : > "$CACHE/apt/empty.list"
    write_deb_src_list
    apt_private apt-get update > "$CACHE/apt/update.log" 2>&1 || { cat "$CACHE/apt/update.log" >&2; exit 1; }
    local pkg
    (cd "$CACHE/src" && for pkg in "${SRC_PACKAGES[@]}"; do fetch_source "$pkg"; done)
    touch "$CACHE/src/.stamp"
}

src_dir() { # unpacked source tree of a source package
    local d
    d="$(find "$CACHE/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | sort | tail -n 1)"
    [ -n "$d" ] || { echo "no unpacked source for $1 in $CACHE/src" >&2; exit 1; }
    echo "$d"
}

# ---------------------------------------------------------------------------
build_arch() {
    local arch="$1"
    local prefix="$CACHE/$arch" work="$CACHE/build-$arch"
    local toolchain="$REPO/cmake/toolchains/mingw-w64-$arch.cmake"
    local stamp="$prefix/.stamp"
    local want
    want="recipe=$RECIPE $(tr '\n' ' ' < "$CACHE/src/VERSIONS")"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
        log "$arch: up to date in $prefix"
        return 0
    fi
    [ -f "$toolchain" ] || { echo "unknown architecture $arch" >&2; exit 1; }
    log "$arch: building into $prefix"
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix" "$work"

    local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release
                  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
                  -DKW_MINGW_DEPS_PREFIX="$prefix"
                  -DCMAKE_INSTALL_PREFIX="$prefix"
                  -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

    # libjpeg: the plain C code (no SIMD, so no assembler needed), static only.
    local jpeg
    jpeg="$(src_dir libjpeg-turbo)"
    cmake -S "$jpeg" -B "$work/jpeg" "${common[@]}" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF \
        > "$work/jpeg-configure.log" 2>&1 || { tail -n 30 "$work/jpeg-configure.log" >&2; exit 1; }
    cmake --build "$work/jpeg" -j "$JOBS" --target install > "$work/jpeg-build.log" 2>&1 \
        || { tail -n 30 "$work/jpeg-build.log" >&2; exit 1; }
    # JUCE reads the decompressor internals (JPEG_INTERNALS), which pull in jpegint.h.
    install -m 644 "$jpeg/jpegint.h" "$prefix/include/"
    # The Windows jconfig.h declares boolean (unsigned char, as <rpcndr.h> does)
    # only when <rpcndr.h> has not been read. JUCE includes windows.h first and
    # then needs boolean from jpeglib's own headers: declare it always. The
    # type is unchanged, so the compiled library still matches.
    sed -i '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
        "$prefix/include/jconfig.h"
    grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h" \
        && ! grep -q '__RPCNDR_H__' "$prefix/include/jconfig.h" \
        || { echo "unexpected jconfig.h layout in $prefix/include" >&2; exit 1; }

    # libpng against mingw zlib, static only.
    local png
    png="$(src_dir libpng1.6)"
    cmake -S "$png" -B "$work/png" "${common[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        > "$work/png-configure.log" 2>&1 || { tail -n 30 "$work/png-configure.log" >&2; exit 1; }
    cmake --build "$work/png" -j "$JOBS" --target install > "$work/png-build.log" 2>&1 \
        || { tail -n 30 "$work/png-build.log" >&2; exit 1; }

    rm -rf "$prefix/share/man" "$prefix/share/doc" "$prefix/bin"
    echo "$want" > "$stamp"
    rm -rf "$work"
    log "$arch: done"
}

exec 9> "$CACHE/.lock-sources"
flock 9
fetch_sources
flock -u 9

for arch in "${ARCHS[@]}"; do
    (
        exec 8> "$CACHE/.lock-$arch"
        flock 8
        build_arch "$arch"
    )
done
