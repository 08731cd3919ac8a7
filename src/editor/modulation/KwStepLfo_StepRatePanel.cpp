/*
 * Gives each step a rate, held in two widgets that share one column: a menu of note lengths and a
 * rotary box from 0 to 1. setRateMode shows one set and hides the other, but attaching, rotating,
 * dimming, saving and loading handle both, so the hidden set stays current. Both widgets are bound
 * to their own parameter per step, and loaded values are set with notifications so that they reach
 * those parameters. The column geometry is fetched in resized rather than worked out here.
 */
#include "KwStepLfo_StepRatePanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwStepLfoWindow.h"
#include "editor/KwParameterAttachment.h"

#include <vector>

namespace
{
const char* const rateTooltip = "Step Rate: Sets the LFO speed of each step";

// Anything but a whole id of the list reads as "Slave", so the menu always shows what its
// parameter holds.
int readRateId (const juce::var& v)
{
    const int fallback = (int) KwStepLfo_StepRatePanel::defaultMode1Rate;
    return kwslfo::readWhole (v, fallback, 1, KwStepLfo_StepRatePanel::numRateItems);
}

double readRateValue (const juce::var& v)
{
    return kwslfo::readNumber (v, KwStepLfo_StepRatePanel::defaultMode2Rate, 0.0, 1.0);
}
} // namespace

juce::StringArray KwStepLfo_StepRatePanel::rateItemTexts()
{
    // The order fixes the menu ids: entry 0 gets id 1, up to id 26 for "4/1". Ids are what
    // writeState saves, so moving an entry would change the rate that a saved id means.
    return { "Slave", "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D", "1/16", "1/8T",
             "1/16D", "1/8", "1/4T", "1/8D", "1/4", "1/2T", "1/4D", "1/2", "1/1T",
             "1/2D", "1/1", "2/1T", "1/1D", "2/1", "4/1T", "2/1D", "4/1" };
}

KwStepLfo_StepRatePanel::KwStepLfo_StepRatePanel()
{
    const auto texts = rateItemTexts();
    for (int k = 0; k < numSteps; ++k)
    {
        auto menu = std::make_unique<KwComboBox>();
        addAndMakeVisible (*menu);
        menu->setName ("Step Rate Menu");
        menu->setLookAndFeel (&*menuLook);
        menu->setEditableText (false);
        menu->setJustificationType (juce::Justification::centredLeft);
        menu->setScrollWheelEnabled (true);
        menu->setTooltip (rateTooltip);
        // Ids start at 1 because a combo box uses 0 for no selection.
        for (int i = 0; i < texts.size(); ++i)
            menu->addItem (texts[i], i + 1);
        menus[(size_t) k] = std::move (menu);

        auto box = std::make_unique<juce::Slider> ("stepratemode2");
        addAndMakeVisible (*box);
        box->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        box->setLookAndFeel (&*boxLook);
        box->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // The sweep covers 1.4 pi, or 252 degrees. Its middle, 2 pi, points straight up, and the
        // final true stops the drag at either end instead of wrapping round.
        box->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        box->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        box->setVelocityBasedMode (true);
        box->setVelocityModeParameters (1.0, 1, 0.015, true);
        box->setRange (0.0, 1.0);
        box->setValue (defaultMode2Rate, juce::dontSendNotification);
        box->setTooltip (rateTooltip);
        boxes[(size_t) k] = std::move (box);
    }

    // The box text starts out white; applyMainColour later gives it the main colour.
    applyColours (mainColour, juce::Colours::white);

    buildDefaultState();
    for (int k = 0; k < numSteps; ++k)
    {
        // Menus shown and boxes hidden is the arrangement that setRateMode makes for mode 0.
        menus[(size_t) k]->setSelectedId (1, juce::dontSendNotification);
        boxes[(size_t) k]->setVisible (false);
    }
    setOpaque (true);
    setTooltip (rateTooltip);
}

KwStepLfo_StepRatePanel::~KwStepLfo_StepRatePanel()
{
    for (int k = 0; k < numSteps; ++k)
    {
        // Attachments go first, while the widgets they listen to still exist, and the looks come
        // off before the widgets are destroyed.
        menuAttachments[(size_t) k].reset();
        boxAttachments[(size_t) k].reset();
        menus[(size_t) k]->setLookAndFeel (nullptr);
        boxes[(size_t) k]->setLookAndFeel (nullptr);
    }
}

void KwStepLfo_StepRatePanel::attachParameters (juce::AudioProcessorValueTreeState& parameterState,
                                                const juce::String& mode1IdPrefix, const juce::String& mode2IdPrefix)
{
    for (int k = 0; k < numSteps; ++k)
    {
        const auto id1 = mode1IdPrefix + juce::String (k + 1), id2 = mode2IdPrefix + juce::String (k + 1);
        // Reset before the new attachment is built: a plain assignment would create the new one
        // while the old one was still bound to the same widget.
        menuAttachments[(size_t) k].reset();
        menuAttachments[(size_t) k] = kwAttachParameter<juce::ComboBoxParameterAttachment> (parameterState, id1,
                                                                                            *menus[(size_t) k]);
        menus[(size_t) k]->setComponentID (id1);
        boxAttachments[(size_t) k].reset();
        boxAttachments[(size_t) k] = kwAttachParameter<juce::SliderParameterAttachment> (parameterState, id2,
                                                                                        *boxes[(size_t) k]);
        boxes[(size_t) k]->setComponentID (id2);
    }
}

