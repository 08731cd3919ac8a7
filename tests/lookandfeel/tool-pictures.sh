#!/usr/bin/env bash
# The picture and cost tools on a machine without a display:
#   tool-pictures.sh HOST BUNDLE GALLERY OUTDIR
# the headless host writes the editor at 100 % and 200 %, the gallery writes its sheets.
set -euo pipefail
host="$1"; bundle="$2"; gallery="$3"; out="$4"
rm -rf "$out"; mkdir -p "$out"
# The host starts a private X server of its own for the editor when no DISPLAY is set.
# The gallery needs none; it is given one that cannot exist, since with DISPLAY unset the
# framework tries :0, which another program's private server may hold.
unset DISPLAY

png_size() {   # width and height from the PNG header
    local b; b=($(od -An -tu1 -j16 -N8 "$1"))
    echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] )) $(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}
expect_size() {
    local got; got="$(png_size "$1")"
    [ "$got" = "$2" ] || { echo "FAIL: $1 is $got, expected $2"; exit 1; }
    # A window that never painted compresses to almost nothing; the editor's title does not.
    [ "$(stat -c %s "$1")" -gt 8000 ] || { echo "FAIL: $1 looks empty"; exit 1; }
    echo "ok: $1 $got"
}

"$host" --plugin "$bundle" --quiet --bars 0 --editor-png "$out/editor.png"
expect_size "$out/editor.png" "1140 650"
"$host" --plugin "$bundle" --quiet --bars 1 --param seq_mode=4 --scale 2 --editor-png "$out/editor@2x.png"
expect_size "$out/editor@2x.png" "2280 1300"
# All nine effect units in the rack, one of them minimised.
nine="MIDIFX:10 20 30 40 50 60 70 80 91"
"$host" --plugin "$bundle" --quiet --bars 0 --rack-order "$nine" --editor-png "$out/editor-rack.png"
expect_size "$out/editor-rack.png" "1140 650"
"$host" --plugin "$bundle" --quiet --bars 0 --rack-order "$nine" --scale 2 --editor-png "$out/editor-rack@2x.png"
expect_size "$out/editor-rack@2x.png" "2280 1300"
"$host" --plugin "$bundle" --quiet --bars 0 --rack-order "$nine" --rack-view 0.5 --editor-png "$out/editor-rack-end.png"
expect_size "$out/editor-rack-end.png" "1140 650"

# The editor's cost is measured on a server of the host's own that frames as a desktop does;
# unset, the framework would frame at 100 Hz and the figure would not be a desktop's.
cost="$("$host" --plugin "$bundle" --quiet --bars 0 --editor-cost-ms 1 2>&1)"
grep -q "^display frames at 60 Hz$" <<< "$cost" || { echo "FAIL: editor cost not measured at 60 Hz:"; echo "$cost"; exit 1; }
echo "ok: editor cost measured at 60 Hz"

DISPLAY=:65535 "$gallery" --out "$out/gallery"
for sheet in base dialogs knobs sliders numberboxes menus waves icons buttons-icon buttons-framed buttons-step \
             buttons-text buttons-symbol buttons-toggle labels labels-menus mod-buttons mod-labels steplfo; do
    [ -s "$out/gallery/$sheet.png" ] || { echo "FAIL: no $sheet sheet"; exit 1; }
    echo "ok: $out/gallery/$sheet.png $(png_size "$out/gallery/$sheet.png")"
done
