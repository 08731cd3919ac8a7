/*
 * Paints on/off states across eight toggle buttons from the row's own mouse events. Each handler
 * turns the pointer position into a button, or null, and passes it to the paint-row base, which
 * carries out the hover, press and drag. Reset and tree refresh write the buttons with a
 * synchronous notification, so an attached parameter follows each change. The step cells must be
 * set before resized places the buttons.
 */
#include "NoteEcho_Buttonx16.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"

NoteEcho_Buttonx16::NoteEcho_Buttonx16()
{
    const auto e115 = palette->getColour (115);
    for (int i = 0; i < kwnecho::numSteps; ++i)
    {
        auto& b = stepButtons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (juce::String (i + 1));
        kwWearLook (b, &buttonLook.get());
        // Both flags are false so that mouse events reach the row, where a single drag can cross
        // several buttons.
        b.setInterceptsMouseClicks (false, false);
        b.setClickingTogglesState (true);
        b.setToggleState (true, juce::dontSendNotification);
        b.setTooltip ("Step On/Off: ");
        b.setOpaque (true);
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, e115 },
                             { juce::TextButton::buttonColourId, palette->getColour (114) },
                             { juce::TextButton::textColourOffId, kwshade::darken (e115, 0.7692308f) },
                             { juce::TextButton::textColourOnId, e115 } });
    }
    setOpaque (true);
}

NoteEcho_Buttonx16::~NoteEcho_Buttonx16()
{
    // An attachment's destructor unregisters from its button, so the attachments go while the
    // buttons still exist.
    stepAttachments.clear();
    for (auto& b : stepButtons)
        b.setLookAndFeel (nullptr);
}

void NoteEcho_Buttonx16::attachStepParameters (juce::AudioProcessorValueTreeState& state)
{
    // Without this a second call would leave two attachments on each button. The IDs count from 1
    // and the array from 0: "fx_necho_steponoff1" drives stepButtons[0].
    stepAttachments.clear();
    for (int k = 1; k <= kwnecho::numSteps; ++k)
        stepAttachments.push_back (kwAttachParameter<juce::ButtonParameterAttachment> (
            state, kwnecho::stepParameterId ("fx_necho_steponoff", k), stepButtons[(size_t) k - 1]));
}

void NoteEcho_Buttonx16::resetSteps()
{
    for (auto& b : stepButtons)
        b.setToggleState (true, juce::sendNotificationSync);
}

void NoteEcho_Buttonx16::refreshStepsFromTree (const juce::ValueTree& unitTree)
{
    kwnecho::forEachStepInTree (unitTree, "fx_necho_steponoff", [this] (int i, double v)
    {
        // Exactly 0.5 counts as off, and text that is not a number reads as 0, so off as well. A
        // step without a property keeps its state.
        stepButtons[(size_t) i].setToggleState (v > 0.5, juce::sendNotificationSync);
    });
}

juce::TextButton* NoteEcho_Buttonx16::findStepControlAt (juce::Point<int> position)
{
    // Only bounds are compared, so a disabled step is found like an enabled one. A point in a gap
    // between cells gives null.
    for (auto& b : stepButtons)
        if (b.getBounds().contains (position))
            return &b;
    return nullptr;
}

void NoteEcho_Buttonx16::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (117));
}

void NoteEcho_Buttonx16::resized()
{
    kwnecho::placeStepControls (stepCells, stepButtons, getHeight());
}

void NoteEcho_Buttonx16::mouseMove (const juce::MouseEvent& e) { hoverOnto (findStepControlAt (e.getPosition())); }
void NoteEcho_Buttonx16::mouseEnter (const juce::MouseEvent& e) { enterOnto (findStepControlAt (e.getPosition())); }
void NoteEcho_Buttonx16::mouseExit (const juce::MouseEvent&) { leaveRow(); }
void NoteEcho_Buttonx16::mouseDown (const juce::MouseEvent& e) { pressOn (findStepControlAt (e.getPosition())); }
// The column alone picks the switch, wherever the pointer is vertically.
void NoteEcho_Buttonx16::mouseDrag (const juce::MouseEvent& e) { dragOnto (findStepControlAt ({ e.getPosition().x, 0 })); }
void NoteEcho_Buttonx16::mouseUp (const juce::MouseEvent&) { release(); }
