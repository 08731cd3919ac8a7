/*
 * Runs the envelope page of one modulation unit: the point editor, its scan speed controls, four
 * point actions and a preset bar. The constructor links the page to the unit's record and to
 * values shared through the model, and bindPlxPanel then attaches the speed and sync parameters.
 * Button clicks and commands arriving through a shared value end in the same envelope field calls.
 * The preset name is one shared value seen by both bar and editor, and it is written with the
 * preset path into the envelope tree when the page stores its state. The free functions at the end
 * give other code access to the preset steps and the label and button styling.
 */
#include "KwMod2_PlxPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

#include "plugin/PluginSettingState.h"
#include "plugin/KwEditorModel.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwColourShades.h"

namespace
{

// Common styling for the speed label and the help labels. The label is opaque on the panel's own
// background colour, so its parent need not be drawn beneath it.
void setupPlxLabel (KwMarlune2_GuiBase& panel, juce::LookAndFeel& look, juce::Label& label, const juce::String& text,
                    juce::Colour textColour)
{
    panel.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    kwWearLook (label, &look);
    label.setEditable (false, false, false);
    label.setJustificationType (juce::Justification::centred);
    label.setOpaque (true);
    kwcolours::set (label, { { juce::Label::backgroundColourId, panel.palette->getColour (panel.colourSlot + 5) },
                             { juce::Label::textColourId, textColour } });
}

// Keeps insets that round down to nothing at one pixel; 0 and negative values also give 1.
int atLeastOne (int v) { return v < 2 ? 1 : v; }
} // namespace

// The items run by length, with T as two thirds and D as one and a half: 1/8T (1/12) comes before
// 1/16D (3/32), then 1/8. JUCE's combo box attachment maps the parameter onto the item position,
// so adding, removing or moving an entry changes what stored values select. Go by index, not text,
// since the last two texts are equal.
const juce::StringArray& plxLoopSpeedTexts()
{
    // The last item plays 16 bars like the one before it (the engine has no longer loop),
    // so it says so.
    static const juce::StringArray texts { "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D", "1/16", "1/8T",
                                           "1/16D", "1/8", "1/4T", "1/8D", "1/4", "1/2T", "1/4D", "1/2",
                                           "1/1T", "1/2D", "1/1", "2/1T", "1/1D", "2/1", "4/1T", "2/1D",
                                           "4/1", "8/1", "16/1", "16/1" };
    return texts;
}

