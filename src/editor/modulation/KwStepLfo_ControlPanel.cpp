/*
 * Sets up, lays out and colours the control strip of the step sequencer, and loads and saves its
 * settings. Clicks and changes of the loop window are handed to the KwMod_StepLfoPanel found among
 * the parents; without one they have no effect there. Values move on two paths: attachParameters
 * ties the controls to parameters, while getState and readState exchange them with a ValueTree.
 * computeLayout stores the rectangles that resized gives to the children and paint uses for the
 * captions, so it has to run before both.
 */
#include "KwStepLfo_ControlPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMod_StepLfoPanel.h"
#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwColourShades.h"
#include "lookandfeel/KwLookHelpers.h"

// The order matters beyond the menu: the saved state holds the position in this list, so moving or
// inserting an entry changes what a stored number means. Position 9, for example, is "1/4".
juce::StringArray KwStepLfo_ControlPanel::speedItemTexts()
{
    return { "1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D", "1/8", "1/4T", "1/8D",
             "1/4", "1/2T", "1/4D", "1/2", "1/1T", "1/2D", "1/1", "2/1T", "1/1D",
             "2/1", "4/1T", "2/1D", "4/1", "8/1", "16/1", "32/1" };
}

KwStepLfo_ControlPanel::KwStepLfo_ControlPanel()
{
    struct SliderSpec { juce::Slider* slider; const char* name; const char* id; const char* tip; double lo, hi, step, value; };
    // lo, hi, step and value go to setRange and setValue. A step of 0 leaves swing continuous, and
    // its start value 0.5 is the middle of its range.
    const SliderSpec specs[] = {
        { &startSlider, "Start ", "stepstart", "Start: Sets the start position", 0, 15, 1, 0 },
        { &sizeSlider, "Size ", "stepsize", "Size: Sets the step size", 0, 15, 1, 15 },
        { &swingSlider, "Swing", "swing", "Swing: Sets the swing depth (-100 to +100 %)", 0, 1, 0, 0.5 },
    };
    for (const auto& s : specs)
    {
        addAndMakeVisible (*s.slider);
        s.slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        s.slider->setLookAndFeel (&*numbBoxLook);
        s.slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // JUCE measures these angles clockwise from the top, so the knob turns through 1.4 pi, or
        // 252 degrees, evenly to both sides of the top. The final true stops a drag at the ends.
        s.slider->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        s.slider->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        s.slider->setName (s.name);
        s.slider->setComponentID (s.id);
        s.slider->setTooltip (s.tip);
        s.slider->setRange (s.lo, s.hi, s.step);
        s.slider->setValue (s.value, juce::dontSendNotification);
    }

    addAndMakeVisible (speedMenu);
    speedMenu.setName ("Loop Speed");
    speedMenu.setLookAndFeel (&*menuLook);
    speedMenu.setEditableText (false);
    speedMenu.setJustificationType (juce::Justification::centredLeft);
    const auto speeds = speedItemTexts();
    // Item ids start at 1 because JUCE uses the id 0 for no selection.
    for (int i = 0; i < speeds.size(); ++i)
        speedMenu.addItem (speeds[i], i + 1);
    // properties is read by position, here and in readState: 0 is speed, 1 start, 2 size and 4
    // swing. Its entries must keep that order.
    speedMenu.setSelectedItemIndex ((int) properties[0].fallback, juce::dontSendNotification);
    speedMenu.setTooltip ("Speed: Sets the running speed of the step sequencer");

    for (int r = 0; r < 4; ++r)
    {
        addAndMakeVisible (rowButtons[(size_t) r]);
        rowButtons[(size_t) r].rowIndex = r;
    }

    for (auto* b : { &shiftLeftButton, &shiftRightButton })
    {
        addAndMakeVisible (*b);
        b->setName ("Arrow Button");
        b->setTooltip ("Shift Arrow: Shifts the step settings left/right");
        b->setLookAndFeel (&*pushButtonLook);
    }
    shiftLeftButton.setButtonText ("<");
    shiftRightButton.setButtonText (">");

    addAndMakeVisible (presetButton);
    presetButton.setName ("Menu Button");
    presetButton.setTooltip ("Menu Button:");
    presetButton.setComponentID ("preset");
    presetButton.setLookAndFeel (&*menuButtonLook);

    addAndMakeVisible (rateModeButton);
    rateModeButton.setLookAndFeel (&*rateModeLook);
    rateModeButton.setClickingTogglesState (true);
    rateModeButton.addListener (this);
    rateModeButton.setComponentID ("stepratemode");
    rateModeButton.setTooltip (
        "Step Rate Mode: Mode1 = sync to master bpm,  Mode2 = relative to the step sequencer speed");

    applyColours (mainColour, true);
    buildDefaultState();

    // Set only after the start values, so building the panel triggers no refresh. From here on a
    // change of start or size asks for one, whether it comes from the mouse, a parameter or
    // readState.
    startSlider.onValueChange = [this] { restartWindowRefresh (*this); };
    sizeSlider.onValueChange = [this] { restartWindowRefresh (*this); };
    shiftLeftButton.onClick = [this]
    {
        if (auto* editor = findParentComponentOfClass<KwMod_StepLfoPanel>())
            editor->shiftSteps (false);
    };
    shiftRightButton.onClick = [this]
    {
        if (auto* editor = findParentComponentOfClass<KwMod_StepLfoPanel>())
            editor->shiftSteps (true);
    };
    // The button flips its own state before onClick runs, so the handler reads the new mode and
    // not the old one.
    rateModeButton.onClick = [this]
    {
        if (auto* editor = findParentComponentOfClass<KwMod_StepLfoPanel>())
            editor->getRateRow().setRateMode (rateModeButton.getToggleState() ? 1 : 0);
    };
    presetButton.onClick = [this]
    {
        if (auto* editor = findParentComponentOfClass<KwMod_StepLfoPanel>())
            editor->showPresetMenu();
        // Opening a menu can take the mouse away from the button before it sees the pointer leave,
        // so its normal state is set by hand.
        presetButton.setState (juce::Button::buttonNormal);
    };
    setOpaque (true);
}

