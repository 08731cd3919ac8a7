/*
 * Turns style words into compiled-in typefaces and paints scroll bars, bubbles, alert windows,
 * call-out boxes and window title bars. A font request goes from getTypefaceForFont through
 * faceForStyleWord to a locked cache, which builds a face when it is first asked for.
 * installAsDefault has to run before text is laid out or drawn, because the framework resolves
 * fonts through the default look. Title bars take three steps: the bar is painted, the buttons are
 * created, then they are placed. Each button later paints itself, reading its background from the
 * colour scheme of the window it sits in.
 */
#include "KwCLAF_Base.h"
#include "render/KwRenderer.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwFontData.h"

#include <array>

namespace
{
// The six compiled-in faces, built on first use; the cache lives until the
// framework shuts down, after which a later use builds them again.
class EmbeddedTypefaces : private juce::DeletedAtShutdown
{
public:
    // Resets the singleton's static pointer, so a getInstance() call after shutdown builds a new
    // object instead of returning the deleted one.
    ~EmbeddedTypefaces() override { clearSingletonInstance(); }

    // Returns a counted reference, so a face handed out stays alive even after this cache is
    // deleted at shutdown.
    juce::Typeface::Ptr get (KwCLAF_Base::Face face)
    {
        // The enum value is used directly as the index, so Face, files and numFaces must change
        // together. A face added to the enum alone would read past both arrays.
        const auto index = (size_t) face;
        // Held across both the check and the creation. Without it, two threads asking for the same
        // face could each build it and write the slot at the same time.
        const juce::ScopedLock sl (lock);
        if (faces[index] == nullptr)
        {
            const auto& file = files[index];
            // A failed creation leaves the slot null, so the next request for that face tries
            // again.
            faces[index] = juce::Typeface::createSystemTypefaceFor (file.data, file.size);
        }
        return faces[index];
    }

    // The false lets the singleton be created again after it has been deleted, which a font lookup
    // late in shutdown relies on.
    JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)

private:
    struct FontFile
    {
        const char* data;
        size_t size;
    };

    // In the order of KwCLAF_Base::Face.
    const std::array<FontFile, KwCLAF_Base::numFaces> files { {
        { KwFontData::AsapRegular_ttf,         (size_t) KwFontData::AsapRegular_ttfSize },
        { KwFontData::AsapMedium_ttf,          (size_t) KwFontData::AsapMedium_ttfSize },
        { KwFontData::AsapSemiBold_ttf,        (size_t) KwFontData::AsapSemiBold_ttfSize },
        { KwFontData::AsapBold_ttf,            (size_t) KwFontData::AsapBold_ttfSize },
        { KwFontData::MograRegular_ttf,        (size_t) KwFontData::MograRegular_ttfSize },
        { KwFontData::ChelseaMarketRegular_ttf, (size_t) KwFontData::ChelseaMarketRegular_ttfSize },
    } };

    juce::CriticalSection lock;
    std::array<juce::Typeface::Ptr, KwCLAF_Base::numFaces> faces;
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)
} // namespace

//==============================================================================
KwCLAF_Base::KwCLAF_Base() = default;

// Several words share a face: "Thin" and "Light" give the regular weight and "Black" gives the
// bold one. The last line also catches the framework's placeholder name for its default sans-serif
// font, so fonts made from a height alone still get an embedded face.
KwCLAF_Base::Face KwCLAF_Base::faceForStyleWord (const juce::String& name) noexcept
{
    if (name == "Thin" || name == "Light" || name == "Regular") return Face::asapRegular;
    if (name == "Medium")                                      return Face::asapMedium;
    if (name == "SemiBold")                                    return Face::asapSemiBold;
    if (name == "Bold" || name == "Black")                     return Face::asapBold;
    if (name == "Logo")                                        return Face::mogra;
    if (name == "Numb")                                        return Face::chelseaMarket;
    return Face::asapRegular;
}

juce::Typeface::Ptr KwCLAF_Base::getEmbeddedTypeface (Face face)
{
    return EmbeddedTypefaces::getInstance()->get (face);
}

