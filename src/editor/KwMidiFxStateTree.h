#pragma once
#include "editor/KwEditorModel.h"

// The state's "midifx" tree (shared): rack order, lock flag, scroll position, Scale title.
juce::ValueTree getMidiFxStateTree (const KwEditorModel& model);
