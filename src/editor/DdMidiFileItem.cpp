/*
 * Draws a MIDI file icon and, on a mouse press, exports the last take through it. The press copies
 * the take from the model, writes it to the take folder and passes the file's path to the system
 * drag; a failure before the drag ends in an info message. The icon path is rebuilt and scaled in
 * resized, so paint only fills it.
 */
#include "DdMidiFileItem.h"
#include "engine/MidiFileWriter.h"
#include "editor/KwExternalFileDrag.h"

DdMidiFileItem::DdMidiFileItem (KwEditorModel& m, juce::Colour colour) : iconColour (colour), model (m) {}

DdMidiFileItem::~DdMidiFileItem() = default;

juce::Path DdMidiFileItem::iconShape()
{
    juce::Path p;
    // The page: a band about 32 wide with the top-left corner folded.
    p.startNewSubPath (195.1f, 0.0f);
    p.lineTo (378.3f, 0.0f);
    p.quadraticTo (464.3f, 0.0f, 464.3f, 86.0f);
    p.lineTo (464.3f, 426.0f);
    p.quadraticTo (464.3f, 512.0f, 378.3f, 512.0f);
    p.lineTo (133.7f, 512.0f);
    p.quadraticTo (47.7f, 512.0f, 47.7f, 426.0f);
    p.lineTo (47.7f, 147.4f);
    p.closeSubPath();

    // This inner outline runs the opposite way round to the outer one, so the two cancel in the
    // middle and only the band is filled.
    p.startNewSubPath (208.4f, 32.0f);
    p.lineTo (79.7f, 160.7f);
    p.lineTo (79.7f, 426.0f);
    p.quadraticTo (79.7f, 480.0f, 133.7f, 480.0f);
    p.lineTo (378.3f, 480.0f);
    p.quadraticTo (432.3f, 480.0f, 432.3f, 426.0f);
    p.lineTo (432.3f, 86.0f);
    p.quadraticTo (432.3f, 32.0f, 378.3f, 32.0f);
    p.closeSubPath();

    // The fold's crease.
    p.addRectangle (180.0f, 20.0f, 32.0f, 160.0f);
    p.addRectangle (60.0f, 148.0f, 152.0f, 32.0f);

    // The eighth note: stem, head and flag.
    p.addRectangle (247.0f, 188.0f, 19.0f, 162.0f);
    juce::Path head;
    // The head is built around the origin so that it tilts about its own centre before it is moved
    // to the stem.
    head.addEllipse (-38.0f, -27.0f, 76.0f, 54.0f);
    head.applyTransform (juce::AffineTransform::rotation (-0.35f).translated (229.0f, 352.0f));
    p.addPath (head);
    p.startNewSubPath (247.0f, 188.0f);
    p.lineTo (266.0f, 188.0f);
    p.cubicTo (266.0f, 230.0f, 335.0f, 240.0f, 312.0f, 308.0f);
    p.cubicTo (318.0f, 262.0f, 266.0f, 252.0f, 266.0f, 232.0f);
    p.lineTo (247.0f, 232.0f);
    p.closeSubPath();

    // Crease, stem, head and flag run the same way round as the outer outline, so with this rule
    // their overlaps stay filled.
    p.setUsingNonZeroWinding (true);
    return p;
}

void DdMidiFileItem::resized()
{
    itemBounds = getLocalBounds();
    itemBoundsF = itemBounds.toFloat();
    const float inset = 0.025f * (float) getHeight();
    auto area = itemBoundsF.reduced (inset);
    area.setSize (juce::jmax (0.0f, area.getWidth()), juce::jmax (0.0f, area.getHeight()));
    // Starts again from the unscaled shape, since applyTransform changes the path in place and
    // repeated resizing would add up.
    icon = iconShape();
    if (! area.isEmpty())
        icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
    else
        icon.clear();
}

void DdMidiFileItem::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (iconColour.withAlpha ((juce::uint8) 0xe6));
    g.fillPath (icon);
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&) { writeAndDragTake(); }

bool DdMidiFileItem::writeAndDragTake()
{
    const auto folder = model.getTakeFolder();
    const auto file = folder.getChildFile (kFileName);

    // The recorder's lock is held for this copy only; the file is written from the copy.
    juce::MidiMessageSequence take;
    model.copyFinishedTake (take);

    // Without a folder the write is not even tried, as the first test ends the condition.
    if (folder == juce::File() || ! midirecfile::writeMidiRecFile (take, file))
    {
        model.showInfoMessage (kWriteFailedText);
        return false;
    }
    return KwExternalFileDrag::get().dragFiles ({ file.getFullPathName() }, *this);
}