// The style word travels in the typeface name, which is where getTypefaceForFont later finds it. A
// real family name passed here would fall back to the regular face.
juce::Font KwCLAF_Base::styleFont (const juce::String& styleWord, float height, bool bold)
{
    return juce::Font (styleWord, height, bold ? juce::Font::bold : juce::Font::plain);
}

juce::Font KwCLAF_Base::styleFontPoints (const juce::String& styleWord, float pointHeight, bool bold)
{
    // The height of 1 is a placeholder that withPointHeight replaces. That conversion needs the
    // face's own metrics, so the typeface is resolved here and the right default look must already
    // be installed.
    return styleFont (styleWord, 1.0f, bold).withPointHeight (pointHeight);
}

// The framework does not take ownership of the look, so it has to outlive its time as the default.
void KwCLAF_Base::installAsDefault (KwCLAF_Base& look)
{
    // Setting the default makes the framework notify the open windows of a look change, so this is
    // skipped when the look is already in place. The cache below is cleared in both cases.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() != &look)
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
    // A font resolved while another look was the default may sit in the cache
    // with a face of the system's.
    juce::Typeface::clearTypefaceCache();
}

std::unique_ptr<juce::LowLevelGraphicsContext> KwCLAF_Base::createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                                  juce::Point<int> origin,
                                                                                  const juce::RectangleList<int>& initialClip)
{
    return std::make_unique<KwSoftwareRenderer> (imageToRenderOn, origin, initialClip);
}

// The framework calls this to resolve a font. Only the name is read; height and style flags play
// no part in the choice.
juce::Typeface::Ptr KwCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    return getEmbeddedTypeface (faceForStyleWord (font.getTypefaceName()));
}

//==============================================================================
void KwCLAF_Base::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                 bool vertical, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));

    auto c = bar.findColour (juce::ScrollBar::thumbColourId);
    // Brightening depends on hover alone, while the thinning below also looks at the button. A
    // thumb held down with the mouse elsewhere keeps its full size but not the brighter colour.
    if (isMouseOver)
        c = c.brighter (0.25f);

    // thumbStart and thumbSize run along the bar's long axis, so they become y and height for a
    // vertical bar, x and width for a horizontal one. A thumb 10 wide is drawn 6 wide when idle;
    // one 4 wide or less shrinks to nothing.
    juce::Rectangle<int> thumb = vertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize)
                                          : juce::Rectangle<int> (thumbStart, y, thumbSize, height);
    // Idle thumbs are drawn thinner, so a thin bar hides its thumb until touched.
    if (! isMouseOver && ! isMouseDown)
        thumb = { thumb.getX() + 2, thumb.getY() + 2,
                  thumb.getWidth() > 4 ? thumb.getWidth() - 4 : 0,
                  thumb.getHeight() > 4 ? thumb.getHeight() - 4 : 0 };

    g.setColour (c);
    g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
}

