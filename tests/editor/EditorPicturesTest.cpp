// The editor with its widgets drawn from pictures shows what it shows drawn directly.
#include "ShellTestKit.h"

#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/midifx/KwMidiFX_RackContentPanel.h"
#include "render/KwWidgetBuffer.h"

#include <typeinfo>

using namespace kwshell;

namespace
{
// Every widget that draws from a picture, its picture taken away.
std::vector<juce::Component*> dropPictures (juce::Component& root)
{
    std::vector<juce::Component*> dropped;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (kwpaint::isBufferedToImage (c))
        {
            c.setCachedComponentImage (nullptr);
            dropped.push_back (&c);
        }
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (root);
    return dropped;
}
} // namespace

TEST (EditorPictures, TheEditorDrawnFromPicturesLooksAsDrawnDirectlyAtOneAndTwoPixelsPerUnit)
{
    ShellRig rig;
    auto& editor = rig.open();
    for (const float scale : { 1.0f, 2.0f })
    {
        kwtest::render (editor, scale);   // makes the pictures
        const auto fromPictures = kwtest::render (editor, scale);
        const auto dropped = dropPictures (editor);
        ASSERT_GT (dropped.size(), 100u) << "the editor's knobs, buttons and labels draw from pictures";
        const auto direct = kwtest::render (editor, scale);
        EXPECT_TRUE (kwtest::closeToDirectDrawing (fromPictures, direct)) << "scale " << scale;
        kwtest::keep (fromPictures, "editor-from-pictures@" + juce::String (scale));
        for (auto* c : dropped)
            kwpaint::bufferToImage (*c);
    }
}

TEST (EditorPictures, TheWindowRasterPaintsTheEditorAsTheFrameworksRendererDoes)
{
    // The same pictures through both; the rack units' plates, copied by the window raster
    // and drawn by the framework's, differ at most by the rounding of an edge pixel.
    ShellRig rig;
    auto& editor = rig.open();
    for (const float scale : { 1.0f, 2.0f, 1.5f })
    {
        kwtest::render (editor, scale);   // makes the pictures
        const auto ours = kwtest::render (editor, scale);
        EXPECT_TRUE (kwtest::closeToDirectDrawing (ours, kwtest::renderWithFrameworkRenderer (editor, scale))) << "scale " << scale;
    }
}

TEST (EditorPictures, AKnobTurnedByItsParameterShowsItsNewValue)
{
    ShellRig rig;
    auto& editor = rig.open();
    rig.set ("seq_mode", 4.0f);
    kwtest::render (editor, 1.0f);
    kwtest::render (editor, 1.0f);
    const auto before = kwtest::render (editor, 1.0f);
    rig.set ("hexa_pitch3", 9.0f);
    const auto fromPictures = kwtest::render (editor, 1.0f);
    EXPECT_FALSE (kwtest::samePixels (before, fromPictures)) << "the knob moved";
    const auto dropped = dropPictures (editor);
    EXPECT_TRUE (kwtest::closeToDirectDrawing (fromPictures, kwtest::render (editor, 1.0f)));
}

TEST (EditorPictures, EveryPlainWidgetUnderTheEditorDrawsFromAPictureAlsoOneMadeAfterItOpened)
{
    ShellRig rig;
    auto& editor = rig.open();
    // Plain widgets (the framework's own slider, button and label classes) without a picture.
    const auto unbuffered = [&editor]
    {
        juce::StringArray names;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            const auto& type = typeid (c);
            const bool plain = type == typeid (juce::Slider) || type == typeid (juce::TextButton)
                            || type == typeid (juce::ToggleButton) || type == typeid (juce::Label);
            if (plain && ! kwpaint::isBufferedToImage (c))
                names.add (c.getName() + " (" + c.getParentComponent()->getName() + ")");
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (*editor.getMainPanel());
        return names;
    };
    EXPECT_EQ (unbuffered().joinIntoString (", "), "");

    // A unit put into the rack and the floating modulation window: made or filled afterwards.
    auto& rack = editor.getMainPanel()->getRack().getRack();
    const int before = rack.getNumChildComponents();
    rack.insertRackUnit (6, 99);
    rig.set ("seq_mode", 2.0f);
    editor.getMainPanel()->getSequencerArea()->toggleFloatingModWindow (0);
    EXPECT_GE (rack.getNumChildComponents(), before);
    EXPECT_EQ (unbuffered().joinIntoString (", "), "");
}
