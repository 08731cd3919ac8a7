#pragma once
#include "editor/KwDisplayFrames.h"
#include "lookandfeel/KwCLAF_IconLabels.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The info bar's text: the tooltip of whatever the mouse points at, looked up on the open
// editor's frames, so the look-up costs no wake-up of its own. Tooltips never pop up; this
// line is where they are read.
class TooltipComponent : public juce::Label
{
public:
    TooltipComponent();
    ~TooltipComponent() override;

    // The tooltip of a tooltip client not blocked by a modal component; otherwise empty.
    virtual juce::String tooltipTextFor (juce::Component* c) const;
    // One look-up, as a frame does: only a mouse points (a touch or a pen gives nothing).
    // A notice shown lately holds the line instead, for its ticks.
    void showTooltipUnderPointer();
    // Shows a notice in place of the tooltip for kNoticeTicks look-ups (about four seconds),
    // so it is not wiped by the next poll; empty text is ignored.
    void showNotice (const juce::String& text);
    bool isShowingNotice() const noexcept { return noticeTicksLeft > 0; }

    // Frames between look-ups: 133 ms on a 60 Hz display, soon enough for a pointer that
    // comes to rest; a notice holds the line for 33 of them (about four seconds).
    static constexpr int kLookUpFrames = 8, kNoticeTicks = 33;

private:
    int noticeTicksLeft = 0;
    KwDisplayFrames::Subscription frames { *this, kLookUpFrames, [this] { showTooltipUnderPointer(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};

// The bar at the foot of the editor: an info sign and the tooltip line.
class KwMarlune2_BottomPanel : public KwMarlune2_GuiBase
{
public:
    KwMarlune2_BottomPanel();
    ~KwMarlune2_BottomPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override { computeLayout(); }
    void applyMainColour (const juce::Colour&) override;
    void computeLayout() override;
    void valueChanged (juce::Value&) override;

    // Every text written to this value afterwards shows as a notice on the tooltip line.
    void attachNoticeValue (juce::Value& source);

    juce::Label& getIconLabel() noexcept { return iconLabel; }
    TooltipComponent& getTooltipDisplay() noexcept { return tooltipDisplay; }

    juce::Rectangle<int> iconArea, textArea;

private:
    KwShared<KwCLAF_InfoSvgLabel> iconLook;
    KwShared<KwCLAF_TooltipLabel> tooltipLook;
    juce::Colour backgroundColour { 0xff202020 };
    juce::Label iconLabel;
    TooltipComponent tooltipDisplay;
    juce::Value noticeValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarlune2_BottomPanel)
};
