/*
 * Builds sixteen rotary boxes in one shared style, ties each to its own parameter and puts them on
 * rectangles handed in from outside. The constructor only styles the boxes; values arrive once
 * attachChainerStepSliders has run, and positions once slots has been filled and resized has
 * copied them.
 */
#include "KwMarl2_ChainerStepPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "KwPanelSetUp.h"

void kwSetUpChainerBox (juce::Component& owner, juce::Slider& box, juce::LookAndFeel* look, const juce::String& name,
                        const juce::String& tooltip, const GuiColourPalette& palette)
{
    owner.addAndMakeVisible (box);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (box, look);
    box.setName (name);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    kwcolours::set (box, { { juce::Slider::backgroundColourId, palette.getColour (5) },
                           { juce::Slider::textBoxTextColourId, kwshade::lighten (palette.getColour (111), 0.43478262f) },
                           { juce::Slider::textBoxOutlineColourId, kwshade::lighten (palette.getColour (111), 0.9090909f) } });
    box.setOpaque (true);
    box.setTooltip (tooltip);
}

KwMarl2_ChainerStepPanel::KwMarl2_ChainerStepPanel()
{
    panelColour = palette->getColour (5);
    for (auto& b : boxes)
        kwSetUpChainerBox (*this, b, &look.get(), "ChainerStep", "Set the snapshot of this step", *palette);
    setOpaque (true);
}

KwMarl2_ChainerStepPanel::~KwMarl2_ChainerStepPanel() { attachments.clear(); }

void KwMarl2_ChainerStepPanel::attachChainerStepSliders (juce::AudioProcessorValueTreeState& state)
{
    // Old attachments go first, so a second call never leaves a box driven by two of them.
    attachments.clear();
    for (int n = 1; n <= 16; ++n)
    {
        // Parameter ids count from 1 and boxes from 0, so step 1 drives boxes[0]. An absent
        // parameter still adds a null entry.
        const auto id = "snapshot_chainer_step" + juce::String (n);
        attachments.push_back (state.getParameter (id) != nullptr
                                   ? std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, boxes[(size_t) n - 1])
                                   : nullptr);
    }
}

void KwMarl2_ChainerStepPanel::enableChainerSteps (int n)
{
    // The limit is inclusive: n = 3 leaves four boxes enabled, n = -1 none.
    for (int i = 0; i < 16; ++i)
        if (boxes[(size_t) i].isEnabled() != (i <= n))
            boxes[(size_t) i].setEnabled (i <= n);
}

void KwMarl2_ChainerStepPanel::resized()
{
    // A box without a slot gets empty bounds.
    for (int i = 0; i < 16; ++i)
        boxes[(size_t) i].setBounds (i < slots.size() ? slots[i] : juce::Rectangle<int>());
}
