/*
 * Draws a set of icons as filled vector outlines and reports the rectangle that goes with each
 * one. The shape functions assemble a Path from solids and holes. The drawing helpers pass their
 * outlines to add, which sets the winding so that a hole cancels the solid under it when the path
 * is filled by the non-zero rule. Many shapes are then stretched by fitted onto a fixed box, while
 * others are drawn at their final coordinates. buildIcon picks the shape for an enum value and
 * designBox gives its box; no state is kept between calls, but the sizes are written in both
 * places and have to agree.
 */
#include "IconShapes.h"

#include <cmath>
#include <vector>

namespace iconbake
{
namespace
{
using juce::Path;
using P = juce::Point<float>;
using R = juce::Rectangle<float>;

constexpr float pi = juce::MathConstants<float>::pi;
// Converts degrees to radians; the angle parameters of onCircle, arcTo and band are in radians.
float deg (float d) { return d * pi / 180.0f; }

// Angles are clockwise on screen from twelve o'clock, as the framework's arcs.
P onCircle (P c, float r, float a) { return { c.x + r * std::sin (a), c.y - r * std::cos (a) }; }

// Continues p from its current point, which lies on the circle at a0, round to a1.
void arcTo (Path& p, P c, float r, float a0, float a1)
{
    // One cubic for each quarter turn or part of one, and at least one for a tiny sweep. A sweep
    // of 222 degrees gives 2.47, so three pieces of 74 degrees. The small subtraction stops
    // rounding error from turning an exact half turn into three pieces.
    const int n = juce::jmax (1, (int) std::ceil (std::abs (a1 - a0) / (pi / 2.0f) - 1.0e-4f));
    const float step = (a1 - a0) / (float) n;
    // The usual handle length for a cubic that imitates an arc, about 0.552 r for a quarter turn.
    // It takes the sign of step, so an anticlockwise arc needs no separate case.
    const float k = 4.0f / 3.0f * std::tan (step / 4.0f) * r;
    for (int i = 0; i < n; ++i)
    {
        const float s = a0 + step * (float) i, e = s + step;
        // Both ends are computed from the circle and not from p, so errors do not build up from
        // piece to piece. It also means that a p which is not at a0 on entry gives a distorted
        // first curve.
        const P p0 = onCircle (c, r, s), p3 = onCircle (c, r, e);
        // (cos, sin) is the clockwise tangent at an angle, so the handles leave the start along
        // the circle and reach the end along it, and neighbouring pieces join without a kink.
        p.cubicTo (p0 + P (std::cos (s), std::sin (s)) * k, p3 - P (std::cos (e), std::sin (e)) * k, p3);
    }
}

// Twice the signed area; positive for a clockwise outline on screen.
float signedArea (const Path& p)
{
    // The shoelace sum over the flattened outline. The y axis points down, so clockwise comes out
    // positive: the unit square (0,0), (1,0), (1,1), (0,1) gives 2. Callers use only the sign, so
    // the flattening tolerance need not be fine.
    float sum = 0;
    for (juce::PathFlatteningIterator it (p, {}, 0.01f); it.next();)
        sum += it.x1 * it.y2 - it.x2 * it.y1;
    return sum;
}

// Cuts a path into one Path per sub-path, because the outline can only be measured and reversed
// piece by piece. Elements that come before the first start are dropped, as there is no piece to
// hold them.
std::vector<Path> splitSubPaths (const Path& src)
{
    std::vector<Path> out;
    for (Path::Iterator it (src); it.next();)
    {
        using E = Path::Iterator::PathElementType;
        if (it.elementType == E::startNewSubPath)
        {
            out.emplace_back();
            out.back().startNewSubPath (it.x1, it.y1);
        }
        else if (out.empty())                      continue;
        else if (it.elementType == E::lineTo)      out.back().lineTo (it.x1, it.y1);
        else if (it.elementType == E::quadraticTo) out.back().quadraticTo (it.x1, it.y1, it.x2, it.y2);
        else if (it.elementType == E::cubicTo)     out.back().cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3);
        else if (it.elementType == E::closePath)   out.back().closeSubPath();
    }
    return out;
}

// One drawn piece of an outline. Its end point is not stored: walked backwards, a piece runs
// towards its own start, and its end is where the pen already stands.
struct Segment
{
    int kind;   // 1 line, 2 quadratic, 3 cubic
    // c1 is used by quadratics and cubics, c2 by cubics only; a line leaves both at zero.
    P from, c1, c2;
};

// One closed sub-path in reverse, curves kept.
Path reversedSubPath (const Path& sub)
{
    std::vector<Segment> segs;
    P current;
    // Records the pieces in drawing order while current follows the pen. A closing element is
    // ignored here, since closeSubPath below puts that edge back.
    for (Path::Iterator it (sub); it.next();)
    {
        using E = Path::Iterator::PathElementType;
        if (it.elementType == E::startNewSubPath) current = { it.x1, it.y1 };
        else if (it.elementType == E::lineTo)      { segs.push_back ({ 1, current, {}, {} }); current = { it.x1, it.y1 }; }
        else if (it.elementType == E::quadraticTo) { segs.push_back ({ 2, current, { it.x1, it.y1 }, {} }); current = { it.x2, it.y2 }; }
        else if (it.elementType == E::cubicTo)     { segs.push_back ({ 3, current, { it.x1, it.y1 }, { it.x2, it.y2 } }); current = { it.x3, it.y3 }; }
    }
    Path r;
    // current is now the last point drawn, so the reverse starts there and ends at the original
    // start. If the two differ, the final closeSubPath draws the closing edge, also reversed.
    r.startNewSubPath (current);
    for (auto g = segs.rbegin(); g != segs.rend(); ++g)
    {
        // A quadratic keeps its one control point when reversed. A cubic has to swap its two, or
        // the curve would bend differently.
        if (g->kind == 1)      r.lineTo (g->from);
        else if (g->kind == 2) r.quadraticTo (g->c1, g->from);
        else                   r.cubicTo (g->c2, g->c1, g->from);
    }
    r.closeSubPath();
    return r;
}

// Adds src to dst so that its net outline winds clockwise (solid) or the other way
// (hole); the sub-paths of src keep their windings relative to each other.
void add (Path& dst, const Path& src, bool hole = false)
{
    // Under the non-zero rule a solid counts +1 and a hole -1, and a point is filled unless the
    // total is 0. A hole must therefore lie on exactly one layer of solid: over two layers it
    // leaves 1 and does not show, and over empty ground it gives -1 and is painted.
    const auto subs = splitSubPaths (src);
    float area = 0;
    for (auto& s : subs)
        area += signedArea (s);
    // Reverse when the direction is wrong for the role. A solid with area -5 gives false == false,
    // so it is flipped; a hole with area -5 gives false == true and stays. All the sub-paths are
    // flipped together, which keeps openings inside src open.
    const bool flip = (area > 0) == hole;
    for (auto& s : subs)
        dst.addPath (flip ? reversedSubPath (s) : s);
}

void polygon (Path& dst, std::initializer_list<P> pts, bool hole = false)
{
    // The points may be listed in either direction, because add settles the winding afterwards.
    // The outline is closed here, so the first point is not repeated at the end.
    Path p;
    bool first = true;
    for (auto& q : pts)
    {
        if (first) p.startNewSubPath (q);
        else       p.lineTo (q);
        first = false;
    }
    p.closeSubPath();
    add (dst, p, hole);
}

void roundRect (Path& dst, R r, float corner, bool hole = false)
{
    Path p;
    p.addRoundedRectangle (r, corner);
    add (dst, p, hole);
}

void rect (Path& dst, R r, bool hole = false)
{
    Path p;
    p.addRectangle (r);
    add (dst, p, hole);
}

// Takes a centre and two radii, where addEllipse wants the top left corner and the full size.
void ellipse (Path& dst, P c, float rx, float ry, bool hole = false)
{
    Path p;
    p.addEllipse (c.x - rx, c.y - ry, 2 * rx, 2 * ry);
    add (dst, p, hole);
}

void circle (Path& dst, P c, float r, bool hole = false) { ellipse (dst, c, r, r, hole); }

// An open line drawing made solid by a stroke.
void stroked (Path& dst, const Path& line, float thickness, juce::PathStrokeType::JointStyle joint,
              juce::PathStrokeType::EndCapStyle cap, bool hole = false)
{
    // The stroke lies half on each side of the line, so a drawing meant to touch the edge of its
    // box has its line set in by half the thickness.
    Path out;
    juce::PathStrokeType (thickness, joint, cap).createStrokedPath (out, line);
    add (dst, out, hole);
}

// A straight stroke from a to b. Round ends reach half the thickness beyond both points, while
// butt ends stop at them.
void bar (Path& dst, P a, P b, float thickness, bool roundEnds = true)
{
    Path line;
    line.startNewSubPath (a);
    line.lineTo (b);
    stroked (dst, line, thickness, juce::PathStrokeType::curved,
             roundEnds ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt);
}

// arrow reads the arrowWidth and arrowLength arguments of band, whose defaults of 0 draw no head.
enum class Cap { butt, round, arrow };

// A ring segment between radii r0 < r1 from angle a0 to a1 as one outline, its
// ends butt, rounded or an arrowhead (pointing along the ring, past its end).
void band (Path& dst, P c, float r0, float r1, float a0, float a1, Cap startCap, Cap endCap,
           float arrowWidth = 0, float arrowLength = 0, bool hole = false)
{
    // s is the direction of travel, +1 clockwise and -1 anticlockwise. rm is the middle radius, on
    // which caps and arrow tips are centred, and rc is half the thickness, the radius of a round
    // cap.
    const float s = a1 > a0 ? 1.0f : -1.0f, rm = 0.5f * (r0 + r1), rc = 0.5f * (r1 - r0);
    // The unit vector along the ring at angle a, in the direction of travel.
    auto forward = [&] (float a) { return P (std::cos (a), std::sin (a)) * s; };

    Path p;
    // The outline is one loop: outer arc, end cap from outside to inside, inner arc back, start
    // cap from inside to outside. Each part begins where the one before it stopped, which arcTo
    // relies on, so the order cannot be changed.
    p.startNewSubPath (onCircle (c, r1, a0));
    arcTo (p, c, r1, a0, a1);
    if (endCap == Cap::round)
        arcTo (p, onCircle (c, rm, a1), rc, a1, a1 + s * pi);
    else if (endCap == Cap::arrow)
    {
        // The head steps out from the ring, goes to the tip and comes back on the inner side. For
        // restart the ring spans radii 150 to 220, so rm is 185 and a width of 190 puts the barbs
        // at radii 280 and 90. The tip lies arrowLength along the tangent, beyond the angle a1.
        p.lineTo (onCircle (c, rm + 0.5f * arrowWidth, a1));
        p.lineTo (onCircle (c, rm, a1) + forward (a1) * arrowLength);
        p.lineTo (onCircle (c, rm - 0.5f * arrowWidth, a1));
    }
    p.lineTo (onCircle (c, r0, a1));
    arcTo (p, c, r0, a1, a0);
    if (startCap == Cap::round)
        arcTo (p, onCircle (c, rm, a0), rc, a0 - s * pi, a0);
    else if (startCap == Cap::arrow)
    {
        p.lineTo (onCircle (c, rm - 0.5f * arrowWidth, a0));
        p.lineTo (onCircle (c, rm, a0) - forward (a0) * arrowLength);
        p.lineTo (onCircle (c, rm + 0.5f * arrowWidth, a0));
    }
    p.closeSubPath();
    add (dst, p, hole);
}

// Stretches a free drawing onto its design box.
Path fitted (Path p, R box)
{
    // The false lets width and height scale separately, so proportions and stroke widths can
    // change. Only the relative positions in a drawing matter here, and moving its outermost part
    // rescales all the rest. The bounds take in curve control points, so a curve can end a little
    // inside the box.
    p.applyTransform (p.getTransformToScaleToFit (box, false));
    return p;
}

Path mirroredX (Path p)
{
    const auto b = p.getBounds();
    // Maps x to left + right - x, which swaps the two sides and leaves the bounds where they were.
    // The mirrored shape therefore fits the same design box.
    p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (b.getX() + b.getRight(), 0.0f));
    return p;
}

