#include "HostInfo.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>

namespace kwhostinfo
{
static std::atomic<int> hostOverride { -1 };
void overrideHostKind (HostKind kind) { hostOverride.store ((int) kind); }
void clearHostKindOverride() { hostOverride.store (-1); }

HostKind currentHostKind()
{
    if (const int o = hostOverride.load(); o >= 0)
        return (HostKind) o;
    // Found from the host's executable path, the same all the process long; finding it
    // costs thousands of string compares, and the editor asks for every note name it shows.
    static const HostKind detected = []
    {
        const juce::PluginHostType host;
        if (host.isCubase())   return HostKind::cubase;
        if (host.isLogic())    return HostKind::logic;
        if (host.isReaper())   return HostKind::reaper;
        if (host.isFruityLoops()) return HostKind::flStudio;
        if (host.isProTools()) return HostKind::proTools;
        return HostKind::unknown;
    }();
    return detected;
}
} // namespace kwhostinfo

juce::String noteNameForHost (int key)
{
    auto host = kwhostinfo::currentHostKind();
    // The host kinds do not list the Cakewalk family, which counts octaves as Pro Tools does.
    static const bool sonarFamily = juce::PluginHostType().isSonar();
    if (host == kwhostinfo::HostKind::unknown && sonarFamily)
        host = kwhostinfo::HostKind::proTools;
    return noteNameForHostKind (key, host);
}
