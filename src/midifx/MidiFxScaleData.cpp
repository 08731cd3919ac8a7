/*
 * Keeps the scale unit's note map in step with a shared scale tree. Text comes from the tree at
 * construction, on a property change or after a document load; it is parsed, then stored with its
 * map under modelLock, and mapChanged marks the new map.
 */
#include "MidiFxScaleData.h"
#include "ScaleMapText.h"

const juce::String MidiFxScaleData::defaultMapText ("SCALE:0 1 2 3 4 5 6 7 8 9 10 11");

namespace
{
const juce::Identifier& scaleNode() { static const juce::Identifier i ("MidiFX_Scale"); return i; }
const juce::Identifier& scaleMapProp() { static const juce::Identifier i ("scale_map"); return i; }
}

std::array<int, 12> MidiFxScaleData::identityMap() noexcept
{
    return ScaleMapText::identity();
}

bool MidiFxScaleData::parseScaleMapText (const juce::String& text, std::array<int, 12>& result)
{
    if (! text.startsWith ("SCALE:"))
        return false;
    result = ScaleMapText::read (text);
    return true;
}

MidiFxScaleData::MidiFxScaleData (juce::ValueTree& tree) : scaleTree (tree)
{
    scaleTree.addListener (this);
    if (scaleTree.hasProperty (scaleMapProp()))
        setScaleMapText (scaleTree.getProperty (scaleMapProp()).toString());
}

MidiFxScaleData::~MidiFxScaleData()
{
    // The tree keeps a plain pointer to its listener, so it has to be removed before this object
    // is gone.
    scaleTree.removeListener (this);
}

void MidiFxScaleData::buildFxIdsAndTree()
{
    beginIds (scaleNode());
    bindOnOff ("fx_scale_onoff");
    addModGroup (root);
    bindModulated ("fx_scale_root", root, 0);
    bindToggle ("fx_scale_rootshft", rootShift);
}

void MidiFxScaleData::uiTreesLoaded()
{
    // A missing property yields a text without the prefix, which leaves the current map in place.
    setScaleMapText (scaleTree.getProperty (scaleMapProp()).toString());
}

void MidiFxScaleData::writeFxValuesToTree()
{
    MidiFxDataModelBase::writeFxValuesToTree();
    if (modelTree.isValid())
        modelTree.setProperty ("fx_scale_table", getMapText(), nullptr);
}

bool MidiFxScaleData::setScaleMapText (const juce::String& text)
{
    // Parsing is done before the lock is taken, which keeps the locked part short.
    std::array<int, 12> parsed;
    if (! parseScaleMapText (text, parsed))
        return false;

    const juce::ScopedLock sl (modelLock);
    // Texts are compared, not maps: different spacing counts as new even if the numbers agree.
    if (text == mapText)
        return false;
    mapText = text;
    map = parsed;
    mapChanged.store (true);
    return true;
}

juce::String MidiFxScaleData::getMapText() const
{
    const juce::ScopedLock sl (modelLock);
    return mapText;
}

void MidiFxScaleData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes in child trees also arrive here and are dropped by this comparison.
    if (tree == scaleTree)
        setScaleMapText (scaleTree.getProperty (property).toString());
}
