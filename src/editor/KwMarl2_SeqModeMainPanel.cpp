/*
 * Puts the sequencer pages, the bottom pages, the side panels and a floating modulation window
 * together into one panel. The constructor builds and binds every page once; later selections only
 * switch tabs, so pages keep their state while out of sight. layoutSequencerArea works out float
 * rectangles for painting and rounded ones for the children, and resized then applies the latter.
 * The floating window belongs to this panel but is shown as a child of the editor, so it has to be
 * taken out of there before the panel goes.
 */
#include "KwMarl2_SeqModeMainPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "PluginEditor.h"

#include <cmath>

namespace
{
// Nearest integer per component, ties to even; no negative size.
juce::Rectangle<int> roundedBounds (juce::Rectangle<float> r)
{
    // Position and size round separately, so a right edge can shift by a pixel: x 0.6 and width
    // 1.6 become 1 and 2, ending at 3, although 2.2 alone would round to 2.
    auto n = [] (float v) { return (int) std::nearbyint (v); };
    return { n (r.getX()), n (r.getY()), juce::jmax (0, n (r.getWidth())), juce::jmax (0, n (r.getHeight())) };
}

juce::Rectangle<float> inset (juce::Rectangle<float> r, float d)
{
    // The corner moves by d even when the size runs out: a 6 by 6 area at 0, 0 inset by 4 becomes
    // an empty one at 4, 4.
    return { r.getX() + d, r.getY() + d, juce::jmax (0.0f, r.getWidth() - 2 * d), juce::jmax (0.0f, r.getHeight() - 2 * d) };
}

// The position in this list is the sequencer type, so it has to match the cases in
// makeSequencerPage.
const char* const pageNames[] = { "Acid", "Dark", "M5816", "Step16", "Hexa", "Euclid" };
} // namespace

KwMarl2_SeqModeMainPanel::KwMarl2_SeqModeMainPanel (KwEditorModel& m, int slot)
    : model (m),
      snapPanel (m.published().chainerStepValue, m.getMidiMapState()),
      modPage (m),
      trigPanel (m.getMidiMapState()),
      midiMapPage (m),
      floatingContent (m),
      uiState (m.getUiState())
{
    // The slot is set first because the tab colours below are looked up with it.
    colourSlot = slot;
    auto& state = model.getParameters();

    addAndMakeVisible (clockPanel);
    clockPanel.attachClockParameters (state);

    addAndMakeVisible (ctrlPanel);
    ctrlPanel.attachCtrlParameters (state);

    addAndMakeVisible (bottomSelector);

    addAndMakeVisible (pageTabs);
    pageTabs.setOutline (0);
    for (int type = 0; type < (int) std::size (pageNames); ++type)
    {
        auto* page = pages.add (makeSequencerPage (type, state));
        // The final false tells the tabs not to delete the page when it is removed.
        pageTabs.addTab (pageNames[type], palette->getColour (colourSlot + 9), page, false);
    }

    modPage.bindModMainPanel (state);
    snapPanel.attachSnapshotPanel (state);
    trigPanel.attachMidiTrigPanel (state);

    addAndMakeVisible (bottomTabs);
    kwcolours::set (bottomTabs, juce::TabbedComponent::backgroundColourId, palette->getColour (colourSlot + 5));
    bottomTabs.setOutline (0);
    bottomTabs.addTab ("Mod", palette->getColour (colourSlot + 5), &modPage, false);
    bottomTabs.addTab ("Snap", palette->getColour (colourSlot + 5), &snapPanel, false);
    bottomTabs.addTab ("Trig Mode", palette->getColour (colourSlot + 5), &trigPanel, false);
    bottomTabs.addTab ("Midi Map", palette->getColour (colourSlot + 5), &midiMapPage, false);

    floatingWindow.setComponentID (floatingWindowId);
    floatingContent.bindFloatingModUnits (state);
    floatingContent.setSize (100, 100);
    // The content is a member, so the window must not own it. The false stops the window from
    // fitting itself to the content's 100 by 100; resized gives it floatingDefault instead.
    floatingWindow.setContentNonOwned (&floatingContent, false);
    floatingWindow.setDropShadowEnabled (true);
    floatingWindow.setDraggable (true);
    floatingWindow.setUsingNativeTitleBar (false);
    floatingWindow.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);

    addAndMakeVisible (selector);
    selector.attachSeqMode (state);

    // A state without the property opens the first page, and a stored index out of range is pulled
    // in, so 7 becomes 3.
    const int stored = uiState.hasProperty (bottomPageProperty) ? (int) uiState.getProperty (bottomPageProperty) : 0;
    const int bottom = juce::jlimit (0, 3, stored);
    bottomTabs.setCurrentTabIndex (bottom);
    bottomSelector.selectPageButton (bottom);
    shownBottomPage = bottom;

    setOpaque (true);
    // This comes after the pages exist, since it hands the colour slot on to them.
    refreshPaletteColours();
}