KwStepLfo_ControlPanel::~KwStepLfo_ControlPanel()
{
    // The attachments refer to the controls and listen to them, so they go while the controls
    // still exist.
    sliderAttachments.clear();
    speedAttachment.reset();
    modeAttachment.reset();
    rateModeButton.removeListener (this);
    // The element type is spelled out because the controls are of different classes and a plain
    // braced list could not settle on one pointer type.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &startSlider, &sizeSlider, &swingSlider,
                                                                         &speedMenu, &shiftLeftButton, &shiftRightButton,
                                                                         &presetButton, &rateModeButton })
        c->setLookAndFeel (nullptr);
}

// Only starts the editor's timer 0 with an interval of 60, so the refresh itself does not run
// inside the slider's callback. Before the panel has such a parent, the call does nothing.
void KwStepLfo_ControlPanel::restartWindowRefresh (juce::Component& panel)
{
    if (auto* editor = panel.findParentComponentOfClass<KwMod_StepLfoPanel>())
        editor->startTimer (0, 60);
}

void KwStepLfo_ControlPanel::attachParameters (juce::AudioProcessorValueTreeState& parameterState,
                                               const juce::String& startId, const juce::String& sizeId,
                                               const juce::String& speedId, const juce::String& rateModeId,
                                               const juce::String& swingId)
{
    auto attachSlider = [&] (juce::Slider& s, const juce::String& id)
    {
        // The attachment pointer may come back empty; then nothing is stored, but the slider still
        // gets its id. Otherwise release hands the ownership to the list.
        if (auto a = kwAttachParameter<juce::SliderParameterAttachment> (parameterState, id, s))
            sliderAttachments.add (a.release());
        // The parameter id replaces the short id from the constructor, such as "stepstart".
        s.setComponentID (id);
    };
    attachSlider (startSlider, startId);
    attachSlider (sizeSlider, sizeId);
    // The old attachment is dropped first. With assignment alone, the new one would be built while
    // the old one was still connected to the menu.
    speedAttachment.reset();
    // JUCE maps this parameter by item position and item count, so the menu must already be
    // filled, as the constructor does.
    speedAttachment = kwAttachParameter<juce::ComboBoxParameterAttachment> (parameterState, speedId, speedMenu);
    speedMenu.setComponentID (speedId);
    modeAttachment.reset();
    modeAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (parameterState, rateModeId, rateModeButton);
    rateModeButton.setComponentID (rateModeId);
    attachSlider (swingSlider, swingId);
}

kwslfo::LoopWindow KwStepLfo_ControlPanel::getLoopWindow() const
{
    // Start 12 with size 5 means the six steps 12, 13, 14, 15, 0 and 1, because the window wraps
    // at 16.
    return { kwslfo::windowBound (startSlider.getValue()), kwslfo::windowBound (sizeSlider.getValue()) };
}

void KwStepLfo_ControlPanel::buildDefaultState()
{
    juce::ValueTree tree ("numbsliders");
    // Only swing keeps its fraction; a default such as 0.5 would become 0 through the cast to int
    // that the other settings get.
    for (const auto& p : properties)
        tree.setProperty (p.name, juce::String (p.name) == "swing" ? juce::var (p.fallback) : juce::var ((int) p.fallback),
                          nullptr);
    state = tree;
}

