/*
 * Edits an envelope as child components whose factors are fractions of the field, x from the left
 * and y from the top. An edit changes the points, writes them to the shared tree and then has the
 * engine's table built from the record. Painting goes another way: it builds the curve from the
 * points' bounds and starts a timer that samples it, and a second timer has the owning panel store
 * its state. Where both locks are held, pointLock is taken before envelopeLock.
 */
#include "KwPLX_EnvPointsControlField.h"
#include "render/KwWidgetBuffer.h"

#include "KwMod2_PlxPanel.h"
#include "plugin/StoredDocumentReaders.h"
#include "modulation/PlxEnvelopeCurve.h"

#include <cmath>

namespace
{
juce::Point<float> centreOf (const juce::Component& c)
{
    return { (float) c.getX() + (float) c.getWidth() / 2.0f, (float) c.getY() + (float) c.getHeight() / 2.0f };
}

// At once, not after the store timer: a reload from the tree must find the edit, and the
// engine plays it also while the field is hidden and paints nothing.
void storeEditedPoints (KwPLX_EnvPointsControlField& field)
{
    // Tree first: the table is built from the record alone, which sees the new points only through
    // the tree.
    field.writePointsToTree();
    PlxEnvelopeCurve::installTableFromPoints (field.getRecord());
}

float randomUnit (juce::Random& random)
{
    const float f = random.nextFloat();
    return f >= 1.0f ? std::nextafter (1.0f, 0.0f) : f;
}
} // namespace

KwPLX_EnvPointsControlField::KwPLX_EnvPointsControlField (PlxEnvTableShare& r)
    : record (r), envelopeTable ((size_t) tableSize, 0.0f)
{
    bool hasPoints = false;
    {
        const juce::ScopedLock sl (record.envelopeLock);
        // A ValueTree copy refers to the same data, so later writes through this member show in
        // the record's tree.
        envelopeTree = record.envelopeTree;
        hasPoints = envelopeTree.getNumChildren() > 0;
    }
    // The lock is released by now: a reload takes pointLock before envelopeLock, and entering it
    // with envelopeLock held would reverse that order.
    if (hasPoints)
    {
        reloadPlxEnvelopeFromState();
    }
    else
    {
        addPoint (0.0f, 1.0f, true);
        writePointsToTree();
    }
    setOpaque (true);
    kwpaint::bufferToImage (*this);
}

KwPLX_EnvPointsControlField::~KwPLX_EnvPointsControlField()
{
    stopTimer (sampleTimer);
    stopTimer (storeTimer);
    cancelPendingUpdate();
    clearPoints();
}

//==============================================================================
EnvControlPoint& KwPLX_EnvPointsControlField::addPoint (float x, float y, bool isBreak)
{
    // The array owns the point; the component tree only refers to it. The position stays at the
    // origin until placePoints or the caller sets the bounds, and the factors are taken without
    // limits.
    auto* p = points.add (new EnvControlPoint());
    p->xFactor = x;
    p->yFactor = y;
    p->breakflag = isBreak;
    p->colour = mainColour;
    p->setMouseCursor (juce::MouseCursor::NoCursor);
    p->setSize (pointSize, pointSize);
    addAndMakeVisible (p);
    p->addComponentListener (this);
    return *p;
}

void KwPLX_EnvPointsControlField::clearPoints()
{
    // Detach before deleting: points.clear destroys the components, and pointers from getPoint or
    // addPoint are dead afterwards.
    for (auto* p : points)
    {
        p->removeComponentListener (this);
        removeChildComponent (p);
    }
    points.clear();
}

void KwPLX_EnvPointsControlField::placePoints()
{
    // Bounds are derived from the factors, which stay as they are, so repeated resizing adds up no
    // rounding error. A real move also reaches componentMovedOrResized, which asks for a repaint.
    for (auto* p : points)
        p->setBounds (PlxEnvelopeCurve::placePoint (p->xFactor, p->yFactor, getWidth(), getHeight(), pointSize));
}

void KwPLX_EnvPointsControlField::setFactorsFromCentre (EnvControlPoint& p, float cx, float cy) const
{
    // The floor of 1 prevents a division by zero. In a 200 x 100 field a centre at (50, 25) gives
    // 0.25 and 0.25; a curve point dragged to x 0 gets 0.005, one pixel.
    const float W = (float) juce::jmax (1, getWidth()), H = (float) juce::jmax (1, getHeight());
    p.yFactor = juce::jlimit (0.0f, 1.0f, cy / H);
    // A curve point may not sit on the left edge.
    p.xFactor = juce::jlimit (p.breakflag ? 0.0f : 0.005f, 1.0f, cx / W);
}

