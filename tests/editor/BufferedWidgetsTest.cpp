// A widget drawn from its picture must show what it would draw directly, after any change
// of what it shows and at every display scale; every plain widget under the editor gets
// one, also one added later.
#include "support/gui/ComponentRender.h"

#include "editor/KwBufferedWidgets.h"

#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_ModKnob3.h"
#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwComponentColours.h"
#include "lookandfeel/KwLookHelpers.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwSharedInstance.h"
#include "render/KwWidgetBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// An opaque panel in a colour of its own under one widget, so the picture is laid over
// something as it is in the editor.
class Backdrop final : public juce::Component
{
public:
    Backdrop() { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2a3a30)); }
};

// The looks are shared instances, held by each test as panels hold them.
struct Looks
{
    kwtest::DefaultLook defaultLook;
    KwShared<KwCLAF_FxKnobFlat> knob;
    KwShared<KwCLAF_ModKnob3> depthKnob;
    KwShared<KwCLAF_StepButton> stepButton;
    KwShared<KwCLAF_ModPanelPopupButton> popOutButton;
    KwShared<KwCLAF_StepLabel> label;
};

// One kind of widget in its look, set up as the panels set theirs up.
struct WidgetKind
{
    const char* name;
    std::function<std::unique_ptr<juce::Component> (juce::Component& parent, Looks& looks)> make;
};

std::vector<WidgetKind> widgetKinds()
{
    return {
        { "modulatable knob", [] (juce::Component& parent, Looks& looks) {
              auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
              kwSetupRotaryKnob (parent, *s, &looks.knob.get(), "Rate", {});
              kwcolours::set (*s, { { juce::Slider::backgroundColourId, juce::Colour (0xff202020) },
                                    { juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4) },
                                    { juce::Slider::textBoxHighlightColourId, juce::Colour (0xff00a1e9) },
                                    { juce::Slider::trackColourId, juce::Colour (0xffe4007f) } });
              s->setValue (0.3, juce::dontSendNotification);
              s->getProperties().set ("Mod1", 0.25);
              s->setBounds (3, 2, 46, 52);
              return s;
          } },
        { "modulation depth knob", [] (juce::Component& parent, Looks& looks) {
              auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
              parent.addAndMakeVisible (*s);
              s->setLookAndFeel (&looks.depthKnob.get());
              s->setRange (-1.0, 1.0, 0.0);
              s->setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
              kwcolours::set (*s, { { juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff505050) },
                                    { juce::Slider::trackColourId, juce::Colour (0xff87ceeb) },
                                    { juce::Slider::textBoxTextColourId, juce::Colour (0xff999999) },
                                    { juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff000000) },
                                    { juce::Slider::backgroundColourId, juce::Colour (0x00000000) } });
              s->setTextValueSuffix ("2");
              s->setValue (0.4, juce::dontSendNotification);
              s->setBounds (5, 4, 22, 22);
              return s;
          } },
        { "step button", [] (juce::Component& parent, Looks& looks) {
              auto b = std::make_unique<juce::TextButton> ("1");
              parent.addAndMakeVisible (*b);
              b->setLookAndFeel (&looks.stepButton.get());
              kwcolours::set (*b, { { juce::TextButton::buttonColourId, juce::Colour (0xff303438) },
                                    { juce::TextButton::buttonOnColourId, juce::Colour (0xff0073a8) },
                                    { juce::TextButton::textColourOffId, juce::Colour (0xff8a8d90) },
                                    { juce::TextButton::textColourOnId, juce::Colour (0xfff2f2f2) } });
              b->setBounds (4, 3, 54, 18);
              return b;
          } },
        { "pop-out button in a translucent colour", [] (juce::Component& parent, Looks& looks) {
              auto b = std::make_unique<juce::TextButton>();
              parent.addAndMakeVisible (*b);
              b->setLookAndFeel (&looks.popOutButton.get());
              kwcolours::set (*b, { { juce::TextButton::buttonColourId, juce::Colour (0x00000000) },
                                    { juce::TextButton::buttonOnColourId, juce::Colour (0xff00a070) },
                                    { juce::TextButton::textColourOffId, juce::Colour (0xb000a070) },
                                    { juce::TextButton::textColourOnId, juce::Colour (0xff005038) } });
              b->setBounds (6, 5, 21, 17);
              return b;
          } },
        { "text label", [] (juce::Component& parent, Looks& looks) {
              auto l = std::make_unique<juce::Label> (juce::String(), "Gate");
              parent.addAndMakeVisible (*l);
              l->setLookAndFeel (&looks.label.get());
              kwcolours::set (*l, { { juce::Label::textColourId, juce::Colour (0xffd0d0c0) },
                                    { juce::Label::backgroundColourId, juce::Colour (0x00000000) } });
              l->setBounds (2, 6, 40, 16);
              return l;
          } },
    };
}