Path rotated90 (Path p)   // a quarter turn anticlockwise, kept at the origin
{
    p.applyTransform (juce::AffineTransform::rotation (-pi / 2));
    // The rotation is about the origin and carries the shape to negative y, so it is moved back
    // until its top left corner is at zero. Width and height are exchanged.
    const auto b = p.getBounds();
    p.applyTransform (juce::AffineTransform::translation (-b.getX(), -b.getY()));
    return p;
}

//==============================================================================
Path sharpChevron (bool right)
{
    Path p;
    if (right)
        polygon (p, { { 163.916f, 0 }, { 92.084f, 71.822f }, { 276.258f, 255.996f }, { 92.084f, 440.178f },
                      { 163.916f, 512 }, { 419.916f, 255.996f } });
    else
        polygon (p, { { 419.916f, 71.821f }, { 348.084f, 0 }, { 92.084f, 256.005f }, { 348.084f, 512 },
                      { 419.916f, 440.178f }, { 235.742f, 256.005f } });
    return p;
}

// Frame and four white-key openings; what is left between them are three black keys.
Path keyboard()
{
    const float w = 512, h = 414.2f, t = 36, sep = 16, black = 60;
    // The black keys take up 60 percent of the height inside the frame.
    const float inTop = t, inBottom = h - t, blackBottom = inTop + 0.6f * (inBottom - inTop);
    // Each white key is 98 wide: (512 - 72 - 48) / 4. A black key of 60 is the gap of 16 plus a
    // notch of 22 cut from the white key on either side.
    const float key = (w - 2 * t - 3 * sep) / 4, notch = 0.5f * black - 0.5f * sep;
    Path p;
    roundRect (p, { 0, 0, w, h }, 44);
    for (int i = 0; i < 4; ++i)
    {
        const float x0 = t + (float) i * (key + sep), x1 = x0 + key;
        // The outer sides of the first and last key get no notch. Between the first two keys the
        // openings end at 112 and start again at 172, which leaves the black key 60 wide.
        const float l = i > 0 ? x0 + notch : x0, r = i < 3 ? x1 - notch : x1;
        polygon (p, { { l, inTop }, { r, inTop }, { r, blackBottom }, { x1, blackBottom }, { x1, inBottom },
                      { x0, inBottom }, { x0, blackBottom }, { l, blackBottom } }, true);
    }
    return p;
}

