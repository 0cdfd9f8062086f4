// Draws the framework's icons and writes them as path-stream byte arrays
// (juce::Path::writePathToStream, non-zero winding) into FendleIconPathData.h.
// All artwork here is the project's own. Build and run with the target ombrel_icon_paths.

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
using juce::Path;
using juce::Point;

constexpr float pi = juce::MathConstants<float>::pi;

float degrees (float d) { return d * pi / 180.0f; }

struct Segment
{
    enum Type { line, quad, cubic } type;
    Point<float> c1, c2, end;
};

struct SubPath
{
    Point<float> start;
    std::vector<Segment> segments;
};

std::vector<SubPath> splitSubPaths (const Path& path)
{
    std::vector<SubPath> result;
    Path::Iterator i (path);

    while (i.next())
    {
        switch (i.elementType)
        {
            case Path::Iterator::startNewSubPath:
                result.push_back ({ { i.x1, i.y1 }, {} });
                break;
            case Path::Iterator::lineTo:
                result.back().segments.push_back ({ Segment::line, {}, {}, { i.x1, i.y1 } });
                break;
            case Path::Iterator::quadraticTo:
                result.back().segments.push_back ({ Segment::quad, { i.x1, i.y1 }, {}, { i.x2, i.y2 } });
                break;
            case Path::Iterator::cubicTo:
                result.back().segments.push_back ({ Segment::cubic, { i.x1, i.y1 }, { i.x2, i.y2 }, { i.x3, i.y3 } });
                break;
            case Path::Iterator::closePath:
            default:
                break;
        }
    }

    return result;
}