// The same widget twice, one drawing from its picture, the other directly. The picture
// comes as in the editor: the widget is added under a parent whose widgets are buffered.
struct Twins
{
    explicit Twins (const WidgetKind& kind)
    {
        for (auto* b : { &cachedParent, &directParent })
            b->setSize (64, 60);
        cached = kind.make (cachedParent, looks);
        direct = kind.make (directParent, looks);
        EXPECT_TRUE (kwpaint::isBufferedToImage (*cached)) << kind.name;
    }
    ~Twins()
    {
        cached->setLookAndFeel (nullptr);
        direct->setLookAndFeel (nullptr);
    }

    void apply (const std::function<void (juce::Component&)>& change)
    {
        change (*cached);
        change (*direct);
    }

    Looks looks;
    Backdrop cachedParent, directParent;
    KwBufferedWidgets buffering { cachedParent };
    std::unique_ptr<juce::Component> cached, direct;
};

// The changes of what a widget's look reads, made as the editor makes them: its pictures are
// made again only when the widget repaints, so each must repaint it.
struct Change
{
    const char* name;
    std::function<void (juce::Component&)> apply;
};

std::vector<Change> changes()
{
    auto slider = [] (juce::Component& c) { return dynamic_cast<juce::Slider*> (&c); };
    auto button = [] (juce::Component& c) { return dynamic_cast<juce::Button*> (&c); };
    auto label = [] (juce::Component& c) { return dynamic_cast<juce::Label*> (&c); };
    return {
        { "value", [=] (juce::Component& c) {
              if (auto* s = slider (c)) s->setValue (0.8, juce::dontSendNotification);
              if (auto* b = button (c)) b->setToggleState (true, juce::dontSendNotification);
              if (auto* l = label (c)) l->setText ("Velo", juce::dontSendNotification);
          } },
        { "colour through the framework", [] (juce::Component& c) {
              for (const int id : { (int) juce::Slider::textBoxTextColourId, (int) juce::Slider::backgroundColourId,
                                    (int) juce::Slider::trackColourId, (int) juce::TextButton::textColourOffId,
                                    (int) juce::TextButton::buttonColourId, (int) juce::Label::textColourId })
                  c.setColour (id, juce::Colour (0xffff4020));
          } },
        { "colour", [] (juce::Component& c) {
              kwcolours::set (c, { { juce::Slider::trackColourId, juce::Colour (0xff40ff40) },
                                   { juce::Slider::backgroundColourId, juce::Colour (0xff101050) },
                                   { juce::TextButton::textColourOffId, juce::Colour (0xff40ff40) },
                                   { juce::TextButton::buttonColourId, juce::Colour (0xff101050) },
                                   { juce::Label::textColourId, juce::Colour (0xff40ff40) } });
          } },
        { "modulation depth property", [] (juce::Component& c) {
              // A look's property is written after construction only by the knob showing a
              // depth, which repaints it.
              c.getProperties().set ("Mod2", -0.5);
              c.repaint();
          } },
        { "name", [] (juce::Component& c) { c.setName ("----"); } },
        { "disabled", [] (juce::Component& c) { c.setEnabled (false); } },
        { "suffix or text", [=] (juce::Component& c) {
              // A suffix repaints only a text box: the writers of a suffix a look draws repaint.
              if (auto* s = slider (c)) { s->setTextValueSuffix ("7"); s->repaint(); }
              if (auto* b = button (c)) b->setButtonText ("16");
              if (auto* l = label (c)) l->setText ("Pitch", juce::dontSendNotification);
          } },
        { "size", [] (juce::Component& c) { c.setSize (c.getWidth() - 3, c.getHeight() - 2); } },
    };
}

bool sameAsDirect (Twins& t, float scale)
{
    const auto fromPicture = kwtest::render (t.cachedParent, scale);
    const auto drawn = kwtest::render (t.directParent, scale);
    return kwtest::closeToDirectDrawing (fromPicture, drawn);
}
} // namespace

TEST (BufferedWidgets, APictureShowsWhatTheWidgetDrawsAtEveryWholeScale)
{
    for (const auto& kind : widgetKinds())
        for (const float scale : { 1.0f, 2.0f, 3.0f })
        {
            Twins t (kind);
            EXPECT_TRUE (sameAsDirect (t, scale)) << kind.name << " at scale " << scale;
            // The second paint comes from the picture itself.
            EXPECT_TRUE (sameAsDirect (t, scale)) << kind.name << " at scale " << scale << ", painted again";
        }
}

TEST (BufferedWidgets, APictureIsMadeAgainAfterEveryChangeOfWhatTheLookReads)
{
    for (const auto& kind : widgetKinds())
        for (const auto& change : changes())
        {
            Twins t (kind);
            ASSERT_TRUE (sameAsDirect (t, 1.0f)) << kind.name;
            const auto before = kwtest::render (t.directParent, 1.0f);
            t.apply (change.apply);
            // The change shows in the direct drawing, so a stale picture would differ.
            if (kwtest::samePixels (before, kwtest::render (t.directParent, 1.0f)))
                continue;
            EXPECT_TRUE (sameAsDirect (t, 1.0f)) << kind.name << " after a change of " << change.name;
        }
}

