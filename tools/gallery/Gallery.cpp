/*
 * Builds recipes for sample widgets and paints them as rows of a picture. A WidgetKind holds a
 * cell size, column headings and a maker function; nothing is created until renderRow() calls the
 * maker once per column, passing the column number as a State. Some makers read that State as a
 * mouse, toggle or enabled state, while others use it just as an index into their own texts or
 * columns. Each widget lives only while its cell is painted, whereas the look it wears belongs to
 * the caller and has to outlast it.
 */
#include "Gallery.h"

#include "lookandfeel/KwLookHelpers.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

namespace kwgallery
{
const char* stateName (State s)
{
    // Indexed by the enumerator's number, so the names must stay in the order of State.
    static const char* names[] = { "normal", "over", "down", "toggled", "disabled" };
    return names[(int) s];
}

std::vector<Entry>& registry()
{
    // Built on the first call, so code that adds entries during static initialisation can run in
    // any order. Callers get the one shared list by reference.
    static std::vector<Entry> entries;
    return entries;
}

namespace
{
// Without names, the headings that WidgetKind starts with stay in place. A given list must fit
// into stateNames, since the index is not checked here.
WidgetKind kindOf (int w, int h, Maker make, std::initializer_list<const char*> names = {})
{
    WidgetKind k;
    k.width = w;
    k.height = h;
    k.make = std::move (make);
    int i = 0;
    for (auto* n : names)
        k.stateNames[i++] = n;
    return k;
}

// Sliders have no mouse state to fake: their columns show the range instead.
const std::initializer_list<const char*> sliderStates { "0", "0.5", "1", "\"----\"", "disabled" };

// Takes the concrete widget and hands it on as a plain component, owned by the caller. The look is
// only referred to.
template <class C>
std::unique_ptr<juce::Component> wearing (std::unique_ptr<C> widget, juce::LookAndFeel& look, State s)
{
    widget->setLookAndFeel (&look);
    widget->setEnabled (s != State::disabled);
    return widget;
}

// Each column departs from the normal button in one respect: the mouse state, the toggle or being
// enabled. The toggle is set without notification so that no listener reacts to it.
void applyButtonState (juce::Button& b, State s)
{
    b.setState (s == State::over ? juce::Button::buttonOver
                                 : s == State::down ? juce::Button::buttonDown : juce::Button::buttonNormal);
    b.setToggleState (s == State::toggled, juce::dontSendNotification);
    b.setEnabled (s != State::disabled);
}

void applySliderState (juce::Slider& slider, State s)
{
    // Toggled and disabled both fall through to 1.0, the same value as down; they differ by the
    // name "----" and by being disabled.
    slider.setValue (s == State::normal ? 0.0 : s == State::over ? 0.5 : 1.0, juce::dontSendNotification);
    if (s == State::toggled)
        slider.setName ("----");
    slider.setEnabled (s != State::disabled);
}

// The text is captured by value because the maker runs later, when the argument is gone. Every
// call makes a fresh button, so no state carries over from one column to the next.
template <class B>
WidgetKind buttonKind (const juce::String& text, int w, int h)
{
    return kindOf (w, h, [text] (juce::LookAndFeel& look, State s)
    {
        auto b = std::make_unique<B> (text);
        applyButtonState (*b, s);
        return wearing (std::move (b), look, s);
    });
}
} // namespace

WidgetKind textButton (const juce::String& text, int w, int h)   { return buttonKind<juce::TextButton> (text, w, h); }
WidgetKind toggleButton (const juce::String& text, int w, int h) { return buttonKind<juce::ToggleButton> (text, w, h); }

WidgetKind rotaryKnob (const juce::String& name, int w, int h)
{
    return kindOf (w, h, [name] (juce::LookAndFeel& look, State s)
    {
        // A panel-like parent holding the knob, set up as panels set up theirs.
        struct Holder : juce::Component
        {
            juce::Slider knob;
            void resized() override { knob.setBounds (getLocalBounds()); }
        };
        // The knob is a member of the holder, so returning the holder keeps it alive. It gets its
        // bounds from resized(), once renderRow() has sized the holder.
        auto holder = std::make_unique<Holder>();
        kwSetupRotaryKnob (*holder, holder->knob, &look, name, {});
        // Comes after the set-up, which is given the real name, so that the toggled column can
        // replace it with "----".
        applySliderState (holder->knob, s);
        return std::unique_ptr<juce::Component> (std::move (holder));
    }, sliderStates);
}

WidgetKind barSlider (const juce::String& name, juce::Slider::SliderStyle style, int w, int h)
{
    return kindOf (w, h, [name, style] (juce::LookAndFeel& look, State s)
    {
        auto slider = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
        slider->setName (name);
        slider->setRange (0.0, 1.0);
        applySliderState (*slider, s);
        return wearing (std::move (slider), look, s);
    }, sliderStates);
}

WidgetKind comboBox (const juce::StringArray& items, int w, int h)
{
    return kindOf (w, h, [items] (juce::LookAndFeel& look, State s)
    {
        auto box = std::make_unique<juce::ComboBox>();
        // Item IDs start at 1 because a combo box uses 0 for "nothing selected". The toggled
        // column gets no items and so shows the empty box.
        if (s != State::toggled)
            box->addItemList (items, 1);
        // With three items, over selects index 0 and down index 2; the normal and disabled columns
        // keep their items but select none.
        if (s == State::over || s == State::down)
            box->setSelectedItemIndex (s == State::over ? 0 : items.size() - 1, juce::dontSendNotification);
        return wearing (std::move (box), look, s);
    }, { "normal", "selected", "last", "empty", "disabled" });
}

WidgetKind label (const juce::String& text, int w, int h)
{
    return kindOf (w, h, [text] (juce::LookAndFeel& look, State s)
    {
        return wearing (std::make_unique<juce::Label> (text, text), look, s);
    });
}

WidgetKind scrollBar (bool vertical, int thickness, int length)
{
    // A cell wide enough for the column names, the bar at its own thickness in the middle.
    return kindOf (vertical ? 60 : length, vertical ? length : 40, [vertical, thickness, length] (juce::LookAndFeel& look, State s)
    {
        // Calls the look's drawing function directly, because that is where the mouse state can be
        // passed in as arguments. The ScrollBar member is never added as a child; it just carries
        // the size and colours to the look.
        struct Bar : juce::Component
        {
            Bar (juce::LookAndFeel& l, bool v, State st, int t, int len) : lf (l), vertical (v), state (st), thick (t), length (len) {}
            void paint (juce::Graphics& g) override
            {
                // Centres the bar across its thickness: 12 wide in a cell of 60 starts at 24.
                const auto area = vertical ? juce::Rectangle<int> ((getWidth() - thick) / 2, 0, thick, length)
                                           : juce::Rectangle<int> (0, (getHeight() - thick) / 2, length, thick);
                bar.setSize (area.getWidth(), area.getHeight());
                bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff9da0a4));
                bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff101214));
                // The origin has to move first, since the clip below is given relative to the
                // bar's corner.
                g.setOrigin (area.getPosition());
                g.reduceClipRegion (area.withZeroOrigin());
                // The look's own scroll-bar drawing with the mouse state asked for.
                lf.drawScrollbar (g, bar, 0, 0, area.getWidth(), area.getHeight(), vertical, length / 4, length / 2,
                                  state == State::over, state == State::down);
            }
            juce::LookAndFeel& lf;
            bool vertical;
            State state;
            int thick, length;
            juce::ScrollBar bar { true };
        };
        // The toggled state has no drawing of its own and comes out like normal, hence the
        // bracketed heading.
        auto b = std::make_unique<Bar> (look, vertical, s, thickness, length);
        b->setEnabled (s != State::disabled);
        return std::unique_ptr<juce::Component> (std::move (b));
    }, { "normal", "over", "down", "(normal)", "disabled" });
}

