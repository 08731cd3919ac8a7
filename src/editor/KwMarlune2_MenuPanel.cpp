/*
 * Builds the bar from two tables, buttonSpecs and widthOfVersion, both indexed by ButtonIndex, so
 * the tables and the enum must keep the same order. Clicks that need the editor look it up when
 * they happen, since the bar is built before it has a parent. computeLayout fills the areas and
 * resized then hands them to the components. The preset name follows a shared value through
 * valueChanged, and the bottom button's state lives in the UI state tree, which the main panel's
 * layout reads.
 */
#include "KwMarlune2_MenuPanel.h"
#include "editor/KwLayoutPart.h"
#include "lookandfeel/KwComponentColours.h"
#include "plugin/PluginSettingState.h"
#include "editor/PluginEditor.h"

namespace
{
// One button's set-up. The edges are flag bits that join neighbours into groups: version and Menu,
// Preset to Save As, Undo and Redo.
struct ButtonSpec
{
    const char* text;
    const char* id;
    const char* tooltip;
    int edges;
};

// In bar order; the version box shows "ver " and the plug-in's version.
const ButtonSpec buttonSpecs[KwMarlune2_MenuPanel::numButtons] = {
    { "ver " JucePlugin_VersionString, "", "", juce::Button::ConnectedOnRight },
    { "Menu", "menu", "Menu", juce::Button::ConnectedOnLeft },
    { "Preset", "preset", "Preset", juce::Button::ConnectedOnRight },
    { "<", "preset_left", "Preset Change Arrow", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
    { ">", "preset_right", "Preset Change Arrow", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
    { "Save", "save", "Overwrites the existing preset", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
    { "Save As", "saveas", "Saves as a new preset", juce::Button::ConnectedOnLeft },
    { "Undo", "undo", "Undo", juce::Button::ConnectedOnRight },
    { "Redo", "redo", "Redo", juce::Button::ConnectedOnLeft },
    { "Bottom", "", "Show/hide bottom panel", 0 },
};

// Widths of the items after the version box, as fractions of its width.
constexpr float widthOfVersion[KwMarlune2_MenuPanel::numButtons] = { 1.0f, 0.45f, 3.0f, 0.285f, 0.285f, 0.69f,
                                                                       0.89f, 0.6f, 0.6f, 0.38f };

using kwlayout::part;
} // namespace

KwMarlune2_MenuPanel::KwMarlune2_MenuPanel (juce::ValueTree tree) : uiState (tree)
{
    const auto face = palette->getColour (1);
    // Halving the three channels gives a lit button's text a darker shade of the face, to be read
    // against the light fill.
    const auto halved = juce::Colour ((juce::uint8) (face.getRed() / 2), (juce::uint8) (face.getGreen() / 2),
                                      (juce::uint8) (face.getBlue() / 2), face.getAlpha());
    for (auto& b : buttons)
    {
        addAndMakeVisible (b);
        kwWearLook (b, &buttonLook.get());
        kwcolours::set (b, { { juce::TextButton::buttonColourId, face },
                             { juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc) },
                             { juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb) },
                             { juce::TextButton::textColourOnId, halved } });
        b.setOpaque (true);
    }

    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        const auto& spec = buttonSpecs[i];
        b.setButtonText (spec.text);
        b.setComponentID (spec.id);
        b.setTooltip (spec.tooltip);
        b.setConnectedEdges (spec.edges);
    }

    // The version box is a button in looks alone: clicks pass through it to the bar.
    buttons[versionBox].setInterceptsMouseClicks (false, false);
    buttons[menu].onClick = [this]
    {
        if (auto* editor = findParentPluginEditor (this))
            editor->openMainMenuFromButton (buttons[menu]);
    };
    buttons[presetName].onClick = [this]
    {
        if (auto* editor = findParentPluginEditor (this))
            editor->openPresetPopupFromButton (buttons[presetName]);
    };
    // A C++17 lambda cannot capture a structured binding directly, so forward is copied by an
    // init-capture.
    for (auto [index, forward] : { std::pair { previousPreset, false }, std::pair { nextPreset, true } })
        buttons[(size_t) index].onClick = [this, forward = forward]
        {
            if (auto* editor = findParentPluginEditor (this))
                editor->stepPreset (forward);
        };
    buttons[save].onClick = [this] { confirmOverwrite(); };
    buttons[saveAs].onClick = [this]
    {
        if (auto* editor = findParentPluginEditor (this))
            editor->handleMainMenuCommand (KwMainMenuHandler::cmdSaveAs);
    };
    buttons[undo].onClick = [this] { undoOrRedo (false); };
    buttons[redo].onClick = [this] { undoOrRedo (true); };

    auto& bottom = buttons[bottomArea];
    bottom.setClickingTogglesState (true);
    // Set without notification, so restoring the state neither writes it back nor resizes the
    // editor.
    bottom.setToggleState (! uiState.hasProperty ("bottompanel") || (int) uiState.getProperty ("bottompanel") == 1,
                           juce::dontSendNotification);
    bottom.onClick = [this] { toggleBottomArea(); };