//==============================================================================
void KwPLX_EnvPointsControlField::resetPlxEnvelopeToInit()
{
    {
        const juce::ScopedLock pl (pointLock);
        clearPoints();
        addPoint (0.0f, 1.0f, true);
        // Needed although the factors are set: buildCurvePath reads the bounds, not the factors.
        placePoints();
    }
    // At once, not after the next paint: an initialise followed by a state save stores it,
    // and the engine plays it also while this field is hidden.
    storeEditedPoints (*this);
    presetNameValue = "init*";
    repaint();
}

void KwPLX_EnvPointsControlField::randomizePlxEnvelope()
{
    {
        const juce::ScopedLock pl (pointLock);
        clearPoints();
        random.setSeedRandomly();
        // nextInt (12) gives 0 to 11, so there are 2 to 11 break points and from 1 to as many
        // curve points: 5 breaks with r2 8 give 5 curves, with r2 0 one.
        const int breaks = juce::jmax (random.nextInt (12), 2);
        const int r2 = random.nextInt (12);
        const int curves = r2 == 0 ? 1 : juce::jmin (breaks, r2);
        for (int i = 0; i < breaks + curves; ++i)
        {
            const float x = randomUnit (random);
            const float y = randomUnit (random);
            addPoint (x, y, i < breaks);
        }
        placePoints();
    }
    storeEditedPoints (*this);
    repaint();
}

void KwPLX_EnvPointsControlField::shiftPlxEnvelope (bool left)
{
    {
        const juce::ScopedLock pl (pointLock);
        for (auto* p : points)
        {
            // One hundredth of the width per call, wrapping at the edges: 0.005 shifted left
            // becomes -0.005 and then 0.995, and 0.995 shifted right becomes 0.005.
            float x = p->xFactor + (left ? -0.01f : 0.01f);
            if (left && x < 0.0f)  x += 1.0f;
            if (! left && x > 1.0f) x -= 1.0f;
            p->xFactor = juce::jlimit (0.0f, 1.0f, x);
            p->yFactor = juce::jlimit (0.00001f, 0.9999f, p->yFactor);
        }
        placePoints();
    }
    storeEditedPoints (*this);
    repaint();
}

//==============================================================================
void KwPLX_EnvPointsControlField::writeTreeLocked (const juce::XmlElement* attributesFrom)
{
    // The caller holds pointLock for the points and envelopeLock for the tree. Without
    // attributesFrom the new content has no properties, so those of the old tree go when it is
    // replaced.
    juce::ValueTree fresh (envelopeTree.getType());
    if (attributesFrom != nullptr)
        for (int i = 0; i < attributesFrom->getNumAttributes(); ++i)
            fresh.setProperty (attributesFrom->getAttributeName (i), attributesFrom->getAttributeValue (i), nullptr);
    for (int i = 0; i < points.size(); ++i)
    {
        const auto* p = points.getUnchecked (i);
        // Names count from 1: poinst1, poinst2 and so on. loadPointsFromXml walks the children
        // whatever their names, so there the order counts, not the number.
        juce::ValueTree child ("poinst" + juce::String (i + 1));
        child.setProperty ("xfactor", (double) p->xFactor, nullptr);
        child.setProperty ("yfactor", (double) p->yFactor, nullptr);
        child.setProperty ("breakflag", p->breakflag, nullptr);
        fresh.appendChild (child, nullptr);
    }
    // Copies into the existing tree instead of assigning the member, which would cut the link to
    // the record's tree.
    envelopeTree.copyPropertiesAndChildrenFrom (fresh, nullptr);
}

void KwPLX_EnvPointsControlField::writePointsToTree()
{
    const juce::ScopedLock pl (pointLock);
    const juce::ScopedLock sl (record.envelopeLock);
    writeTreeLocked (nullptr);
}