WidgetKind titleBarButton (int buttonType, int w, int h)
{
    return kindOf (w, h, [buttonType] (juce::LookAndFeel& look, State s)
    {
        std::unique_ptr<juce::Button> b (look.createDocumentWindowButton (buttonType));
        // A look may offer no button for this type. An empty component then leaves the cell blank,
        // and renderRow() can still use the result without a null check.
        if (b == nullptr)
            return std::make_unique<juce::Component>();
        applyButtonState (*b, s);
        return std::unique_ptr<juce::Component> (std::move (b));
    });
}

// Colours set on a component take precedence over the look's. The IDs of several widget classes
// are set together, so one call serves buttons, labels, combo boxes and toggles, and a widget
// ignores the IDs it doesn't look up.
void panelColours (juce::Component& c)
{
    c.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff30353c));
    c.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff0073a8));
    c.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffb4b4b4));
    c.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    c.setColour (juce::Label::backgroundColourId, juce::Colour (0xff30353c));
    c.setColour (juce::Label::textColourId, juce::Colour (0xffdcdcdc));
    c.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff30353c));
    c.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff8c8e92));
    c.setColour (juce::ComboBox::textColourId, juce::Colour (0xffdcdcdc));
    c.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffdcdcdc));
    c.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffdcdcdc));
    c.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffdcdcdc));
    c.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff8c8e92));
}

namespace
{
// A text button that counts as under the mouse while it is drawn in the "over" column.
struct PanelTextButton : juce::TextButton
{
    using juce::TextButton::TextButton;
    std::unique_ptr<kwlook::ScopedHoverStandIn> hover;
};
} // namespace

