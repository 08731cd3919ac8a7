#pragma once

#include "KwCLAF_Base.h"

// The push and toggle buttons of the modulation unit editors.

// The envelope editor's preset bar: name button and "<" / ">" arrows.
class KwMod2_CLAF_PresetButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Plain push buttons with a text or "<" / ">" arrows.
class KwMod2_CLAF_FlatPushButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Toggle and push buttons of the envelope and sample-and-hold editors; "Sync"
// shows a metronome.
class KwMod2_CLAF_FlatButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The step-LFO strip's menu button: three bars; its text is never drawn.
class KwMod2_CLAF_MenuButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The Prob LFO's on/off button: the power symbol; its text is never drawn.
class KwMod2_CLAF_PowerButton : public KwMod2_CLAF_MenuButton
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The modulation-type buttons of a unit editor: an outline, filled when on.
class KwCLAF_ModTypeButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

protected:
    // The face's fill; the type buttons have none while off.
    virtual void fillFace (juce::Graphics&, const juce::Button&, const juce::Path& face) const;
};

// The unit buttons "1" to "4": as the type buttons, with a faint fill while off.
class KwCLAF_ModUnitButton : public KwCLAF_ModTypeButton
{
protected:
    void fillFace (juce::Graphics&, const juce::Button&, const juce::Path& face) const override;
};
