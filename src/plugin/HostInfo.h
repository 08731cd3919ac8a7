#pragma once
#include "core/NoteNames.h"

// Test seam: the framework cannot tell the host here.
namespace kwhostinfo
{
void overrideHostKind (HostKind kind);   // claims a host for every instance made afterwards
void clearHostKindOverride();
HostKind currentHostKind();
}

// Note names as the host this instance runs in numbers its octaves.
juce::String noteNameForHost (int key);
