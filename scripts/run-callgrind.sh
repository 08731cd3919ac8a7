#!/usr/bin/env bash
# Instructions per block of the built bundles, played through the headless host under
# callgrind (512-sample blocks at 48 kHz, 120 BPM, transport playing): the difference of a
# long and a short run over the difference of their block counts, so loading, start-up and
# the stop at the end cancel out. Per case: the whole host loop, and the share inside the
# plug-in's processBlock. The reference is the minimal 16-step generator of bench/minimal.
#
#   bash scripts/run-callgrind.sh [case ...]       cases: hexa types full editor repaint frame
#                                                  (default all); the reference always runs first
#
# The editor case is another table: the instructions to open the editor off screen and paint
# it once (bench/EditorOpenBench.cpp, collected inside its openAndPaintOnce only), at display
# scales 1 and 2, beside the minimal editor of bench/minimal. The repaint case is the
# instructions of one full repaint of an editor already open and painted once (the mean of
# KW_CALLGRIND_REPAINTS repaints, default 5, collected inside repaintOnly only). The frame
# case is what one display frame of a playing editor paints (the meters' changed stretches,
# on every third frame the step LEDs too; the mean of KW_CALLGRIND_FRAMES frames, default 60,
# collected inside paintFramesOnly); the minimal editor shows nothing that moves.
#
# KW_BENCH_BUILD_DIR picks the build folder (default build-bench), KW_CALLGRIND_BLOCKS the
# two run lengths in blocks (default "1000 11000"), KW_CALLGRIND_BUNDLE another build of
# the plug-in's bundle to measure (an older one, say); KW_CALLGRIND_NO_BUILD=1 measures
# what is built; KW_BUILD_JOBS the build's parallel jobs (default 2); KW_CALLGRIND_KEEP=DIR
# keeps the callgrind outputs there, for callgrind_annotate.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KW_BENCH_BUILD_DIR:-$root/build-bench}"
read -r short long <<< "${KW_CALLGRIND_BLOCKS:-1000 11000}"
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(hexa types full editor repaint frame)
block_cases=(); editor_case=0; repaint_case=0; frame_case=0
for c in "${cases[@]}"; do
    case "$c" in
        editor) editor_case=1 ;;
        repaint) repaint_case=1 ;;
        frame) frame_case=1 ;;
        *) block_cases+=("$c") ;;
    esac
done

if [ "${KW_CALLGRIND_NO_BUILD:-0}" != 1 ]; then
bash "$root/scripts/setup.sh"
fi
if ! command -v valgrind >/dev/null; then
    sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends valgrind
fi

if [ "${KW_CALLGRIND_NO_BUILD:-0}" != 1 ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_BENCH=ON \
          -DKW_BUILD_TESTS=OFF -DKW_BUILD_TOOLS=ON -DKW_DELIVERABLE_TESTS=OFF >/dev/null
    cmake --build "$build" --parallel "${KW_BUILD_JOBS:-2}" \
          --target KwMarlune2_VST3 KwBenchMinimalGen_VST3 kw-headless-host kw_editor_bench
fi

host="$build/tools/kw-headless-host"
plugin="${KW_CALLGRIND_BUNDLE:-$build/KwMarlune2_artefacts/Release/VST3/KW-Marlune2_free.vst3}"
minimal="$build/bench/KwBenchMinimalGen_artefacts/Release/VST3/KW-Bench-MinimalGenerator.vst3"
work="$(mktemp -d)"
if [ -n "${KW_CALLGRIND_KEEP:-}" ]; then
    mkdir -p "$KW_CALLGRIND_KEEP"; work="$KW_CALLGRIND_KEEP"
else
    trap 'rm -rf "$work"' EXIT
fi

# The full load's rack, all nine effects, goes in through the plug-in's own document.
"$host" --plugin "$plugin" --bars 0 --quiet --chunk-out "$work/base.chunk" >/dev/null 2>&1
perl -e '
    local $/; open my $in, "<:raw", $ARGV[0] or die; my $d = <$in>;
    my $t = substr ($d, 8, length ($d) - 9);
    $t =~ s/midifx_order="[^"]*"/midifx_order="MIDIFX:20 10 30 40 50 60 70 80 90"/ or die "no rack order\n";
    open my $out, ">:raw", $ARGV[1] or die; print $out "VC2!", pack ("V", length $t), $t, "\0";