// The body is 500 high in both states; when open it sits 50 lower, and the left leg of the shackle
// stops 100 above it while the right leg still reaches it.
Path padlock (bool closed)
{
    const float bodyTop = closed ? 350.0f : 400.0f, h = closed ? 850.0f : 900.0f;
    const float hole = bodyTop + 0.42f * (h - bodyTop);
    Path p;
    roundRect (p, { 0, bodyTop, 700, h - bodyTop }, 64);
    circle (p, { 350, hole }, 52, true);
    // Starts at the lowest point of the round hole, so the two holes touch without overlapping. An
    // overlap would count -1 and be filled.
    rect (p, { 326, hole + 52, 48, 0.33f * (h - bodyTop) - 52 }, true);
    // The shackle: a half ring over (350, 250), 90 thick, on two legs.
    band (p, { 350, 250 }, 160, 250, deg (-90), deg (90), Cap::butt, Cap::butt);
    // The legs are as wide as the ring is thick and continue its ends at y 250: the ring covers x
    // 100 to 190 on the left and 510 to 600 on the right.
    rect (p, { 100, 250, 90, (closed ? bodyTop : 300.0f) - 250 });
    rect (p, { 510, 250, 90, bodyTop - 250 });
    return fitted (p, { 0, 0, 700, h });
}

// A ring open at the top in two halves, and the bar standing in the gap.
Path power()
{
    const P c (243.4f, 268.6f);
    Path p;
    // The two halves meet at 180 degrees with butt ends; the round ends face the 76 degree gap at
    // the top.
    band (p, c, 179.4f, 243.4f, deg (38), deg (180), Cap::round, Cap::butt);
    band (p, c, 179.4f, 243.4f, deg (180), deg (322), Cap::butt, Cap::round);
    // 64 thick like the ring, 243.4 - 179.4. The round end reaches 32 above y 32, so the bar
    // touches the top edge at 0.
    bar (p, { 243.4f, 32 }, { 243.4f, 236 }, 64);
    return fitted (p, { 0, 0, 486.8f, 512 });
}

