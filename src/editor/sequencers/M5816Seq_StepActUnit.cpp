/*
 * Shows and edits how a step is split into one to four sub-steps. The unit's own count box and
 * switches are the state: parameters are attached to them, readRecord() and writeRecord() move
 * them as one record, and resized() turns them into an image that paint() only copies. A press
 * opens an enlarged editor, which starts from the unit's record and pushes each edit back into
 * those controls, from where it reaches the parameters. Both classes redraw through short one-shot
 * timers, and both draw the strip with the same function.
 */
#include "M5816Seq_StepActUnit.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwColourShades.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwDialogWindows.h"

namespace
{
// Both tables are indexed by item id - 1 and must stay in step. The sub-step count falls to 1 at
// id 4 and rises again, so ids 1 and 7 both give four sub-steps and differ only in their text.
const int subStepTable[] = { 4, 3, 2, 1, 2, 3, 4 };
const char* const countTexts[] = { "/4", "/3", "/2", "x1", "x2", "x3", "x4" };
} // namespace

// The clamp keeps the result between 1 and 4 for whatever id comes in, so callers may divide by
// it.
int M5816Seq_StepActUnit::subStepCount (int itemId) { return subStepTable[juce::jlimit (0, 6, itemId - 1)]; }

juce::String M5816Seq_StepActUnit::unitText (int itemId)
{
    // Ids up to 3 are divisions: 2 gives "Count /3", while 4 gives "Count x1" and 6 "Count x3".
    const int id = juce::jlimit (1, 7, itemId);
    return juce::String ("Count ") + (id <= 3 ? "/" : "x") + juce::String (subStepCount (id));
}

void M5816Seq_StepActUnit::addStepCountItems (juce::ComboBox& box)
{
    // Ids start at 1 because a JUCE combo box reports 0 when nothing is selected.
    for (int i = 0; i < 7; ++i)
        box.addItem (countTexts[i], i + 1);
}

void setUpStepActSwitch (juce::TextButton& b, bool connect, juce::Colour e)
{
    b.setButtonText (connect ? "connect" : "onoff");
    b.setTooltip (connect ? "connects this step to the next" : "sets the sub step state");
    // The toggle state is the stored value itself, which the records and the parameter attachments
    // work with, so a click has to flip it.
    b.setClickingTogglesState (true);
    b.setOpaque (true);
    kwcolours::set (b, { { juce::TextButton::buttonOnColourId, kwshade::lighten (e, 0.43478262f) },
                         { juce::TextButton::buttonColourId, e },
                         { juce::TextButton::textColourOffId, kwshade::lighten (e, 0.7692308f) },
                         { juce::TextButton::textColourOnId, kwshade::lighten (e, 0.34482756f) } });
}

void renderStepActStrip (juce::Image& image, juce::Colour background, const juce::Array<juce::Rectangle<double>>& rects,
                         const std::array<bool, 4>& on, const std::array<bool, 3>& connect)
{
    juce::Graphics g (image);
    g.fillAll (background);
    // The array of on states has four entries, so further rectangles are ignored.
    const int n = juce::jmin (4, rects.size());
    if (n == 0)
        return;

    juce::Array<juce::Rectangle<float>> onBoxes, offBoxes;
    if (n == 1)
    {
        onBoxes.add (rects.getReference (0).toFloat());
    }
    else
    {
        // Each pass of the loop handles one run of joined sub-steps and adds one box. With four
        // sub-steps and connect = { true, false, true }, the runs are 0-1 and 2-3, and on[0] and
        // on[2] decide how they are drawn.
        const bool anyConnect = connect[0] || connect[1] || connect[2];
        for (int r = 0; r < n;)
        {
            int last = r;
            // Stopping at n - 1 keeps a connect switch left on beyond the current count from
            // joining to a sub-step that isn't there.
            while (anyConnect && last < n - 1 && connect[(size_t) last])
                ++last;
            const auto& a = rects.getReference (r);
            const auto& b = rects.getReference (last);
            // From the first left edge to the last right edge, so the gaps inside a run are
            // covered too.
            const juce::Rectangle<double> box (a.getX(), a.getY(), b.getRight() - a.getX(), a.getHeight());
            (on[(size_t) r] ? onBoxes : offBoxes).add (box.toFloat());
            r = last + 1;
        }
    }
    // Off and on share one colour; only outline or fill tells them apart.
    g.setColour (kwshade::lighten (background, 0.4761905f));
    for (auto& r : offBoxes)
        g.drawRect (r, 1.0f);
    for (auto& r : onBoxes)
        g.fillRect (r);
}

