#include "editor/DdMidiFileItem.h"
#include "editor/RecorderTestKit.h"
#include "support/gui/ComponentRender.h"

#include <gtest/gtest.h>

namespace
{
using juce::MidiMessage;
using Bytes = std::vector<juce::uint8>;

const Bytes header = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xC0, 'M', 'T', 'r', 'k' };
const Bytes tempo = { 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 };
const Bytes name = { 0x00, 0xFF, 0x03, 0x07, 'M', 'i', 'd', 'i', 'R', 'e', 'c' };
const Bytes endOfTrack = { 0x00, 0xFF, 0x2F, 0x00 };

Bytes smf (std::initializer_list<Bytes> trackParts)
{
    Bytes track;
    for (const auto& p : trackParts)
        track.insert (track.end(), p.begin(), p.end());
    Bytes out = header;
    const auto n = (juce::uint32) track.size();
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back ((juce::uint8) (n >> shift));
    out.insert (out.end(), track.begin(), track.end());
    return out;
}

Bytes fileBytes (const juce::File& f)
{
    juce::MemoryBlock data;
    f.loadFileAsData (data);
    const auto* p = static_cast<const juce::uint8*> (data.getData());
    return { p, p + data.getSize() };
}

struct DragFixture : ::testing::Test
{
    ProcessorRig rig;
    KwEditorModel& model = rig.proc().getEditorModel();
    kwtest::FileDragStandIn drag { &rig.engine().midiRecorder().takeLock };
    DdMidiFileItem item { model, juce::Colour (0xffdddddd) };

    ~DragFixture() override { model.getTakeFolder().deleteRecursively(); }

    juce::File pressed()
    {
        item.setSize (40, 40);
        item.mouseDown (kwtest::pressOn (item));
        return model.getTakeFolder().getChildFile ("file.mid");
    }
};
} // namespace

// 120 BPM, 25 samples a tick: a note on tick 0 and a second one with its off 480 ticks
// later; the name follows what stands on tick 0; running status only between the ons.
TEST_F (DragFixture, PressWritesTheTakeByteForByteAndDragsThatFile)
{
    kwtest::recordTake (rig, { { 0, MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                               { 0, MidiMessage::noteOn (1, 64, (juce::uint8) 90) },
                               { 12000, MidiMessage::noteOff (1, 60, (juce::uint8) 0) },
                               { 12000, MidiMessage::noteOff (1, 64, (juce::uint8) 0) } },
                        24000);
    const auto file = pressed();

    EXPECT_EQ (fileBytes (file), smf ({ tempo, { 0x00, 0x90, 60, 100, 0x00, 64, 90 }, name,
                                        { 0x83, 0x60, 0x80, 60, 0, 0x00, 64, 0 }, endOfTrack }));
    ASSERT_EQ (drag.dragged.size(), 1u);
    EXPECT_EQ (drag.dragged[0], juce::StringArray (file.getFullPathName()));
    EXPECT_TRUE (drag.lockFreeDuringDrag);
    EXPECT_TRUE (file.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));
    EXPECT_NE (file.getParentDirectory(), juce::File::getSpecialLocation (juce::File::tempDirectory));

    // What a standard reader makes of it.
    juce::MidiFile midi;
    juce::FileInputStream in (file);
    ASSERT_TRUE (midi.readFrom (in));
    EXPECT_EQ (midi.getTimeFormat(), 960);
    ASSERT_EQ (midi.getNumTracks(), 1);
    const auto& track = *midi.getTrack (0);
    EXPECT_TRUE (track.getEventPointer (0)->message.isTempoMetaEvent());
    EXPECT_EQ (track.getEventPointer (3)->message.getTextFromTextMetaEvent(), "MidiRec");
    EXPECT_EQ (track.getEventPointer (4)->message.getTimeStamp(), 480.0);
}

// A take without notes: its tempo, the name, the end. Never recorded: the name and the end.
// A second press after a longer take leaves a complete file of the new take only.
TEST_F (DragFixture, EmptyTakesAndASecondPressGiveCompleteFiles)
{
    EXPECT_EQ (fileBytes (pressed()), smf ({ name, endOfTrack }));

    kwtest::recordTake (rig, { { 100, MidiMessage::noteOn (2, 40, (juce::uint8) 1) },
                               { 5000, MidiMessage::noteOff (2, 40, (juce::uint8) 0) } },
                        6000);
    const auto longer = fileBytes (pressed());
    EXPECT_GT (longer.size(), smf ({ tempo, name, endOfTrack }).size());

    kwtest::recordTake (rig, {}, 2048);
    EXPECT_EQ (fileBytes (pressed()), smf ({ tempo, name, endOfTrack }));
    EXPECT_EQ (drag.dragged.size(), 3u);
    EXPECT_TRUE (drag.lockFreeDuringDrag);
}

TEST (DdMidiFileItem, EveryInstanceWritesIntoAFolderOfItsOwn)
{
    ProcessorRig a, b;
    const auto fa = a.proc().getEditorModel().getTakeFolder(), fb = b.proc().getEditorModel().getTakeFolder();
    EXPECT_TRUE (fa.isDirectory());
    EXPECT_TRUE (fb.isDirectory());
    EXPECT_NE (fa, fb);
    EXPECT_EQ (fa, a.proc().getEditorModel().getTakeFolder());
    fa.deleteRecursively();
    fb.deleteRecursively();
}

// A file that cannot be written (here a folder stands in its place) is not dragged, and
// the info bar is told.
TEST_F (DragFixture, FailedWriteStartsNoDragAndSaysSo)
{
    kwtest::recordTake (rig, {}, 2048);
    const auto blocker = model.getTakeFolder().getChildFile ("file.mid");
    ASSERT_TRUE (blocker.createDirectory().wasOk());
    pressed();
    EXPECT_TRUE (drag.dragged.empty());
    EXPECT_EQ (model.getInfoMessageValue().toString(), DdMidiFileItem::kWriteFailedText);
    blocker.deleteRecursively();

    model.getInfoMessageValue() = juce::String();
    pressed();
    EXPECT_EQ (drag.dragged.size(), 1u);
    EXPECT_TRUE (model.getInfoMessageValue().toString().isEmpty());
}

// The icon: the page and its note in the icon colour on the dark face, kept in proportion.
TEST (DdMidiFileItem, IconFillsItsBoxCentred)
{
    ProcessorRig rig;
    DdMidiFileItem item (rig.proc().getEditorModel(), juce::Colour (0xffdddddd));
    const auto image = kwtest::render (item, 60, 40);
    kwtest::keep (image, "DdMidiFileItem");
    EXPECT_EQ (kwtest::pixel (image, 1, 1), juce::Colour (0xff202020));
    const auto drawn = kwtest::boundsOf (image, juce::Colour (0xff202020).interpolatedWith (juce::Colour (0xffdddddd), 0.9f), 12);
    // 40 high less 1 at top and bottom; 512 units become 38, the page 31 wide, centred.
    EXPECT_NEAR (drawn.getHeight(), 38, 2);
    EXPECT_NEAR (drawn.getWidth(), 31, 2);
    EXPECT_NEAR (drawn.getCentreX(), 30, 1);
    // The note inside the page.
    EXPECT_GT (kwtest::countPixels (image, { 28, 16, 6, 12 }, juce::Colour (0xffdddddd), 60), 3);
}
