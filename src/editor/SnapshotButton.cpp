/*
 * Fills the selector with twelve snapshot buttons, indices 0 to 11 labelled 1 to 12, and connects
 * the row once all of them exist.
 */
#include "SnapshotButton.h"
#include "SnapButtonBase.h"

SnapshotButton::SnapshotButton() : KwButtonSelector ("Snapshot")
{
    panelColour = palette->getColour (colourSlot + 5);
    for (int i = 0; i < 12; ++i)
    {
        auto& b = addSelectorButton (std::make_unique<SnapButtonBase> (i), &look.get(), panelColour);
        b.setTooltip ("Select the snapshot, drag & drop one of snap button to other button for copy and paste");
        b.setButtonText (juce::String (i + 1));
    }
    connectRow();
}