//==============================================================================
M5816Seq_StepActUnit::M5816Seq_StepActUnit (int step) : stepIndex (step)
{
    stepCount.setName ("StepCount");
    stepCount.setEditableText (false);
    stepCount.setJustificationType (juce::Justification::centredLeft);
    stepCount.setOpaque (true);
    // The items must be in the box before a parameter is attached, since the attachment maps the
    // parameter's value onto the list of items.
    addStepCountItems (stepCount);
    stepCount.addListener (this);

    const auto e = palette->getColour (colourSlot + 5);
    for (auto& b : subSwitches)
    {
        setUpStepActSwitch (b, false, e);
        b.addListener (this);
    }
    for (auto& b : connectSwitches)
    {
        setUpStepActSwitch (b, true, e);
        b.addListener (this);
    }
}

M5816Seq_StepActUnit::~M5816Seq_StepActUnit()
{
    // Timer and attachments go first, so neither can reach the controls while these are being
    // taken down.
    stopTimer (0);
    countAttachment.reset();
    switchAttachments.clear();
    stepCount.removeListener (this);
    for (auto& b : subSwitches)
        b.removeListener (this);
    for (auto& b : connectSwitches)
        b.removeListener (this);
}

void M5816Seq_StepActUnit::attachUnitParameters (juce::AudioProcessorValueTreeState& state)
{
    // Parameter ids count from 1: step 0 uses m5816_scount1 and m5816_step1_subonoff1. Old
    // attachments are dropped before new ones are made, so calling this again never leaves a
    // control bound twice. A control whose parameter doesn't exist simply stays unattached.
    const auto n = juce::String (stepIndex + 1);
    countAttachment.reset();
    switchAttachments.clear();
    if (state.getParameter ("m5816_scount" + n) != nullptr)
        countAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "m5816_scount" + n, stepCount);
    for (int j = 0; j < 4; ++j)
        if (state.getParameter ("m5816_step" + n + "_subonoff" + juce::String (j + 1)) != nullptr)
            switchAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (
                state, "m5816_step" + n + "_subonoff" + juce::String (j + 1), subSwitches[(size_t) j]));
    for (int j = 0; j < 3; ++j)
        if (state.getParameter ("m5816_step" + n + "_subconnect" + juce::String (j + 1)) != nullptr)
            switchAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (
                state, "m5816_step" + n + "_subconnect" + juce::String (j + 1), connectSwitches[(size_t) j]));
    // Attaching sets the controls to the parameters' values, so the strip is drawn again from
    // them.
    resized();
    repaint();
}

StepActRecord M5816Seq_StepActUnit::readRecord() const
{
    StepActRecord r;
    // 0 when nothing is selected; the record passes it on unchanged and the readers clamp it.
    r.itemId = stepCount.getSelectedId();
    for (size_t j = 0; j < 4; ++j)
        r.switches[j] = subSwitches[j].getToggleState();
    // Slots 0 to 3 hold the on/off switches and 4 to 6 the connect switches; writeRecord() and the
    // editor rely on the same layout.
    for (size_t j = 0; j < 3; ++j)
        r.switches[4 + j] = connectSwitches[j].getToggleState();
    return r;
}

