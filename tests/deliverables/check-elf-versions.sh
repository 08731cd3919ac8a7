#!/usr/bin/env bash
# Reads the symbol versions and libraries a Linux module needs and fails when a host's
# loader could refuse it: packed relocations (GLIBC_ABI_DT_RELR), a glibc newer than the
# floor, any version of the C++ library, which the modules link statically, or a library
# a stock desktop system may lack.
#
# check-elf-versions.sh READELF GLIBC_FLOOR MODULE...
#   GLIBC_FLOOR  the newest glibc version a module may need, e.g. 2.35
set -uo pipefail

[ $# -ge 3 ] || { echo "usage: $0 READELF GLIBC_FLOOR MODULE..." >&2; exit 2; }
readelf="$1" floor="$2"
shift 2

# The libraries every desktop Linux with glibc 2.35 or later installs, by file name: a
# module needing any other (libjpeg's name differs between distributions) is refused on
# some of them unless the user installs a package first.
allowed_libraries=(
    # glibc itself (libdl, libpthread and librt remain as stubs since 2.34)
    ld-linux-x86-64.so.2 libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1
    # the audio devices: what every desktop's sound server and its ALSA clients use
    libasound.so.2
    # text rendering: the library behind every desktop's font stack
    libfreetype.so.6
    # zlib: part of every base system (dpkg, rpm and the kernel tools use it)
    libz.so.1
)

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for module in "$@"; do
    [ -f "$module" ] || { fail "module not built: $module"; continue; }
    if ! listing="$("$readelf" --version-info --wide "$module" 2>&1)"; then
        fail "$readelf cannot read $module: $listing"
        continue
    fi
    # The needed versions, one "library version" pair a line.
    needed="$(awk '
        /^Version needs section/ { inside = 1; next }
        /^Version (symbols|definition) section/ { inside = 0 }
        inside && /File: / { for (i = 1; i <= NF; i++) if ($i == "File:") file = $(i + 1) }
        inside && /Name: / { for (i = 1; i <= NF; i++) if ($i == "Name:") print file, $(i + 1) }' <<< "$listing")"
    if [ -z "$needed" ]; then
        fail "$module: no needed versions found (is it a dynamic ELF module?)"
        continue
    fi
    versions="$(awk '{ print $2 }' <<< "$needed" | sort -uV)"
    relr="$(grep -x 'GLIBC_ABI_DT_RELR' <<< "$versions")"
    newer="$(grep -E '^GLIBC_2\.' <<< "$versions" | while read -r v; do
        [ "$(printf '%s\n%s\n' "${v#GLIBC_}" "$floor" | sort -V | tail -n 1)" = "$floor" ] || echo "$v"
    done)"
    cxx="$(grep -E '^(GLIBCXX|CXXABI)_' <<< "$versions")"
    before=$failures
    [ -z "$relr" ] || fail "$module: needs GLIBC_ABI_DT_RELR (relocations stored packed: glibc 2.36 or later)"
    [ -z "$newer" ] || fail "$module: needs glibc versions newer than $floor:" $newer
    [ -z "$cxx" ] || fail "$module: needs the C++ library's versions (it is to be linked in):" $cxx
    # A dynamic C++ library would be needed even with no version named.
    libraries="$("$readelf" --dynamic --wide "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')"
    if grep -q '^libstdc++\.so' <<< "$libraries"; then
        fail "$module: needs libstdc++.so (the C++ library is to be linked in)"
    fi
    foreign="$(grep -vxF -f <(printf '%s\n' "${allowed_libraries[@]}") <<< "$libraries")"
    [ -z "$foreign" ] || fail "$module: needs libraries a stock system may lack:" $foreign
    if [ "$failures" -eq "$before" ]; then
        echo "ok: $module needs glibc $floor or older and no C++ library:" $versions
        echo "    libraries:" $libraries
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