//==============================================================================
void KwCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    // Half a pixel is taken off each side so that the 1-pixel outline, which straddles the path,
    // stays inside the body. The sizes are clamped at zero for very small bodies.
    const juce::Rectangle<float> inner (body.getX() + 0.5f, body.getY() + 0.5f,
                                        juce::jmax (0.0f, body.getWidth() - 1.0f),
                                        juce::jmax (0.0f, body.getHeight() - 1.0f));
    juce::Path p;
    // The second rectangle limits how far the bubble may extend. Joining the body with a 1 by 1
    // square at the tip makes it just large enough for the arrow. The last argument is the arrow's
    // base width: a body of 100 by 40 gives the smallest of 15, 20 and 8, so 8.
    p.addBubble (inner, body.getUnion (juce::Rectangle<float> (tip.x, tip.y, 1.0f, 1.0f)), tip, 2.0f,
                 juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

    g.setColour (juce::Colour (0xffcccccc));
    g.fillPath (p);
    g.setColour (juce::Colour (0xffdddddd));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

//==============================================================================
juce::AlertWindow* KwCLAF_Base::createAlertWindow (const juce::String& title, const juce::String& message,
                                                   const juce::String& button1, const juce::String& button2,
                                                   const juce::String& button3, juce::MessageBoxIconType iconType,
                                                   int numButtons, juce::Component* associatedComponent)
{
    // Returned as a raw pointer, so the caller takes ownership.
    auto* aw = new juce::AlertWindow (title, message, iconType, associatedComponent);
    kwcolours::set (*aw, { { juce::TextButton::buttonColourId, juce::Colour (0x00000000) },
                           { juce::TextButton::buttonOnColourId, juce::Colour (0x00000000) } });

    if (numButtons == 1)
    {
        // A single button returns 0 and answers to both Escape and Return.
        aw->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
    }
    else
    {
        // The first letter of each label, in lower case, becomes its shortcut. "Yes" and "No" give
        // y and n.
        const juce::KeyPress shortcut1 ((int) juce::CharacterFunctions::toLowerCase (button1[0]), 0, 0);
        juce::KeyPress shortcut2 ((int) juce::CharacterFunctions::toLowerCase (button2[0]), 0, 0);
        // With labels such as "Save" and "Skip" both letters are s. The second button then loses
        // its letter, so the key has one clear meaning and triggers the first button.
        if (shortcut1 == shortcut2)
            shortcut2 = juce::KeyPress();

        if (numButtons == 2)
        {
            // The numbers are the results the window returns. The first button gives 1 and also
            // takes Return, the second gives 0 and also takes Escape.
            aw->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), shortcut1);
            aw->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), shortcut2);
        }
        else if (numButtons == 3)
        {
            // With three buttons the results are 1, 2 and 0 from first to last. Escape belongs to
            // the third, and Return is not bound to a button, so neither of the first two is
            // chosen by a stray Return.
            aw->addButton (button1, 1, shortcut1);
            aw->addButton (button2, 2, shortcut2);
            aw->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
        }
    }
    return aw;
}

void KwCLAF_Base::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    const auto w = alert.getWidth(), h = alert.getHeight();
    g.fillAll (juce::Colours::black);
    // Both end points lie at half height, so the colour changes only from left to right. The end
    // point is 1.2 times the width: in a window 400 wide it lies at 480, and the right edge stops
    // about five sixths of the way to the second colour.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d4443), 0.0f, (float) h / 2.0f,
                                             juce::Colour (0xff315554), (float) (int) ((float) w * 1.2f), (float) h / 2.0f,
                                             false));
    g.fillAll();

    int iconSpaceUsed = 0;
    const int iconWidth = 80;
    // The icon is at most 130 pixels. Extra components or more than two buttons also tie it to the
    // text height, leaving room below: with h 200 and a text area 60 high, min (130, 220) gives
    // 130, then min (130, 110) gives 110.
    int iconSize = juce::jmin (iconWidth + 50, h + 20);
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 50);

    // The negative offset pushes the icon a tenth of its size past the top left corner, so a
    // 130-pixel icon starts at -13, -13 and is partly cut off by the window edge.
    const juce::Rectangle<int> iconRect (iconSize / -10, iconSize / -10, iconSize, iconSize);

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        juce::Path icon;
        juce::uint32 colour;
        char character;

        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            colour = 0x55ff5555;
            character = '!';
            icon.addTriangle ((float) iconRect.getX() + (float) iconRect.getWidth() * 0.5f, (float) iconRect.getY(),
                              (float) iconRect.getRight(), (float) iconRect.getBottom(),
                              (float) iconRect.getX(), (float) iconRect.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
        }
        else
        {
            // Types other than warning and info, such as the question icon, take the '?' and its
            // colour.
            const bool info = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon;
            colour = info ? 0x605555ffu : 0x40b69900u;
            character = info ? 'i' : '?';
            icon.addEllipse (iconRect.toFloat());
        }

        juce::GlyphArrangement ga;
        ga.addFittedText (juce::Font ((float) iconRect.getHeight() * 0.9f, juce::Font::bold),
                          juce::String::charToString ((juce::juce_wchar) (juce::uint8) character),
                          (float) iconRect.getX(), (float) iconRect.getY(),
                          (float) iconRect.getWidth(), (float) iconRect.getHeight(),
                          juce::Justification::centred, false);
        // Adds the character's outline to the path that already holds the triangle or ellipse, so
        // both are filled in one go.
        ga.createPath (icon);

        // Even-odd filling makes the character a hole in the shape, with the background showing
        // through. With non-zero winding it could vanish into the fill.
        icon.setUsingNonZeroWinding (false);
        g.setColour (juce::Colour (colour));
        g.fillPath (icon);
        // The text moves by a fixed 80 pixels, whatever size the icon came out at.
        iconSpaceUsed = iconWidth;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The width shrinks by the same amount as the start moves, which keeps the right edge in
    // place: with an icon, a text area 300 wide leaves 220.
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + iconSpaceUsed, textArea.getY(),
                                              textArea.getWidth() - iconSpaceUsed, textArea.getHeight()).toFloat());
}

