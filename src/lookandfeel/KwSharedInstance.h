#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One instance of C per loaded module, shared by every holder: the first holder
// builds it, the last one to go deletes it. Holders declare these members right
// after their bases, ahead of the children that wear the look, so no widget ever
// points at a deleted look.
template <class C>
using KwShared = juce::SharedResourcePointer<C>;

// Sets the look only when it differs, so a widget already wearing it gets no
// look-and-feel change.
inline void kwWearLook (juce::Component& widget, juce::LookAndFeel* look)
{
    if (&widget.getLookAndFeel() != look)
        widget.setLookAndFeel (look);
}
