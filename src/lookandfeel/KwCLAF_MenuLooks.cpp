/*
 * Styles a combo box and a set of page tabs. The combo box code places its text label first and
 * draws two arrows in the space that remains. The tab code computes widths for the bar's layout,
 * paints the tab faces and their text, and paints the shadow and base line that lie behind the
 * front tab. Text on side tabs is laid out as if horizontal and then rotated, through one frame
 * helper that serves both text-drawing methods.
 */
#include "KwCLAF_MenuLooks.h"

#include "KwLookHelpers.h"

void KwCLAF_CcMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const int W = box.getWidth();
    // A fifth of the width, rounded, is kept from the label; the combo box reports what lies right
    // of the label as the button area in drawComboBox.
    label.setBounds (2, 0, W - juce::roundToInt (0.2f * (float) W), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    // Lets long text be squeezed to a tenth of its normal width before it is cut short.
    label.setMinimumHorizontalScale (0.1f);
}

juce::Font KwCLAF_CcMenu::getComboBoxFont (juce::ComboBox& box)
{
    // Rounded to a whole size: a box 20 px high gives 14.6, so 15.
    return styleFontPoints ("SemiBold", (float) juce::roundToInt (0.73f * (float) box.getHeight()));
}

void KwCLAF_CcMenu::drawComboBox (juce::Graphics& g, int, int, bool, int bx, int by, int bw, int bh, juce::ComboBox& box)
{
    const bool enabled = box.isEnabled();
    const auto background = box.findColour (juce::ComboBox::backgroundColourId);
    g.fillAll (enabled ? background : background.darker (0.35f));

    const float x = (float) bx, y = (float) by, w = (float) bw, h = (float) bh;
    juce::Path arrows;
    // Each arrow head spans the middle 60 % of the button area, and the pair is mirrored about its
    // centre line.
    arrows.addTriangle (x + 0.5f * w, y + 0.27f * h, x + 0.8f * w, y + 0.45f * h, x + 0.2f * w, y + 0.45f * h);
    arrows.addTriangle (x + 0.5f * w, y + 0.73f * h, x + 0.8f * w, y + 0.55f * h, x + 0.2f * w, y + 0.55f * h);
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (enabled ? 0.8f : 0.3f));
    g.fillPath (arrows);
}

//==============================================================================
namespace
{
bool isVertical (juce::TabbedButtonBar::Orientation o)
{
    return o == juce::TabbedButtonBar::TabsAtLeft || o == juce::TabbedButtonBar::TabsAtRight;
}

// Length along the bar and depth across it of a tab's text area, and the transform
// that puts (0, 0, length, depth) onto it: side tabs read along the bar.
struct TextFrame
{
    // For side tabs the length is the area's height and the depth its width, so callers can lay
    // out text without testing the orientation.
    float length, depth;
    juce::AffineTransform toArea;
};

TextFrame textFrameOf (const juce::TabBarButton& button)
{
    const auto area = button.getTextArea().toFloat();
    switch (button.getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            // The quarter turn anticlockwise needs the bottom left corner as origin, and the text
            // then reads upwards. For an area at (10, 20) of 30 x 100, (0, 0) lands on (10, 120)
            // and (100, 0) on (10, 20).
            return { area.getHeight(), area.getWidth(),
                     juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi).translated (area.getX(), area.getBottom()) };
        case juce::TabbedButtonBar::TabsAtRight:
            // A quarter turn clockwise about the top right corner, so the text reads downwards.
            return { area.getHeight(), area.getWidth(),
                     juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi).translated (area.getRight(), area.getY()) };
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
        default:
            return { area.getWidth(), area.getHeight(), juce::AffineTransform::translation (area.getX(), area.getY()) };
    }
}
} // namespace

int KwCLAF_TabbedComp::getTabButtonSpaceAroundImage() { return 0; }

// A negative overlap leaves a gap between neighbouring tabs.
int KwCLAF_TabbedComp::getTabButtonOverlap (int) { return -1; }

int KwCLAF_TabbedComp::bestWidthFor (float textWidth, int extraComponentSize, int tabDepth)
{
    // The 2 is twice the overlap of -1 from getTabButtonOverlap; change both together.
    const int width = (int) std::ceil (textWidth) - 2 + extraComponentSize;
    // At depth 30 the limits are 90 and 300: a text width of 61.3 gives 62 - 2 = 60 and is raised
    // to 90, while 120.4 gives 119 and stays.
    return juce::jlimit (juce::roundToInt (3.0f * (float) tabDepth), 10 * tabDepth, width);
}

int KwCLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    // This font serves for measuring only; drawTabButton sets its text in "Medium" at 0.75 of the
    // depth, so changing that font does not alter the tab widths.
    const juce::Font font (juce::Font::getDefaultSansSerifFontName(), 0.6f * (float) tabDepth, juce::Font::plain);
    int extra = 0;
    // The extra component counts by its size along the bar, which is its height on side tabs.
    if (auto* comp = button.getExtraComponent())
        extra = isVertical (button.getTabbedButtonBar().getOrientation()) ? comp->getHeight() : comp->getWidth();
    return bestWidthFor (font.getStringWidthFloat (button.getButtonText().trim()), extra, tabDepth);
}