' "$work/base.chunk" "$work/full.chunk"

full=(--chunk-in "$work/full.chunk" --param seq_mode=4 --param hexa_trigprob=1
      --param hexa_stepact1=0.5 --param hexa_stepact4=0.5
      --param mod_unit1_type=0 --param mod1_lfo_rate=0.7
      --param mod_unit2_type=1 --param mod2_plfo_rate=0.8
      --param mod_unit3_type=2 --param mod3_slfo_spd=3
      --param mod_unit4_type=4 --param mod4_sah_dstrate=0.7
      --param mod_macro1=0.25 --param mod_macro2=0.5 --param mod_macro3=0.75 --param mod_macro4=1
      --param seq_shuffle=0.6 --param seq_shuffle_modsrc1=1 --param seq_shuffle_moddep1=0.4
      --param hexa_trigprob_modsrc1=2 --param hexa_trigprob_moddep1=-0.2
      --param hexa_accprob_modsrc1=3 --param hexa_accprob_moddep1=0.3
      --param fx_harm_pshift1=7 --param fx_harm_pshift2=12 --param fx_chance_ch=0.8
      --param fx_necho_repeat=3 --param fx_necho_pitch=5)
for k in 1 2 3 4 5 6 7; do
    full+=(--param "hexa_pitch$k=$(( (k * 5) % 13 ))" --param "hexa_pitch${k}_modsrc1=$(( 1 + k % 4 ))"
           --param "hexa_pitch${k}_moddep1=0.5")
done
for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do
    full+=(--param "mod3_slfo_vl$k=$(awk -v k="$k" 'BEGIN { printf "%.6f", ((k * 3) % 16) / 15 }')")
done
for u in 1 2 3 4; do full+=(--param "mod_unit${u}_onoff=1"); done
for k in 1 2 3 4 5 6 7 8 9 10 11 12; do full+=(--param "fx_chance_tarkey$k=1"); done
for k in 1 2 3 4 5 6 7 8; do full+=(--param "fx_ccctrl_target$k=$(( 20 + k ))"); done
for fx in tp oct harm scale vel chance necho midictrl ccctrl; do full+=(--param "fx_${fx}_onoff=1"); done
for s in fx_tp:1 fx_oct:5 fx_scale_root:6 fx_vel_rnd:7 fx_vel_rnghi:8 fx_harm_pshift1:2 fx_harm_vel1:5 \
         fx_chance_ch:3 fx_midictrl_mw:4 fx_midictrl_pb:6 fx_ccctrl_val1:1 fx_ccctrl_val2:7 fx_necho_pitch:2; do
    full+=(--param "${s%%:*}_modsrc1=${s##*:}" --param "${s%%:*}_moddep1=0.6")
done

# One run: total instructions and the processBlock share, then the block count.
measure() { # out-name blocks function-pattern host-arguments...
    local name="$1" blocks="$2" fn="$3"; shift 3
    name="$label_key-$name"
    local bars; bars="$(awk -v b="$blocks" 'BEGIN { printf "%.6f", b * 512 / 96000 }')"
    valgrind --tool=callgrind --callgrind-out-file="$work/$name.cg" \
        "$host" --rate 48000 --block 512 --tempo 120 --bars "$bars" --quiet "$@" \
        > /dev/null 2> "$work/$name.err" || { cat "$work/$name.err" >&2; exit 1; }
    local total inside played
    total="$(awk '/^(summary|totals):/ { print $2; exit }' "$work/$name.cg")"
    inside="$(callgrind_annotate --inclusive=yes --threshold=100 "$work/$name.cg" 2>/dev/null \
              | grep -F "$fn" | grep -v 'juce::AudioProcessor::' | head -1 | awk '{ gsub (",", "", $1); print $1 }')"
    played="$(sed -n 's/.* MIDI messages in \([0-9]*\) blocks.*/\1/p' "$work/$name.err")"
    echo "$total ${inside:-0} $played"
}

reference=""
report() { # label plug-in function-pattern host-arguments...
    local label="$1" bundle="$2" fn="$3"; shift 3
    label_key="$(echo "$label" | tr -c 'A-Za-z0-9\n' '_' | cut -c1-40)"
    read -r t1 i1 b1 <<< "$(measure short "$short" "$fn" --plugin "$bundle" "$@")"
    read -r t2 i2 b2 <<< "$(measure long "$long" "$fn" --plugin "$bundle" "$@")"
    local per inside
    per=$(( (t2 - t1) / (b2 - b1) ))
    inside=$(( (i2 - i1) / (b2 - b1) ))
    [ -n "$reference" ] || reference="$per"   # the first report is the reference
    printf "%-62s %12d %12d %8.2f\n" "$label" "$per" "$inside" "$(awk -v a="$per" -v b="$reference" 'BEGIN { print a / b }')"
}

