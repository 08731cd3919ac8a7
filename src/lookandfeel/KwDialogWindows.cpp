/*
 * Shows the small message, question and count windows in call-out boxes, laid out in whole-pixel
 * fractions of their size. A panel builds the window, sizes it from the enclosing editor frame and
 * hands it over to a launcher; without a frame nothing is shown. Both launchers end in
 * kwLaunchCallOut, where foregroundStandIn, if set, replaces the framework's own launching. The
 * question and count windows close by dismissing the box around them, which happens
 * asynchronously, so they still exist for a while after the answer.
 */
#include "KwDialogWindows.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwEditorFrame.h"

namespace
{
// Integer part of a product, as every length of these windows is.
int partOf (double factor, int length) { return (int) (factor * length); }

// The corner moves by the full amount even when the size runs out: a width of 10 reduced by 6 on
// each side becomes 0, not -2.
juce::Rectangle<int> reducedNotBelowZero (juce::Rectangle<int> r, int dx, int dy)
{
    return { r.getX() + dx, r.getY() + dy, juce::jmax (0, r.getWidth() - 2 * dx), juce::jmax (0, r.getHeight() - 2 * dy) };
}

// While this is empty, boxes are launched by the framework itself.
std::function<bool()> foregroundStandIn;

// The framework's launcher with the test's answer to "in front?".
class StandInCallOut final : public juce::ModalComponentManager::Callback, private juce::Timer
{
public:
    StandInCallOut (std::unique_ptr<juce::Component> c, juce::Rectangle<int> area, juce::Component* parent,
                    std::function<bool()> front)
        : inFront (std::move (front)), content (std::move (c)), callout (*content, area, parent)
    {
        callout.setVisible (true);
        callout.enterModalState (true, this);   // the modal manager deletes this when it ends
        // Asks five times a second whether the application is still in front.
        startTimer (200);
    }

    void modalStateFinished (int) override {}
    juce::CallOutBox& box() noexcept { return callout; }

private:
    void timerCallback() override
    {
        if (! inFront())
            callout.dismiss();
    }

    std::function<bool()> inFront;
    // Must stay declared before callout: the box is built around *content and refers to it, so the
    // content has to be made first and destroyed last.
    std::unique_ptr<juce::Component> content;
    juce::CallOutBox callout;
};
} // namespace

juce::CallOutBox& kwLaunchCallOut (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                                   juce::Component* parent)
{
    if (! foregroundStandIn)
        return juce::CallOutBox::launchAsynchronously (std::move (content), area, parent);
    return (new StandInCallOut (std::move (content), area, parent, foregroundStandIn))->box();
}

juce::CallOutBox& kwLaunchCallOutInEditor (std::unique_ptr<juce::Component> content, juce::Component& origin,
                                           juce::Component& editor)
{
    // With a parent given, the box expects the area in the parent's coordinates, so the origin's
    // bounds are converted to the editor's.
    auto& box = kwLaunchCallOut (std::move (content), editor.getLocalArea (&origin, origin.getLocalBounds()), &editor);
    // The framework places the box by its half size rounded down, which leaves an odd-sized
    // box pushed against the right or bottom edge one pixel outside.
    box.setBounds (box.getBounds().constrainedWithin (editor.getLocalBounds()));
    return box;
}

// Passing an empty function brings the framework's launcher back.
void kwSetCallOutForegroundStandIn (std::function<bool()> inFront) { foregroundStandIn = std::move (inFront); }

// Returns whether a box was found. The dismissal is only posted, so c may still be used after the
// call.
bool kwDismissEnclosingCallOut (juce::Component& c)
{
    if (auto* box = c.findParentComponentOfClass<juce::CallOutBox>())
    {
        box->dismiss();
        return true;
    }
    return false;
}