WidgetKind panelButton (const juce::String& text, int w, int h)
{
    return kindOf (w, h, [text] (juce::LookAndFeel& look, State s)
    {
        auto b = std::make_unique<PanelTextButton> (text);
        panelColours (*b);
        applyButtonState (*b, s);
        // Comes on top of the over state set just before, for looks that ask where the mouse is
        // rather than reading the button's state.
        if (s == State::over)
            b->hover = std::make_unique<kwlook::ScopedHoverStandIn> (b.get());
        return wearing (std::move (b), look, s);
    });
}

// Here the columns are five texts, not five states: the column number picks the text, and all
// share the same toggle setting. Just the fifth is disabled, as its heading says. StringArray
// answers an empty string for an index past its end, so a shorter list gives blank buttons.
WidgetKind panelButtons (const juce::StringArray& texts, int w, int h, bool toggled)
{
    return kindOf (w, h, [texts, toggled] (juce::LookAndFeel& look, State s)
    {
        auto b = std::make_unique<juce::TextButton> (texts[(int) s]);
        panelColours (*b);
        b->setToggleState (toggled, juce::dontSendNotification);
        return wearing (std::move (b), look, s);
    }, { texts[0].toRawUTF8(), texts[1].toRawUTF8(), texts[2].toRawUTF8(), texts[3].toRawUTF8(),
         (texts[4] + ", disabled").toRawUTF8() });
}

WidgetKind panelLabels (const juce::StringArray& texts, int w, int h)
{
    return kindOf (w, h, [texts] (juce::LookAndFeel& look, State s)
    {
        // The text chosen by column number serves as both the component's name and what the label
        // shows.
        auto l = std::make_unique<juce::Label> (texts[(int) s], texts[(int) s]);
        panelColours (*l);
        return wearing (std::move (l), look, s);
    }, { texts[0].toRawUTF8(), texts[1].toRawUTF8(), texts[2].toRawUTF8(), texts[3].toRawUTF8(),
         (texts[4] + ", disabled").toRawUTF8() });
}

// Wraps a kind so that dress runs on each widget after its state was applied and can therefore
// override it. It receives the outermost component, which for a knob is the holder and not the
// slider. The kind is taken by value, so the caller's own copy stays undressed.
WidgetKind dressed (WidgetKind kind, std::function<void (juce::Component&)> dress)
{
    // The old maker is copied out before it is replaced; calling kind.make from the new one would
    // be a call to itself.
    auto make = kind.make;
    kind.make = [make, dress] (juce::LookAndFeel& look, State s)
    {
        auto c = make (look, s);
        dress (*c);
        return c;
    };
    return kind;
}

WidgetKind slider (juce::Slider::SliderStyle style, const juce::String& name, std::vector<SliderColumn> columns,
                   std::function<void (juce::Slider&)> setUpAll, int w, int h)
{
    jassert (columns.size() <= (size_t) maxColumns);
    // The assertion acts in debug builds alone, so the list is also cut to size here. This must
    // come before the lambda copies it.
    columns.resize (juce::jmin (columns.size(), (size_t) maxColumns));
    auto k = kindOf (w, h, [style, name, columns, setUpAll] (juce::LookAndFeel& look, State s)
    {
        // A panel-like parent; a hovered column keeps its slider under the stand-in mouse
        // for as long as it is drawn.
        struct Holder : juce::Component
        {
            juce::Slider knob;
            // Declared after the slider and so destroyed before it, while the slider it was given
            // still exists.
            std::unique_ptr<kwlook::ScopedHoverStandIn> hover;
            void resized() override { knob.setBounds (getLocalBounds()); }
        };
        auto holder = std::make_unique<Holder>();
        auto& knob = holder->knob;
        // The State is purely an index here, and stays in range because renderRow() asks for no
        // more than k.columns columns.
        const auto& column = columns[(size_t) s];
        if (style == juce::Slider::RotaryHorizontalVerticalDrag)
        {
            kwSetupRotaryKnob (*holder, knob, &look, name, {});
        }
        else
        {
            holder->addAndMakeVisible (knob);
            knob.setName (name);
            knob.setLookAndFeel (&look);
            knob.setSliderStyle (style);
            knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
            knob.setRange (0.0, 1.0);
        }
        // The common set-up runs first, so a column's own set-up can override it.
        if (setUpAll)
            setUpAll (knob);
        if (column.setUp)
            column.setUp (knob);
        if (column.hovered)
            holder->hover = std::make_unique<kwlook::ScopedHoverStandIn> (&knob);
        return std::unique_ptr<juce::Component> (std::move (holder));
    });
    // Replaces the default number of columns, and the headings with it, so that renderRow() draws
    // exactly the columns given.
    k.columns = (int) columns.size();
    for (size_t i = 0; i < columns.size(); ++i)
        k.stateNames[i] = columns[i].heading;
    return k;
}

