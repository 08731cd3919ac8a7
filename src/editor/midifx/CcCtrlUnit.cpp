/*
 * Ties one controller channel's knob, menu and boxes to eight parameters, found by their position
 * in a list of IDs. setControlIndex builds that list; binding and refreshing only read it, so the
 * index must be set before the parameters are attached. A later change of index does not rebind
 * controls already attached. Reset and refresh set the menu and boxes with synchronous
 * notifications, so their listeners have run before the next control is set.
 */
#include "CcCtrlUnit.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMidiFxNumbBoxes.h"
#include "KwMidiFxPanelBase.h"
#include "editor/KwParameterAttachment.h"

CcCtrlUnit::CcCtrlUnit()
{
    const auto base = palette->getColour (111);
    kwfxboxes::setUpControllerKnob (*this, valueKnob, "1");

    addAndMakeVisible (targetMenu);
    targetMenu.setName ("CC");
    kwWearLook (targetMenu, &menuLook.get());
    targetMenu.setEditableText (false);
    targetMenu.setJustificationType (juce::Justification::centredLeft);
    targetMenu.setOpaque (true);
    kwcolours::set (targetMenu, { { juce::ComboBox::backgroundColourId, kwshade::lighten (base, 0.4f) },
                                  { juce::ComboBox::textColourId, kwshade::darken (base, 0.6666667f) },
                                  { juce::ComboBox::outlineColourId, kwshade::lighten (base, 0.5263158f) } });
    targetMenu.setTooltip ("Target CC: Sets the target CC number");
    fillTargetMenu (targetMenu);

    for (auto* box : { &rangeKnob, &minKnob })
    {
        kwfxboxes::setUpMinMaxBox (*this, *box, &boxLook.get(), box == &rangeKnob ? "Rng" : "Min");
        box->setPopupMenuEnabled (true);
    }
    setOpaque (true);
    // Gives the ID list its eight entries from the start, so the methods that index it find them
    // even before the owner sets a channel.
    setControlIndex (0);
}

CcCtrlUnit::~CcCtrlUnit()
{
    // The attachments listen to the controls, so they go while the controls are still whole; the
    // looks are detached after that.
    targetAttachment.reset();
    rangeAttachment.reset();
    minAttachment.reset();
    for (juce::Component* c : { (juce::Component*) &targetMenu, (juce::Component*) &rangeKnob, (juce::Component*) &minKnob })
        c->setLookAndFeel (nullptr);
}

void CcCtrlUnit::fillTargetMenu (juce::ComboBox& menu)
{
    menu.clear (juce::dontSendNotification);
    menu.addItem ("----------", 1);
    // The pass for s = 16 adds "CC 16 - 31" with IDs 18 to 33. Taking the dashes as position 0, CC
    // 7 has ID 9 and position 8, so a target value of 8 means CC 7 and 0 means no controller.
    for (int s = 0; s < 128; s += 16)
    {
        juce::PopupMenu sub;
        for (int k = s; k < s + 16; ++k)
            sub.addItem (k + 2, "CC " + juce::String (k));
        menu.getRootMenu()->addSubMenu ("CC " + juce::String (s) + " - " + juce::String (s + 15), sub);
    }
}

int CcCtrlUnit::targetItemIdAt (const juce::ComboBox& menu, int position)
{
    // getItemId counts over the sub-menus and gives 0 outside the list.
    return position >= 0 ? menu.getItemId (position) : 0;
}

void CcCtrlUnit::setControlIndex (int index)
{
    controlIndex = index;
    const juce::String n (index + 1);
    valueKnob.getMainKnob().setName (n);
    const juce::String value ("fx_ccctrl_val" + n);
    // attachCtrlUnitParameters and refreshCtrlUnitFromTree pick entries by number, so the order is
    // fixed. Index 0 gives "fx_ccctrl_val1", "fx_ccctrl_val1_moddep1", and so on to
    // "fx_ccctrl_val1max", "fx_ccctrl_val1min" and "fx_ccctrl_target1"; the range and minimum
    // names take no underscore.
    parameterIds = { value, value + "_moddep1", value + "_moddep2", value + "_modsrc1", value + "_modsrc2",
                     value + "max", value + "min", "fx_ccctrl_target" + n };
}

void CcCtrlUnit::attachCtrlUnitParameters (juce::AudioProcessorValueTreeState& state)
{
    valueKnob.bindModulatableKnob (state, parameterIds[0]);
    // The old attachment is dropped first: a plain assignment would build the new one before
    // deleting the old, leaving two on the same control for a moment.
    rangeAttachment.reset();
    rangeAttachment = kwAttachSliderKeepingTexts (state, parameterIds[5], rangeKnob);
    minAttachment.reset();
    minAttachment = kwAttachSliderKeepingTexts (state, parameterIds[6], minKnob);
    // 129 items over 0..128: the attachment's item position is the target value.
    targetAttachment.reset();
    targetAttachment = kwAttachParameter<juce::ComboBoxParameterAttachment> (state, parameterIds[7], targetMenu);
}

void CcCtrlUnit::resetCtrlUnit()
{
    // ID 1 is the dashes, which is target value 0.
    targetMenu.setSelectedId (1, juce::sendNotificationSync);
    valueKnob.resetModulatableKnob (0.0);
    rangeKnob.setValue (1.0, juce::sendNotificationSync);
    minKnob.setValue (0.0, juce::sendNotificationSync);
}

void CcCtrlUnit::refreshCtrlUnitFromTree (const juce::ValueTree& unitTree)
{
    // A property the tree lacks leaves its box or menu as it is, so a partial tree changes only
    // what it names.
    KwMidiFxPanelBase::refreshModulatableKnobFromTree (valueKnob, unitTree, parameterIds[0]);
    if (const juce::Identifier id (parameterIds[5]); unitTree.hasProperty (id))
        rangeKnob.setValue ((double) unitTree[id], juce::sendNotificationSync);
    if (const juce::Identifier id (parameterIds[6]); unitTree.hasProperty (id))
        minKnob.setValue ((double) unitTree[id], juce::sendNotificationSync);
    // The tree stores the position, not the item ID: 8 is looked up as ID 9 and selects CC 7. A
    // position outside the list gives ID 0, which selects nothing.
    if (const juce::Identifier id (parameterIds[7]); unitTree.hasProperty (id))
        targetMenu.setSelectedId (targetItemIdAt (targetMenu, (int) unitTree[id]), juce::sendNotificationSync);
}

void CcCtrlUnit::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (112));
}

void CcCtrlUnit::layoutCtrlUnit()
{
    // The knob takes 57 % of the height, the menu a third of the rest, and the boxes share what
    // remains. For a height of 150 the knob gets 85, the menu 20 from y 86, and the boxes 19 each
    // from y 109 and y 131, with gaps of 3 above them. The limits keep the sizes from going
    // negative when the unit is very low.
    const int W = getWidth(), H = getHeight();
    const int k = juce::jmin (H, (int) (0.57f * (float) H));
    valueKnob.setBounds (0, 0, W, k);

    const int R = H - k;
    const int c = juce::jmin (R, (int) (0.333333f * (float) R));
    const int skip = juce::jmin (c, 1);
    targetMenu.setBounds (0, k + skip, W, c - skip);

    const int R2 = R - c;
    const int g = juce::jmax ((int) (0.09f * (float) R2), 1);
    const int h = juce::jmin (R2, (int) (0.5f * (float) R2));
    rangeKnob.setBounds (0, k + c + g, W, juce::jmax (h - g, 0));
    minKnob.setBounds (0, k + c + h + g, W, juce::jmax (R2 - h - g, 0));
}
