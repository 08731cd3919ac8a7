// The recorder and MIDI map panels, each on a processor of its own, at their sizes in a
// 1140 by 650 editor.

#include "Gallery.h"

#include "plugin/PluginProcessor.h"
#include "editor/KwMarl2_MidiMapMainPanel.h"
#include "editor/KwMarl2_RecorderPanel.h"
#include "editor/KwRecLengCountWndw.h"
#include "editor/KwZent2_MidiMapPanel.h"
#include "editor/MyDocumentWindowForMap.h"

namespace
{
using namespace kwgallery;

// The processor's settings go to a scratch folder, never the user's.
struct ScratchSettings
{
    // Replaces both settings locations with folders under one fixed name in the temporary
    // directory, so later runs meet the same folders again.
    ScratchSettings()
    {
        const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("kw_gallery_home");
        PluginSettingState::overrideLocations ({ root.getChildFile ("config"), root.getChildFile ("Documents") });
    }
};

// A panel built on a processor of its own; prepare runs before the panel is built.
template <class Panel>
struct OnProcessor : juce::Component
{
    explicit OnProcessor (std::function<void (Kwmarlune2_freeAudioProcessor&)> prepare = {})
    {
        static ScratchSettings scratch;
        // Calling an empty std::function throws, and the map tab look passes none, so it has to be
        // tested first.
        if (prepare)
            prepare (processor);
        panel = std::make_unique<Panel> (processor.getEditorModel());
        addAndMakeVisible (*panel);
        // Runs the message loop for 20 ms so that updates the panel posted while it was being
        // built can arrive before it is drawn.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    // Member order alone would destroy the panel before the processor; the explicit reset keeps
    // that true if the members are ever rearranged.
    ~OnProcessor() override { panel.reset(); }
    // Dereferences panel, so the wrapper must not be given a size before the constructor has built
    // it.
    void resized() override { panel->setBounds (getLocalBounds()); }

    Kwmarlune2_freeAudioProcessor processor;
    std::unique_ptr<Panel> panel;
};

WidgetKind recorder (std::function<void (Kwmarlune2_freeAudioProcessor&)> prepare)
{
    return single ([prepare] (juce::LookAndFeel&) { return std::make_unique<OnProcessor<KwMarl2_RecorderPanel>> (prepare); },
                   190, 160);
}

// The lambda runs during static initialisation, before main, and adds the looks to the registry.
// The flag only gives it something to initialise.
[[maybe_unused]] const bool registered = []
{
    auto add = [] (const char* sheet, const char* title, WidgetKind kind)
    {
        // Title and kind are copied into the closure, since rendering happens long after add has
        // returned.
        registry().push_back ({ sheet, title, [title = juce::String (title), kind] (float scale)
        {
            // Made at render time and not at registration, because registration runs before main
            // has started the framework. It lives until the row is drawn.
            KwShared<KwCLAF_Base> look;
            return renderRow (title, look.get(), kind, scale);
        } });
    };

    add ("panels-recorder", "recorder idle, 3 bars", recorder ([] (Kwmarlune2_freeAudioProcessor& p)
    {
        // The value is given already normalised: 3 / 128 is about 0.023 and stands for the 3 bars
        // of the title.
        p.getEditorModel().getParameter ("record_leng")->setValueNotifyingHost (3.0f / 128.0f);
    }));
    add ("panels-recorder", "recorder armed", recorder ([] (Kwmarlune2_freeAudioProcessor& p)
    {
        p.getEditorModel().setRecorderArmed (true);
    }));
    add ("panels-recorder", "recorder, take ready", recorder ([] (Kwmarlune2_freeAudioProcessor& p)
    {
        // Raises the flag alone, without recording anything, before the panel is built.
        p.getEditorModel().getRecorderData().takeReady.store (true);
    }));
    add ("panels-recorder", "record length entry 162 x 84", single ([] (juce::LookAndFeel&)
    {
        struct Entry : juce::Component
        {
            Entry() { addAndMakeVisible (window); window.getEntry().setText ("8"); }
            void resized() override { window.setBounds (getLocalBounds()); }
            // The knob and palette are declared above the window because the window's initialiser
            // uses both.
            juce::Slider knob;
            KwShared<GuiColourPalette> palette;
            KwRecLengCountWndw window { "Enter the record length (0~128)", palette->getColour (5), juce::Colour (0xffdddddd),
                                        knob };
        };
        return std::make_unique<Entry>();
    }, 162, 84));

    add ("panels-midimap", "map tab 820 x 80", single ([] (juce::LookAndFeel&)
    {
        return std::make_unique<OnProcessor<KwMarl2_MidiMapMainPanel>>();
    }, 820, 80));
    add ("panels-midimap", "map editor window 1003 x 376", single ([] (juce::LookAndFeel&)
    {
        struct Window : juce::Component
        {
            Window()
            {
                static ScratchSettings scratch;
                panel.setSize (100, 100);
                // The window does not own the panel, and false keeps it from shrinking to the
                // panel's 100 x 100. The panel takes its size from the window instead, once
                // resized() runs.
                window.setContentNonOwned (&panel, false);
                addAndMakeVisible (window);
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            }
            // The panel is declared after the window and so dies first; clearing the content here
            // keeps the window from holding on to it.
            ~Window() override { window.clearContentComponent(); }
            void resized() override { window.setBounds (getLocalBounds()); }
            Kwmarlune2_freeAudioProcessor processor;
            MyDocumentWindowForMap window;
            KwZent2_MidiMapPanel panel { processor.getEditorModel().getMidiMapState() };
        };
        return std::make_unique<Window>();
    }, 1003, 376));
    return true;
}();
} // namespace
