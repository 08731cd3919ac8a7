/*
 * Gives one three-button selector two faces, direction or octave. It starts with the direction
 * texts, and setDirectionMode swaps only texts and tooltips, leaving the attached parameter alone.
 */
#include "DarkSeqDirTpButton.h"

DarkSeqDirTpButton::DarkSeqDirTpButton() : KwModPairSelector ("Dark Dir", true, 0.28f, 0.328f, 0.0f, { 3 })
{
    addButtons ({ ">", "<", "?" }, "Changes the running direction");
    connectRow();
    modPair.setModKnobPairDepthColour (palette->getColour (110));
    texts = { ">", "<", "?" };
}

void DarkSeqDirTpButton::setDirectionMode (bool direction)
{
    directionMode = direction;
    texts = direction ? juce::StringArray { ">", "<", "?" } : juce::StringArray { "-1", "0", "+1" };
    const juce::String tip = direction ? "Changes the running direction" : "Sets the row octave +/- 1octave";
    for (int i = 0; i < buttons.size(); ++i)
    {
        // The size check gives a button without a matching text an empty one.
        buttons[i]->setButtonText (i < texts.size() ? texts[i] : juce::String());
        buttons[i]->setTooltip (tip);
    }
}
