#!/usr/bin/env bash
# Checks one Windows plug-in binary: PE flavour, that it is a DLL, its file
# name and folder, the entry points it exports, and that it imports nothing
# but DLLs every Windows installation has (the C++ runtime, pthreads and the
# image libraries are linked in statically).
#
# check-pe.sh OBJDUMP FILE BITS PATH_SUFFIX EXPORT...
#   BITS         64 (PE32+, x86-64) or 32 (PE32, i386)
#   PATH_SUFFIX  how FILE's path must end, e.g. "X.vst3/Contents/x86-win/X.vst3"
set -uo pipefail

[ $# -ge 5 ] || { echo "usage: $0 OBJDUMP FILE BITS PATH_SUFFIX EXPORT..." >&2; exit 2; }
objdump="$1" file="$2" bits="$3" suffix="$4"
shift 4

# DLLs that ship with Windows itself.
SYSTEM_DLLS="advapi32 comctl32 comdlg32 crypt32 d2d1 d3d11 dwrite dxgi gdi32 gdiplus imm32
kernel32 msvcrt ole32 oleaut32 opengl32 rpcrt4 setupapi shell32 shlwapi user32 uuid uxtheme
version winhttp wininet winmm ws2_32 wsock32 dwmapi bcrypt"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -f "$file" ] || { echo "FAIL: no such file: $file"; exit 1; }
case "$file" in
    *"$suffix") echo "ok: path ends with $suffix" ;;
    *) fail "path $file does not end with $suffix" ;;
esac

headers="$("$objdump" -p "$file" 2>&1)" || { echo "FAIL: $objdump cannot read $file: $headers"; exit 1; }

case "$bits" in
    64) want_format="pei-x86-64" want_magic="020b" ;;
    32) want_format="pei-i386"   want_magic="010b" ;;
    *)  echo "BITS must be 32 or 64" >&2; exit 2 ;;
esac
grep -q "file format $want_format\$" <<<"$headers" || fail "not $want_format: $(grep -m1 'file format' <<<"$headers")"
grep -Eq "^Magic[[:space:]]+$want_magic" <<<"$headers" \
    || fail "optional-header magic is not $want_magic ($( [ "$bits" = 64 ] && echo PE32+ || echo PE32))"
# The DLL flag (0x2000) in the COFF characteristics.
characteristics="$(sed -n 's/^Characteristics[[:space:]]\+0x\([0-9a-fA-F]\+\).*/\1/p' <<<"$headers" | head -n 1)"
if [ -z "$characteristics" ] || [ $(( 0x$characteristics & 0x2000 )) -eq 0 ]; then
    fail "not flagged as a DLL (characteristics 0x$characteristics)"
fi

# Exported names: the lines of the name pointer table.
exports="$(awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
                on && /^[[:space:]]*\[/ { sub(/^[[:space:]]*\[[[:space:]]*[0-9]+\][[:space:]]*/, ""); print; next }
                on { on = 0 }' <<<"$headers")"
for name in "$@"; do
    if grep -qx -- "$name" <<<"$exports"; then
        echo "ok: exports $name"
    else
        fail "does not export $name (exports: $(tr '\n' ' ' <<<"$exports"))"
    fi
done

imports="$(sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' <<<"$headers" | tr -d '\r')"
[ -n "$imports" ] || fail "no import table found"
while read -r dll; do
    [ -n "$dll" ] || continue
    base="$(tr '[:upper:]' '[:lower:]' <<<"${dll%.*}")"
    if grep -qw -- "$base" <<<"$SYSTEM_DLLS"; then
        echo "ok: imports $dll"
    else
        fail "imports $dll, which is not a Windows system DLL"
    fi
done <<<"$imports"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed for $file"
    exit 1
fi
echo "all checks passed for $file"