// Two separate drawings, both 512 wide. The cables run 4 units into the bodies so that no seam
// shows between them.
Path plug (bool in)
{
    Path p;
    if (in)
    {
        const float h = 172.6f, mid = h / 2;
        roundRect (p, { 0, mid - 16, 84, 32 }, 6);          // cable
        roundRect (p, { 80, 0, 170, h }, 30);                // socket
        // The prongs exactly bridge the gap of 14 between socket and plug, from x 250 to 264.
        rect (p, { 250, mid - 44, 14, 26 });         // prongs, in the socket
        rect (p, { 250, mid + 18, 14, 26 });
        roundRect (p, { 264, 24, 168, h - 48 }, 24);         // plug
        roundRect (p, { 428, mid - 16, 84, 32 }, 6);         // cable
        return fitted (p, { 0, 0, 512, h });
    }
    const float h = 158, mid = h / 2;
    roundRect (p, { 0, mid - 15, 64, 30 }, 6);
    roundRect (p, { 60, 0, 140, h }, 28);
    // Here the prongs end free at x 262, 62 short of the socket's edge at 200, and reach 2 units
    // into the plug.
    rect (p, { 262, mid - 42, 52, 22 });
    rect (p, { 262, mid + 20, 52, 22 });
    roundRect (p, { 312, 22, 140, h - 44 }, 22);
    roundRect (p, { 448, mid - 15, 64, 30 }, 6);
    return fitted (p, { 0, 0, 512, h });
}

Path circledCross()
{
    const P c (600, 600);
    Path p;
    circle (p, c, 600);
    // Leaves a ring 110 thick. The bars drawn later lie in this opening, where the count is 0, so
    // they show as solid.
    circle (p, c, 490, true);
    // Half the extent of the cross. Its arms reach about 424 from the centre, and their corners
    // about 429, which is clear of the ring's inner edge at 490.
    const float a = 300;
    bar (p, c - P (a, a), c + P (a, a), 120, false);
    bar (p, c + P (a, -a), c + P (-a, a), 120, false);
    return p;
}