void KwStepLfo_StepRatePanel::setRateMode (int mode)
{
    // Visibility is touched only on a real change of mode. Mode 0 shows the menus and mode 1 the
    // boxes; another value hides both.
    if (mode == rateMode)
        return;
    rateMode = mode;
    for (int k = 0; k < numSteps; ++k)
    {
        menus[(size_t) k]->setVisible (mode == 0);
        boxes[(size_t) k]->setVisible (mode == 1);
    }
}

void KwStepLfo_StepRatePanel::setStepRate (int step, float x, bool randomise)
{
    if (! juce::isPositiveAndBelow (step, numSteps))
        return;
    // x in 0..1 is spread over the 26 ids: 0 gives 1, 0.5 gives 13 (13.5 cut down) and 1 gives 26.
    // Without randomise, x is ignored and both widgets return to their defaults.
    const int id = randomise ? juce::jlimit (1, numRateItems, (int) (x * 25.0f + 1.0f)) : 1;
    boxes[(size_t) step]->setValue (randomise ? (double) x : (double) defaultMode2Rate, juce::sendNotificationSync);
    // The box reports its change at once, but the menu's listeners are told later from the message
    // loop, so its parameter may still hold the old rate when this returns.
    menus[(size_t) step]->setSelectedId (id, juce::sendNotificationAsync);
}

void KwStepLfo_StepRatePanel::rotateWindow (bool toRight, int start, int size)
{
    // Both widgets' values are gathered in window order, rotated as copies and put back on the
    // same steps, so no step is overwritten before it has been read.
    const auto steps = kwslfo::windowSteps (start, size);
    std::vector<double> values;
    std::vector<int> ids;
    for (auto s : steps)
    {
        values.push_back (boxes[(size_t) s]->getValue());
        ids.push_back (menus[(size_t) s]->getSelectedId());
    }
    kwslfo::rotateByOne (values, toRight);
    kwslfo::rotateByOne (ids, toRight);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        boxes[(size_t) steps[i]]->setValue (values[i], juce::sendNotificationSync);
        menus[(size_t) steps[i]]->setSelectedId (ids[i], juce::sendNotificationSync);
    }
}

void KwStepLfo_StepRatePanel::dimOutsideWindow (int start, int size)
{
    // Both sets are dimmed, so a change of mode shows the same window.
    kwslfo::dimOutside (menus, start, size);
    kwslfo::dimOutside (boxes, start, size);
}

void KwStepLfo_StepRatePanel::buildDefaultState()
{
    // Fills the tree only; the menus and boxes are not changed.
    juce::ValueTree tree ("steprate");
    for (int k = 1; k <= numSteps; ++k)
    {
        tree.setProperty (mode1Prefix + juce::String (k), (double) defaultMode1Rate, nullptr);
        tree.setProperty (mode2Prefix + juce::String (k), (double) defaultMode2Rate, nullptr);
    }
    state = tree;
}

void KwStepLfo_StepRatePanel::writeState()
{
    if (! state.isValid())
        buildDefaultState();
    for (int k = 1; k <= numSteps; ++k)
    {
        // Both rates are saved whichever mode is showing, so the hidden one is not lost.
        state.setProperty (mode1Prefix + juce::String (k), menus[(size_t) k - 1]->getSelectedId(), nullptr);
        state.setProperty (mode2Prefix + juce::String (k), boxes[(size_t) k - 1]->getValue(), nullptr);
    }
}

juce::ValueTree KwStepLfo_StepRatePanel::getState()
{
    writeState();
    return state;
}

void KwStepLfo_StepRatePanel::readState (juce::ValueTree tree)
{
    // The values it knows are copied; the row keeps its own tree, so nothing foreign is saved again.
    if (! tree.isValid())
        return;
    for (int k = 1; k <= numSteps; ++k)
    {
        // A property absent from the tree comes back as a void var and is left to the reader
        // functions, so each step is set even from a partial tree.
        menus[(size_t) k - 1]->setSelectedId (readRateId (tree.getProperty (mode1Prefix + juce::String (k))),
                                              juce::sendNotificationSync);
        boxes[(size_t) k - 1]->setValue (readRateValue (tree.getProperty (mode2Prefix + juce::String (k))),
                                         juce::sendNotificationSync);
    }
}

void KwStepLfo_StepRatePanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (89));
}

void KwStepLfo_StepRatePanel::resized()
{
    const auto columns = kwslfo::columnsForRow (*this);
    // Without a full set of columns the previous rectangles and bounds stay, which also keeps the
    // indexing below within stepRects.
    if (columns.size() != numSteps)
        return;
    stepRects = columns;
    for (int k = 0; k < numSteps; ++k)
    {
        // Menu and box get the same rectangle, as setRateMode never shows both at once.
        menus[(size_t) k]->setBounds (stepRects[k]);
        boxes[(size_t) k]->setBounds (stepRects[k]);
    }
}

void KwStepLfo_StepRatePanel::applyColours (juce::Colour main, juce::Colour boxText)
{
    const auto back = palette->getColour (89);
    for (int k = 0; k < numSteps; ++k)
    {
        kwcolours::set (*menus[(size_t) k], { { juce::ComboBox::backgroundColourId, back },
                                              { juce::ComboBox::textColourId, back },
                                              { juce::ComboBox::outlineColourId, main } });
        kwcolours::set (*boxes[(size_t) k], { { juce::Slider::backgroundColourId, back },
                                              { juce::Slider::textBoxOutlineColourId, main.withAlpha ((juce::uint8) 0x59) },
                                              { juce::Slider::textBoxTextColourId, boxText } });
    }
}

void KwStepLfo_StepRatePanel::applyMainColour (const juce::Colour& main)
{
    applyColours (main, main);
    repaint();
}
