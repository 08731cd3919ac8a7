#!/usr/bin/env bash
# Damaged documents through the bundle in the headless host: the plug-in's own state
# document (--chunk-in) and the settings file that every instance reads at start-up.
# Every run must end in time (the parser once looped forever on some of them) and leave
# the instance's state, and the file on disk, as they were.
#
# damaged-documents.sh HOST PLUGIN [FORMAT]
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 HOST PLUGIN [vst3|vst2]" >&2; exit 2; }
host="$1" plugin="$2" format="${3:-vst3}"
[ -x "$host" ] || { echo "FAIL: host not built: $host"; exit 1; }
[ -e "$plugin" ] || { echo "FAIL: plug-in not built: $plugin"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The settings file lives under the home folder: a scratch one, never the user's.
export HOME="$work/home"
# The host needs no display; without one named, the framework would try ":0.0", which
# another program may hold or close at any moment.
export DISPLAY="no-display:"
settings="$HOME/KW-Plugins/KW-Marlune2 free.ini"
mkdir -p "$(dirname "$settings")"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME ARGS...: the host, bounded in time.
run() {
    local name="$1"; shift
    timeout 60 "$host" --plugin "$plugin" --format "$format" --quiet --bars 1 "$@" > "$work/$name.log" 2>&1
    local status=$?
    if [ "$status" -eq 124 ]; then
        fail "$name: the host did not finish within 60 s"
    elif [ "$status" -ne 0 ]; then
        fail "$name: the host exited with $status"; tail -n 5 "$work/$name.log"
    fi
    return "$status"
}

le32() {
    local n="$1"
    printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $(((n >> 8) & 255)))"
    printf "\\x$(printf %02x $(((n >> 16) & 255)))\\x$(printf %02x $(((n >> 24) & 255)))"
}

# chunk FILE PRINTF-FORMAT: the text in the host's form ("VC2!", length, text, zero byte).
chunk() {
    printf "$2" > "$work/text"
    local n
    n="$(stat -c %s "$work/text")"
    { printf 'VC2!'; le32 "$n"; cat "$work/text"; printf '\0'; } > "$1"
}

run default --chunk-out "$work/default.bin" || exit 1

root='<KWMARLUNE2FREE presetName="Damaged" seq_mode="3.0"'
decl='<?xml version="1.0" encoding="UTF-8"?> '
cases=(
    "pi-then-text|<a><?x?>b</a>"
    "pi-then-text-in-child|$decl$root><uistate><?x?>b</uistate></KWMARLUNE2FREE>"
    "pi-between-attributes|$root <?x?> seq_clock=\"2.0\"/>"
    "cut-2-byte|$root><uistate/>\\xc3"
    "cut-3-byte|$root><uistate/>\\xe2\\x82>"
    "cut-4-byte|$root><uistate/>\\xf0\\x9f\\x98>"
    "nul-bytes|$root seq_clock=\"2\\0\"/>\\0\\0"
    # More elements than the guard takes: the parser would build every one.
    "many-elements|$decl$root>$(printf '<b/>%.0s' $(seq 100000))</KWMARLUNE2FREE>"
)
for c in "${cases[@]}"; do
    name="${c%%|*}"
    chunk "$work/$name.bin" "${c#*|}"
    if run "$name" --chunk-in "$work/$name.bin" --chunk-out "$work/$name.after"; then
        cmp -s "$work/default.bin" "$work/$name.after" || fail "$name: the damaged document changed the state"
        grep -q "audio silent" "$work/$name.log" || fail "$name: no silent run"
    fi
done

# Settings files that froze every new instance at construction, or at its first save.
settings_cases=(
    "settings-pi-then-text|<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n  <VALUE name=\"window_width\" val=\"900\"/>\r\n<?x?>b</PROPERTIES>\r\n"
    "settings-cut-3-byte|<PROPERTIES><VALUE name=\"presetLocation\" val=\"\\xe2\\x82"
    "settings-markup-in-a-value|<PROPERTIES><VALUE name=\"x\" val=\"&lt;a&gt;&lt;?x?&gt;b&lt;/a&gt;\"/></PROPERTIES>"
    "settings-many-elements|<PROPERTIES><VALUE name=\"window_width\" val=\"900\"/>$(printf '<b/>%.0s' $(seq 100000))</PROPERTIES>"
)
for c in "${settings_cases[@]}"; do
    name="${c%%|*}"
    printf "${c#*|}" > "$settings"
    cp "$settings" "$work/$name.stored"
    if run "$name" --chunk-out "$work/$name.after"; then
        cmp -s "$work/default.bin" "$work/$name.after" || fail "$name: the instance did not start from its defaults"
    fi
    cmp -s "$settings" "$work/$name.stored" || fail "$name: the damaged settings file was changed"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all damaged documents refused, in time, with nothing changed"