void M5816Seq_StepActUnit::writeRecord (const StepActRecord& r)
{
    // The box takes the new id at once and only its notification comes later, so the redraw below
    // already sees the new count.
    stepCount.setSelectedId (r.itemId, juce::sendNotificationAsync);
    for (size_t j = 0; j < 4; ++j)
        subSwitches[j].setToggleState (r.switches[j], juce::sendNotification);
    for (size_t j = 0; j < 3; ++j)
        connectSwitches[j].setToggleState (r.switches[4 + j], juce::sendNotification);
    resized();
    repaint();
}

// Each change restarts the 100 ms countdown, so a burst of changes, such as several parameters
// moving together, ends in a single redraw.
void M5816Seq_StepActUnit::buttonClicked (juce::Button*) { startTimer (0, 100); }
void M5816Seq_StepActUnit::comboBoxChanged (juce::ComboBox*) { startTimer (0, 100); }

void M5816Seq_StepActUnit::timerCallback (int id)
{
    if (id != 0)
        return;
    // JUCE timers repeat until stopped; this one is meant to fire once per burst.
    stopTimer (0);
    resized();
    repaint();
}

// Besides placing things, this is the unit's redraw: callers run it after a change of value or
// colour even when the size is the same, because the strip image is made here.
void M5816Seq_StepActUnit::resized()
{
    const int W = getWidth(), H = getHeight();
    shape.clear();
    // A one-pixel border on each side, held at zero for tiny sizes.
    const juce::Rectangle<int> inner (1, 1, juce::jmax (0, W - 2), juce::jmax (0, H - 2));
    if (! inner.isEmpty())
        shape.addRoundedRectangle (inner.toFloat(), 4.0f);
    const int th = juce::jmin (inner.getHeight(), (int) ((float) inner.getHeight() * 0.43f));
    textArea = inner.withHeight (th);
    stripArea = inner.withTrimmedTop (th);

    const int n = subStepCount (stepCount.getSelectedId());
    const double sw = stripArea.getWidth();
    // The sub-steps take 70 % of the width in all, with gaps of a third of a sub-step but at least
    // 2 pixels, and the rest is split between both ends. For a width of 100 and n = 4, b is 17.5,
    // the gap about 5.83 and the margin about 6.25; for n = 1, b is 70 and the margin 15.
    const double b = (1.0 / n) * 0.7 * sw;
    const double gap = juce::jmax (b * 0.3333, 2.0);
    const double a = (sw - n * b - (n - 1) * gap) * 0.5;
    subStepRects.clearQuick();
    double x = stripArea.getX() + a;
    for (int k = 0; k < n; ++k)
    {
        subStepRects.add ({ x, (double) stripArea.getY(), juce::jmax (0.0, b), (double) stripArea.getHeight() });
        x += b + gap;
    }

    // An image needs a size above zero, so an empty unit keeps the strip it had.
    if (W <= 0 || H <= 0)
        return;
    juce::Image image (juce::Image::ARGB, W, H, true);
    const auto r = readRecord();
    renderStepActStrip (image, panelColour, subStepRects, { r.switches[0], r.switches[1], r.switches[2], r.switches[3] },
                        { r.switches[4], r.switches[5], r.switches[6] });
    // Drawing is finished before the lock is taken, so paint() waits only for the swap of the
    // image.
    const juce::ScopedLock sl (unitLock);
    stripImage = image;
}

void M5816Seq_StepActUnit::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (unitLock);
    g.fillAll (panelColour);
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.88f * (float) textArea.getHeight()));
    g.setColour (kwshade::lighten (panelColour, 0.4f));
    // Text that is too wide may be squeezed to half its width, on one line.
    g.drawFittedText (unitText (stepCount.getSelectedId()), textArea, juce::Justification::centredBottom, 1, 0.5f);
    if (stripImage.isValid())
        g.drawImage (stripImage, stripArea.toFloat(), juce::RectanglePlacement::stretchToFit);
    // The argument counts children as part of the unit. An alpha of 76 out of 255 lets about 70 %
    // of what lies beneath show through.
    if (isMouseOver (true) && ! shape.isEmpty())
    {
        g.setColour (kwshade::lighten (panelColour, 0.35714287f).withAlpha ((juce::uint8) 76));
        g.fillPath (shape);
    }
}