int KwPLX_EnvPointsControlField::loadPointsFromXml (const juce::XmlElement* xml)
{
    if (xml == nullptr)
        return 0;
    int leftOut = 0;
    {
        const juce::ScopedLock pl (pointLock);
        clearPoints();
        for (auto* child : xml->getChildIterator())
        {
            // A missing attribute reads as an empty string and so as 0, which is finite: such a
            // point is kept at 0 and not refused.
            const double x = child->getStringAttribute ("xfactor").getDoubleValue();
            const double y = child->getStringAttribute ("yfactor").getDoubleValue();
            // A file's factors stay inside the field; a point without a real position is refused.
            if (! std::isfinite (x) || ! std::isfinite (y))
                continue;
            // Only usable points count: 260 of them load 256 and return 4, however many unusable
            // ones lie between.
            if (points.size() >= maxPoints)
            {
                ++leftOut;
                continue;
            }
            addPoint ((float) juce::jlimit (0.0, 1.0, x), (float) juce::jlimit (0.0, 1.0, y),
                      child->getStringAttribute ("breakflag").getIntValue() != 0);
        }
        if (points.isEmpty())
            addPoint (0.0f, 1.0f, true);   // the curve needs a first point
        placePoints();
        // pointLock is still held, so the tree receives exactly the points just loaded. Passing
        // xml keeps the root's attributes as properties of the tree.
        const juce::ScopedLock sl (record.envelopeLock);
        writeTreeLocked (xml);
    }
    // A hidden field paints nothing and so samples nothing: the engine gets the points now.
    PlxEnvelopeCurve::installTableFromPoints (record);
    repaint();
    return leftOut;
}

juce::Result KwPLX_EnvPointsControlField::loadPointsFromText (const juce::String& text)
{
    const auto read = StoredDocumentReaders::readDocumentText (text, StoredDocumentReaders::envelopePresetShape());
    if (! read)
        return juce::Result::fail ("Clipboard not pasted: " + read.refusal);
    // This failure comes after the load: the points are already replaced, unlike with the refusal
    // above.
    if (const int leftOut = loadPointsFromXml (read.xml.get()); leftOut > 0)
        return juce::Result::fail ("Clipboard pasted without its last " + juce::String (leftOut) + " points");
    return juce::Result::ok();
}

void KwPLX_EnvPointsControlField::reloadPlxEnvelopeFromState()
{
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock sl (record.envelopeLock);
        // The XML is a detached copy, so the lock can go before loadPointsFromXml, which takes
        // pointLock first and rewrites this tree.
        xml = envelopeTree.createXml();
    }
    loadPointsFromXml (xml.get());
}

std::unique_ptr<juce::XmlElement> KwPLX_EnvPointsControlField::createPlxPresetXml (const juce::String& name)
{
    writePointsToTree();
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock sl (record.envelopeLock);
        xml = envelopeTree.createXml();
    }
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (envelopeTree.getType().toString());
    xml->setAttribute ("presetname", name);
    return xml;
}

juce::String KwPLX_EnvPointsControlField::createPlxPresetText (const juce::String& name)
{
    return createPlxPresetXml (name)->toString();
}

//==============================================================================
juce::Path KwPLX_EnvPointsControlField::buildCurvePath()
{
    // Sorts the owned array itself, so getPoint's indexes and the order in the tree change with
    // it. Points at the same x keep their order. Bounds follow a moved point before mouseUp
    // updates its factors.
    std::stable_sort (points.begin(), points.end(), [] (const EnvControlPoint* a, const EnvControlPoint* b)
                      { return PlxEnvelopeCurve::orderX (a->getBounds()) < PlxEnvelopeCurve::orderX (b->getBounds()); });
    std::vector<PlxEnvelopeCurve::PlacedPoint> placed;
    placed.reserve ((size_t) points.size());
    for (const auto* p : points)
        placed.push_back ({ p->getBounds(), p->breakflag });
    return PlxEnvelopeCurve::buildCurve (placed, getWidth(), getHeight());
}

void KwPLX_EnvPointsControlField::sampleEnvelopeTable()
{
    PlxEnvelopeCurve::Table table;
    PlxEnvelopeCurve::sampleCurve (closedCurve, (float) getWidth(), (float) getHeight(), table);
    std::copy (table.begin(), table.end(), envelopeTable.begin());
    // Both copies are replaced under the record's lock; the engine only tries that lock.
    record.installTable (envelopeTable.data(), tableSize);
}

//==============================================================================
void KwPLX_EnvPointsControlField::applyMainColour (const juce::Colour& colour)
{
    for (auto* p : points)
    {
        p->colour = colour;
        p->repaint();
    }
    // The grid image has mainColour drawn into it, so it must be made again; the member, not the
    // parameter, has to hold the new colour by now.
    renderGridImage();
    repaint();
}

void KwPLX_EnvPointsControlField::computeLayout()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    pointSize = PlxEnvelopeCurve::pointSizeFor (getHeight());
    lineThickness = juce::jlimit (1.0f, 2.0f, 0.012f * H);

    mainGrid.clear();
    mainGrid.addRectangle (1.1f, 1.1f, juce::jmax (W - 2.2f, 0.0f), juce::jmax (H - 2.2f, 0.0f));
    fineGrid.clear();
    for (int k = 1; k < 16; ++k)
    {
        auto& grid = (k % 4 == 0) ? mainGrid : fineGrid;
        const float x = W * (float) k / 16.0f, y = H * (float) k / 16.0f;
        grid.startNewSubPath (x, 0.0f);
        grid.lineTo (x, H);
        grid.startNewSubPath (0.0f, y);
        grid.lineTo (W, y);
    }
}