namespace
{
// Watches both; deletes itself when either goes.
class PopupTie : private juce::ComponentListener
{
public:
    PopupTie (juce::Component& p, juce::Component& o) : popup (&p), owner (&o)
    {
        p.addComponentListener (this);
        o.addComponentListener (this);
    }

private:
    void componentBeingDeleted (juce::Component& c) override
    {
        // The surviving component must drop its pointer to this listener before the delete below,
        // or it would later call a dead object. The one being deleted takes its own listener list
        // with it.
        for (auto* watched : { popup.getComponent(), owner.getComponent() })
            if (watched != nullptr && watched != &c)
                watched->removeComponentListener (this);

        // Only the owner's end closes the popup; when the popup goes first, the owner is left as
        // it is.
        if (&c == owner.getComponent())
            if (auto* p = popup.getComponent())
            {
                p->setVisible (false);
                // The false asks whether the popup is modal at any depth, not just the frontmost,
                // so one with another modal component above it is ended too.
                if (p->isCurrentlyModal (false))
                    p->exitModalState (0);
            }
        // Has to be the last statement, since no member may be touched after it.
        delete this;
    }

    juce::Component::SafePointer<juce::Component> popup, owner;
};
} // namespace

void kwCloseWithOwner (juce::Component& popup, juce::Component& owner)
{
    new PopupTie (popup, owner);
}

//==============================================================================
KwMessageWindow::KwMessageWindow (const juce::String& text, juce::Colour box, juce::Colour textC)
    : messageText (text), boxColour (box), textColour (textC)
{
    setOpaque (true);
}

// A click hides the frame's overlay message and puts it behind its siblings; outside a frame, or
// without an overlay, it does nothing.
void KwMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* frame = findEnclosingEditorFrame (this))
        if (auto* overlay = frame->frameOverlayMessage())
        {
            overlay->setVisible (false);
            overlay->toBack();
        }
}

void KwMessageWindow::resized()
{
    const int w = getWidth(), h = getHeight();
    // The margin comes from the height on all four sides. A window of 300 × 210 gets m = 73 and so
    // a box of 154 × 64; inside it d = 9 leaves text 46 high, and cutting a tenth (4) off the
    // bottom leaves 42.
    const int m = partOf (0.35, h);
    boxArea = { m, m, juce::jmax (w - 2 * m, 0), juce::jmax (h - 2 * m, 0) };
    const int d = partOf (0.15, boxArea.getHeight());
    textArea = reducedNotBelowZero (boxArea, d, d);
    textArea.setHeight (textArea.getHeight() - partOf (0.1, textArea.getHeight()));
}

void KwMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (boxColour);
    g.fillRect (boxArea);
    // At the normal editor size this is about 4 pt: small, as laid out.
    g.setFont (KwCLAF_Base::styleFontPoints ("SemiBold", 0.16f * (float) textArea.getHeight()));
    g.setColour (textColour);
    // Allows up to ten lines and squeezes the text down to a tenth of its width before shortening
    // it.
    g.drawFittedText (messageText, textArea, juce::Justification::centred, 10, 0.1f);
}

//==============================================================================
void KwMarlune2_GuiBase::showMessage (const juce::String& text, juce::Component& origin)
{
    // The window is held by a unique_ptr, so returning early without a frame frees it.
    auto window = std::make_unique<KwMessageWindow> (text, palette->getColour (120), palette->getColour (121));
    auto* frame = findEnclosingEditorFrame (this);
    if (frame == nullptr)
        return;
    auto& editor = frame->frameComponent();
    // Both sides follow the editor's height: 705 gives 211 × 141. The size must be set before
    // launching, because the box arranges itself around its content's size.
    window->setSize (partOf (0.3, editor.getHeight()), partOf (0.2, editor.getHeight()));
    kwLaunchCallOutInEditor (std::move (window), origin, editor);
}

void KwMarlune2_GuiBase::showPresetFolderNotFound (juce::Component& origin)
{
    showMessage ("Preset folder not found", origin);
}

// Returns at once, with nullptr if there is no enclosing frame. The user's answer arrives later
// through onOverwriteChoice, not through the returned box.
juce::CallOutBox* KwMarlune2_GuiBase::confirmPresetOverwrite (juce::Component& origin)
{
    auto window = std::make_unique<KwOverWritePresetWndw> (*this, "Overwrite existing file?",
                                                           juce::Colour (0xffd35c37), juce::Colour (0xffdddddd),
                                                           juce::Colour (0xff8c3d24), juce::Colour (0xffdd8165),
                                                           juce::Colour (0xffdddddd), juce::Colour (0xffdddddd));
    auto* frame = findEnclosingEditorFrame (this);
    if (frame == nullptr)
        return nullptr;
    auto& editor = frame->frameComponent();
    // Unlike in showMessage, both sides follow the editor's width: 1015 gives 192 × 101.
    window->setSize (partOf (0.19, editor.getWidth()), partOf (0.1, editor.getWidth()));
    return &kwLaunchCallOutInEditor (std::move (window), origin, editor);
}