    productLabel.setText ("KW-Marlune2 free", juce::dontSendNotification);
    makerLabel.setText ("KW-Plugins", juce::dontSendNotification);
    for (auto* l : { &productLabel, &makerLabel })
    {
        addAndMakeVisible (*l);
        kwWearLook (*l, &labelLook.get());
        l->setEditable (false, false, false);
        l->setJustificationType (juce::Justification::centred);
        kwcolours::set (*l, { { juce::Label::backgroundColourId, face },
                              { juce::Label::textColourId, juce::Colour (0xffbbbbbb) } });
        l->setOpaque (true);
    }
    setOpaque (true);
}

KwMarlune2_MenuPanel::~KwMarlune2_MenuPanel()
{
    presetNameValue.removeListener (this);
}

// The listener is dropped first, so attaching again to another source does not register it twice.
// Adding a listener does not report the name already there, so valueChanged is called once by
// hand.
void KwMarlune2_MenuPanel::attachPresetNameValue (juce::Value& processorPresetName)
{
    presetNameValue.removeListener (this);
    presetNameValue.referTo (processorPresetName);
    presetNameValue.addListener (this);
    valueChanged (presetNameValue);
}

void KwMarlune2_MenuPanel::valueChanged (juce::Value& v)
{
    const auto name = v.toString();
    // An empty name keeps the last text, which at the start is "Preset" from the table.
    if (name.isNotEmpty())
        buttons[presetName].setButtonText (name);
}

// Choice 0 saves over the preset and 1 goes to Save As; another value leaves everything as it is.
void KwMarlune2_MenuPanel::onOverwriteChoice (int choice)
{
    if (choice != 0 && choice != 1)
        return;
    if (auto* editor = findParentPluginEditor (this))
        editor->handleMainMenuCommand (choice == 0 ? KwMainMenuHandler::cmdSave : KwMainMenuHandler::cmdSaveAs);
}

void KwMarlune2_MenuPanel::confirmOverwrite()
{
    if (auto* box = confirmPresetOverwrite (buttons[save]))
    {
        box->setLookAndFeel (&buttonLook.get());
        kwcolours::set (*box, { { juce::BubbleComponent::backgroundColourId, juce::Colour (0xffd35c37) },
                                { juce::BubbleComponent::outlineColourId, juce::Colour (0xffdddddd) } });
    }
}

void KwMarlune2_MenuPanel::undoOrRedo (bool redoStep)
{
    // The model steps only when there is a step to take.
    if (auto* editor = findParentPluginEditor (this))
    {
        if (redoStep)
            editor->getModel().redo();
        else
            editor->getModel().undo();
    }
}

void KwMarlune2_MenuPanel::toggleBottomArea()
{
    // The click has already flipped the toggle, so this is the new state. It must be stored before
    // the editor is called, because the main panel's layout reads the property. The null undo
    // manager keeps the change out of undo.
    uiState.setProperty ("bottompanel", buttons[bottomArea].getToggleState() ? 1 : 0, nullptr);
    if (auto* editor = findParentPluginEditor (this))
    {
        editor->applyResizeLimits (editor->getModel().getSettings().getResizeCorner());
        editor->applyBottomAreaHeight();
    }
}

void KwMarlune2_MenuPanel::computeLayout()
{
    const int w = getWidth(), h = getHeight();
    const int margin = juce::jmax (2, part (0.006f, w));
    const int gap = juce::jmax (2, part (0.005f, w));
    // At most h - 2, so itemHeight cannot drop below 0.
    const int y0 = juce::jmin (h - 2, part (0.15f, h));
    const int itemHeight = h - y0 - 2;

    int free = juce::jmax (0, w - 2 * margin);
    int x = margin;
    // Takes width off the front of the free space, then a gap, cut short when less is left.
    // Callers keep width within free, so x + free stays at the right margin and the maker's name
    // can take the rest.
    auto place = [&] (int width)
    {
        const juce::Rectangle<int> r (x, y0, width, itemHeight);
        free -= width;
        const int d = juce::jmin (free, gap);
        x += width + d;
        free -= d;
        return r;
    };

    productArea = place (juce::jmin (free, part (0.145f, w)));
    // At a width of 1100 the margin is 6, the gap 5 and the product name 159 wide, which leaves
    // 924. The version box gets 9% of that, 83, and Menu then 0.45 * 83, so 37; the maker's name
    // ends up with 200.
    const int version = part (0.09f, free);
    itemAreas[versionBox] = place (version);
    for (int i = menu; i < numButtons; ++i)
    {
        // The right arrow copies the left one's width, set in the pass before, so the two match
        // while there is room.
        const int width = i == nextPreset ? itemAreas[previousPreset].getWidth()
                                          : part (widthOfVersion[i], version);
        itemAreas[(size_t) i] = place (juce::jmin (free, width));
    }
    makerArea = { x, y0, free, itemHeight };
}

void KwMarlune2_MenuPanel::resized()
{
    computeLayout();
    productLabel.setBounds (productArea);
    makerLabel.setBounds (makerArea);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (itemAreas[i]);
}

void KwMarlune2_MenuPanel::paint (juce::Graphics& g) { g.fillAll (palette->getColour (1)); }