// A type's page, built and bound once; a type without its page yet shows a placeholder.
juce::Component* KwMarl2_SeqModeMainPanel::makeSequencerPage (int type, juce::AudioProcessorValueTreeState& state)
{
    // All the sequencer pages share this one play position value.
    auto& playPosition = model.published().sequencerStepValue;
    switch (type)
    {
        case 0:
        {
            acidPage = new KwMarl2_AcidPanel (playPosition);
            acidPage->attachAcidPageParameters (state);
            return acidPage;
        }
        case 4:
        {
            hexaPage = new KwMarl2_HexaPanel (playPosition);
            hexaPage->attachHexaPageParameters (state);
            return hexaPage;
        }
        case 2:
        {
            m5816Page = new KwMarl2_M5816Panel (playPosition);
            m5816Page->attachM5816PageParameters (state, uiState);
            return m5816Page;
        }
        case 3:
        {
            step16Page = new KwMarl2_Step16Panel (playPosition);
            step16Page->attachStep16PageParameters (state);
            return step16Page;
        }
        case 5:
        {
            // No member points to this page; it is reached through pages and the tabs.
            auto* euclid = new KwMarl2_EuclidPanel (model.getEuclidBlock(), playPosition);
            euclid->attachEuclidPageParameters (state);
            return euclid;
        }
        case 1:
        {
            darkPage = new KwMarl2_DarkPanel (playPosition);
            darkPage->attachDarkPageParameters (state);
            return darkPage;
        }
        default: break;
    }
    return new KwPanelPlaceholder (juce::isPositiveAndBelow (type, (int) std::size (pageNames)) ? pageNames[type] : "", 9);
}

KwMarl2_SeqModeMainPanel::~KwMarl2_SeqModeMainPanel()
{
    // An open window is still a child of the editor, which can outlive this panel.
    if (auto* parent = floatingWindow.getParentComponent())
        parent->removeChildComponent (&floatingWindow);
    // The window and both tab sets let go of components they do not own before those are
    // destroyed.
    floatingWindow.clearContentComponent();
    bottomTabs.clearTabs();
    pageTabs.clearTabs();
}

void KwMarl2_SeqModeMainPanel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 1);
    panelColour = backgroundColour;
    for (int i = 0; i < pageTabs.getNumTabs(); ++i)
        if (pageTabs.getTabContentComponent (i) != nullptr)
            pageTabs.setTabBackgroundColour (i, palette->getColour (colourSlot + 9));
    for (int i = 0; i < bottomTabs.getNumTabs(); ++i)
        if (bottomTabs.getTabContentComponent (i) != nullptr)
            bottomTabs.setTabBackgroundColour (i, palette->getColour (colourSlot + 5));
    for (auto* page : pages)
        if (auto* p = dynamic_cast<KwMarlune2_GuiBase*> (page))
        {
            // The slot has to be set before the refresh, which looks its colours up with it.
            p->colourSlot = colourSlot;
            p->refreshPaletteColours();
        }
    midiMapPage.colourSlot = colourSlot;
    midiMapPage.refreshPaletteColours();
    repaint();
}

void KwMarl2_SeqModeMainPanel::selectSequencerPage (int type)
{
    // The visible page, the control panel and the note names change together here, so switching
    // the tab alone would leave the other two on the old type.
    pageTabs.setCurrentTabIndex (type, true);
    ctrlPanel.showType (type);
    refreshSequencerNoteNames();
}

void KwMarl2_SeqModeMainPanel::selectBottomPage (int index)
{
    shownBottomPage = juce::jlimit (0, 3, index);
    bottomTabs.setCurrentTabIndex (shownBottomPage);
    // The constructor reads this back, so a rebuilt panel opens on the same page. The null undo
    // manager keeps page changes out of the undo history.
    uiState.setProperty (bottomPageProperty, shownBottomPage, nullptr);
}