//==============================================================================
KwOverWritePresetWndw::KwOverWritePresetWndw (KwMarlune2_GuiBase& ownerPanel, const juce::String& question,
                                              juce::Colour background, juce::Colour text, juce::Colour button,
                                              juce::Colour buttonOn, juce::Colour buttonTextOff,
                                              juce::Colour buttonTextOn)
    : questionText (question), backgroundColour (background), textColour (text), buttonColour (button),
      buttonOnColour (buttonOn), buttonTextOffColour (buttonTextOff), buttonTextOnColour (buttonTextOn),
      owner (&ownerPanel)
{
    // The loop order fixes the answers: 0 for "Overwrite" and 1 for "Save as new". Swapping the
    // buttons in the list would swap what the panel is told.
    int answerValue = 0;
    for (auto* b : { &overwriteButton, &saveAsNewButton })
    {
        addAndMakeVisible (*b);
        b->setButtonText (b == &overwriteButton ? "Overwrite" : "Save as new");
        kwWearLook (*b, &flatButtonLook.get());
        b->setOpaque (true);
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, buttonOnColour },
                              { juce::TextButton::buttonColourId, buttonColour },
                              { juce::TextButton::textColourOffId, buttonTextOffColour },
                              { juce::TextButton::textColourOnId, buttonTextOnColour } });
        // With no command manager, the command ID merely stores the answer on the button, where
        // onClick reads it back.
        b->setCommandToTrigger (nullptr, answerValue++, false);
        b->setEnabled (true);
        b->onClick = [this, b] { answer (b->getCommandID()); };
    }
    setOpaque (true);
}

void KwOverWritePresetWndw::answer (int choice)
{
    // The box goes away asynchronously: a second press meanwhile is not a second answer.
    if (closing)
        return;
    // The panel may have been deleted while the box was open; then there is nobody to tell, but
    // the box still closes.
    if (auto* panel = owner.getComponent())
        panel->onOverwriteChoice (choice);
    // Set only if a box was really dismissed, so a window that is not in a call-out can be
    // answered again.
    closing = kwDismissEnclosingCallOut (*this);
}

void KwOverWritePresetWndw::resized()
{
    const int w = getWidth(), h = getHeight();
    fullArea = { 0, 0, w, h };
    const int c = partOf (0.15, h);
    // In a window of 192 × 101, c is 15 and the question takes y 21 to 36, 162 wide.
    textArea = { c, partOf (0.21, h), juce::jmax (w - 2 * c, 0), partOf (0.155, h) };

    // The buttons share what is left below the question. In the same example y0 = 37 and l = 63,
    // so dx = 19 and dy = 16 give a strip at (19, 53) of 154 × 31.
    const int y0 = juce::jmin (h - 1, textArea.getBottom() + 1);
    const int l = juce::jmax (0, h - textArea.getBottom() - 2);
    const int dx = partOf (0.1, w), dy = partOf (0.26, l);
    const juce::Rectangle<int> strip (dx, y0 + dy, juce::jmax (0, w - 2 * dx), juce::jmax (0, l - 2 * dy));

    const int s = strip.getWidth(), t = strip.getHeight();
    // Each button takes 43.5% of the strip, leaving a gap in the middle, and a tenth of the strip
    // is cut off above them: here 66 × 28 at y = 56, with x at 19 and 107.
    const int bw = partOf (0.435, s), bh = t - partOf (0.1, t), top = strip.getY() + partOf (0.1, t);
    // This runs at each resize, so the old areas have to go before the new ones are added at
    // indices 0 and 1.
    buttonAreas.clearQuick();
    buttonAreas.add ({ strip.getX(), top, bw, bh });
    buttonAreas.add ({ strip.getRight() - bw, top, bw, bh });
    overwriteButton.setBounds (buttonAreas[0]);
    saveAsNewButton.setBounds (buttonAreas[1]);
}

void KwOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setFont (KwCLAF_Base::styleFontPoints ("SemiBold", 0.91f * (float) textArea.getHeight()));
    g.setColour (textColour);
    g.drawFittedText (questionText, textArea, juce::Justification::centred, 1, 0.1f);
}