void M5816Seq_StepActUnit::refreshPaletteColours()
{
    // Set before resized(), because the strip image has this colour painted into it.
    panelColour = palette->getColour (colourSlot + 9);
    resized();
    repaint();
}

void M5816Seq_StepActUnit::mouseDown (const juce::MouseEvent& e)
{
    // Popup-menu presses, which on macOS include ctrl-click, do not open the editor.
    if (! e.mods.isPopupMenu())
        openStepActEditor();
    repaint();
}

void M5816Seq_StepActUnit::mouseUp (const juce::MouseEvent&) { repaint(); }

juce::CallOutBox* M5816Seq_StepActUnit::openStepActEditor()
{
    // Inside the editor the box scales with it; it is sized from the editor's height.
    auto* editor = findParentPluginEditor (this);
    // The fixed height stands in when the unit has no plugin editor above it; 650 gives a box of
    // about 273 by 195.
    const float h = editor != nullptr ? (float) editor->getHeight() : 650.0f;
    auto popup = std::make_unique<StepActPopupWndw> (colourSlot, *this);
    popup->setSize ((int) (0.42f * h), (int) (0.3f * h));
    // The target is in the plugin editor's coordinates when there is one, otherwise in screen
    // coordinates, to match the parent handed to the call-out.
    const auto target = editor != nullptr ? editor->getLocalArea (this, getLocalBounds()) : getScreenBounds();
    // Ownership of the popup passes on here, so the local pointer must not be used afterwards.
    auto& box = kwLaunchCallOut (std::move (popup), target, editor);
    kwcolours::set (box, juce::BubbleComponent::backgroundColourId, palette->getColour (colourSlot + 5));
    return &box;
}

//==============================================================================
M5816Seq_StepActUnit::StepActPopupWndw::StepActPopupWndw (int slot, M5816Seq_StepActUnit& unit) : owner (&unit)
{
    // Taken over before the first palette lookup, which depends on it.
    colourSlot = slot;
    const auto e = palette->getColour (colourSlot + 5);
    const auto text = kwshade::lighten (palette->getColour (111), 0.43478262f);

    for (auto* l : { &title, &countLabel })
    {
        addAndMakeVisible (*l);
        kwWearLook (*l, &labelLook.get());
        l->setJustificationType (juce::Justification::centred);
        kwcolours::set (*l, juce::Label::backgroundColourId, e);
        l->setOpaque (true);
    }
    title.setText ("Step Action Editor", juce::dontSendNotification);
    kwcolours::set (title, juce::Label::textColourId, text.withAlpha ((juce::uint8) 128));
    countLabel.setText ("Step Count", juce::dontSendNotification);
    kwcolours::set (countLabel, juce::Label::textColourId, text);

    addAndMakeVisible (stepCount);
    kwWearLook (stepCount, &menuLook.get());
    addStepCountItems (stepCount);
    kwcolours::set (stepCount, { { juce::ComboBox::backgroundColourId, e },
                                 { juce::ComboBox::textColourId, text },
                                 { juce::ComboBox::outlineColourId, kwshade::lighten (palette->getColour (111), 0.58823526f) } });

    // The unit's state is where the editor starts.
    const auto r = unit.readRecord();
    // An empty selection starts as id 1. Nothing is notified while the controls are filled, so
    // merely opening the editor does not write to the unit.
    stepCount.setSelectedId (juce::jlimit (1, 7, r.itemId == 0 ? 1 : r.itemId), juce::dontSendNotification);
    // An edit reaches the unit at once; the layout follows 30 ms later, since a new count changes
    // which switches are shown.
    stepCount.onChange = [this] { pushToOwner(); startTimer (0, 30); };

    for (size_t j = 0; j < 4; ++j)
    {
        auto& b = subSwitches[j];
        setUpStepActSwitch (b, false, e);
        // Added hidden: resized() decides which switches the count needs.
        addChildComponent (b);
        kwWearLook (b, &switchLook.get());
        b.setToggleState (r.switches[j], juce::dontSendNotification);
        b.onClick = [this] { pushToOwner(); startTimer (0, 30); };
    }
    for (size_t j = 0; j < 3; ++j)
    {
        auto& b = connectSwitches[j];
        setUpStepActSwitch (b, true, e);
        addChildComponent (b);
        kwWearLook (b, &switchLook.get());
        b.setToggleState (r.switches[4 + j], juce::dontSendNotification);
        b.onClick = [this] { pushToOwner(); startTimer (0, 30); };
    }

    addAndMakeVisible (closeButton);
    kwWearLook (closeButton, &closeLook.get());
    kwcolours::set (closeButton, { { juce::TextButton::buttonOnColourId, kwshade::lighten (e, 0.5f) },
                                   { juce::TextButton::textColourOffId, kwshade::lighten (e, 0.5f) },
                                   { juce::TextButton::buttonColourId, e },
                                   { juce::TextButton::textColourOnId, e } });
    closeButton.onClick = [this] { kwDismissEnclosingCallOut (*this); };

    setOpaque (true);
    // Brings on a first layout and a redraw of the unit shortly after construction.
    startTimer (0, 10);
}