void KwStepLfo_ControlPanel::writeState()
{
    if (! state.isValid())
        buildDefaultState();
    // Stores the position, counted from 0, not the item id; readState adds the 1 back. The null
    // undo manager keeps these writes out of any undo history.
    state.setProperty ("spd", speedMenu.getSelectedItemIndex(), nullptr);
    state.setProperty ("start", startSlider.getValue(), nullptr);
    state.setProperty ("size", sizeSlider.getValue(), nullptr);
    state.setProperty ("stepratemode", rateModeButton.getToggleState(), nullptr);
    state.setProperty ("swing", swingSlider.getValue(), nullptr);
}

// Brings the tree up to date before returning it. A ValueTree copy shares its data, so the caller
// sees later writes as well; a lasting snapshot needs createCopy.
juce::ValueTree KwStepLfo_ControlPanel::getState()
{
    writeState();
    return state;
}

void KwStepLfo_ControlPanel::readState (juce::ValueTree tree)
{
    // The values it knows are copied; the panel keeps its own tree, so nothing foreign is saved again.
    if (! tree.isValid())
        return;
    // Kept within the parameters' ranges; a value that is no setting at all takes the default.
    const int speed = kwslfo::readWhole (tree.getProperty ("spd"), (int) properties[0].fallback, 0,
                                         speedItemTexts().size() - 1);
    // A stored 9 selects id 10, which is "1/4". The synchronous notification lets an attached
    // parameter follow before the next setting is read.
    speedMenu.setSelectedId (speed + 1, juce::sendNotificationSync);
    // Out-of-range numbers are treated differently from speed: a start of 20 is clamped to 15,
    // while a speed of 40 falls back to the default. Text that is no number gives the default in
    // both cases.
    startSlider.setValue (kwslfo::readNumber (tree.getProperty ("start"), properties[1].fallback, 0, 15),
                          juce::sendNotificationSync);
    sizeSlider.setValue (kwslfo::readNumber (tree.getProperty ("size"), properties[2].fallback, 0, 15),
                         juce::sendNotificationSync);
    // With a notification, a changed state also runs onClick, so the loaded mode reaches the
    // editor's rate row. If the state is already the same, nothing is sent.
    rateModeButton.setToggleState (kwslfo::readSwitch (tree.getProperty ("stepratemode"), false),
                                   juce::sendNotificationSync);
    swingSlider.setValue (kwslfo::readNumber (tree.getProperty ("swing"), properties[4].fallback, 0, 1),
                          juce::sendNotificationSync);
}

void KwStepLfo_ControlPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    // Vertical example for a height of 41: d is 2 and m is 3, so the controls start at y 5 and are
    // 41 - 4 - 1 - 6 = 30 high. The jmax calls keep each margin at one pixel or more on a small
    // panel.
    const int d = juce::jmax (1, (int) (0.07 * H)), m = juce::jmax (1, (int) (0.09 * H));
    const int h = juce::jmax (1, (int) (0.003 * W)), v = juce::jmax (1, (int) (0.01 * W));
    const int y = d + m, o = juce::jmax (0, H - 2 * d - 1 - 2 * m);
    rowHeight = o;

    // The width is the panel's full height H and not the row height, so it does not grow with the
    // panel's width.
    presetArea = { h, y, H, o };
    // Places each area relative to the one before it, so a changed width or gap shifts everything
    // to its right. At a size of 1010 by 41 the preset button ends at 44, the speed caption covers
    // 54 to 97 and the speed menu 107 to 187.
    auto next = [y, o] (const juce::Rectangle<int>& previous, int gap, int width)
    {
        return juce::Rectangle<int> (previous.getRight() + gap, y, juce::jmax (0, width), o);
    };
    speedCaptionArea = next (presetArea, v, (int) (0.043 * W));
    speedArea = next (speedCaptionArea, v, (int) (0.08 * W));
    startArea = next (speedArea, juce::jmax (1, (int) (0.014 * W)), (int) (0.09 * W));
    sizeArea = next (startArea, juce::jmax (1, (int) (0.011 * W)), (int) (0.09 * W));
    // The swing box is 1.3 times as wide as the start box, counted from the already truncated
    // width: 90 gives 117.
    swingArea = next (sizeArea, v, (int) (1.3 * (int) (0.09 * W)));
    modeCaptionArea = next (swingArea, (int) (0.013 * W), (int) (0.055 * W));
    modeArea = next (modeCaptionArea, v, (int) (0.065 * W));

    const int I = (int) (0.2 * W), J = (int) (0.31 * I), q = juce::jmax (1, (int) (0.009 * W));
    int x = modeArea.getRight() + juce::jmax (1, (int) (0.005 * W)) + (I - 3 * J) / 2;
    // The names take the upper part and the buttons the rest: a height of 41 gives 19 for the name
    // and 21 for the button, with one pixel free at the bottom.
    const int nameHeight = H - (int) (0.55 * H);
    for (size_t r = 0; r < 4; ++r)
    {
        rowNameAreas[r] = { x, 0, J, nameHeight };
        rowButtonAreas[r] = { x, nameHeight, J, juce::jmax (0, H - 1 - nameHeight) };
        x += J + q;
    }

    const int left = rowNameAreas[3].getRight() + juce::jmax (1, (int) (0.012 * W));
    const int R = juce::jmax (0, W - 1 - left);
    const int bw = (int) (0.43 * R), gap = juce::jmax (1, (int) (0.06 * R));
    // Centres the two arrows with their gap in the space left over. With left 962 and R 47, bw is
    // 20 and gap 2, so bx is 964 and the second arrow starts at 986.
    const int bx = left + (R - 2 * bw - gap) / 2;
    shiftLeftArea = { bx, 1, bw, juce::jmax (0, H - 2) };
    shiftRightArea = { bx + bw + gap, 1, bw, juce::jmax (0, H - 2) };
}

