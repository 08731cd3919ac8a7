/*
 * Lets the user choose a modulation source for one slot and set its depth. The menu, a dropped
 * handle and the attached parameter all end in the hidden sourceSlider, whose value is the only
 * record of the source. A change there runs refreshModSlotSource, which restyles the depth knob
 * and passes the colour to the enclosing KwModulatableKnob. Depth changes travel from depthKnob to
 * that same knob, with slotIndex telling it which slot is speaking.
 */
#include "FxModKnob.h"
#include "render/KwWidgetBuffer.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

#include "KwModSources.h"
#include "KwModulatableKnob.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwColourShades.h"

//==============================================================================
// Made without a text box, so setting it up rebuilds none. Every change of what it shows
// repaints it.
FxModKnob::PopupSlider::PopupSlider() : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
    kwpaint::bufferToImage (*this);
}

void FxModKnob::PopupSlider::mouseDown (const juce::MouseEvent& e)
{
    // Remembered for the whole gesture: the drag and release that follow must skip the base class
    // too, since it never saw this press.
    menuPress = e.mods.isRightButtonDown();
    if (! menuPress)
    {
        juce::Slider::mouseDown (e);
        return;
    }
    if (auto* slot = findParentComponentOfClass<FxModKnob>())
        slot->showModSourceMenu();
}

// The press that opened the menu moves nothing.
void FxModKnob::PopupSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! menuPress)
        juce::Slider::mouseDrag (e);
}

void FxModKnob::PopupSlider::mouseUp (const juce::MouseEvent& e)
{
    // Clears the flag as it reads it, so the next press starts afresh.
    if (! std::exchange (menuPress, false))
        juce::Slider::mouseUp (e);
}

double FxModKnob::PopupSlider::snapValue (double v, DragMode)
{
    // 0.498 becomes 0.5, while 0.49 stays. JUCE asks this for the user's own moves, not for
    // setValue, so values from the parameter are kept as they are.
    return v > 0.495 && v < 0.505 ? 0.5 : v;
}

//==============================================================================
const juce::StringArray& FxModKnob::sourceLabels()
{
    // Indexed by source: 3 is unit 3 and 7 is macro 3, both labelled "3". The colour tells them
    // apart.
    static const juce::StringArray labels { "", "1", "2", "3", "4", "1", "2", "3", "4", "5", "6", "7", "8" };
    return labels;
}

FxModKnob::FxModKnob()
{
    for (int i = 0; i < 4; ++i)
        unitColours[(size_t) i] = palette->getColour (98 + i);
    macroColour = palette->getColour (106);

    configureModDepthKnob (*this, depthKnob, "Mod", "Mod depth of this parameter, right click/drag&drop to assign a mod source",
                           juce::Colour (0xff87ceeb));
    // Until an attachment brings the parameters' ranges.
    depthKnob.setRange (-1.0, 1.0, 0.0);
    depthKnob.setValue (0.0, juce::dontSendNotification);
    sourceSlider.setRange (0.0, (double) kwmodsrc::numSources, 1.0);
    // Set after the first ranges and values, so the set-up above calls neither handler.
    depthKnob.onValueChange = [this] { onModDepthChanged(); };
    sourceSlider.onValueChange = [this] { onModSourceChanged(); };
    setOpaque (true);
    // The slot has no parent yet, so this first refresh reaches only its own controls.
    refreshModSlotSource();
}

FxModKnob::~FxModKnob()
{
    // The attachments listen to the sliders and must go while both exist. The knob then lets go of
    // the shared look.
    depthAttachment.reset();
    sourceAttachment.reset();
    depthKnob.setLookAndFeel (nullptr);
}

void FxModKnob::bindModSlot (juce::AudioProcessorValueTreeState& state, const juce::String& sourceId,
                             const juce::String& depthId)
{
    // Both old attachments go first, so loading the new values cannot write into the previously
    // bound parameters.
    depthAttachment.reset();
    sourceAttachment.reset();
    depthAttachment = kwAttachParameter<juce::SliderParameterAttachment> (state, depthId, depthKnob);
    sourceAttachment = kwAttachParameter<juce::SliderParameterAttachment> (state, sourceId, sourceSlider);
    // An attached source equal to the slider's present value sends no change, so the slot is
    // refreshed in any case.
    refreshModSlotSource();
}