M5816Seq_StepActUnit::StepActPopupWndw::~StepActPopupWndw()
{
    stopTimer (0);
    for (auto* c : std::initializer_list<juce::Component*> { &title, &countLabel, &stepCount, &closeButton })
        c->setLookAndFeel (nullptr);
    for (auto& b : subSwitches)
        b.setLookAndFeel (nullptr);
    for (auto& b : connectSwitches)
        b.setLookAndFeel (nullptr);
}

void M5816Seq_StepActUnit::StepActPopupWndw::pushToOwner()
{
    // The pointer clears itself when the unit is deleted, so an editor that outlives its unit
    // edits nothing.
    if (owner == nullptr)
        return;
    StepActRecord r;
    r.itemId = stepCount.getSelectedId();
    for (size_t j = 0; j < 4; ++j)
        r.switches[j] = subSwitches[j].getToggleState();
    for (size_t j = 0; j < 3; ++j)
        r.switches[4 + j] = connectSwitches[j].getToggleState();
    // Only what differs, so one edit writes one parameter.
    const auto old = owner->readRecord();
    // A unit with nothing selected reports 0 while the editor holds at least 1, so there the first
    // edit sets the count as well, whichever control was used.
    if (r.itemId != old.itemId)
        owner->getStepCountBox().setSelectedId (r.itemId, juce::sendNotificationSync);
    for (int j = 0; j < 4; ++j)
        if (r.switches[(size_t) j] != old.switches[(size_t) j])
            owner->getSubSwitch (j).setToggleState (r.switches[(size_t) j], juce::sendNotification);
    for (int j = 0; j < 3; ++j)
        if (r.switches[(size_t) (4 + j)] != old.switches[(size_t) (4 + j)])
            owner->getConnectSwitch (j).setToggleState (r.switches[(size_t) (4 + j)], juce::sendNotification);
}

void M5816Seq_StepActUnit::StepActPopupWndw::timerCallback (int id)
{
    if (id != 0)
        return;
    stopTimer (0);
    resized();
    if (owner != nullptr)
    {
        // The unit is redrawn directly here and needn't wait for its own 100 ms timer.
        owner->resized();
        owner->repaint();
    }
}