void KwStepLfo_ControlPanel::resized()
{
    // Has to come first, since the setBounds calls below read the rectangles it fills.
    computeLayout();
    presetButton.setBounds (presetArea);
    speedMenu.setBounds (speedArea);
    startSlider.setBounds (startArea);
    sizeSlider.setBounds (sizeArea);
    swingSlider.setBounds (swingArea);
    rateModeButton.setBounds (modeArea);
    for (size_t r = 0; r < 4; ++r)
        rowButtons[r].setBounds (rowButtonAreas[r]);
    shiftLeftButton.setBounds (shiftLeftArea);
    shiftRightButton.setBounds (shiftRightArea);
}

void KwStepLfo_ControlPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
    g.setColour (mainColour.withAlpha ((juce::uint8) 0xcc));
    auto caption = [&g] (const juce::String& text, juce::Rectangle<int> area, float points, juce::Justification j)
    {
        g.setFont (KwCLAF_Base::styleFontPoints ("Medium", points));
        // One line with a minimum scale of 0.1 makes JUCE squeeze a long caption into its area and
        // not wrap it.
        g.drawFittedText (text, area, j, 1, 0.1f);
    };
    // The cast cuts font sizes to whole points: a row height of 32 gives 25 for "Spd", 22 for
    // "Mode" and 18 for the row names.
    caption ("Spd", speedCaptionArea, (float) (int) (0.8 * rowHeight), juce::Justification::centred);
    caption ("Mode", modeCaptionArea, (float) (int) (0.7 * rowHeight), juce::Justification::centred);
    for (size_t r = 0; r < 4; ++r)
        caption (rowNames[(int) r], rowNameAreas[r], (float) (int) (0.58 * rowHeight), juce::Justification::centredTop);
}

// constructing changes just two shades, the speed menu's outline and the preset button's text when
// off. All other colours are the same on both paths.
void KwStepLfo_ControlPanel::applyColours (juce::Colour main, bool constructing)
{
    const auto back = palette->getColour (colourSlot + 5);
    for (auto* s : { &startSlider, &sizeSlider, &swingSlider })
    {
        kwcolours::set (*s, { { juce::Slider::backgroundColourId, back },
                              { juce::Slider::textBoxOutlineColourId, kwshade::darken (main, 0.8333f) },
                              { juce::Slider::textBoxTextColourId, main } });
    }
    kwcolours::set (speedMenu, { { juce::ComboBox::backgroundColourId, back },
                                 { juce::ComboBox::textColourId, main } });
    speedMenu.setColour (juce::ComboBox::outlineColourId,
                         constructing ? kwshade::darken (main, 0.6667f) : main.withAlpha ((juce::uint8) 0xb2));
    for (auto* b : { &shiftLeftButton, &shiftRightButton })
    {
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, main },
                              { juce::TextButton::buttonColourId, back },
                              { juce::TextButton::textColourOnId, main },
                              { juce::TextButton::textColourOffId, main } });
    }
    kwcolours::set (presetButton, { { juce::TextButton::buttonOnColourId, main },
                                    { juce::TextButton::buttonColourId, back },
                                    { juce::TextButton::textColourOnId, main },
                                    { juce::TextButton::textColourOffId, kwshade::darken (main, constructing ? 0.6667f : 0.8333f) } });
    // Unlike the arrows and the preset button, the text takes the background colour when on, so it
    // stands out against the main colour.
    kwcolours::set (rateModeButton, { { juce::TextButton::buttonOnColourId, main },
                                      { juce::TextButton::buttonColourId, back },
                                      { juce::TextButton::textColourOnId, back },
                                      { juce::TextButton::textColourOffId, main } });
}

void KwStepLfo_ControlPanel::applyMainColour (const juce::Colour& main)
{
    applyColours (main, false);
    // applyColours does not reach the row buttons, so each one is given the new colour here.
    for (auto& r : rowButtons)
        r.setMainColour (main);
    repaint();
}
