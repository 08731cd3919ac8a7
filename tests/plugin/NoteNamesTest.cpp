/*
 * Checks how a key number becomes a note name, first with the host kind passed in, then with the
 * kind the process is set to.
 */
#include <gtest/gtest.h>

#include "plugin/HostInfo.h"

namespace
{
using kwhostinfo::HostKind;

struct NameCase
{
    int key;
    HostKind host;
    const char* name;
};
} // namespace

TEST (NoteNames, OctaveNumbersFollowTheHost)
{
    // The octave is key / 12 less the host's offset: 60 gives 5, minus 2 for an unknown host, so
    // C3. A minus sign goes before the letter. Keys below 0 count as 0, but 151 is not capped.
    const NameCase cases[] = {
        { 60, HostKind::unknown, "C3" },   { 60, HostKind::reaper, "C4" },    { 60, HostKind::flStudio, "C5" },
        { 60, HostKind::proTools, "C4" },  { 60, HostKind::cubase, "C3" },
        { 0, HostKind::unknown, "-C2" },   { 0, HostKind::proTools, "-C1" },  { 0, HostKind::flStudio, "C0" },
        { 127, HostKind::unknown, "G8" },  { 127, HostKind::reaper, "G9" },
        { 13, HostKind::unknown, "-C#1" }, { 151, HostKind::unknown, "G10" }, { -5, HostKind::unknown, "-C2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (noteNameForHostKind (c.key, c.host), c.name) << c.key << " " << (int) c.host;
}

TEST (NoteNames, ClaimedHostDecides)
{
    const std::pair<HostKind, const char*> cases[] = {
        { HostKind::unknown, "C3" }, { HostKind::reaper, "C4" }, { HostKind::flStudio, "C5" } };
    for (const auto& [host, name] : cases)
    {
        kwhostinfo::overrideHostKind (host);
        EXPECT_EQ (noteNameForHost (60), name);
    }
    // The override outlasts a single call, so it is cleared before the default is checked.
    kwhostinfo::clearHostKindOverride();
    EXPECT_EQ (noteNameForHost (0), "-C2");
}