int KwCLAF_Base::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int KwCLAF_Base::getAlertWindowButtonHeight() { return 28; }

// Scales the alert fonts from the button height: 28 * 0.58 gives a title of about 16.2 points, and
// 28 * 0.4 gives about 11.2. The height comes from a virtual call, so a derived look that changes
// it resizes these fonts too.
juce::Font KwCLAF_Base::alertFont (float pointFactor)
{
    return styleFontPoints ("Medium", (float) getAlertWindowButtonHeight() * pointFactor);
}

juce::Font KwCLAF_Base::getAlertWindowTitleFont()   { return alertFont (0.58f); }
juce::Font KwCLAF_Base::getAlertWindowMessageFont() { return alertFont (0.57f); }
juce::Font KwCLAF_Base::getAlertWindowFont()        { return alertFont (0.4f); }

//==============================================================================
juce::Font KwCLAF_Base::getSliderPopupFont (juce::Slider& slider)
{
    // A slider can set its own "fontsize" property, a fraction of its height. Without one, a
    // slider 100 pixels high gets a pop-up font of height 29.
    const double factor = slider.getProperties().getWithDefault ("fontsize", 0.29);
    return styleFont ("SemiBold", (float) juce::roundToInt ((double) slider.getHeight() * factor));
}

int KwCLAF_Base::getSliderPopupPlacement (juce::Slider&) { return juce::BubbleComponent::above; }

//==============================================================================
void KwCLAF_Base::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                              int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                              bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;

    g.setColour (getCurrentColourScheme().getUIColour (ColourScheme::widgetBackground));
    g.fillAll();

    if (icon == nullptr)
        return;

    // The icon sits where the framework would put it beside the title; the title itself is not drawn.
    const juce::Font font ((float) h * 0.65f, juce::Font::plain);
    // The name is measured only to work out where the icon goes.
    auto textW = font.getStringWidth (window.getName());
    const auto iconH = (int) font.getHeight();
    // Keeps the picture's proportions and adds 4 pixels of space: a 64 by 64 icon at iconH 20 gets
    // 64 * 20 / 64 + 4 = 24. The jmax avoids a division by zero for an image with no height.
    const auto iconW = icon->getWidth() * iconH / juce::jmax (1, icon->getHeight()) + 4;

    textW = juce::jmin (titleSpaceW, textW + iconW);
    // Centring uses the whole bar, then the result is kept within the title space. With w 300,
    // titleSpaceX 10, titleSpaceW 200 and textW 150, centring gives 75, but 75 + 150 passes 210,
    // so textX becomes 60.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    // Set after the background fill, so an inactive window fades only its icon.
    g.setOpacity (window.isActiveWindow() ? 1.0f : 0.6f);
    g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
}

