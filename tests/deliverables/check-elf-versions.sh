#!/usr/bin/env bash
# Reads the symbol versions a Linux module needs and fails when a host's loader
# could refuse it: packed relocations (GLIBC_ABI_DT_RELR), a glibc newer than the
# floor, or any version of the C++ library, which the modules link statically.
#
# check-elf-versions.sh READELF GLIBC_FLOOR MODULE...
#   GLIBC_FLOOR  the newest glibc version a module may need, e.g. 2.35
set -uo pipefail

[ $# -ge 3 ] || { echo "usage: $0 READELF GLIBC_FLOOR MODULE..." >&2; exit 2; }
readelf="$1" floor="$2"
shift 2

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
    if "$readelf" --dynamic --wide "$module" | grep -Eq 'NEEDED.*\[libstdc\+\+\.so'; then
        fail "$module: needs libstdc++.so (the C++ library is to be linked in)"
    fi
    if [ "$failures" -eq "$before" ]; then
        echo "ok: $module needs glibc $floor or older and no C++ library:" $versions
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
