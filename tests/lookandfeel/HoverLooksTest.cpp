#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_DirButtons.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwCLAF_TextButtons.h"
#include "lookandfeel/KwLookHelpers.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"
#include "lookandfeel/KwMod2_CLAF_StepLfoButtons.h"
#include "support/gui/Desktop.h"

using namespace lookkit;

namespace
{
// True when something was drawn in colour (a fill or a text).
bool drew (const kwtest::Drawing& d, juce::Colour c)
{
    // Gradient fills are passed over, since only a solid fill has one colour to compare. The
    // comparison includes alpha.
    for (auto& i : d.items)
        if (i.fill.isColour() && i.colour() == c)
            return true;
    return false;
}

// One row of the table. Equal idle and hovered colours mean that the look must not react to the
// mouse.
struct HoverCase
{
    const char* look;
    std::function<kwtest::Drawing (bool hovered)> draw;
    juce::Colour idle, hovered;
};

// Wraps the look type in a function, so that rows for different looks fit in one array. The text
// is captured as a pointer and read only when the row is drawn, so it has to live that long, as
// the string literals below do.
template <class Look>
HoverCase hoverCase (const char* name, const char* text, juce::Colour idle, juce::Colour hovered, bool toggled = false)
{
    return { name, [text, toggled] (bool hover)
    {
        // A new rig for each drawing keeps the hovered and the idle picture from sharing any
        // state.
        ButtonRig<Look> rig (text, 40, 20);
        rig.toggled (toggled);
        // Has to be alive while ops() draws, and is declared after the rig so that it ends before
        // the button it points to. A null pointer gives the idle case.
        const kwlook::ScopedHoverStandIn standIn (hover ? &rig.button : nullptr);
        return rig.ops();
    }, idle, hovered };
}

// The mouse over the button itself (not a press) changes the colour of the text or icon.
TEST (HoverLooksTest, TextAndIconColoursFollowTheMouseOverTheButton)
{
    const HoverCase cases[] = {
        hoverCase<KwCLAF_StepButton2> ("StepButton2", "On", textOff, textOff.brighter (0.3f)),
        hoverCase<KwCLAF_Step16StepActButton> ("Step16StepActButton", "M<", textOff, textOff.brighter (0.3f)),
        hoverCase<KwCLAF_StepButton> ("StepButton", "OnOff", textOff, textOff.brighter (0.3f)),
        hoverCase<KwCLAF_PageButton> ("PageButton", "1", textOff, textOff.brighter (0.3f)),
        hoverCase<KwCLAF_RootShiftButton> ("RootShiftButton", "Root", textOff, textOff.brighter (0.3f)),
        hoverCase<KwCLAF_CloseButton> ("CloseButton", "", textOff, textOff.darker (0.2f)),
        hoverCase<KwCLAF_WaveformButton> ("WaveformButton", "Sin", textOff, textOff.brighter (0.7f)),
        hoverCase<KwCLAF_UpDownButton> ("UpDownButton", "", textOff, textOn),
        hoverCase<KwCLAF_ShowHideArrowButton> ("ShowHideArrowButton", "", textOff, textOn),
        hoverCase<KwCLAF_SeqDirButton> ("SeqDirButton", "Fwd", textOff, textOff.brighter (0.3f)),
        hoverCase<KwCLAF_SeqModeButton2> ("SeqModeButton2", "Hexa", textOff, textOff.brighter (0.3f)),
        hoverCase<KwMod2_CLAF_FlatButton> ("Mod2 FlatButton", "Loop", textOff, textOff.brighter (0.7f)),
        hoverCase<KwCLAF_ModTypeButton> ("ModTypeButton", "LFO", textOff, textOff.brighter (0.3f)),
        hoverCase<KwCLAF_ModUnitButton> ("ModUnitButton", "1", textOff, textOff.brighter (0.3f)),
        hoverCase<KwMod2_CLAF_SLfoButton2> ("SLfoButton2", "Tri", textOn, textOn.brighter (0.7f)),
        hoverCase<KwMod2_CLAF_StepRateModeButton> ("StepRateModeButton", "", base, on),
        // Toggled on, the on text stays as it is.
        hoverCase<KwCLAF_PageButton> ("PageButton on", "1", textOn, textOn, true),
        hoverCase<KwCLAF_StepButton2> ("StepButton2 on", "On", textOn, textOn, true),
    };
    for (auto& c : cases)
    {
        const auto idle = c.draw (false), hovered = c.draw (true);
        EXPECT_TRUE (drew (idle, c.idle)) << c.look;
        EXPECT_TRUE (drew (hovered, c.hovered)) << c.look;
        // A reacting look must drop the idle colour altogether, not just add the new one. Rows
        // with equal colours are left out because there the idle colour has to remain.
        if (c.idle != c.hovered)
            EXPECT_FALSE (drew (hovered, c.idle)) << c.look;
    }
}

// The mouse of a real window: the looks ask the button itself.
TEST (HoverLooksDesktopTest, RealMouseOverTheButtonBrightensItsText)
{
    // Needs a display; the test program's start-up message says that such tests are skipped
    // without one.
    KW_REQUIRE_DESKTOP();
    ButtonRig<KwCLAF_PageButton> rig ("1", 60, 30);
    juce::Component window;
    window.setBounds (60, 60, 200, 100);
    window.addAndMakeVisible (rig.button);
    rig.button.setTopLeftPosition (20, 20);
    window.addToDesktop (0);
    window.setVisible (true);
    kwtest::afterTimerRound (100);

    // With no text drawn it returns the transparent default colour, so the comparison fails
    // instead of reading an element that is not there.
    auto textColour = [&] { const auto t = texts (rig.ops()); return t.empty() ? juce::Colour() : t[0].colour(); };
    // The pointer moved, and the move as the window system hands it to the window.
    auto moveTo = [&] (juce::Point<float> where)
    {
        // The pointer takes screen coordinates, so the window's position is added: (5, 5) in the
        // window at (60, 60) becomes (65, 65). The event below keeps the window's own coordinates.
        juce::Desktop::setMousePosition (window.localPointToGlobal (where).roundToInt());
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        // The empty modifiers mean that no mouse button is held, so this arrives as a move and not
        // as a press.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, {}, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        kwtest::afterTimerRound (50);
    };
    // Starts from a known place outside the button, wherever the pointer was before: the button
    // covers x 20 to 80 and y 20 to 50.
    moveTo ({ 5, 5 });
    ASSERT_FALSE (rig.button.isMouseOver());
    EXPECT_EQ (textColour(), textOff);

    moveTo (rig.button.getBounds().getCentre().toFloat());
    // Asserted before the colour, so that a pointer move that did not arrive is not mistaken for a
    // look that ignores hovering.
    ASSERT_TRUE (rig.button.isMouseOver());
    EXPECT_EQ (textColour(), textOff.brighter (0.3f));
    // Leaving the button must bring the idle colour back, which shows that the look asks anew at
    // each drawing.
    moveTo ({ 5, 5 });
    EXPECT_EQ (textColour(), textOff);
    rig.button.setBounds (20, 20, 60, 30);
    window.removeFromDesktop();
}
} // namespace