// The caller owns the returned button; an unknown type gives null. Shapes can use whatever units
// suit them, because paintButton scales them to fit. The line thickness of 0.15 is therefore
// relative to a shape about 1 unit across.
juce::Button* KwCLAF_Base::createDocumentWindowButton (int buttonType)
{
    juce::Path shape;
    const auto thickness = 0.15f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new LookAndFeel_V4_DocumentWindowButton ("close", juce::Colour (0xffd83473), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new LookAndFeel_V4_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        // The shape for the toggled state: an open corner with a full square overlapping it. It is
        // drawn in units of about 100, hence the stroke of 30.
        juce::Path fullscreen;
        fullscreen.startNewSubPath (45.0f, 100.0f);
        fullscreen.lineTo (0.0f, 100.0f);
        fullscreen.lineTo (0.0f, 0.0f);
        fullscreen.lineTo (100.0f, 0.0f);
        fullscreen.lineTo (100.0f, 45.0f);
        fullscreen.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // Replaces the centre lines with their stroked outline, since paintButton only fills
        // paths.
        juce::PathStrokeType (30.0f).createStrokedPath (fullscreen, fullscreen);
        return new LookAndFeel_V4_DocumentWindowButton ("maximise", juce::Colour (0xff0a830a), shape, fullscreen);
    }

    return nullptr;
}

void KwCLAF_Base::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                 int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                                 juce::Button* maximiseButton, juce::Button* closeButton, bool)
{
    // A bar that starts below the top loses that offset from its height, and the buttons' width
    // follows the reduced height.
    const int h = titleBarY > 0 ? titleBarH - titleBarY : titleBarH;
    const int buttonW = (int) (h * 1.2);
    int x = titleBarX + titleBarW - buttonW;

    // Places the buttons from the right edge leftwards, close first. With a bar at x 0, 300 wide
    // and h 24, each is 28 wide and they start at 272, 244 and 216. A missing button is skipped
    // without a gap. The final flag, which asks for buttons on the left, is ignored.
    for (auto* b : { closeButton, maximiseButton, minimiseButton })
    {
        if (b == nullptr)
            continue;
        b->setBounds (x, titleBarY, buttonW, h);
        x -= buttonW;
    }
}

//==============================================================================
void KwCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // The blurred shadow is costly, so it is rendered once into the caller's image and reused. The
    // caller must clear that image when the box's size or path changes, or the old shadow stays.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics g2 (cachedImage);
        juce::DropShadow (juce::Colour (0xff000000), 8, { 0, 2 }).drawForPath (g2, path);
    }

    // Images are drawn with the opacity of the current colour, so an opaque one is set before the
    // shadow.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.5f));
}

void KwCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    g.fillAll (lasso.findColour (0x1000440 /* lasso fill */));
    g.fillAll (juce::Colour (0xff9acd32));
    g.setColour (lasso.findColour (0x1000441 /* lasso outline */));
    g.drawRect (lasso.getLocalBounds(), 1);
}

//==============================================================================
LookAndFeel_V4_DocumentWindowButton::LookAndFeel_V4_DocumentWindowButton (const juce::String& name, juce::Colour c,
                                                                          const juce::Path& normal,
                                                                          const juce::Path& toggled)
    : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

void LookAndFeel_V4_DocumentWindowButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Grey is the fallback when the button has no resizable window above it, or when that window's
    // look does not derive from LookAndFeel_V4.
    auto background = juce::Colour (0xff808080);
    if (auto* rw = findParentComponentOfClass<juce::ResizableWindow>())
        if (auto* lf = dynamic_cast<juce::LookAndFeel_V4*> (&rw->getLookAndFeel()))
            background = lf->getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    g.fillAll (background);

    const auto h = (float) getHeight();
    // A square as high as the button, centred in it, keeps the dot round even though the buttons
    // are wider than high.
    const auto square = juce::Justification (juce::Justification::centred)
                            .appliedToRectangle (juce::Rectangle<int> (getHeight(), getHeight()), getLocalBounds())
                            .toFloat();

    g.setColour ((! isEnabled() || down) ? colour.withAlpha (0.6f) : colour);
    // Trimming 0.23 of the height from each side leaves a dot 0.54 of the height across, so 27
    // pixels for a height of 50. The shape below gets 0.3 of the height, 15 pixels, and fits
    // inside the dot.
    g.fillEllipse (square.reduced (h * 0.23f));

    if (highlighted)
    {
        auto& shape = getToggleState() ? toggledShape : normalShape;
        g.setColour (colour.darker (1.5f));
        // The true keeps the shape's proportions while it is scaled from its own units to the
        // square.
        g.fillPath (shape, shape.getTransformToScaleToFit (square.reduced (h * 0.35f), true));
    }
}