juce::Rectangle<int> KwCLAF_TabbedComp::getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                                          juce::Rectangle<int>& textArea,
                                                                          juce::Component& extraComp)
{
    // Goes straight to the stock V4 layout, which also takes the component's space out of
    // textArea, so the caller's rectangle changes.
    return LookAndFeel_V4::getTabButtonExtraComponentBounds (button, textArea, extraComp);
}

void KwCLAF_TabbedComp::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool)
{
    const auto area = button.getActiveArea();
    const bool front = button.getToggleState();
    // Hovering darkens the front tab and brightens the others; an amount of 0 leaves either colour
    // unchanged.
    const float amount = isMouseOver ? 0.15f : 0.0f;
    g.setColour (front ? button.getTabBackgroundColour().darker (amount)
                       : button.findColour (juce::TextButton::buttonColourId, true).brighter (amount));
    g.fillRect (area);

    // Every edge but the one towards the page.
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId, true));
    // Each strip is cut off this copy before the next is taken, so no corner pixel is painted
    // twice, which would show with a translucent outline colour.
    auto edges = area;
    if (orientation != juce::TabbedButtonBar::TabsAtBottom) g.fillRect (edges.removeFromTop (1));
    if (orientation != juce::TabbedButtonBar::TabsAtTop)    g.fillRect (edges.removeFromBottom (1));
    if (orientation != juce::TabbedButtonBar::TabsAtRight)  g.fillRect (edges.removeFromLeft (1));
    if (orientation != juce::TabbedButtonBar::TabsAtLeft)   g.fillRect (edges.removeFromRight (1));

    const auto& bar = button.getTabbedButtonBar();
    const auto colour = bar.findColour (front ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId, true);
    const auto frame = textFrameOf (button);

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (button.getButtonText().trim(), styleFont ("Medium", 0.75f * frame.depth), colour);
    juce::TextLayout layout;
    layout.createLayout (text, frame.length);

    // The rotation must not leak into later drawing with the same context; the saved state is
    // restored when the method ends.
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (frame.toArea);
    layout.draw (g, { 0.0f, 0.0f, frame.length, frame.depth });
}

void KwCLAF_TabbedComp::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto frame = textFrameOf (button);
    auto font = styleFont ("Bold", 0.9f * (float) button.getTextArea().getHeight());
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::Colour colour;
    // A colour counts as specified if it is set on the button or on this look. A front tab without
    // its own text colour falls back to the ordinary tab text colour, and after that to a contrast
    // with the tab's background.
    const auto specified = [this, &button] (int id) { return button.isColourSpecified (id) || isColourSpecified (id); };
    if (button.getToggleState() && specified (juce::TabbedButtonBar::frontTextColourId))
        colour = button.findColour (juce::TabbedButtonBar::frontTextColourId);
    else if (specified (juce::TabbedButtonBar::tabTextColourId))
        colour = button.findColour (juce::TabbedButtonBar::tabTextColourId);
    else
        colour = button.getTabBackgroundColour().contrasting();

    const float alpha = ! button.isEnabled() ? 0.3f : (isMouseOver || isMouseDown) ? 1.0f : 0.8f;
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (frame.toArea);
    g.setColour (colour.withMultipliedAlpha (alpha));
    g.setFont (font);
    // One line at most, squeezed to no less than half its width.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) frame.length, (int) frame.depth,
                      juce::Justification::centred, 1, 0.5f);
}

void KwCLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const auto shadow = juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f);
    const float fw = (float) w, fh = (float) h;
    juce::ColourGradient gradient;
    juce::Rectangle<int> band, line;

    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:
            // The shadow is strongest at the page edge and fades out over 15 % of the depth; the
            // other cases mirror or turn this. With h = 40 the band runs from y 34 to 40.
            gradient = { shadow, 0.0f, fh, juce::Colours::transparentBlack, 0.0f, 0.85f * fh, false };
            band = { 0, (int) (0.85f * fh), w, h - (int) (0.85f * fh) };
            line = { 0, h - 1, w, 1 };
            break;
        case juce::TabbedButtonBar::TabsAtBottom:
            gradient = { shadow, 0.0f, 0.0f, juce::Colours::transparentBlack, 0.0f, 0.15f * fh, false };
            band = { 0, 0, w, (int) (0.15f * fh) };
            line = { 0, 0, w, 1 };
            break;
        case juce::TabbedButtonBar::TabsAtLeft:
            gradient = { shadow, fw, 0.0f, juce::Colours::transparentBlack, 0.85f * fw, 0.0f, false };
            band = { (int) (0.85f * fw), 0, w - (int) (0.85f * fw), h };
            line = { w - 1, 0, 1, h };
            break;
        case juce::TabbedButtonBar::TabsAtRight:
        default:
            gradient = { shadow, 0.0f, 0.0f, juce::Colours::transparentBlack, 0.15f * fw, 0.0f, false };
            band = { 0, 0, (int) (0.15f * fw), h };
            line = { 0, 0, 1, h };
            break;
    }

    g.setGradientFill (gradient);
    // The extra 2 px cover what the cast to int drops, such as 4.5 becoming 4 for bottom tabs at h
    // = 30. Further inwards the gradient is already transparent, so no hard edge appears.
    g.fillRect (band.expanded (2, 2));
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    // Painted after the shadow so that it stays crisp. The front tab sits above it and covers its
    // stretch, which makes that tab look open to the page.
    g.fillRect (line);
}
