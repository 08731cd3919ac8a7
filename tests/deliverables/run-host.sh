#!/usr/bin/env bash
# Loads a built plug-in in the headless host, checks the identity the host
# sees through the format, and plays two bars on a running transport.
#
# run-host.sh [--wine PREFIX_DIR] HOST FORMAT PLUGIN
#   --wine PREFIX_DIR  HOST is a Windows program: run it under wine, in a
#                      private prefix (created on first use), with no display.
#   FORMAT             vst3 or vst2
set -uo pipefail

wine_prefix=""
if [ "${1:-}" = "--wine" ]; then
    wine_prefix="$2"
    shift 2
fi
[ $# -eq 3 ] || { echo "usage: $0 [--wine PREFIX_DIR] HOST FORMAT PLUGIN" >&2; exit 2; }
host="$1" format="$2" plugin="$3"

[ -f "$host" ] || { echo "FAIL: host not built: $host"; exit 1; }
[ -e "$plugin" ] || { echo "FAIL: plug-in not built: $plugin"; exit 1; }

out="$(mktemp)" err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT

args=(--format "$format" --info --quiet --bars 2 --tempo 120 --block 512 --rate 48000 --param-index 0=norm:0.8)

if [ -n "$wine_prefix" ]; then
    command -v wine > /dev/null || { echo "FAIL: wine is not installed (Debian package wine64)"; exit 1; }
    mkdir -p "$wine_prefix"
    export WINEPREFIX="$(cd "$wine_prefix" && pwd)"
    export WINEDEBUG=-all
    # No Mono/Gecko installers, no display: console programs only.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i > /dev/null 2>&1 || { echo "FAIL: wineboot could not create $WINEPREFIX"; exit 1; }
    fi
    winplugin="$(winepath -w "$plugin" 2> /dev/null)"
    wine "$host" --plugin "$winplugin" "${args[@]}" > "$out" 2> "$err"
    status=$?
    # The prefix's own server only; the test holds the prefix alone.
    wineserver -k > /dev/null 2>&1 || true
else
    "$host" --plugin "$plugin" "${args[@]}" > "$out" 2> "$err"
    status=$?
fi

sed -i 's/\r$//' "$out" "$err"
# The host prints the facts on stdout and its summary of the run on stderr.
cat "$err" >> "$out"
cat "$out"
if [ "$status" -ne 0 ]; then
    echo "FAIL: host exited with $status"
    grep -v -e '^it looks like wine32' -e 'multiarch needs' -e 'dpkg --add-architecture' \
            -e 'apt-get install wine32' "$err" | tail -n 20
    exit 1
fi

failures=0
expect_line() { # expect_line DESCRIPTION EXTENDED_REGEX
    if grep -Eqx -- "$2" "$out"; then
        echo "ok: $1"
    else
        echo "FAIL: $1: no line matching /$2/"
        failures=$((failures + 1))
    fi
}
expect_count() { # expect_count DESCRIPTION EXTENDED_REGEX N
    local n
    n="$(grep -Ecx -- "$2" "$out")"
    if [ "$n" -eq "$3" ]; then
        echo "ok: $1"
    else
        echo "FAIL: $1: $n lines match /$2/, expected $3"
        failures=$((failures + 1))
    fi
}

# The product's identity, as every host must see it.
expect_line "name"    'name: KW-Marlune2_free'
expect_line "vendor"  'vendor: KW-Plugins'
expect_line "version" 'version: 1\.4\.0(\.0)?'
case "$format" in
    vst3) expect_line "format" 'format: VST3'
          expect_line "category" 'category: Instrument\|Synth' ;;
    vst2) expect_line "format" 'format: VST'
          expect_line "category" 'category: Synth' ;;
esac
expect_line "instrument"         'instrument: yes'
expect_line "MIDI in"            'accepts MIDI: yes'
expect_line "MIDI out"           'produces MIDI: yes'
expect_line "not a MIDI effect"  'MIDI effect: no'
expect_line "no tail"            'tail: 0 s'
expect_count "no input bus"      'input bus: .*' 0
case "$format" in
    vst3) expect_count "one output bus" 'output bus: .*' 1
          expect_line "stereo output"   'output bus: .* 2 ch \(Stereo\)' ;;
    vst2) # VST2 has no buses, only pins. The pin flags that would mark the
          # pair as one stereo bus are unknown to fst, so a host sees two
          # enabled mono outputs.
          channels="$(awk '/^output bus: .* [0-9]+ ch \([^)]*\)$/ { n += $(NF - 2) } END { print n + 0 }' "$out")"
          if [ "${channels:-0}" -eq 2 ]; then
              echo "ok: two output channels"
          else
              echo "FAIL: two output channels: the host sees ${channels:-0} enabled output channels"
              failures=$((failures + 1))
          fi ;;
esac

# Two bars at 120 BPM and 48 kHz: 192000 samples in 512-sample blocks.
# The Hexa pattern's 33 steps all sound and end; the stop release follows.
expect_line "played two bars" '[0-9]+ MIDI messages in [0-9]+ blocks \(192000 samples\); audio silent; 33 notes, 0 hanging, [0-9]+ note-offs for keys not sounding \(the stop release\)'

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
