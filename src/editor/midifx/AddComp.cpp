/*
 * Draws a plus scaled to the slot and, on a press, offers the effect types in a menu. The menu is
 * built afresh each time from what the enclosing rack holds at that moment, and it answers later
 * through a callback. The answer's item ID, less kFirstTypeId, is the type passed to the rack
 * together with this slot's index.
 */
#include "AddComp.h"

#include "KwMidiFX_RackContentPanel.h"
#include "lookandfeel/KwColourShades.h"

AddComp::AddComp (int index) : slotIndex (index)
{
    setTooltip ("Click to insert a midi effect unit here");
    setOpaque (true);
}

juce::Path AddComp::makeInsertIcon()
{
    // A plus of two arms 300 wide in a 1100 box; the arm ends' corners are rounded (radius
    // 50, two quadratic curves each), the inner corners sharp.
    struct Corner { float x, y; bool round; };
    const Corner corners[] = { { 700, 0, true },      { 700, 400, false },  { 1100, 400, true }, { 1100, 700, true },
                               { 700, 700, false },   { 700, 1100, true },  { 400, 1100, true }, { 400, 700, false },
                               { 0, 700, true },      { 0, 400, true },     { 400, 400, false }, { 400, 0, true } };
    constexpr int n = (int) std::size (corners);
    constexpr float r = 50.0f, k = 20.710678f;   // r * tan (pi / 8)
    juce::Path p;
    // Starts in the middle of the upper arm's end, on a straight edge, so the outline neither
    // begins nor closes inside a rounded corner. The corners then follow clockwise, and the modulo
    // wraps the first one's predecessor to the last entry.
    p.startNewSubPath (550.0f, 0.0f);
    for (int i = 0; i < n; ++i)
    {
        const auto& c = corners[i];
        const juce::Point<float> at (c.x, c.y);
        if (! c.round)
        {
            p.lineTo (at);
            continue;
        }
        const auto& prev = corners[(i + n - 1) % n];
        const auto& next = corners[(i + 1) % n];
        // Unit vectors along the edge into the corner and the edge out of it. For the first corner
        // (700, 0) they are (1, 0) and (0, 1): the rounding starts at (650, 0), ends at (700, 50)
        // and has its centre at (650, 50). Its middle point is about (685.4, 14.6), and the two
        // curves' control points are (670.7, 0) and (700, 29.3), where the tangents meet.
        const auto in = (at - juce::Point<float> (prev.x, prev.y)) / at.getDistanceFrom ({ prev.x, prev.y });
        const auto out = (juce::Point<float> (next.x, next.y) - at) / at.getDistanceFrom ({ next.x, next.y });
        const auto start = at - in * r, end = at + out * r;
        const auto centre = start + out * r;
        const auto mid = centre + (at - centre) / at.getDistanceFrom (centre) * r;
        p.lineTo (start);
        p.quadraticTo (start + in * k, mid);
        p.quadraticTo (end - out * k, end);
    }
    p.closeSubPath();
    p.setUsingNonZeroWinding (true);
    return p;
}

void AddComp::resized()
{
    // The transform changes the path in place, so each resize starts again from the exact outline
    // instead of rescaling an already scaled one.
    icon = makeInsertIcon();
    icon.applyTransform (icon.getTransformToScaleToFit (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), true,
                                                        juce::Justification::centred));
}

void AddComp::paint (juce::Graphics& g)
{
    const auto e5 = palette->getColour (5);
    g.fillAll (e5);
    if (hovered)
    {
        // White at 26 of 255, about a tenth, inset by one pixel; the size is held at 0 or above
        // for a tiny slot.
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (0, getWidth() - 2), (float) juce::jmax (0, getHeight() - 2),
                                2.0f);
    }
    // c -> 255 - (255 - c) / (1 + a), a = 2.5 hovered, else 0.48.
    g.setColour (kwshade::lighten (e5, 1.0f / (hovered ? 3.5f : 1.48f)));
    g.fillPath (icon);
}

void AddComp::mouseEnter (const juce::MouseEvent&) { hovered = true; repaint(); }
void AddComp::mouseExit (const juce::MouseEvent&)  { hovered = false; repaint(); }
// A release drops the highlight even with the pointer still on the slot; the next mouseEnter
// brings it back.
void AddComp::mouseUp (const juce::MouseEvent&)    { hovered = false; repaint(); }
void AddComp::mouseDown (const juce::MouseEvent&)  { showInsertMenu(); }

void AddComp::buildInsertMenu (juce::PopupMenu& menu)
{
    // The array is a member and outlives the menu, so marks from the last opening are wiped first.
    // Each unit's type indexes it directly and must lie in 0..kNumMidiFxTypes - 1.
    present.fill (false);
    auto* rack = findParentComponentOfClass<KwMidiFX_RackContentPanel>();
    if (rack != nullptr)
        for (auto* unit : rack->getPlacedUnits())
            present[(size_t) unit->unitType] = true;
    // Every type is listed, so the menu keeps its order and IDs: with type 3 already placed, item
    // 1003 is shown but disabled. Outside a rack all items are disabled.
    for (int t = 0; t < kNumMidiFxTypes; ++t)
    {
        const bool available = rack != nullptr && rack->getUnit (t) != nullptr;
        menu.addItem (kFirstTypeId + t, KwMidiFX_RackContentPanel::insertMenuText (t),
                      available && ! present[(size_t) t], false);
    }
}

void AddComp::showInsertMenu()
{
    if (getParentComponent() == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;
    juce::PopupMenu menu;
    buildInsertMenu (menu);
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) getWidth() * 0.075f))
                             .withStandardItemHeight ((int) ((float) getHeight() * 0.13f))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (this)
                             // From the "+" itself: the slot reaches down to the rack's foot.
                             .withTargetScreenArea (localAreaToGlobal (icon.getBounds().getSmallestIntegerContainer()));
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<AddComp> (this)] (int result)
    {
        applyInsertChoice (safe, result);
    });
}

void AddComp::applyInsertChoice (juce::Component::SafePointer<AddComp> slot, int result)
{
    // A menu closed without a choice answers 0, which falls outside the range; 1004 gives type 4.
    if (result < kFirstTypeId || result >= kFirstTypeId + kNumMidiFxTypes)
        return;
    auto* s = slot.getComponent();
    if (s == nullptr)
        return;
    // The last use of the slot: nothing reads it after the rack has been asked to change its
    // units.
    if (auto* rack = s->findParentComponentOfClass<KwMidiFX_RackContentPanel>())
        rack->insertRackUnit (result - kFirstTypeId, s->slotIndex);
}