// The clamp is repeated because the preset handler is a base class and is constructed before
// unitIndex exists. The handler and `record` must get the same envelope record, so keep these
// expressions alike.
KwMod2_PlxPanel::KwMod2_PlxPanel (KwEditorModel& m, int unit)
    : KwPLX_PresetMenuHandler (*this, m.getModulationRecords().envelope[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      record (m.getModulationRecords().envelope[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      model (m),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    mainColour = palette->getColour (94);
    const auto panel = palette->getColour (colourSlot + 5);

    // Sharing the model's value lets code elsewhere ask this page to randomize or clear its
    // points; valueChanged carries the request out.
    commandValue.referTo (model.modulePanels().envelopeCommandValue[(size_t) unitIndex]);
    commandValue.addListener (this);

    addAndMakeVisible (envPanel);
    envPanel.getPositionValue().referTo (model.published().envelopePositionValue[(size_t) unitIndex]);
    envPanel.setMainColour (mainColour);

    // The ids select the action in buttonClicked. The edges join the four buttons into one row,
    // leaving the outer sides of the first and last unconnected. The loop below indexes this table
    // by button, so it needs an entry for each element of actionButtons, in the same order.
    struct Action { const char* id; const char* text; const char* tip; int edges; };
    const Action actions[] = {
        { "rnd", "R", "Randomize: Randomizes envelope points", juce::Button::ConnectedOnRight },
        { "rst", "C", "Clear: Clears envelope points", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { "left", "<", "Shift: Shifts envelope points to the left", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { "right", ">", "Shift: Shifts envelope points the the right", juce::Button::ConnectedOnLeft },
    };
    for (size_t i = 0; i < actionButtons.size(); ++i)
    {
        auto& b = actionButtons[i];
        addAndMakeVisible (b);
        b.setName ("RndRstArrow");
        b.setComponentID (actions[i].id);
        b.setButtonText (actions[i].text);
        b.setTooltip (actions[i].tip);
        b.setConnectedEdges (actions[i].edges);
        kwWearLook (b, &*presetButtonLook);
        b.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        kwcolours::set (b, { { juce::TextButton::buttonColourId, panel },
                             { juce::TextButton::buttonOnColourId, mainColour },
                             { juce::TextButton::textColourOffId, mainColour },
                             { juce::TextButton::textColourOnId, panel } });
        // The two shift buttons repeat while held, first after 280 ms and then every 200 ms.
        // Randomize and clear act once per click.
        if (i >= 2)
            b.setRepeatSpeed (280, 200);
        b.addListener (this);
    }

    // Added hidden, because it shares its place with the speed knob; updateSyncSwap decides which
    // of them shows.
    addChildComponent (loopSpeedBox);
    loopSpeedBox.setName ("Loop Speed");
    kwWearLook (loopSpeedBox, &*flatMenuLook);
    loopSpeedBox.setEditableText (false);
    loopSpeedBox.setJustificationType (juce::Justification::centredLeft);
    kwcolours::set (loopSpeedBox, { { juce::ComboBox::backgroundColourId, panel },
                                    { juce::ComboBox::textColourId, mainColour },
                                    { juce::ComboBox::outlineColourId, mainColour.withMultipliedAlpha (0.5f) } });
    // Item ids start at 1 because JUCE reserves 0 for "nothing selected".
    loopSpeedBox.addItemList (plxLoopSpeedTexts(), 1);
    // Index 12 is "1/4", shown until the attachment brings in the parameter's value.
    loopSpeedBox.setSelectedItemIndex (12, juce::dontSendNotification);

    addAndMakeVisible (speedKnob);
    speedKnob.setName ("loopSpdHz");
    speedKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    kwWearLook (speedKnob, &*numbBoxLook);
    speedKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The knob turns from 234 to 486 degrees, a sweep of 252 degrees, and stops at both ends.
    speedKnob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    speedKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // Range and value hold until bindPlxPanel; the slider attachment then takes both from the
    // parameter.
    speedKnob.setRange (0.0, 1.0, 0.01);
    speedKnob.setValue (0.5, juce::dontSendNotification);
    kwcolours::set (speedKnob, { { juce::Slider::backgroundColourId, panel },
                                 { juce::Slider::textBoxOutlineColourId, mainColour.withMultipliedAlpha (0.5f) },
                                 { juce::Slider::textBoxTextColourId, mainColour } });
    speedKnob.setTooltip ("Speed: Sets the envelope scan speed");

    // Both helpers read mainColour from the page, so it has to be set before these calls.
    setupPlxSpeedLabel (*this, speedLabel, "Speed");
    setupPlxSyncButton (*this, syncButton);
    syncButton.setComponentID ("sync");
    syncButton.setButtonText ("Sync");
    syncButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    syncButton.setTooltip ("Sync: The scan speed will be synced to the host bpm");
    syncButton.addListener (this);

    addAndMakeVisible (presetBar);
    for (auto* b : { &presetBar.getLeftButton(), &presetBar.getPresetButton(), &presetBar.getRightButton() })
        b->addListener (this);
    // Bar and editor refer to one name value, so a change of preset name reaches both without
    // further calls.
    presetBar.getNameValue().referTo (plxPresetNameValue);
    presetBar.setMainColour (mainColour);
    envPanel.getPresetNameValue().referTo (plxPresetNameValue);

    // Leaves just one speed control visible even before any parameter is bound.
    updateSyncSwap();
    setOpaque (true);
}

KwMod2_PlxPanel::~KwMod2_PlxPanel()
{
    // The last preset name and path reach the tree.
    storePlxPanelState();
    commandValue.removeListener (this);
    // The attachments listen to the controls, so they are dropped while the controls still exist,
    // whatever the order of the members.
    speedAttachment.reset();
    loopSpeedAttachment.reset();
    syncAttachment.reset();
    for (auto& b : actionButtons)
        b.setLookAndFeel (nullptr);
    for (juce::Component* c : { (juce::Component*) &speedLabel, (juce::Component*) &syncButton,
                                (juce::Component*) &speedKnob, (juce::Component*) &loopSpeedBox })
        c->setLookAndFeel (nullptr);
}

// Parameter ids count from 1: unit 0 binds `mod1_plexen_frate`, `mod1_plexen_srate` and
// `mod1_plexen_sync`. Only these attachments follow the unit given here; the record, command value
// and position value stay with the unit passed to the constructor, so pass the same one.
void KwMod2_PlxPanel::bindPlxPanel (juce::AudioProcessorValueTreeState& state, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
    const auto id = "mod" + juce::String (unitIndex + 1);
    // The old attachments are released first, so a control is never tied to two parameters while
    // rebinding.
    speedAttachment.reset();
    loopSpeedAttachment.reset();
    syncAttachment.reset();
    speedAttachment = kwAttachParameter<juce::SliderParameterAttachment> (state, id + "_plexen_frate", speedKnob);
    loopSpeedAttachment = kwAttachParameter<juce::ComboBoxParameterAttachment> (state, id + "_plexen_srate", loopSpeedBox);
    syncAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (state, id + "_plexen_sync", syncButton);
    // The sync attachment sends no click when the button already has the right state, so the
    // visible control is matched to it here in either case.
    updateSyncSwap();
}

// The points are written before the tree is fetched and the preset name and path are added. A
// ValueTree is a handle to shared data, so the two properties land in the field's own tree. The
// lock is held for these two writes, and the nullptr arguments keep them out of undo.
void KwMod2_PlxPanel::storePlxPanelState()
{
    auto& field = getField();
    field.writePointsToTree();
    envelopeTree = field.getEnvelopeTree();
    const juce::ScopedLock sl (record.envelopeLock);
    envelopeTree.setProperty ("presetname", plxPresetNameValue.toString(), nullptr);
    envelopeTree.setProperty ("loadedpresetpath", loadedPresetPath, nullptr);
}

void KwMod2_PlxPanel::reloadPlxEnvelopeFromState()
{
    ++reloads;
    getField().reloadPlxEnvelopeFromState();
}

void KwMod2_PlxPanel::reportPlxPresetFailure (const juce::String& text)
{
    model.showInfoMessage (text);
}

// Swaps visibility and nothing else: both controls stay attached, so the hidden one keeps
// following its parameter.
void KwMod2_PlxPanel::updateSyncSwap()
{
    const bool synced = syncButton.getToggleState();
    loopSpeedBox.setVisible (synced);
    speedKnob.setVisible (! synced);
}

// Dispatch goes by component id, not by button text: the shift buttons show "<" and ">" but carry
// the ids "left" and "right", while the ids "<" and ">" step through presets. The shift argument
// is 1 for left and 0 for right. A button with another id does nothing here.
void KwMod2_PlxPanel::buttonClicked (juce::Button* b)
{
    const auto id = b->getComponentID();
    auto& field = getField();
    if (id == "rnd")        field.randomizePlxEnvelope();
    else if (id == "rst")   field.resetPlxEnvelopeToInit();
    else if (id == "left")  shiftEnvelopePoints (envPanel, 1);
    else if (id == "right") shiftEnvelopePoints (envPanel, 0);
    else if (id == "sync")  updateSyncSwap();
    else if (id == "<" || id == ">")
        handlePlxPresetCommand (firstPresetId + stepPlxPreset (id == ">"), this);
}

void KwMod2_PlxPanel::valueChanged (juce::Value& v)
{
    // The handler could be registered with further values; only the command value may trigger an
    // action.
    if (! v.refersToSameSourceAs (commandValue))
        return;
    const auto command = v.getValue();
    // A void or empty value converts to the integer 0, which is the randomize command, so it has
    // to be rejected before the conversion.
    if (command.isVoid() || command.toString().isEmpty())
        return;
    const int c = (int) command;
    // This also absorbs the -1 written below, which changes the value and so calls this method
    // once more. Sending 0 randomizes, stores -1, and the second call ends here.
    if (c != 0 && c != 1)
        return;
    if (c == 0)
        getField().randomizePlxEnvelope();
    else
        getField().resetPlxEnvelopeToInit();
    commandValue = -1;   // the same command can be sent again
}

// The editor would otherwise keep its own visible flag while the page is hidden. This follows the
// page's own flag; hiding a parent does not call it.
void KwMod2_PlxPanel::visibilityChanged()
{
    envPanel.setVisible (isVisible());
}

void KwMod2_PlxPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

// Splits the page into the editor and a control strip of about 15% of the height below it. At 1010
// x 410, t is 12 and eh is 335, so the strip starts at y 347 and is 63 high. The jmax calls stop
// areas from getting negative sizes on a very small page.
void KwMod2_PlxPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int t = (int) (0.03 * H);
    const int eh = juce::jmax (juce::jmax (H - t, 0) - (int) (0.155 * H), 0);
    editorArea = { 0, t, W, eh };
    const int b = editorArea.getBottom();
    const int stripH = H - b;

    // Continuing at 1010 x 410: m2 is 8 and u is 6, which puts the row at y 354 with a height of
    // 42.
    const int m2 = atLeastOne ((int) (0.02 * H)), u = atLeastOne ((int) (0.016 * H));
    const int rowY = juce::jmin (H - m2, b + 1) + u;
    const int rowH = juce::jmax (juce::jmax (H - m2 - (b + 1), 0) - 2 * u, 0);

    const int lx = (int) (0.02 * W);
    const int lw = juce::jmax (W - 2 * lx - (int) (0.87 * W), 0);
    labelArea = { lx, rowY, lw, rowH };
    // Two trims in a row, the second measured on the already reduced height: 42 becomes 32, then
    // 26.
    labelArea = labelArea.reduced (0, (int) (0.12 * labelArea.getHeight()));
    labelArea = labelArea.reduced (0, (int) (0.1 * labelArea.getHeight()));

    // At that width the label ends at 112, the speed control covers 128 to 257 and the sync button
    // 272 to 336.
    speedArea = { lx + lw + juce::jmax ((int) (0.016 * W), 1), rowY, (int) (0.128 * W), rowH };
    syncArea = { speedArea.getRight() + juce::jmax ((int) (0.015 * W), 1), rowY, (int) (0.5 * speedArea.getWidth()), rowH };

    const int gx = (int) (0.75 * W), gw = (int) (0.23 * W);
    const int gy = b + (int) (0.035 * H), gh = juce::jmax (stripH - 2 * (int) (0.035 * H), 0);
    const int bw = (int) (0.248 * gw);
    // Rounding bw down leaves spare pixels, which are halved to centre the row: gw = 232 and bw =
    // 57 leave 4, so the first button starts at 759 instead of 757.
    const int firstX = gx + (gw - 4 * bw) / 2;
    for (int i = 0; i < 4; ++i)
        actionAreas[(size_t) i] = { firstX + i * bw, gy, bw, gh };

    // The preset bar takes what is left between the sync button and the first action button, so
    // both must be placed before this. With edges at 336 and 759, the span is 391 and the bar 377
    // wide.
    const double e = juce::jmax (0.016 * W, 1.0);
    const double xL = syncArea.getRight() + e, xR = firstX - e;
    const int span = juce::roundToInt (xR - xL);
    const int a = atLeastOne ((int) (0.018 * span));
    const int c = atLeastOne ((int) (0.11 * stripH));
    int h = stripH - 2 * c;
    // The 18% comes off the bottom, since the top stays at b + c: a height of 51 becomes 42.
    h -= (int) (0.18 * h);
    presetArea = { juce::roundToInt (xL) + a, b + c, juce::jmax (span - 2 * a, 0), juce::jmax (h, 0) };
}

void KwMod2_PlxPanel::resized()
{
    computeLayout();
    envPanel.setBounds (editorArea);
    speedLabel.setBounds (labelArea);
    speedKnob.setBounds (speedArea);
    // Same bounds as the knob on purpose, as updateSyncSwap shows one of the two at a time.
    loopSpeedBox.setBounds (speedArea);
    syncButton.setBounds (syncArea);
    for (size_t i = 0; i < actionButtons.size(); ++i)
        actionButtons[i].setBounds (actionAreas[i]);
    presetBar.setBounds (presetArea);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> createPlxPresetXml (KwMod2_PlxPanel& page, const juce::String& presetName)
{
    return page.getField().createPlxPresetXml (presetName);
}

void addPlxPresetFilesToMenu (KwMod2_PlxPanel& page, juce::PopupMenu& menu, const juce::File& folder)
{
    page.scanPlxPresetFolder (menu, folder);
}

juce::PopupMenu buildPlxPresetMenu (KwMod2_PlxPanel& page, bool enabled)
{
    juce::PopupMenu menu;
    // The qualified name selects the handler's member, which fills the menu passed to it; this
    // function supplies an empty one and returns it.
    page.KwPLX_PresetMenuHandler::buildPlxPresetMenu (menu, enabled);
    return menu;
}

juce::Result onPlxPresetSaveAsChosen (KwMod2_PlxPanel& page, const juce::File& chosen)
{
    return page.finishPlxPresetSaveAs (chosen);
}

bool onPlxPresetFolderChosen (KwMod2_PlxPanel& page, const juce::File& chosen)
{
    return page.storePlxPresetFolder (chosen);
}

// The search starts at the component itself, so passing a page returns that page. The nearest page
// wins; a null pointer or a component outside any page gives nullptr.
KwMod2_PlxPanel* findOwningPlxPanel (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* page = dynamic_cast<KwMod2_PlxPanel*> (c))
            return page;
    return nullptr;
}

void setupPlxSpeedLabel (KwMod2_PlxPanel& page, juce::Label& label, const juce::String& text)
{
    setupPlxLabel (page, *page.paramLabelLook, label, text, page.mainColour.withAlpha ((juce::uint8) 0x99));
}

void setupPlxSyncButton (KwMod2_PlxPanel& page, juce::TextButton& button)
{
    page.addAndMakeVisible (button);
    button.setName ("Sync Button");
    kwWearLook (button, &*page.flatButtonLook);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // JUCE flips the toggle state before it tells the listeners, so updateSyncSwap reads the new
    // state during the click.
    button.setClickingTogglesState (true);
    button.setOpaque (true);
    const auto panel = page.palette->getColour (page.colourSlot + 5);
    kwcolours::set (button, { { juce::TextButton::buttonOnColourId, page.mainColour },
                              { juce::TextButton::buttonColourId, panel },
                              { juce::TextButton::textColourOnId, panel },
                              { juce::TextButton::textColourOffId, kwshade::darken (page.mainColour, 0.7692308f) } });
}

// For a help label on another panel: the background and text colour come from `editor`, so its
// mainColour must be set before the call. The text is a lightened mainColour at about 70% opacity
// (0xb2 of 0xff).
void setupEnvHelpLabel (KwMarlune2_GuiBase& editor, juce::LookAndFeel& descriptLook, juce::Label& label,
                        const juce::String& text)
{
    setupPlxLabel (editor, descriptLook, label, text,
                   kwshade::lighten (editor.mainColour, 0.6666667f).withAlpha ((juce::uint8) 0xb2));
}