WidgetKind tabBar (juce::TabbedButtonBar::Orientation orientation, int w, int h)
{
    auto k = kindOf (w, h, [orientation] (juce::LookAndFeel& look, State s)
    {
        auto bar = std::make_unique<juce::TabbedButtonBar> (orientation);
        bar->setLookAndFeel (&look);
        const juce::Colour page (0xff3a3f45);
        for (auto* name : { "Main", "Page 2", "Mod" })
            bar->addTab (name, page, -1);
        bar->setCurrentTabIndex (0, false);
        bar->setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff15171a));
        bar->setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xffa0a4aa));
        bar->setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffffffff));
        bar->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff24272b));
        const int column = (int) s;
        // This kind has four columns with a meaning of their own, so disabled is number 3 and not
        // State::disabled.
        bar->setEnabled (column != 3);
        // The bar lays its tabs out when it gets its size; the hover is set once it has.
        struct Holder : juce::Component
        {
            std::unique_ptr<juce::TabbedButtonBar> bar;
            int hoverTab = -1;
            void resized() override
            {
                bar->setBounds (getLocalBounds());
                // With hoverTab at -1 there is no such tab button, so nothing is hovered.
                if (auto* b = bar->getTabButton (hoverTab))
                    b->setState (juce::Button::buttonOver);
            }
        };
        auto holder = std::make_unique<Holder>();
        holder->bar = std::move (bar);
        // Column 1 hovers the front tab and column 2 the one behind it. This is set before the
        // holder gets its size, because resized() reads it.
        holder->hoverTab = column == 1 ? 0 : column == 2 ? 1 : -1;
        holder->addAndMakeVisible (*holder->bar);
        return std::unique_ptr<juce::Component> (std::move (holder));
    }, { "normal", "front hovered", "other hovered", "disabled" });
    k.columns = 4;
    return k;
}

// For widgets without states: the maker isn't told the State, and renderRow() draws one cell with
// no heading.
WidgetKind single (std::function<std::unique_ptr<juce::Component> (juce::LookAndFeel&)> make, int w, int h)
{
    auto k = kindOf (w, h, [make] (juce::LookAndFeel& look, State) { return make (look); });
    k.singleState = true;
    return k;
}

//==============================================================================
namespace
{
constexpr int titleWidth = 190, gap = 10, headerHeight = 18;
const juce::Colour sheetBackground (0xff2b2e31), cellBackground (0xff1e2123), textColour (0xffdddddd);
} // namespace

// Sizes are worked out unscaled. Five columns of 80 by 40 need 190 + 5 * 90 + 10 = 650 across and
// 18 + 40 + 10 = 68 down; at scale 2 the image is 1300 by 136.
juce::Image renderRow (const juce::String& title, juce::LookAndFeel& look, const WidgetKind& kind, float scale)
{
    const int columns = kind.singleState ? 1 : kind.columns;
    const int w = titleWidth + columns * (kind.width + gap) + gap;
    const int h = headerHeight + kind.height + gap;
    juce::Image row (juce::Image::RGB, juce::roundToInt ((float) w * scale), juce::roundToInt ((float) h * scale), true);
    juce::Graphics g (row);
    // From here on, coordinates are unscaled and the context enlarges them, so text and outlines
    // are drawn at full resolution, not stretched afterwards.
    g.addTransform (juce::AffineTransform::scale (scale));
    g.fillAll (sheetBackground);

    g.setColour (textColour);
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 14.0f));
    g.drawFittedText (title, gap, headerHeight, titleWidth - 2 * gap, kind.height, juce::Justification::centredLeft, 2, 0.5f);

    for (int c = 0; c < columns; ++c)
    {
        // With cells 80 wide, column 2 starts at 190 + 2 * 90 = 370.
        const juce::Rectangle<int> cell (titleWidth + c * (kind.width + gap), headerHeight, kind.width, kind.height);
        g.setColour (textColour.withAlpha (0.6f));
        g.setFont (KwCLAF_Base::styleFont ("Regular", 11.0f, false));
        if (! kind.singleState)
            g.drawText (kind.stateNames[c], cell.withY (2).withHeight (headerHeight - 4), juce::Justification::centred);
        g.setColour (cellBackground);
        g.fillRect (cell);

        auto widget = kind.make (look, (State) c);
        // Setting the size triggers resized(), which lays out the holders' children; without it
        // the widget would have no area to paint.
        widget->setBounds (cell.withZeroOrigin());
        // Restores origin and clip at the end of each pass, so the next cell is again placed from
        // the row's corner.
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (cell.getPosition());
        // Keeps a look that draws past its bounds from painting over the neighbouring cells.
        g.reduceClipRegion (cell.withZeroOrigin());
        widget->paintEntireComponent (g, true);
    }
    return row;
}
} // namespace kwgallery
