#pragma once

// The look gallery: every look of the library drawn on its widgets in their states,
// one PNG sheet per group of looks. A look joins with one line in GalleryLooks.cpp:
//
//     KW_GALLERY_LOOK ("sheet", KwCLAF_Something, kwgallery::textButton ("Text"));
//
// The look is taken as the widgets take it (a shared instance) and worn by the widget.

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace kwgallery
{
// The columns of a sheet. Widgets without a mouse state show values instead
// (see each widget kind).
enum class State { normal, over, down, toggled, disabled };
constexpr int numStates = 5;
// Kinds that show more than the five states count their columns in State's place.
constexpr int maxColumns = 8;
const char* stateName (State s);

// Builds one widget wearing look, in state s, at its size.
using Maker = std::function<std::unique_ptr<juce::Component> (juce::LookAndFeel& look, State s)>;

struct WidgetKind
{
    Maker make;
    int width = 90, height = 40;
    juce::String stateNames[maxColumns] = { "normal", "over", "down", "toggled", "disabled" };
    int columns = numStates;
    bool singleState = false;   // windows and dialogs: one picture
};

// Widget kinds for looks to be shown on.
WidgetKind textButton (const juce::String& text, int width = 90, int height = 32);
WidgetKind toggleButton (const juce::String& text, int width = 90, int height = 32);
// Rotary knob set up as the panels do; columns: 0, 0.5, 1, unassigned ("----"), disabled.
WidgetKind rotaryKnob (const juce::String& name, int width = 60, int height = 70);
WidgetKind barSlider (const juce::String& name, juce::Slider::SliderStyle style, int width = 110, int height = 24);
WidgetKind comboBox (const juce::StringArray& items, int width = 100, int height = 24);
WidgetKind label (const juce::String& text, int width = 90, int height = 24);
WidgetKind scrollBar (bool vertical, int thickness = 12, int length = 80);
WidgetKind titleBarButton (int buttonType, int width = 36, int height = 30);
// Text buttons in colours as panels set them; the columns are the five states, the
// "over" one also under the (stand-in) mouse.
WidgetKind panelButton (const juce::String& text, int width = 40, int height = 24);
// One column per text (state normal), the last column the last text disabled.
WidgetKind panelButtons (const juce::StringArray& fiveTexts, int width = 40, int height = 24, bool toggled = false);
// Labels in colours as panels set them, one column per text, the last one disabled.
WidgetKind panelLabels (const juce::StringArray& fiveTexts, int width = 90, int height = 24);
// The same kind with each widget dressed after it is made (properties, colours, edges).
WidgetKind dressed (WidgetKind kind, std::function<void (juce::Component&)> dress);
// The colours the gallery's panel widgets wear.
void panelColours (juce::Component&);
// One column of a slider row: its heading, how the slider is set for it, and whether
// it shows under the mouse.
struct SliderColumn
{
    juce::String heading;
    std::function<void (juce::Slider&)> setUp;
    bool hovered = false;
};
// A slider named name wearing the look, one column each (at most maxColumns). Rotary
// sliders are set up as panels set up their knobs; setUpAll runs before each column's.
WidgetKind slider (juce::Slider::SliderStyle style, const juce::String& name, std::vector<SliderColumn> columns,
                   std::function<void (juce::Slider&)> setUpAll, int width, int height);
// A bar of three tabs ("Main", "Page 2", "Mod") wearing the look, the first in front;
// columns: normal, the front tab under the mouse, another tab under the mouse, disabled.
WidgetKind tabBar (juce::TabbedButtonBar::Orientation orientation, int width = 180, int height = 24);
// Any component, one picture.
WidgetKind single (std::function<std::unique_ptr<juce::Component> (juce::LookAndFeel&)> make, int width, int height);

struct Entry
{
    juce::String sheet, title;
    std::function<juce::Image (float scale)> render;
};

std::vector<Entry>& registry();

// Draws one row: the look's name, then the kind in every state.
juce::Image renderRow (const juce::String& title, juce::LookAndFeel& look, const WidgetKind& kind, float scale);

template <class Look>
struct Registration
{
    Registration (const char* sheet, const char* title, WidgetKind kind)
    {
        registry().push_back ({ sheet, title, [title = juce::String (title), kind] (float scale)
        {
            KwShared<Look> look;
            return renderRow (title, look.get(), kind, scale);
        } });
    }
};
} // namespace kwgallery

#define KW_GALLERY_JOIN2(a, b) a##b
#define KW_GALLERY_JOIN(a, b) KW_GALLERY_JOIN2 (a, b)
#define KW_GALLERY_LOOK(sheet, Look, kind) \
    static const kwgallery::Registration<Look> KW_GALLERY_JOIN (kwGalleryEntry, __COUNTER__) (sheet, #Look, kind)
// The same look more than once on a sheet (several widget kinds): a title of its own.
#define KW_GALLERY_LOOK_AS(sheet, Look, title, kind) \
    static const kwgallery::Registration<Look> KW_GALLERY_JOIN (kwGalleryEntry, __COUNTER__) (sheet, title, kind)