//==============================================================================
void KwMarl2_SeqModeMainPanel::toggleFloatingModWindow (int unit)
{
    auto* editor = findParentPluginEditor (this);
    if (editor == nullptr || ! juce::isPositiveAndBelow (unit, unitTitles.size()))
        return;

    // While the window is open, another unit replaces the content and the same unit closes it:
    // unit 0, then 2, then 2 again opens, switches and closes.
    if (floatingWindow.getParentComponent() == editor)
    {
        if (floatingUnit != unit)
        {
            floatingUnit = unit;
            floatingContent.showFloatingModUnit (unit);
            floatingWindow.setName (unitTitles[unit]);
            floatingContent.repaint();
        }
        else
        {
            editor->removeChildComponent (&floatingWindow);
        }
        return;
    }

    // The window reopens where it was left unless its left edge has reached the default's right
    // edge. With a default from 271 to 729, x = 728 stays and x = 729 goes back.
    if (floatingWindow.getX() >= floatingDefault.getRight())
        floatingWindow.setBounds (floatingDefault);
    floatingUnit = unit;
    floatingContent.showFloatingModUnit (unit);
    floatingWindow.setName (unitTitles[unit]);
    floatingWindow.setAlwaysOnTop (true);
    editor->addAndMakeVisible (floatingWindow);
}

void KwMarl2_SeqModeMainPanel::closeFloatingModWindow()
{
    if (auto* editor = findParentPluginEditor (this))
        if (floatingWindow.getParentComponent() == editor)
            editor->removeChildComponent (&floatingWindow);
}

//==============================================================================
void KwMarl2_SeqModeMainPanel::resized()
{
    // This fills the bounds used below and must run first. It also places bottomSelector itself.
    layoutSequencerArea();
    ctrlPanel.setBounds (ctrlBounds);
    clockPanel.setBounds (clockBounds);
    pageTabs.setBounds (pageBounds);
    selector.setBounds (selectorBounds);
    bottomTabs.setBounds (bottomBounds);
    // Each resize puts the window back to the default, even after it has been dragged.
    floatingWindow.setBounds (floatingDefault);
}

void KwMarl2_SeqModeMainPanel::layoutSequencerArea()
{
    // A depth of 0 hides the tab bars, so pages change only through code.
    pageTabs.setTabBarDepth (0);
    bottomTabs.setTabBarDepth (0);

    const float W = (float) getWidth(), H = (float) getHeight();
    juce::Rectangle<float> a (0.0f, 0.0f, W, H);
    a.removeFromRight (1.0f);
    auto l = a.removeFromLeft (0.17f * W);
    auto b = a.removeFromBottom (0.169f * H);

    const float m = 0.025f * l.getWidth();
    l = inset (l, m);
    a = inset (a, m);
    b = inset (b, m);
    // setLeft keeps the right edge, so the pages get their left margin back. For W = 1000, m is
    // 4.25 and the left edge returns from 174.25 to 170.
    a.setLeft (a.getX() - m);

    b.setTop (b.getY() - 0.3f * m);
    b.setLeft (a.getX() - 1.0f);

    auto s1 = b.removeFromLeft (0.18f * b.getWidth());
    // The top moves up and the bottom stays, which makes this cell slightly taller than the strip.
    s1.setTop (s1.getY() - 0.85f * m);
    s1.setWidth (s1.getWidth() - 0.0135f * s1.getWidth());

    auto s2 = b.removeFromLeft (0.09f * b.getWidth());
    s2.removeFromRight (juce::jmax (0.1f * s2.getWidth(), 1.0f));

    l.removeFromRight (juce::jmax (0.015f * l.getWidth(), 1.0f));
    // The left column now ends level with the pages, and c takes its x and width but the strip's y
    // and height, so the two boxes line up with both neighbours.
    l.setBottom (a.getBottom());
    const juce::Rectangle<float> c (l.getX(), b.getY(), l.getWidth(), b.getHeight());

    leftColumn = l; leftBottom = c; pagesArea = a; bottomStrip = b; selectorCell = s1; bottomSelCell = s2;

    clockBounds = roundedBounds (inset (c, 4.0f));
    ctrlBounds = roundedBounds (inset (l, 4.4f));
    pageBounds = roundedBounds (inset (a, 4.4f));
    bottomBounds = roundedBounds (inset (b, 4.4f));
    bottomSelBounds = roundedBounds (inset (s2, 4.0f));
    bottomSelector.setBounds (bottomSelBounds);

    // The selector takes only the part of s1 to the right of the pages' left edge; if there is
    // none, its width is 0.
    auto sel = roundedBounds ({ juce::jmin (s1.getRight(), a.getX()), s1.getY(),
                                juce::jmax (s1.getRight() - a.getX(), 0.0f), s1.getHeight() });
    sel = { sel.getX() + 1, sel.getY() + 2, juce::jmax (0, sel.getWidth() - 2), juce::jmax (0, sel.getHeight() - 4) };
    // The y from s1 is replaced here, so the selector sits centred on the bottom pages.
    sel.setY (bottomBounds.getY() + bottomBounds.getHeight() / 2 - sel.getHeight() / 2);
    selectorBounds = sel;

    // The cast drops the fraction on each side: a page area of 816 by 481 gives 458 by 405, which
    // is then centred on the whole panel, not on the pages.
    const int fw = juce::jmax (0, pageBounds.getWidth() - 2 * (int) (0.22f * (float) pageBounds.getWidth()));
    const int fh = juce::jmax (0, pageBounds.getHeight() - 2 * (int) (0.08f * (float) pageBounds.getHeight()));
    floatingDefault = { getWidth() / 2 - fw / 2, getHeight() / 2 - fh / 2, fw, fh };
}