void KwPLX_EnvPointsControlField::resized()
{
    // First, because placePoints uses pointSize and renderGridImage the two grid paths.
    computeLayout();
    {
        const juce::ScopedLock pl (pointLock);
        placePoints();
    }
    renderGridImage();
}

void KwPLX_EnvPointsControlField::renderGridImage()
{
    gridImage = juce::Image (juce::Image::RGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    juce::Graphics g (gridImage);
    g.fillAll (palette->getColour (colourSlot + 5));
    g.setColour (mainColour.withMultipliedAlpha (0.1f));
    g.strokePath (fineGrid, juce::PathStrokeType (0.5f));
    g.setColour (mainColour.withMultipliedAlpha (0.3f));
    g.strokePath (mainGrid, juce::PathStrokeType (0.5f));
}

void KwPLX_EnvPointsControlField::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
    if (gridImage.isValid())
        g.drawImage (gridImage, getLocalBounds().toFloat());

    curvePath = buildCurvePath();
    const auto curveColour = mainColour.brighter (0.1f);
    g.setColour (curveColour.withMultipliedAlpha (0.2f));
    g.fillPath (curvePath);
    g.setColour (curveColour.withMultipliedAlpha (0.95f));
    g.strokePath (curvePath, juce::PathStrokeType (lineThickness));

    // Closed on a copy, so the drawn outline gets no closing line while the sampled shape does.
    closedCurve = curvePath;
    closedCurve.closeSubPath();
    // Starting a running timer begins its delay again, so a steady run of repaints puts the
    // sampling off until they pause.
    startTimer (sampleTimer, sampleDelayMs);
}

//==============================================================================
void KwPLX_EnvPointsControlField::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    const auto pos = e.position;
    bool edited = true;
    {
        const juce::ScopedLock pl (pointLock);
        // A popup click on an empty spot adds a break point, on a break point makes it a curve
        // point, and on a curve point removes it. Where points overlap, the first in the array is
        // hit.
        EnvControlPoint* hit = nullptr;
        for (auto* p : points)
            if (hit == nullptr && p->getBounds().toFloat().contains (pos))
                hit = p;
        if (hit == nullptr)
        {
            auto& p = addPoint (0.0f, 0.0f, true);
            setFactorsFromCentre (p, pos.x, pos.y);
            const int s = pointSize;
            p.setBounds (juce::roundToInt ((float) getWidth() * p.xFactor) - s / 2,
                         juce::roundToInt ((float) getHeight() * p.yFactor) - s / 2, s, s);
        }
        else if (points.size() < 2)
        {
            edited = false;   // the last point stays
        }
        else if (hit->breakflag)
        {
            hit->breakflag = false;
            hit->repaint();
        }
        else
        {
            hit->removeComponentListener (this);
            removeChildComponent (hit);
            points.removeObject (hit);
        }
    }
    if (edited)
    {
        storeEditedPoints (*this);
        repaint();
    }
}

void KwPLX_EnvPointsControlField::mouseUp (const juce::MouseEvent& e)
{
    // The released point is the one that was pressed, also when it lands on another.
    {
        const juce::ScopedLock pl (pointLock);
        EnvControlPoint* released = nullptr;
        for (auto* p : points)
            if (p == e.originalComponent)
                released = p;
        if (released == nullptr)
            return;
        // A point that was not moved keeps its factors.
        if (released->getBounds() == PlxEnvelopeCurve::placePoint (released->xFactor, released->yFactor,
                                                                   getWidth(), getHeight(), pointSize))
            return;
        // Reached only after a real move: bounds are whole pixels, and reading them back after a
        // mere click would round the factors.
        const auto c = centreOf (*released);
        setFactorsFromCentre (*released, c.x, c.y);
    }
    storeEditedPoints (*this);
}

void KwPLX_EnvPointsControlField::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    if (wasMoved)
        repaint();
}

void KwPLX_EnvPointsControlField::timerCallback (int timerId)
{
    if (timerId == sampleTimer)
    {
        // Timers repeat until stopped, and each step here is to run once per painted change.
        stopTimer (sampleTimer);
        sampleEnvelopeTable();
        startTimer (storeTimer, storeDelayMs);
    }
    else if (timerId == storeTimer)
    {
        stopTimer (storeTimer);
        if (auto* panel = findOwningPlxPanel (this))
            panel->storePlxPanelState();
    }
}