//==============================================================================
KwResetCountWndw::KwResetCountWndw (const juce::String& prompt, juce::Colour background, juce::Colour text,
                                    juce::Slider& countSlider)
    : promptText (prompt), backgroundColour (background), textColour (text), entry (juce::String(), 0), owner (&countSlider)
{
    addAndMakeVisible (entry);
    kwcolours::set (entry, { { juce::TextEditor::textColourId, textColour },
                             { juce::TextEditor::backgroundColourId, backgroundColour.brighter (0.1f) },
                             { juce::TextEditor::outlineColourId, backgroundColour.brighter (0.15f) } });
    entry.onReturnKey = [this] { returnPressed(); };
    setOpaque (true);
}

float KwResetCountWndw::parseCount (const juce::String& text)
{
    const auto value = text.getDoubleValue();
    // Text that holds no number gives 0, "-3" gives 0 and "2000" gives 1024. The finite check is
    // needed because a NaN would pass through the limits unchanged.
    return juce::jlimit (0.0f, 1024.0f, std::isfinite (value) ? (float) value : 0.0f);
}

void KwResetCountWndw::applyEntry (const juce::String& text)
{
    // If the slider is gone the entry is dropped. The notification makes its listeners react as
    // they do to a change by hand.
    if (auto* slider = getTarget())
        slider->setValue (parseCount (text), juce::sendNotification);
}

void KwResetCountWndw::returnPressed()
{
    // Return on an empty field leaves the count as it was and just closes the box, whereas "0"
    // does set it to 0.
    if (entry.getText().isNotEmpty())
        applyEntry (entry.getText());
    kwDismissEnclosingCallOut (*this);
}

void KwResetCountWndw::resized()
{
    const int w = getWidth(), h = getHeight();
    // A window of 200 × 100 gives an inner area at (6, 11) of 188 × 78, which the prompt and the
    // entry field share.
    const auto inner = reducedNotBelowZero (getLocalBounds(), partOf (0.03, w), partOf (0.11, h));
    const int ih = inner.getHeight();

    // The prompt gets 38% of the inner height less a fifth of that as a gap: 29, then 24 in the
    // same example.
    const int p = partOf (0.38, ih);
    promptArea = inner.withHeight (p);
    promptArea.setHeight (p - partOf (0.2, p));

    // The field is measured up from the inner bottom edge. Of the remaining 49, 46 are used, from
    // y = 43; the cut of 6 moves the top to 49, and the last reduction by 37 and 3 leaves (43, 52)
    // with 114 × 34.
    const int below = partOf (0.95, ih - p);
    entryArea = { inner.getX(), inner.getBottom() - below, inner.getWidth(), below };
    const int cut = partOf (0.15, entryArea.getHeight());
    entryArea = { entryArea.getX(), entryArea.getY() + cut, entryArea.getWidth(), entryArea.getHeight() - cut };
    entryArea = reducedNotBelowZero (entryArea, partOf (0.2, entryArea.getWidth()), partOf (0.09, entryArea.getHeight()));
    entry.setBounds (entryArea);
}

void KwResetCountWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.85f * (float) promptArea.getHeight()));
    g.setColour (textColour.withAlpha ((juce::uint8) 0xcc));
    g.drawFittedText (promptText, promptArea, juce::Justification::centred, 1, 0.5f);
}

//==============================================================================
MyDocumentWindow::MyDocumentWindow (const juce::String& name, juce::Colour background)
    : juce::DocumentWindow (name, background, juce::DocumentWindow::minimiseButton, false)
{
}

// Acts only inside an editor frame whose pages are built; before that, a press on the close button
// is ignored.
void MyDocumentWindow::closeButtonPressed()
{
    auto* frame = findEnclosingEditorFrame (this);
    if (frame == nullptr || ! frame->framePagesBuilt())
        return;

    auto& editor = frame->frameComponent();
    for (auto* child : editor.getChildren())
        if (child->getComponentID() == getComponentID())
        {
            // This only detaches the window and does not delete it, so its owner keeps it. The
            // removal changes the list being looped over, so the method must return straight away.
            editor.removeChildComponent (this);
            return;
        }
}