if [ ${#block_cases[@]} -gt 0 ]; then
printf "Instructions per 512-sample block through the headless host (runs of %d and %d blocks)\n" "$short" "$long"
printf "%-62s %12s %12s %8s\n" "case" "host loop" "processBlock" "x ref"
report "minimal JUCE 16-step generator (reference)" "$minimal" "MinimalGenerator::processBlock("
ours="Kwmarlune2_freeAudioProcessor::processBlock("
for c in "${block_cases[@]}"; do
    case "$c" in
        hexa)  report "Hexa, default parameters" "$plugin" "$ours" --param seq_mode=4 ;;
        types) for m in 0 1 2 3 4 5; do report "seq_mode $m, default parameters" "$plugin" "$ours" --param "seq_mode=$m"; done ;;
        full)  report "full load: four unit kinds on targets, nine effects modulated" "$plugin" "$ours" "${full[@]}" ;;
        *) echo "unknown case $c" >&2; exit 1 ;;
    esac
done
echo "(x ref = host loop over the minimal generator's)"
fi

# Instructions inside one function of the editor bench, at scales 1 and 2 beside the minimal
# editor: a short name for the outputs, the table's title, the function collected, the number
# of runs the count is divided by, then the bench's further arguments.
# The bench's instructions inside $collect over $runs: name editor scale collect runs [arguments].
bench_cost() {
    local name="$1" editor="$2" scale="$3" collect="$4" runs="$5"; shift 5
    valgrind --tool=callgrind --callgrind-out-file="$work/$name.cg" --toggle-collect="$collect" \
        "$build/bench/kw_editor_bench" --once "$editor" --scale "$scale" "$@" > /dev/null 2> "$work/$name.err" \
        || { cat "$work/$name.err" >&2; exit 1; }
    awk -v n="$runs" '/^(summary|totals):/ { printf "%d\n", $2 / n; exit }' "$work/$name.cg"
}

editor_table() {
    local name="$1" title="$2" collect="$3" runs="$4"; shift 4
    local extra=("$@")
    cost() { bench_cost "$1" "$2" "$3" "$collect" "$runs" "${extra[@]}"; }
    printf "\n%s\n" "$title"
    printf "%-62s %14s %8s\n" "case" "instructions" "x ref"
    for s in 1 2; do
        ref="$(cost "$name-minimal-$s" minimal "$s")"
        ours="$(cost "$name-plugin-$s" plugin "$s")"
        printf "%-62s %14d %8.2f\n" "minimal editor of a few widgets (reference), scale $s" "$ref" 1
        printf "%-62s %14d %8.2f\n" "plug-in editor, scale $s" "$ours" "$(awk -v a="$ours" -v b="$ref" 'BEGIN { print a / b }')"
    done
}

# Construction, one paint into an image, deletion.
if [ "$editor_case" = 1 ]; then
    editor_table editor "Instructions to open the editor off screen and paint it once (the first open of the process)" \
        'kwbench::openAndPaintOnce*' 1
fi

# Full repaints of an editor open and painted once.
if [ "$repaint_case" = 1 ]; then
    repaints="${KW_CALLGRIND_REPAINTS:-5}"
    editor_table repaint "Instructions of one full repaint of an open editor (mean of $repaints)" \
        'kwbench::repaintOnly*' "$repaints" --repaint-only --repaints "$repaints"
fi

# Display frames of a playing editor open and painted once; ours alone.
if [ "$frame_case" = 1 ]; then
    frames="${KW_CALLGRIND_FRAMES:-60}"
    printf "\nInstructions of one display frame of a playing editor: its meters and step LEDs (mean of %s)\n" "$frames"
    printf "%-62s %14s\n" "case" "instructions"
    for s in 1 2; do
        printf "%-62s %14d\n" "plug-in editor, scale $s" \
            "$(bench_cost "frame-plugin-$s" plugin "$s" 'kwbench::paintFramesOnly*' "$frames" --frames-only --repaints "$frames")"
    done
fi
