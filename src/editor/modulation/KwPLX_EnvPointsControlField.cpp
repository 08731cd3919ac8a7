#include "KwPLX_EnvPointsControlField.h"

#include "KwMod2_PlxPanel.h"
#include "core/StoredDocumentReaders.h"

#include <cmath>

namespace
{
juce::Point<float> centreOf (const juce::Component& c)
{
    return { (float) c.getX() + (float) c.getWidth() / 2.0f, (float) c.getY() + (float) c.getHeight() / 2.0f };
}

int intCentreX (const juce::Component& c) { return c.getX() + c.getWidth() / 2; }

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
        envelopeTree = record.envelopeTree;
        hasPoints = envelopeTree.getNumChildren() > 0;
    }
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
    setBufferedToImage (true);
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
    for (auto* p : points)
    {
        p->removeComponentListener (this);
        removeChildComponent (p);
    }
    points.clear();
}

void KwPLX_EnvPointsControlField::placePoints()
{
    const int W = getWidth(), H = getHeight(), s = pointSize;
    for (auto* p : points)
        p->setBounds ((int) ((float) W * p->xFactor) - s / 2, (int) ((float) H * p->yFactor) - s / 2, s, s);
}

void KwPLX_EnvPointsControlField::setFactorsFromCentre (EnvControlPoint& p, float cx, float cy) const
{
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
        placePoints();
    }
    // At once, not after the next paint: an initialise followed by a state save stores it.
    writePointsToTree();
    presetNameValue = "init*";
    repaint();
}

void KwPLX_EnvPointsControlField::randomizePlxEnvelope()
{
    {
        const juce::ScopedLock pl (pointLock);
        clearPoints();
        random.setSeedRandomly();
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
    repaint();
}

void KwPLX_EnvPointsControlField::shiftPlxEnvelope (bool left)
{
    {
        const juce::ScopedLock pl (pointLock);
        for (auto* p : points)
        {
            float x = p->xFactor + (left ? -0.01f : 0.01f);
            if (left && x < 0.0f)  x += 1.0f;
            if (! left && x > 1.0f) x -= 1.0f;
            p->xFactor = juce::jlimit (0.0f, 1.0f, x);
            p->yFactor = juce::jlimit (0.00001f, 0.9999f, p->yFactor);
        }
        placePoints();
    }
    repaint();
}

//==============================================================================
void KwPLX_EnvPointsControlField::writeTreeLocked (const juce::XmlElement* attributesFrom)
{
    juce::ValueTree fresh (envelopeTree.getType());
    if (attributesFrom != nullptr)
        for (int i = 0; i < attributesFrom->getNumAttributes(); ++i)
            fresh.setProperty (attributesFrom->getAttributeName (i), attributesFrom->getAttributeValue (i), nullptr);
    for (int i = 0; i < points.size(); ++i)
    {
        const auto* p = points.getUnchecked (i);
        juce::ValueTree child ("poinst" + juce::String (i + 1));
        child.setProperty ("xfactor", (double) p->xFactor, nullptr);
        child.setProperty ("yfactor", (double) p->yFactor, nullptr);
        child.setProperty ("breakflag", p->breakflag, nullptr);
        fresh.appendChild (child, nullptr);
    }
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
            const double x = child->getStringAttribute ("xfactor").getDoubleValue();
            const double y = child->getStringAttribute ("yfactor").getDoubleValue();
            // A file's factors stay inside the field; a point without a real position is refused.
            if (! std::isfinite (x) || ! std::isfinite (y))
                continue;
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
        const juce::ScopedLock sl (record.envelopeLock);
        writeTreeLocked (xml);
    }
    repaint();
    return leftOut;
}

juce::Result KwPLX_EnvPointsControlField::loadPointsFromText (const juce::String& text)
{
    const auto read = StoredDocumentReaders::readDocumentText (text, StoredDocumentReaders::envelopePresetShape());
    if (! read)
        return juce::Result::fail ("Clipboard not pasted: " + read.refusal);
    if (const int leftOut = loadPointsFromXml (read.xml.get()); leftOut > 0)
        return juce::Result::fail ("Clipboard pasted without its last " + juce::String (leftOut) + " points");
    return juce::Result::ok();
}