void FxModKnob::setModSlotColour (juce::Colour colour)
{
    slotColour = colour;
    kwcolours::set (depthKnob, juce::Slider::backgroundColourId, colour);
    depthKnob.repaint();
    repaint();
}

void FxModKnob::setModSlotOutlineColour (juce::Colour colour)
{
    outlineColour = colour;
    kwcolours::set (depthKnob, juce::Slider::rotarySliderOutlineColourId, colour);
}

int FxModKnob::getSource() const
{
    // An attachment can replace the slider's range, so the value is clamped before it is used as
    // an index.
    return juce::jlimit (0, kwmodsrc::numSources, (int) sourceSlider.getValue());
}

void FxModKnob::setSource (int source)
{
    sourceSlider.setValue ((double) source, juce::sendNotificationSync);
    // An unchanged value sends nothing; the slot still shows it (and "none" zeroes the depth).
    refreshModSlotSource();
}

void FxModKnob::setDepth (double depth)
{
    depthKnob.setValue (depth, juce::sendNotificationSync);
}

// One setSource call can run this twice, from the value change and directly. That does no harm, as
// the result depends only on the current source.
void FxModKnob::refreshModSlotSource()
{
    const int s = getSource();
    depthKnob.setTextValueSuffix (sourceLabels()[s]);
    depthKnob.repaint();   // its look draws the suffix, which repaints nothing by itself

    juce::Colour handed = juce::Colours::transparentBlack;
    if (s == 0)
    {
        kwcolours::set (depthKnob, { { juce::Slider::trackColourId, juce::Colours::transparentBlack },
                                     { juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack },
                                     { juce::Slider::textBoxBackgroundColourId, slotColour } });
        depthKnob.setMouseCursor (juce::MouseCursor::NormalCursor);
        // Sent synchronously so that the zero also reaches an attached depth parameter and the
        // enclosing knob. A cleared slot therefore forgets its depth, and the next source starts
        // from 0.
        depthKnob.setValue (0.0, juce::sendNotificationSync);
    }
    else
    {
        // Source 3 takes unitColours[2]; sources above numUnits share the one macro colour.
        const bool unit = s <= kwmodsrc::numUnits;
        handed = unit ? unitColours[(size_t) (s - 1)] : macroColour;
        kwcolours::set (depthKnob, { { juce::Slider::trackColourId, handed },
                                     { juce::Slider::textBoxTextColourId, unit ? kwshade::lighten (handed, 0.7407407f) : handed },
                                     { juce::Slider::textBoxBackgroundColourId, assignedTextBackground } });
        depthKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    }

    // The enclosing knob gets transparent black when there is no source. A slot used outside such
    // a knob skips this.
    if (auto* knob = findParentComponentOfClass<KwModulatableKnob>())
        knob->showModSourceColourOnKnob (slotIndex, handed);
    depthKnob.repaint();
    repaint();
}

void FxModKnob::onModSourceChanged()
{
    refreshModSlotSource();
}

void FxModKnob::onModDepthChanged()
{
    if (auto* knob = findParentComponentOfClass<KwModulatableKnob>())
        knob->showModDepthOnKnob (slotIndex, getDepth());
}

//==============================================================================
juce::PopupMenu FxModKnob::buildModSourceMenu()
{
    juce::PopupMenu menu;
    // Ids start at 1 because JUCE returns 0 for a dismissed menu. Macro 1 has id 6, which becomes
    // source 5.
    menu.addItem (1, "Clear");
    for (int u = 1; u <= 4; ++u)
        menu.addItem (1 + u, "Mod Unit " + juce::String (u));
    for (int m = 1; m <= 8; ++m)
        menu.addItem (5 + m, "Macro " + juce::String (m));
    return menu;
}

