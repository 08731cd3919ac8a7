#include "NoteNames.h"

namespace
{
int octaveOffsetFor (kwhostinfo::HostKind host) noexcept
{
    switch (host)
    {
        case kwhostinfo::HostKind::proTools:
        case kwhostinfo::HostKind::reaper:   return -1;
        case kwhostinfo::HostKind::flStudio: return 0;
        default:                             return -2;
    }
}
} // namespace

juce::String noteNameForHostKind (int key, kwhostinfo::HostKind host)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // Callers pass key-zone ends that may lie past 127; a negative key has no name.
    key = juce::jmax (0, key);
    const int octave = key / 12 + octaveOffsetFor (host);
    return (octave < 0 ? "-" : "") + juce::String (names[key % 12]) + juce::String (std::abs (octave));
}

juce::String noteNameForHost (int key)
{
    auto host = kwhostinfo::currentHostKind();
    // The host kinds do not list the Cakewalk family, which counts octaves as Pro Tools does.
    static const bool sonarFamily = juce::PluginHostType().isSonar();
    if (host == kwhostinfo::HostKind::unknown && sonarFamily)
        host = kwhostinfo::HostKind::proTools;
    return noteNameForHostKind (key, host);
}