TEST (BufferedWidgets, EveryWidgetKindShowsSeveralOfTheChanges)
{
    // The table above must exercise pictures: each kind shows at least three of the changes.
    for (const auto& kind : widgetKinds())
    {
        int shown = 0;
        for (const auto& change : changes())
        {
            Twins t (kind);
            const auto before = kwtest::render (t.directParent, 1.0f);
            t.apply (change.apply);
            shown += kwtest::samePixels (before, kwtest::render (t.directParent, 1.0f)) ? 0 : 1;
        }
        EXPECT_GE (shown, 3) << kind.name;
    }
}

TEST (BufferedWidgets, AHoveredWidgetIsDrawnHovered)
{
    for (const auto& kind : widgetKinds())
    {
        Twins t (kind);
        ASSERT_TRUE (sameAsDirect (t, 1.0f)) << kind.name;
        kwlook::ScopedHoverStandIn hoverCached (t.cached.get());
        t.cached->repaint();   // as the mouse coming in repaints it
        const auto fromPicture = kwtest::render (t.cachedParent, 1.0f);
        kwlook::ScopedHoverStandIn hoverDirect (t.direct.get());
        EXPECT_TRUE (kwtest::closeToDirectDrawing (fromPicture, kwtest::render (t.directParent, 1.0f))) << kind.name;
    }
}

TEST (BufferedWidgets, APictureMadeAtOneScaleIsMadeAgainAtTheNext)
{
    for (const auto& kind : widgetKinds())
    {
        Twins t (kind);
        ASSERT_TRUE (sameAsDirect (t, 1.0f)) << kind.name;
        // Moved to a 200 % display and back: sharp at each, as drawn there.
        EXPECT_TRUE (sameAsDirect (t, 2.0f)) << kind.name;
        EXPECT_TRUE (sameAsDirect (t, 1.0f)) << kind.name;
    }
}

TEST (BufferedWidgets, AtAScaleOfNoWholeNumberTheWidgetDrawsDirectly)
{
    for (const auto& kind : widgetKinds())
    {
        Twins t (kind);
        for (const float scale : { 1.5f, 1.25f })
        {
            kwtest::render (t.cachedParent, scale);
            // Drawn, not stretched: the very pixels of the direct drawing.
            EXPECT_TRUE (kwtest::samePixels (kwtest::render (t.cachedParent, scale), kwtest::render (t.directParent, scale)))
                << kind.name << " at scale " << scale;
        }
    }
}

TEST (BufferedWidgets, PlainWidgetsTakePicturesNowAndWhenAddedLaterAndWidgetsWithAPaintOfTheirOwnDoNot)
{
    struct OwnPaint final : juce::TextButton
    {
        void paintButton (juce::Graphics& g, bool, bool) override { g.fillAll (juce::Colours::red); }
    };
    juce::Component root, group, laterGroup;
    juce::Slider slider, laterSlider;
    juce::TextButton textButton;
    juce::ToggleButton toggle;
    juce::Label label, laterLabel;
    OwnPaint own;
    juce::Component plain;
    root.addAndMakeVisible (group);
    for (auto* c : std::initializer_list<juce::Component*> { &slider, &textButton, &toggle, &label, &own, &plain })
        group.addAndMakeVisible (c);

    auto buffering = std::make_unique<KwBufferedWidgets> (root);

    EXPECT_TRUE (kwpaint::isBufferedToImage (slider));
    EXPECT_TRUE (kwpaint::isBufferedToImage (textButton));
    EXPECT_TRUE (kwpaint::isBufferedToImage (toggle));
    EXPECT_TRUE (kwpaint::isBufferedToImage (label));
    EXPECT_FALSE (kwpaint::isBufferedToImage (own));
    EXPECT_FALSE (kwpaint::isBufferedToImage (plain));
    EXPECT_FALSE (kwpaint::isBufferedToImage (group));

    // A group filled before it joins, and a widget added to a group already there.
    laterGroup.addAndMakeVisible (laterSlider);
    group.addAndMakeVisible (laterGroup);
    laterGroup.addAndMakeVisible (laterLabel);
    EXPECT_TRUE (kwpaint::isBufferedToImage (laterSlider));
    EXPECT_TRUE (kwpaint::isBufferedToImage (laterLabel));

    // Widgets that go before the buffering does leave it nothing to let go of.
    {
        juce::Label gone;
        group.addAndMakeVisible (gone);
        EXPECT_TRUE (kwpaint::isBufferedToImage (gone));
    }
    buffering.reset();
    group.addAndMakeVisible (*new juce::Label());   // no longer watched
    EXPECT_FALSE (kwpaint::isBufferedToImage (*group.getChildren().getLast()));
    delete group.getChildren().getLast();
}