void FxModKnob::showModSourceMenu()
{
    auto* parent = getParentComponent();
    if (! isEnabled() || parent == nullptr || ! parent->isEnabled())
        return;
    auto* editor = findParentPluginEditor (this);
    if (editor == nullptr)
        return;

    // Sizes follow the slot: one 20 wide gets a menu at least 60 wide with rows 20 high. The
    // parent component keeps the menu inside the editor instead of in a window of its own.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&depthKnob)
                             .withTargetScreenArea (depthKnob.getScreenBounds())
                             .withParentComponent (editor)
                             .withMinimumWidth ((int) (3 * getWidth()))
                             .withStandardItemHeight (getWidth())
                             .withMaximumNumColumns (8);
    buildModSourceMenu().showMenuAsync (options, [safe = juce::Component::SafePointer<FxModKnob> (this)] (int result)
    {
        if (auto* slot = safe.getComponent())
            slot->applyModSourceMenuResult (result);
    });
}

void FxModKnob::applyModSourceMenuResult (int itemId)
{
    // Id 1 passes and gives source 0, which is how "Clear" empties the slot.
    if (itemId <= 0 || itemId > kwmodsrc::numSources + 1)
        return;
    setSource (itemId - 1);
}

//==============================================================================
juce::Colour FxModKnob::hoverColourFor (int source) const
{
    // Needs a source of at least 1, since 0 would index before the first unit colour;
    // itemDragEnter checks this before calling.
    const auto c = source <= kwmodsrc::numUnits ? unitColours[(size_t) (source - 1)] : macroColour;
    return kwshade::lighten (c, 0.7692308f);
}

bool FxModKnob::isInterestedInDragSource (const SourceDetails& details)
{
    if (! isEnabled())
        return false;
    if (auto* parent = getParentComponent(); parent != nullptr && ! parent->isEnabled())
        return false;
    return kwmodsrc::sourceForDescription (details.description) > 0;
}

void FxModKnob::itemDragEnter (const SourceDetails& details)
{
    if (const int s = kwmodsrc::sourceForDescription (details.description); s > 0)
    {
        // Only the knob's background changes. slotColour stays as it was, so leaving or dropping
        // can restore it.
        kwcolours::set (depthKnob, juce::Slider::backgroundColourId, hoverColourFor (s));
        depthKnob.repaint();
    }
}

void FxModKnob::itemDragExit (const SourceDetails& details)
{
    if (kwmodsrc::sourceForDescription (details.description) > 0)
    {
        kwcolours::set (depthKnob, juce::Slider::backgroundColourId, slotColour);
        depthKnob.repaint();
    }
}

void FxModKnob::itemDropped (const SourceDetails& details)
{
    const int s = kwmodsrc::sourceForDescription (details.description);
    if (s == 0)
        return;
    setSource (s);
    // JUCE sends no itemDragExit after a drop, and refreshModSlotSource leaves this colour alone,
    // so the hover colour has to be taken off here.
    kwcolours::set (depthKnob, juce::Slider::backgroundColourId, slotColour);
    depthKnob.repaint();
}

//==============================================================================
void FxModKnob::paint (juce::Graphics& g)
{
    g.fillAll (slotColour);
}

void FxModKnob::computeLayout()
{
    layoutBounds = getLocalBounds();
    layoutArea = layoutBounds.toDouble();
}

void FxModKnob::resized()
{
    // Comes first because layoutBounds is used right below; the depth knob covers the whole slot.
    computeLayout();
    depthKnob.setBounds (layoutBounds);
}

//==============================================================================
void configureModDepthKnob (FxModKnob& slot, juce::Slider& depthKnob, const juce::String& name,
                            const juce::String& tooltip, juce::Colour trackColour)
{
    slot.addAndMakeVisible (depthKnob);
    depthKnob.setName (name);
    depthKnob.setTooltip (tooltip);
    depthKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (depthKnob, &*slot.depthLook);
    depthKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    depthKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The sweep is 1.9 pi and its middle is 2 pi, straight up, so a depth of 0 in the range -1 to
    // 1 points to the top.
    depthKnob.setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
    slot.outlineColour = slot.palette->getColour (slot.colourSlot + 90);
    // In FxModKnob these are starting values: the refresh at the end of its constructor replaces
    // all but the outline colour.
    kwcolours::set (depthKnob, { { juce::Slider::rotarySliderOutlineColourId, slot.outlineColour },
                                 { juce::Slider::trackColourId, trackColour },
                                 { juce::Slider::textBoxTextColourId, juce::Colour (0xff999999) },
                                 { juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff000000) } });
}