void KwMarl2_SeqModeMainPanel::drawBackground (juce::Graphics& g) const
{
    // The panel is declared opaque, so black goes under a background colour that may be
    // translucent.
    g.fillAll (juce::Colours::black);
    g.fillAll (backgroundColour);

    g.setColour (palette->getColour (colourSlot + 5));
    g.fillRoundedRectangle (leftColumn, 4.0f);
    g.fillRoundedRectangle (leftBottom, 4.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (leftColumn, 4.0f, 1.5f);
    g.drawRoundedRectangle (leftBottom, 4.0f, 1.5f);

    g.setColour (palette->getColour (colourSlot + 9));
    g.fillRoundedRectangle (pagesArea, 4.0f);
    g.setColour (palette->getColour (colourSlot + 5));
    g.drawRoundedRectangle (pagesArea, 4.0f, 2.0f);

    // The bottom pages and their selector read as one bar.
    const auto& bp = bottomStrip;
    const auto& s2 = bottomSelCell;
    juce::Path bar;
    // The flags round the right corners of the pages here and the left corners of the selector
    // below, so only the outer ends of the bar are curved.
    bar.addRoundedRectangle (bp.getX(), bp.getY(), bp.getWidth(), bp.getHeight(),
                             juce::jmin (bp.getWidth() / 2, 4.0f), juce::jmin (bp.getHeight() / 2, 4.0f),
                             false, true, false, true);
    bar.addRoundedRectangle (s2.getX(), s2.getY(), s2.getWidth(), s2.getHeight(),
                             juce::jmin (s2.getWidth() / 2, 4.0f), juce::jmin (s2.getHeight() / 2, 4.0f),
                             true, false, true, false);
    g.fillPath (bar);
    // A plain rectangle closes the gap and reaches 10 pixels into each part. With the selector
    // ending at 372 and the pages starting at 378, it runs from 362 to 388.
    const float from = juce::jmin (bp.getX() + 10.0f, s2.getRight() - 10.0f);
    const float width = juce::jmax ((bp.getX() + 10.0f) - (s2.getRight() - 10.0f), 0.0f);
    g.fillRect (juce::Rectangle<float> (from, s2.getY(), width, s2.getHeight()));

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 89));
    g.drawLine (s2.getRight() + 2.0f, s2.getY() + 0.1f * s2.getHeight(), s2.getRight() + 2.0f,
                s2.getY() + 0.9f * s2.getHeight(), 0.5f);
}

void KwMarl2_SeqModeMainPanel::paint (juce::Graphics& g)
{
    kwpaint::Picture::Inputs inputs;
    // These three colours and the five areas are all that drawBackground varies with; anything new
    // it depends on belongs here too.
    inputs.add (backgroundColour).add (palette->getColour (colourSlot + 5)).add (palette->getColour (colourSlot + 9));
    for (const auto& r : { leftColumn, leftBottom, pagesArea, bottomStrip, bottomSelCell })
        inputs.add (r);
    background.paint (g, getLocalBounds(), inputs, [this] (juce::Graphics& bg) { drawBackground (bg); });
}
