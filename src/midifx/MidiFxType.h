#pragma once

// Effect types as the rack-order text and the units number them (code = (type + 1) * 10).
enum class MidiFxType : int
{
    octave = 0, transpose, harmonizer, scale, velocity, noteChance, noteEcho, midiCtrl, midiCc
};
static constexpr int kNumMidiFxTypes = 9;