// Shoelace area over the end points and control points: its sign is the turning sense.
float signedArea (const SubPath& s)
{
    std::vector<Point<float>> points { s.start };

    for (auto& seg : s.segments)
    {
        if (seg.type != Segment::line)
            points.push_back (seg.c1);
        if (seg.type == Segment::cubic)
            points.push_back (seg.c2);
        points.push_back (seg.end);
    }

    float area = 0.0f;

    for (size_t k = 0; k < points.size(); ++k)
    {
        auto& a = points[k];
        auto& b = points[(k + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }

    return area * 0.5f;
}

void appendSubPath (Path& dest, const SubPath& s, bool reversed)
{
    if (! reversed)
    {
        dest.startNewSubPath (s.start);

        for (auto& seg : s.segments)
        {
            if (seg.type == Segment::line)
                dest.lineTo (seg.end);
            else if (seg.type == Segment::quad)
                dest.quadraticTo (seg.c1, seg.end);
            else
                dest.cubicTo (seg.c1, seg.c2, seg.end);
        }
    }
    else
    {
        dest.startNewSubPath (s.segments.empty() ? s.start : s.segments.back().end);

        for (size_t k = s.segments.size(); k-- > 0;)
        {
            auto& seg = s.segments[k];
            auto previous = k == 0 ? s.start : s.segments[k - 1].end;

            if (seg.type == Segment::line)
                dest.lineTo (previous);
            else if (seg.type == Segment::quad)
                dest.quadraticTo (seg.c1, previous);
            else
                dest.cubicTo (seg.c2, seg.c1, previous);
        }
    }

    dest.closeSubPath();
}

// Under non-zero winding, solid parts turn one way and holes the other, whatever way they were drawn.
void addOriented (Path& dest, const Path& source, bool solid)
{
    for (auto& s : splitSubPaths (source))
        appendSubPath (dest, s, (signedArea (s) > 0.0f) != solid);
}

void addPolygon (Path& dest, std::initializer_list<Point<float>> points, bool solid = true)
{
    Path p;
    bool first = true;

    for (auto& point : points)
    {
        if (first)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
        first = false;
    }

    p.closeSubPath();
    addOriented (dest, p, solid);
}

void addCircle (Path& dest, Point<float> centre, float radius, bool solid)
{
    Path p;
    p.addEllipse (centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    addOriented (dest, p, solid);
}

// A band between two radii along an arc, as one closed outline.
Path arcBand (Point<float> centre, float outer, float inner, float from, float to)
{
    Path p;
    p.addCentredArc (centre.x, centre.y, outer, outer, 0.0f, from, to, true);
    p.addCentredArc (centre.x, centre.y, inner, inner, 0.0f, to, from, false);
    p.closeSubPath();
    return p;
}

// Stretches the drawing so that its own bounds are (0, 0, width, height).
Path fitted (Path p, float width, float height)
{
    auto b = p.getBounds();
    p.applyTransform (juce::AffineTransform::translation (-b.getX(), -b.getY())
                          .scaled (width / b.getWidth(), height / b.getHeight()));
    p.setUsingNonZeroWinding (true);
    return p;
}

Path logo()
{
    // A geometric lower-case word-mark "fendle": stroke 8, x-height 40, ascender 62.
    Path p;
    const float s = 8.0f, base = 62.0f, xTop = 22.0f;

    // f
    addPolygon (p, { { 6, 14 }, { 6 + s, 14 }, { 6 + s, base }, { 6, base } });
    addOriented (p, arcBand ({ 24, 14 }, 18, 18 - s, degrees (-90), degrees (60)), true);
    addPolygon (p, { { 0, xTop }, { 26, xTop }, { 26, xTop + 6 }, { 0, xTop + 6 } });

    // e
    const Point<float> e1 (56, 42);
    addOriented (p, arcBand (e1, 20, 20 - s, degrees (90), degrees (-225)), true);
    addPolygon (p, { { e1.x - 20, e1.y - 3 }, { e1.x + 20, e1.y - 3 }, { e1.x + 20, e1.y + 4 }, { e1.x - 20, e1.y + 4 } });

    // n
    const Point<float> n (102, 42);
    addPolygon (p, { { n.x - 18, xTop }, { n.x - 18 + s, xTop }, { n.x - 18 + s, base }, { n.x - 18, base } });
    addOriented (p, arcBand (n, 18, 18 - s, degrees (-90), degrees (90)), true);
    addPolygon (p, { { n.x + 18 - s, n.y }, { n.x + 18, n.y }, { n.x + 18, base }, { n.x + 18 - s, base } });

    // d
    const Point<float> d (148, 42);
    addCircle (p, d, 20, true);
    addCircle (p, d, 20 - s, false);
    addPolygon (p, { { d.x + 20 - s, 0 }, { d.x + 20, 0 }, { d.x + 20, base }, { d.x + 20 - s, base } });

    // l
    addPolygon (p, { { 180, 0 }, { 180 + s, 0 }, { 180 + s, base }, { 180, base } });

    // e
    const Point<float> e2 (218, 42);
    addOriented (p, arcBand (e2, 20, 20 - s, degrees (90), degrees (-225)), true);
    addPolygon (p, { { e2.x - 20, e2.y - 3 }, { e2.x + 20, e2.y - 3 }, { e2.x + 20, e2.y + 4 }, { e2.x - 20, e2.y + 4 } });

    p.setUsingNonZeroWinding (true);
    return p;
}

Path search()
{
    Path p;
    const Point<float> c (27, 27);
    addCircle (p, c, 26, true);
    addCircle (p, c, 19, false);

    // Handle to the lower right, a bar along the diagonal.
    const float h = 5.5f;
    const Point<float> a (c.x + 20, c.y + 20), b (68, 68);
    addPolygon (p, { { a.x - h, a.y + h }, { a.x + h, a.y - h }, { b.x + h, b.y - h }, { b.x - h, b.y + h } });
    return fitted (p, 70.0f, 70.0f);
}

Path die()
{
    // Top, left and right faces of a cube seen from above a corner, pips cut out of each.
    Path p;
    struct Face { Point<float> origin, u, v; };
    const Face faces[] = { { { 0.5f, 0.0f }, { 0.5f, 0.25f }, { -0.5f, 0.25f } },   // top
                           { { 0.0f, 0.25f }, { 0.5f, 0.25f }, { 0.0f, 0.5f } },     // left
                           { { 0.5f, 0.5f }, { 0.5f, -0.25f }, { 0.0f, 0.5f } } };   // right
    const std::vector<std::vector<Point<float>>> pips = { { { 0.5f, 0.5f } },
                                                          { { 0.3f, 0.3f }, { 0.7f, 0.7f } },
                                                          { { 0.25f, 0.25f }, { 0.5f, 0.5f }, { 0.75f, 0.75f } } };
    const float gap = 0.035f;

    for (size_t i = 0; i < 3; ++i)
    {
        auto& f = faces[i];
        const juce::AffineTransform toFace (f.u.x, f.v.x, f.origin.x, f.u.y, f.v.y, f.origin.y);
        auto corner = [&] (float s, float t) { return Point<float> (s, t).transformedBy (toFace); };

        addPolygon (p, { corner (gap, gap), corner (1 - gap, gap), corner (1 - gap, 1 - gap), corner (gap, 1 - gap) });

        for (auto& pip : pips[i])
        {
            Path hole;
            hole.addEllipse (pip.x - 0.1f, pip.y - 0.1f, 0.2f, 0.2f);
            hole.applyTransform (toFace);
            addOriented (p, hole, false);
        }
    }

    return fitted (p, 547.49f, 583.22f);
}

Path fourArrows()
{
    Path arrow, p;
    const float c = 16.5f, shaft = 1.5f, head = 5.0f;
    arrow.startNewSubPath (c - shaft, c);
    arrow.lineTo (c - shaft, 7.0f);
    arrow.lineTo (c - head, 7.0f);
    arrow.lineTo (c, 0.0f);
    arrow.lineTo (c + head, 7.0f);
    arrow.lineTo (c + shaft, 7.0f);
    arrow.lineTo (c + shaft, c);
    arrow.closeSubPath();

    for (int quarter = 0; quarter < 4; ++quarter)
    {
        auto turned = arrow;
        turned.applyTransform (juce::AffineTransform::rotation ((float) quarter * pi * 0.5f, c, c));
        addOriented (p, turned, true);
    }

    return fitted (p, 33.0f, 33.0f);
}

Path pages()
{
    // The back page shows as an L around the front page, which sits to the lower right.
    Path p;
    const float w = 150.0f, h = 186.0f, dx = 56.55f, dy = 70.41f, g = 16.0f;
    addPolygon (p, { { 0, 0 }, { w, 0 }, { w, dy - g }, { dx - g, dy - g }, { dx - g, h }, { 0, h } });

    Path front;
    front.addRoundedRectangle (dx, dy, w, h, 10.0f);
    addOriented (p, front, true);
    return fitted (p, 206.55f, 256.41f);
}

Path midiPlug()
{
    Path p, outline;
    const Point<float> c (0, 0);
    const float r = 1.0f, notch = 0.1f, depth = 0.14f;
    const float a = std::asin (notch);

    outline.addCentredArc (c.x, c.y, r, r, 0.0f, pi + a, 3 * pi - a, true);
    outline.lineTo (notch, r * std::cos (a) - depth);
    outline.lineTo (-notch, r * std::cos (a) - depth);
    outline.closeSubPath();
    addOriented (p, outline, true);

    for (int i = 0; i < 5; ++i)
    {
        auto angle = degrees (-90.0f + 45.0f * (float) i);
        addCircle (p, c.getPointOnCircumference (0.62f, angle), 0.1f, false);
    }

    return fitted (p, 419.31f, 417.48f);
}

Path letterA()
{
    Path p;
    const float h = 64.19f;
    addPolygon (p, { { 26, 0 }, { 37.65f, 0 }, { 63.65f, h }, { 51, h }, { 44.44f, 48 },
                     { 19.21f, 48 }, { 12.65f, h }, { 0, h } });
    addPolygon (p, { { 31.8f, 16.9f }, { 40.4f, 38 }, { 23.26f, 38 } }, false);
    return fitted (p, 63.65f, 64.19f);
}

Path letterB()
{
    Path outer, upper, lower, p;
    outer.startNewSubPath (0, 0);
    outer.lineTo (24, 0);
    outer.cubicTo (36, 0, 41.5f, 6.5f, 41.5f, 15.5f);
    outer.cubicTo (41.5f, 23, 37.5f, 28.5f, 31, 30.5f);
    outer.cubicTo (39.5f, 32.5f, 44.61f, 38.5f, 44.61f, 46.5f);
    outer.cubicTo (44.61f, 57.5f, 36.5f, 64.19f, 24, 64.19f);
    outer.lineTo (0, 64.19f);
    outer.closeSubPath();

    upper.startNewSubPath (11, 10);
    upper.lineTo (23, 10);
    upper.cubicTo (28.5f, 10, 30.5f, 13, 30.5f, 17);
    upper.cubicTo (30.5f, 21, 28.5f, 24.5f, 23, 24.5f);
    upper.lineTo (11, 24.5f);
    upper.closeSubPath();

    lower.startNewSubPath (11, 35);
    lower.lineTo (25, 35);
    lower.cubicTo (30.5f, 35, 33.5f, 38.5f, 33.5f, 44);
    lower.cubicTo (33.5f, 50, 30.5f, 54, 25, 54);
    lower.lineTo (11, 54);
    lower.closeSubPath();

    addOriented (p, outer, true);
    addOriented (p, upper, false);
    addOriented (p, lower, false);
    return fitted (p, 44.61f, 64.19f);
}

Path redo()
{
    // Clockwise band from the right side round to the top, with the head at the upper right.
    Path p;
    const Point<float> c (0, 0);
    const float outer = 1.0f, inner = 0.74f, spread = 0.2f;
    const float from = degrees (100), to = degrees (370), tip = degrees (398);

    p.addCentredArc (c.x, c.y, outer, outer, 0.0f, from, to, true);
    p.lineTo (c.getPointOnCircumference (outer + spread, to));
    p.lineTo (c.getPointOnCircumference ((outer + inner) * 0.5f, tip));
    p.lineTo (c.getPointOnCircumference (inner - spread, to));
    p.addCentredArc (c.x, c.y, inner, inner, 0.0f, to, from, false);
    p.closeSubPath();

    Path oriented;
    addOriented (oriented, p, true);
    return fitted (oriented, 384.01f, 409.0f);
}

Path undo()
{
    auto p = redo();
    p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (p.getBounds().getRight(), 0.0f));
    return p;
}

Path nextArrow()
{
    Path p;
    addPolygon (p, { { 0, 1.5f }, { 1.5f, 0 }, { 9.5f, 8.485f }, { 1.5f, 16.97f }, { 0, 15.47f }, { 6.5f, 8.485f } });
    return fitted (p, 9.5f, 16.97f);
}

Path link()
{
    // Two rounded links overlapping along a rising diagonal.
    Path p;

    for (float dx : { -3.6f, 3.6f })
    {
        Path outer, inner;
        outer.addRoundedRectangle (dx - 6.0f, -3.0f, 12.0f, 6.0f, 3.0f);
        inner.addRoundedRectangle (dx - 4.4f, -1.4f, 8.8f, 2.8f, 1.4f);
        const auto turn = juce::AffineTransform::rotation (degrees (-28));
        outer.applyTransform (turn);
        inner.applyTransform (turn);
        addOriented (p, outer, true);
        addOriented (p, inner, false);
    }

    return fitted (p, 22.0f, 16.81f);
}

Path snowflake()
{
    // One outline: six arms with a pair of barbs each, joined where neighbouring arms meet.
    const float h = 1.5f, joint = h * std::sqrt (3.0f), barb = 9.0f, tipStart = 18.5f;
    const float phi = degrees (50), length = 6.0f, barbWidth = 2 * h / std::sin (phi);
    const Point<float> dir (std::cos (phi), std::sin (phi));

    std::vector<Point<float>> arm = {
        { joint, -h }, { barb, -h }, { barb + length * dir.x, -h - length * dir.y },
        { barb + barbWidth + length * dir.x, -h - length * dir.y }, { barb + barbWidth, -h },
        { tipStart, -h }, { tipStart + h, 0 }, { tipStart, h }, { barb + barbWidth, h },
        { barb + barbWidth + length * dir.x, h + length * dir.y }, { barb + length * dir.x, h + length * dir.y },
        { barb, h }
    };

    Path outline;

    for (int k = 0; k < 6; ++k)
    {
        const auto turn = juce::AffineTransform::rotation (degrees (90.0f + 60.0f * (float) k));

        for (size_t i = 0; i < arm.size(); ++i)
        {
            auto point = arm[i].transformedBy (turn);

            if (k == 0 && i == 0)
                outline.startNewSubPath (point);
            else
                outline.lineTo (point);
        }
    }

    outline.closeSubPath();

    Path p;
    addOriented (p, outline, true);
    return fitted (p, 39.49f, 40.0f);
}

Path gear()
{
    Path outline, p;
    const int teeth = 8;
    const float tip = 27.7f, root = 21.5f;
    const float step = 2 * pi / teeth;

    for (int i = 0; i < teeth; ++i)
    {
        const float a = (float) i * step;
        const Point<float> c;
        const Point<float> points[] = { c.getPointOnCircumference (root, a - step * 0.30f),
                                        c.getPointOnCircumference (tip, a - step * 0.18f),
                                        c.getPointOnCircumference (tip, a + step * 0.18f),
                                        c.getPointOnCircumference (root, a + step * 0.30f) };

        for (int k = 0; k < 4; ++k)
        {
            if (i == 0 && k == 0)
                outline.startNewSubPath (points[k]);
            else
                outline.lineTo (points[k]);
        }
    }

    outline.closeSubPath();
    addOriented (p, outline, true);
    addCircle (p, {}, 9.0f, false);
    return fitted (p, 55.46f, 55.45f);
}

Path cross()
{
    Path p;
    const float s = 12.72f, a = 1.5f, m = s * 0.5f;
    addPolygon (p, { { 0, a }, { a, 0 }, { m, m - a }, { s - a, 0 }, { s, a }, { m + a, m },
                     { s, s - a }, { s - a, s }, { m, m + a }, { a, s }, { 0, s - a }, { m - a, m } });
    return fitted (p, 12.72f, 12.73f);
}

void writeArray (std::ostream& out, const char* name, const Path& path)
{
    juce::MemoryOutputStream stream;
    path.writePathToStream (stream);
    stream.writeByte (0); // two trailing zero bytes after the end marker, which the reader ignores
    stream.writeByte (0);

    auto* data = static_cast<const unsigned char*> (stream.getData());
    out << "inline constexpr unsigned char " << name << "[] =\n{";

    for (size_t i = 0; i < stream.getDataSize(); ++i)
        out << (i % 20 == 0 ? "\n    " : " ") << (int) data[i] << ",";

    out << "\n};\n\n";
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output header>\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by FendleIconPathGenerator.cpp (target ombrel_icon_paths); do not edit.\n"
           "#pragma once\n\nnamespace fendle::IconPathData\n{\n\n";

    writeArray (out, "logo", logo());
    writeArray (out, "search", search());
    writeArray (out, "die", die());
    writeArray (out, "fourArrows", fourArrows());
    writeArray (out, "pages", pages());
    writeArray (out, "midiPlug", midiPlug());
    writeArray (out, "letterB", letterB());
    writeArray (out, "letterA", letterA());
    writeArray (out, "redo", redo());
    writeArray (out, "undo", undo());
    writeArray (out, "nextArrow", nextArrow());
    writeArray (out, "link", link());
    writeArray (out, "snowflake", snowflake());
    writeArray (out, "gear", gear());
    writeArray (out, "cross", cross());

    out << "} // namespace fendle::IconPathData\n";

    if (! juce::File (argv[1]).replaceWithText (out.str(), false, false, "\n"))
    {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }

    return 0;
}