void M5816Seq_StepActUnit::StepActPopupWndw::resized()
{
    const int W = getWidth(), H = getHeight();
    const int band = (int) (H * 0.19f);
    const int ly = (int) (H * 0.08f) + 1;
    const int lh = juce::jmax (0, band - (int) (H * 0.08f));
    countLabel.setBounds ((int) (W * 0.1f), ly, (int) (W * 0.3f), lh);
    stepCount.setBounds (countLabel.getRight() + (int) (W * 0.03f), ly, (int) (W * 0.3f), lh);
    const int cs = juce::jmax (8, (int) (H * 0.14f));
    closeButton.setBounds (W - (int) (1.08f * (float) cs), (int) (H * 0.02f), cs, cs);

    const int cx = (int) (W * 0.1f), cw = (int) (W * 0.8f);
    stripArea = { cx, stepCount.getBottom() + (int) (H * 0.1f), cw, (int) (H * 0.05f) };
    const int subY = stripArea.getBottom() + (int) (H * 0.11f), subH = (int) (H * 0.185f);
    const int conY = subY + subH + (int) (H * 0.06f), conH = (int) (0.8f * (float) subH);

    // Everything is hidden first, so switches left over from a larger count disappear; their
    // states are kept.
    for (auto& b : subSwitches)
        b.setVisible (false);
    for (auto& b : connectSwitches)
        b.setVisible (false);

    const int id = juce::jlimit (1, 7, stepCount.getSelectedId());
    const int n = subStepCount (id);
    stripRects.clearQuick();
    // A single sub-step has nothing to switch or join, so only its bar is shown, inset by a tenth
    // on both sides.
    if (id == 4)
    {
        const int inset = (int) (cw * 0.1f);
        stripRects.add (stripArea.reduced (inset, 0).toDouble());
    }
    else
    {
        // The row is centred in the strip. At W = 273, cx is 27 and cw 218; for n = 2, w is 98,
        // the gap 10 and x0 33, so the second sub-step starts at 141.
        const int w = (int) ((float) cw * (1.0f / (float) n) * 0.9f);
        const int gap = juce::jmax (1, (int) (cw * 0.05f));
        const int x0 = cx + (cw - n * w - (n - 1) * gap) / 2;
        for (int k = 0; k < n; ++k)
        {
            const int x = x0 + k * (w + gap);
            stripRects.add (juce::Rectangle<int> (x, stripArea.getY(), w, stripArea.getHeight()).toDouble());
            subSwitches[(size_t) k].setBounds (x, subY, w, subH);
            subSwitches[(size_t) k].setVisible (true);
            if (k < n - 1)
            {
                // A connect switch starts at the middle of its sub-step and reaches across the gap
                // into the next, here from 82 to 180. The last sub-step has no right-hand
                // neighbour and gets none.
                connectSwitches[(size_t) k].setBounds (x + w / 2, conY, w, conH);
                connectSwitches[(size_t) k].setVisible (true);
            }
        }
    }

    for (size_t j = 0; j < 4; ++j)
        onStates[j] = subSwitches[j].getToggleState();
    for (size_t j = 0; j < 3; ++j)
        connectStates[j] = connectSwitches[j].getToggleState();

    if (W <= 0 || H <= 0)
        return;
    // Drawn here, on the message thread.
    juce::Image image (juce::Image::ARGB, W, H, true);
    // With one sub-step the switch is hidden, so its state is replaced by "on".
    renderStepActStrip (image, palette->getColour (0), stripRects, id == 4 ? std::array<bool, 4> { true, false, false, false } : onStates,
                        connectStates);
    {
        const juce::ScopedLock sl (editorLock);
        stripImage = image;
    }
    repaint();
}

void M5816Seq_StepActUnit::StepActPopupWndw::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (editorLock);
    g.fillAll (palette->getColour (0));
    // The rectangles were laid out in the editor's own coordinates, so the image goes in at the
    // origin, unscaled.
    if (stripImage.isValid())
        g.drawImageAt (stripImage, 0, 0);
}
