#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Base of every look of the editor: the embedded typefaces, pop-up and window
// decorations and scroll bars. Fonts are asked for by a style word as their
// typeface name ("Thin", "Light", "Regular", "Medium", "SemiBold", "Bold",
// "Black", "Logo", "Numb"); the style flag never chooses the face.
//
// The framework resolves every font through the process's default look, so the
// editor installs the shared plain instance as default (installAsDefault) before
// anything draws; that keeps every font on an embedded face.
class KwCLAF_Base : public juce::LookAndFeel_V4
{
public:
    enum class Face { asapRegular, asapMedium, asapSemiBold, asapBold, mogra, chelseaMarket };
    static constexpr int numFaces = 6;

    KwCLAF_Base();

    // The face a typeface name maps to: exact, case-sensitive; anything else is Asap Regular.
    static Face faceForStyleWord (const juce::String& typefaceName) noexcept;
    // Built from the compiled-in font file on first use, thread-safe, kept until shutdown.
    static juce::Typeface::Ptr getEmbeddedTypeface (Face face);
    // A font by style word at a font height (bold style flag by default).
    static juce::Font styleFont (const juce::String& styleWord, float height, bool bold = true);
    // The same font sized by point height (height over the face's height-to-points factor).
    static juce::Font styleFontPoints (const juce::String& styleWord, float pointHeight, bool bold = true);

    // Makes this look the process's default and drops typefaces resolved before it was.
    static void installAsDefault (KwCLAF_Base& look);

    // A window paints through the editor's raster, which copies opaque pictures whole.
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                          juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& initialClip) override;

    // Scroll bars and the look itself
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // Bubbles
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    // Alert windows
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Sliders
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    // Document windows
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h,
                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                        int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                        juce::Button* maximiseButton, juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    // Call-out boxes
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedImage) override;

    // Lasso
    void drawLasso (juce::Graphics&, juce::Component& lassoComp) override;

    juce::Colour lafAccent1 { 0xff72bff3 };
    juce::Colour lafAccent2 { 0xff72bff3 };
    juce::Colour lafAccent3 { 0xff5bb5f1 };

private:
    juce::Font alertFont (float pointFactor);

    JUCE_DECLARE_NON_COPYABLE (KwCLAF_Base)
};

// Title-bar button: a coloured dot, its shape shown while the mouse is over it.
class LookAndFeel_V4_DocumentWindowButton : public juce::Button
{
public:
    LookAndFeel_V4_DocumentWindowButton (const juce::String& name, juce::Colour colour,
                                         const juce::Path& normalShape, const juce::Path& toggledShape);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Colour getColour() const noexcept { return colour; }

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE (LookAndFeel_V4_DocumentWindowButton)
};