Path popOut()
{
    Path p;
    Path frame;
    frame.startNewSubPath (560, 255);
    frame.lineTo (55, 255);
    frame.lineTo (55, 1145);
    frame.lineTo (945, 1145);
    frame.lineTo (945, 640);
    stroked (p, frame, 110, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    polygon (p, { { 1200, 0 }, { 1200, 430 }, { 770, 0 } });
    // The shaft follows the diagonal x + y = 1200, and its upper round end lies inside the
    // arrowhead.
    bar (p, { 1010, 190 }, { 470, 730 }, 110);
    return fitted (p, { 0, 0, 1200, 1200 });
}

Path metronome()
{
    Path p;
    polygon (p, { { 13, 0 }, { 23, 0 }, { 36, 58 }, { 0, 58 } });
    polygon (p, { { 18, 12 }, { 27.5f, 51 }, { 8.5f, 51 } }, true);
    // Drawn after the triangular opening, so the rod fills it where it crosses and merges with the
    // body elsewhere. The weight is centred on it: at y 20.5 the rod is at x 9.5.
    bar (p, { 18, 46 }, { 4.5f, 5.5f }, 3.2f);
    circle (p, { 9.5f, 20.5f }, 3.4f);
    roundRect (p, { 2, 58, 7, 6 }, 1);
    roundRect (p, { 27, 58, 7, 6 }, 1);
    return fitted (p, { 0, 0, 36, 64 });
}

Path roundChevron (bool right)
{
    Path line;
    // The line is set in by 1.6, half its thickness, so the stroked shape spans 9.8 by 14.
    line.startNewSubPath (8.2f, 1.6f);
    line.lineTo (1.6f, 7.0f);
    line.lineTo (8.2f, 12.4f);
    Path p;
    stroked (p, line, 3.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    p = fitted (p, { 0, 0, 9.8f, 14 });
    return right ? mirroredX (p) : p;
}

Path die()
{
    Path p;
    roundRect (p, { 0, 0, 440, 440 }, 80);
    for (auto c : { P (118, 118), P (322, 118), P (220, 220), P (118, 322), P (322, 322) })
        circle (p, c, 42, true);
    return p;
}

Path eraser()
{
    // A block 380 long and 200 wide on the rising diagonal, its lowest corner on the line.
    const P centre (205.06f, 205.06f), along (0.70710678f, -0.70710678f), across (0.70710678f, 0.70710678f);
    auto corner = [&] (float l, float w) { return centre + along * l + across * w; };
    Path p;
    polygon (p, { corner (-190, -100), corner (190, -100), corner (190, 100), corner (-190, 100) });
    // The band between rubber and sleeve.
    polygon (p, { corner (-62, -76), corner (-44, -76), corner (-44, 76), corner (-62, 76) }, true);
    roundRect (p, { 120, 416, 392, 32 }, 10);
    return fitted (p, { 0, 0, 512, 448 });
}

Path skip()
{
    Path p;
    // The tip of the triangle meets the bar's left edge at half height, 769.45. The bar's corner
    // radius of 120 is half its width, so its ends are fully round.
    polygon (p, { { 0, 250 }, { 784, 769.45f }, { 0, 1288.9f } });
    roundRect (p, { 784, 0, 240, 1538.9f }, 120);
    return p;
}

Path mute()
{
    Path p;
    polygon (p, { { 0, 103 }, { 90, 103 }, { 230, 0 }, { 230, 326.4f }, { 90, 223.4f }, { 0, 223.4f } });
    const P c (412, 163.2f);
    // 85.86 plus 14.14, the diagonal share of half the thickness, is 100, so the cross ends at x
    // 512.
    bar (p, c - P (85.86f, 85.86f), c + P (85.86f, 85.86f), 40, false);
    bar (p, c + P (85.86f, -85.86f), c + P (-85.86f, 85.86f), 40, false);
    return fitted (p, { 0, 0, 512, 326.4f });
}

Path restart()
{
    const P c (256, 256);
    Path p;
    // The solid arc ends in an arrowhead at 222 degrees, and three dashes of 18 degrees with gaps
    // of 14 follow it round towards the top.
    band (p, c, 150, 220, deg (0), deg (222), Cap::butt, Cap::arrow, 190, 120);
    for (float a : { 252.0f, 284.0f, 316.0f })
        band (p, c, 150, 220, deg (a), deg (a + 18), Cap::butt, Cap::butt);
    return fitted (p, { 0, 0, 512, 487.7f });
}

Path exclamationMark()
{
    Path p;
    Path stem;
    // The stem is drawn at final size, 109.8 wide like the dot, whose lower edge is at 457.1 +
    // 54.9 = 512. No fitting is needed.
    stem.startNewSubPath (0, 50);
    stem.quadraticTo (0, 0, 54.9f, 0);
    stem.quadraticTo (109.8f, 0, 109.8f, 50);
    stem.lineTo (80, 352);
    stem.quadraticTo (78, 370, 54.9f, 370);
    stem.quadraticTo (31.8f, 370, 29.8f, 352);
    stem.closeSubPath();
    add (p, stem);
    circle (p, { 54.9f, 457.1f }, 54.9f);
    return p;
}

// Rising from the lower right over the top to an arrowhead pointing left.
Path curvedArrow()
{
    Path p;
    // The arrowhead is the start cap, so it points against the clockwise sweep.
    band (p, { 20, 20 }, 9.5f, 15, deg (-8), deg (140), Cap::arrow, Cap::round, 17, 9);
    return fitted (p, { 0, 0, 34.8f, 32.9f });
}

Path phase()
{
    const P c (136.65f, 136.65f);
    Path p;
    circle (p, c, 100);
    circle (p, c, 70, true);
    // The ends are set in by 14, half the thickness, so the round caps touch the box at 0 and
    // 273.3.
    bar (p, { 14, 259.3f }, { 259.3f, 14 }, 28, true);
    return fitted (p, { 0, 0, 273.3f, 273.3f });
}

Path xSquared()
{
    Path p;
    bar (p, { 5, 15 }, { 37, 47 }, 8);
    bar (p, { 37, 15 }, { 5, 47 }, 8);
    Path two;
    two.startNewSubPath (44, 8);
    two.quadraticTo (45, 2.5f, 51, 2.5f);
    two.quadraticTo (58, 2.5f, 57.5f, 9);
    two.quadraticTo (57, 13, 45, 22);
    two.lineTo (58.5f, 22);
    stroked (p, two, 4.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    return fitted (p, { 0, 0, 61.5f, 52 });
}

Path fuelPump()
{
    Path p;
    roundRect (p, { 18, 14, 134, 262 }, 16);
    // The window lies over the body only. The base begins at y 272, 4 units inside the body, so
    // the two join without a seam.
    roundRect (p, { 42, 44, 86, 74 }, 8, true);
    roundRect (p, { 0, 272, 170, 27.5f }, 6);
    Path hose;
    hose.startNewSubPath (152, 228);
    hose.lineTo (196, 228);
    hose.quadraticTo (214, 228, 214, 208);
    hose.lineTo (214, 70);
    hose.quadraticTo (214, 40, 190, 26);
    stroked (p, hose, 16, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    polygon (p, { { 176, 0 }, { 240.1f, 0 }, { 240.1f, 22 }, { 200, 40 }, { 176, 26 } });
    return fitted (p, { 0, 0, 240.1f, 299.5f });
}

Path doubleBar()
{
    Path p;
    roundRect (p, { 0, 0, 16, 4 }, 2);
    roundRect (p, { 0, 7, 16, 4 }, 2);
    return p;
}

Path questionMark()
{
    Path p;
    Path hook;
    hook.startNewSubPath (158, 156);
    hook.cubicTo (158, 95, 200, 56, 256, 56);
    hook.cubicTo (318, 56, 356, 98, 356, 152);
    hook.cubicTo (356, 204, 322, 224, 286, 246);
    hook.cubicTo (246, 270, 228.8f, 290, 228.8f, 330);
    stroked (p, hook, 98, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    circle (p, { 228.8f, 459.2f }, 52.8f);
    // This box starts at x 101.6 and not at 0; designBox returns the same offset.
    return fitted (p, { 101.6f, 0, 308.7f, 512 });
}

Path inwardArrows()
{
    Path corner;
    // The arrow of the top right corner; the other three are mirror images of it in the 40.5
    // square.
    corner.startNewSubPath (36.5f, 16.25f);
    for (auto q : { P (24.25f, 16.25f), P (24.25f, 4), P (28.25f, 0), P (28.25f, 9), P (36.25f, 1),
                    P (39.5f, 4.25f), P (31.5f, 12.25f), P (40.5f, 12.25f) })
        corner.lineTo (q);
    corner.closeSubPath();
    Path p;
    // These copies bypass add, and mirroring on one axis reverses the winding. That does no harm
    // because the four lie apart, and the non-zero rule fills either direction.
    p.addPath (corner);
    p.addPath (corner, juce::AffineTransform::scale (-1, 1).translated (40.5f, 0));
    p.addPath (corner, juce::AffineTransform::scale (1, -1).translated (0, 40.5f));
    p.addPath (corner, juce::AffineTransform::scale (-1, -1).translated (40.5f, 40.5f));
    return p;
}

Path infoSign()
{
    Path p;
    ellipse (p, { 462, 461.35f }, 462, 461.35f);
    ellipse (p, { 494.7f, 220.3f }, 74, 67, true);
    // An italic stem: a serif at the top left, a curl at the foot.
    Path stem;
    // The stem is drawn in a unit square and stretched to 278 by 386 before it is cut out of the
    // disc.
    stem.startNewSubPath (0.0f, 0.04f);
    stem.lineTo (0.88f, 0.0f);
    stem.lineTo (0.62f, 0.74f);
    stem.quadraticTo (0.56f, 0.90f, 0.70f, 0.84f);
    stem.lineTo (1.0f, 0.70f);
    stem.lineTo (0.96f, 0.80f);
    stem.quadraticTo (0.62f, 1.0f, 0.40f, 1.0f);
    stem.quadraticTo (0.20f, 1.0f, 0.26f, 0.80f);
    stem.lineTo (0.44f, 0.18f);
    stem.lineTo (0.04f, 0.17f);
    stem.closeSubPath();
    add (p, fitted (stem, { 300.7f, 361.3f, 278, 386 }), true);
    return p;
}

Path undo()
{
    Path p;
    // The head sits on the start at nine o'clock and points down, against the clockwise sweep.
    // redo is this shape mirrored.
    band (p, { 4.6f, 5.0f }, 2.1f, 3.4f, deg (-90), deg (95), Cap::arrow, Cap::butt, 3.1f, 1.6f);
    return fitted (p, { 0, 0, 8, 6 });
}

Path menu()
{
    Path p;
    for (float y : { 0.0f, 200.0f, 400.0f })
        roundRect (p, { 0, y, 700, 100 }, 50);
    return p;
}

// Dashed square with dashed midlines; its bottom edge a solid bar.
Path bottomPanel()
{
    Path p;
    // d is the length of a dash and t its thickness.
    const float d = 3, t = 2;
    for (int i = 0; i < 7; ++i)
    {
        // Spreads seven dashes evenly in steps of 35 / 6, so the last starts at 35 and ends flush
        // with the edge at 38.
        const float x = (float) i * (38 - d) / 6;
        rect (p, { x, 0, d, t });                 // top
        rect (p, { x, 18, d, t });                // horizontal midline
    }
    for (int i = 0; i < 5; ++i)
    {
        const float y = 5.4f + (float) i * 5.8f;
        rect (p, { 0, y, t, d });                 // left
        rect (p, { 36, y, t, d });                // right
    }
    for (int i = 0; i < 6; ++i)
        rect (p, { 18, 3.2f + (float) i * 5.0f, t, d });   // vertical midline
    rect (p, { 0, 34, 38, 4 });
    return p;
}

Path moveArrows()
{
    Path p;
    polygon (p, { { 896, 0 }, { 1216, 384 }, { 1024, 384 }, { 1024, 768 }, { 1408, 768 }, { 1408, 576 },
                  { 1792, 896 }, { 1408, 1216 }, { 1408, 1024 }, { 1024, 1024 }, { 1024, 1408 }, { 1216, 1408 },
                  { 896, 1792 }, { 576, 1408 }, { 768, 1408 }, { 768, 1024 }, { 384, 1024 }, { 384, 1216 },
                  { 0, 896 }, { 384, 576 }, { 384, 768 }, { 768, 768 }, { 768, 384 }, { 576, 384 } });
    // Rounding works on the finished outline, and fitting comes last so that the result has the
    // design box's size whatever rounding does to the bounds.
    return fitted (p.createPathWithRoundedCorners (28), { 0, 0, 1792, 1792 });
}

Path caretDown()
{
    Path p;
    polygon (p, { { 0, 0 }, { 1024, 0 }, { 512, 576 } });
    return fitted (p.createPathWithRoundedCorners (70), { 0, 0, 1024, 576 });
}

Path pulse()
{
    Path line;
    line.startNewSubPath (0, 10);
    line.lineTo (8, 10);
    line.lineTo (10.5f, 2);
    line.lineTo (13.5f, 18);
    line.lineTo (16, 10);
    line.lineTo (24, 10);
    Path p;
    stroked (p, line, 2, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    return fitted (p, { 0, 0, 24, 20 });
}

Path camera()
{
    Path p;
    Path body;
    body.startNewSubPath (40, 70);
    body.lineTo (150, 70);
    body.lineTo (182, 10);
    body.lineTo (330, 10);
    body.lineTo (362, 70);
    body.lineTo (472, 70);
    body.quadraticTo (512, 70, 512, 110);
    body.lineTo (512, 367);
    body.quadraticTo (512, 407, 472, 407);
    body.lineTo (40, 407);
    body.quadraticTo (0, 407, 0, 367);
    body.lineTo (0, 110);
    body.quadraticTo (0, 70, 40, 70);
    body.closeSubPath();
    add (p, body);
    const P lens (256, 238);
    // The layers count up and down in turn: body 1, lens opening 0, lens 1, highlight 0. Changing
    // the order of the radii or dropping a ring alters what is filled inside it.
    circle (p, lens, 122, true);
    circle (p, lens, 88);
    circle (p, lens + P (-30, -30), 22, true);
    roundRect (p, { 204, 28, 104, 28 }, 6, true);     // viewfinder
    roundRect (p, { 412, 100, 60, 34 }, 6, true);     // flash
    roundRect (p, { 44, 0, 76, 62 }, 10);              // shutter button
    return fitted (p, { 0, 0, 512, 407 });
}

Path stopwatch()
{
    const P c (10, 14.5f);
    Path p;
    circle (p, c, 9.5f);
    circle (p, c, 7.6f, true);
    Path sector;
    sector.startNewSubPath (c);
    // arcTo continues from the current point, so the line first goes to the circle at angle 0.
    // Closing the path returns to the centre and completes the wedge.
    sector.lineTo (onCircle (c, 5.8f, 0));
    arcTo (sector, c, 5.8f, 0, deg (130));
    sector.closeSubPath();
    add (p, sector);
    polygon (p, { { 7, 0 }, { 13, 0 }, { 13, 2.2f }, { 11, 2.2f }, { 11, 5.2f }, { 9, 5.2f }, { 9, 2.2f }, { 7, 2.2f } });
    // The side button is centred 1.1 outside the ring at 45 degrees, and its corners are offsets
    // already turned to that angle.
    const P k = onCircle (c, 10.6f, deg (45));
    polygon (p, { k + P (-1.9f, -0.5f), k + P (-0.5f, -1.9f), k + P (1.9f, 0.5f), k + P (0.5f, 1.9f) });
    return fitted (p, { 0, 0, 20, 24 });
}

Path tick()
{
    Path line;
    line.startNewSubPath (40, 236);
    line.lineTo (180, 376);
    line.lineTo (470, 62);
    Path p;
    // The stroke covers about y 21 to 417, and the fitting stretches it to 441, so the finished
    // tick is slightly taller than drawn.
    stroked (p, line, 82, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    return fitted (p, { 0, 0, 512, 441 });
}

Path smoothChevron (bool right)
{
    Path p;
    p.startNewSubPath (582, 83);
    p.quadraticTo (582, 96, 572, 106);
    p.lineTo (179, 499);
    p.lineTo (572, 892);
    p.quadraticTo (582, 902, 582, 915);
    p.quadraticTo (582, 928, 572, 938);
    p.lineTo (522, 988);
    p.quadraticTo (512, 998, 499, 998);
    p.quadraticTo (486, 998, 476, 988);
    p.lineTo (10, 522);
    p.quadraticTo (0, 512, 0, 499);
    p.quadraticTo (0, 486, 10, 476);
    p.lineTo (476, 10);
    p.quadraticTo (486, 0, 499, 0);
    p.quadraticTo (512, 0, 522, 10);
    p.lineTo (572, 60);
    p.quadraticTo (582, 70, 582, 83);
    p.closeSubPath();
    if (right)
        p.applyTransform (juce::AffineTransform::scale (-1, 1).translated (582, 0));
    return p;
}

Path menuBars()
{
    Path p;
    // Added without add, since the bars are apart and have no holes. The last one ends at 800 +
    // 200 = 1000.
    for (float y : { 0.0f, 400.0f, 800.0f })
        p.addRoundedRectangle (0, y, 1000, 200, 25);
    return p;
}

Path smallPadlock (bool closed)
{
    Path p;
    roundRect (p, { 0, 6, 14, 11 }, 2);
    if (closed)
    {
        circle (p, { 7, 10.6f }, 1.5f, true);
        rect (p, { 6.4f, 12, 1.2f, 2.6f }, true);
        band (p, { 7, 4 }, 2, 4, deg (-90), deg (90), Cap::butt, Cap::butt);
        rect (p, { 3, 4, 2, 2 });
        rect (p, { 9, 4, 2, 2 });
    }
    else
    {
        // When open, the shackle moves 6 to the right: its left leg still stands on the body, and
        // its right leg hangs free beyond the body's edge at x 14. That makes this state 17 wide
        // and not 14.
        band (p, { 13, 4 }, 2, 4, deg (-90), deg (90), Cap::butt, Cap::butt);
        rect (p, { 9, 4, 2, 2 });
        rect (p, { 15, 4, 2, 3.5f });
    }
    return fitted (p, { 0, 0, closed ? 14.0f : 17.0f, 17 });
}
} // namespace

juce::Path buildIcon (KwIcon icon)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a new icon. numIcons and values outside the enum give an empty path.
    switch (icon)
    {
        case KwIcon::rightChevron:       return sharpChevron (true);
        case KwIcon::leftChevron:        return sharpChevron (false);
        case KwIcon::keyboard:           return keyboard();
        case KwIcon::padlockClosed:      return padlock (true);
        case KwIcon::padlockOpen:        return padlock (false);
        case KwIcon::power:              return power();
        case KwIcon::plugIn:             return plug (true);
        case KwIcon::plugOut:            return plug (false);
        case KwIcon::circledCross:       return circledCross();
        case KwIcon::popOut:             return popOut();
        case KwIcon::metronome:          return metronome();
        case KwIcon::roundChevronLeft:   return roundChevron (false);
        case KwIcon::roundChevronRight:  return roundChevron (true);
        case KwIcon::die:                return die();
        case KwIcon::eraser:             return eraser();
        case KwIcon::skip:               return skip();
        case KwIcon::mute:               return mute();
        case KwIcon::restart:            return restart();
        case KwIcon::exclamationMark:    return exclamationMark();
        case KwIcon::curvedArrow:        return curvedArrow();
        case KwIcon::phase:              return phase();
        case KwIcon::xSquared:           return xSquared();
        case KwIcon::fuelPump:           return fuelPump();
        case KwIcon::doubleBar:          return doubleBar();
        case KwIcon::questionMark:       return questionMark();
        case KwIcon::inwardArrows:       return inwardArrows();
        case KwIcon::infoSign:           return infoSign();
        case KwIcon::undo:               return undo();
        case KwIcon::redo:               return mirroredX (undo());
        case KwIcon::menu:               return menu();
        case KwIcon::bottomPanel:        return bottomPanel();
        case KwIcon::move:               return moveArrows();
        case KwIcon::caretDown:          return caretDown();
        case KwIcon::caretRight:         return rotated90 (caretDown());
        case KwIcon::pulse:              return pulse();
        case KwIcon::camera:             return camera();
        case KwIcon::stopwatch:          return stopwatch();
        case KwIcon::tick:               return tick();
        case KwIcon::smoothChevronLeft:  return smoothChevron (false);
        case KwIcon::smoothChevronRight: return smoothChevron (true);
        case KwIcon::menuBars:           return menuBars();
        case KwIcon::smallPadlockOpen:   return smallPadlock (false);
        case KwIcon::smallPadlockClosed: return smallPadlock (true);
        case KwIcon::numIcons:           break;
    }
    return {};
}

juce::Rectangle<float> designBox (KwIcon icon)
{
    // These boxes repeat the sizes used by the shape functions, so a change to a shape's size has
    // to be made here too. The sharp chevrons and the question mark do not start at x 0. numIcons
    // gives an empty rectangle.
    switch (icon)
    {
        case KwIcon::rightChevron:
        case KwIcon::leftChevron:        return { 92.084f, 0, 327.832f, 512 };
        case KwIcon::keyboard:           return { 0, 0, 512, 414.2f };
        case KwIcon::padlockClosed:      return { 0, 0, 700, 850 };
        case KwIcon::padlockOpen:        return { 0, 0, 700, 900 };
        case KwIcon::power:              return { 0, 0, 486.8f, 512 };
        case KwIcon::plugIn:             return { 0, 0, 512, 172.6f };
        case KwIcon::plugOut:            return { 0, 0, 512, 158 };
        case KwIcon::circledCross:
        case KwIcon::popOut:             return { 0, 0, 1200, 1200 };
        case KwIcon::metronome:          return { 0, 0, 36, 64 };
        case KwIcon::roundChevronLeft:
        case KwIcon::roundChevronRight:  return { 0, 0, 9.8f, 14 };
        case KwIcon::die:                return { 0, 0, 440, 440 };
        case KwIcon::eraser:             return { 0, 0, 512, 448 };
        case KwIcon::skip:               return { 0, 0, 1024, 1538.9f };
        case KwIcon::mute:               return { 0, 0, 512, 326.4f };
        case KwIcon::restart:            return { 0, 0, 512, 487.7f };
        case KwIcon::exclamationMark:    return { 0, 0, 109.8f, 512 };
        case KwIcon::curvedArrow:        return { 0, 0, 34.8f, 32.9f };
        case KwIcon::phase:              return { 0, 0, 273.3f, 273.3f };
        case KwIcon::xSquared:           return { 0, 0, 61.5f, 52 };
        case KwIcon::fuelPump:           return { 0, 0, 240.1f, 299.5f };
        case KwIcon::doubleBar:          return { 0, 0, 16, 11 };
        case KwIcon::questionMark:       return { 101.6f, 0, 308.7f, 512 };
        case KwIcon::inwardArrows:       return { 0, 0, 40.5f, 40.5f };
        case KwIcon::infoSign:           return { 0, 0, 924, 922.7f };
        case KwIcon::undo:
        case KwIcon::redo:               return { 0, 0, 8, 6 };
        case KwIcon::menu:               return { 0, 0, 700, 500 };
        case KwIcon::bottomPanel:        return { 0, 0, 38, 38 };
        case KwIcon::move:               return { 0, 0, 1792, 1792 };
        case KwIcon::caretDown:          return { 0, 0, 1024, 576 };
        // caretDown's box with width and height exchanged, as rotated90 leaves it.
        case KwIcon::caretRight:         return { 0, 0, 576, 1024 };
        case KwIcon::pulse:              return { 0, 0, 24, 20 };
        case KwIcon::camera:             return { 0, 0, 512, 407 };
        case KwIcon::stopwatch:          return { 0, 0, 20, 24 };
        case KwIcon::tick:               return { 0, 0, 512, 441 };
        case KwIcon::smoothChevronLeft:
        case KwIcon::smoothChevronRight: return { 0, 0, 582, 998 };
        case KwIcon::menuBars:           return { 0, 0, 1000, 1000 };
        case KwIcon::smallPadlockOpen:   return { 0, 0, 17, 17 };
        case KwIcon::smallPadlockClosed: return { 0, 0, 14, 17 };
        case KwIcon::numIcons:           break;
    }
    return {};
}
} // namespace iconbake