void KwPLX_EnvPointsControlField::reloadPlxEnvelopeFromState()
{
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock sl (record.envelopeLock);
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
    std::stable_sort (points.begin(), points.end(),
                      [] (const EnvControlPoint* a, const EnvControlPoint* b) { return intCentreX (*a) < intCentreX (*b); });
    juce::Path path;
    if (points.isEmpty())
        return path;

    const float W = (float) getWidth(), H = (float) getHeight();
    const auto* first = points.getFirst();
    const bool awayFromLeft = first->getX() >= 2;
    const float level = awayFromLeft ? H : centreOf (*first).y;
    path.startNewSubPath (-10.0f, H);
    path.lineTo (awayFromLeft ? 0.0f : (float) first->getX(), level);

    const int n = points.size();
    for (int i = 0; i < n; ++i)
    {
        const auto* p = points.getUnchecked (i);
        const auto c = centreOf (*p);
        if (p->breakflag)
        {
            path.lineTo (c);
            continue;
        }
        juce::Point<float> end (W, level);
        if (i + 1 < n)
        {
            const auto* next = points.getUnchecked (i + 1);
            end = next->breakflag ? centreOf (*next) : (c + centreOf (*next)) / 2.0f;
        }
        path.quadraticTo (c, end);
    }
    if (intCentreX (*points.getLast()) < getWidth() - 2)
        path.lineTo (W, level);
    path.lineTo (W + 20.0f, H);
    return path;
}

void KwPLX_EnvPointsControlField::sampleEnvelopeTable()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    std::vector<juce::Line<float>> segments;
    for (juce::PathFlatteningIterator it (closedCurve, {}, 1.0f); it.next();)
        segments.emplace_back (it.x1, it.y1, it.x2, it.y2);

    const float e = W / (float) (tableSize + 5);
    const float top = 0.0f, bottom = H, eps = 1.0e-4f;
    for (int i = 0; i < tableSize; ++i)
    {
        const float x = 2.0f * e + (float) i * e;
        float y = 0.0f;
        for (const auto& s : segments)
        {
            const float x1 = s.getStartX(), x2 = s.getEndX();
            if ((x - x1) * (x - x2) > 0.0f)
                continue;
            const float sy = x1 == x2 ? juce::jmin (s.getStartY(), s.getEndY())
                                      : s.getStartY() + (x - x1) * (s.getEndY() - s.getStartY()) / (x2 - x1);
            if (sy >= top - eps && sy <= bottom + eps)
            {
                y = sy;
                break;
            }
        }
        float v = juce::jlimit (0.0f, 1.0f, 1.0f - y / juce::jmax (H, 1.0f));
        envelopeTable[(size_t) i] = std::isfinite (v) ? v : 0.0f;
    }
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
    renderGridImage();
    repaint();
}

void KwPLX_EnvPointsControlField::computeLayout()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    pointSize = (int) (0.115f * H);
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

    closedCurve = curvePath;
    closedCurve.closeSubPath();
    startTimer (sampleTimer, sampleDelayMs);
}

//==============================================================================
void KwPLX_EnvPointsControlField::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    const auto pos = e.position;
    {
        const juce::ScopedLock pl (pointLock);
        for (auto* p : points)
        {
            if (! p->getBounds().toFloat().contains (pos))
                continue;
            if (points.size() < 2)
                return;   // the last point stays
            if (p->breakflag)
            {
                p->breakflag = false;
                p->repaint();
            }
            else
            {
                p->removeComponentListener (this);
                removeChildComponent (p);
                points.removeObject (p);
            }
            repaint();
            return;
        }
        auto& p = addPoint (0.0f, 0.0f, true);
        setFactorsFromCentre (p, pos.x, pos.y);
        const int s = pointSize;
        p.setBounds (juce::roundToInt ((float) getWidth() * p.xFactor) - s / 2,
                     juce::roundToInt ((float) getHeight() * p.yFactor) - s / 2, s, s);
    }
    repaint();
}

void KwPLX_EnvPointsControlField::mouseUp (const juce::MouseEvent& e)
{
    const juce::Point<float> pos (juce::jlimit (0.0f, (float) getWidth(), e.position.x),
                                  juce::jlimit (0.0f, (float) getHeight(), e.position.y));
    const juce::ScopedLock pl (pointLock);
    for (auto* p : points)
    {
        if (p->getBounds().toFloat().contains (pos))
        {
            const auto c = centreOf (*p);
            setFactorsFromCentre (*p, c.x, c.y);
            return;
        }
    }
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
