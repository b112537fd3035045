/*
 * Draws pairs of random segments, eight generator values each, writes them as text and finds their
 * crossing. A key press replaces the caller's scene through next_pair, which orders a fresh
 * first_pair; the crossing is not stored but worked out from the pair on each call.
 */
#include "segment_pair.hpp"

#include <utility>

#include "demo/random.hpp"

namespace orienttest {

demo::Segment2 random_segment() {
    demo::Segment2 segment;
    segment.a.x = demo::uniform01();
    segment.a.y = demo::uniform01();
    segment.b.x = demo::uniform01();
    segment.b.y = demo::uniform01();
    if (segment.a.x > segment.b.x) std::swap(segment.a, segment.b);
    return segment;
}

SegmentPair first_pair() {
    SegmentPair pair;
    pair.first = random_segment();
    pair.second = random_segment();
    return pair;
}

SegmentPair next_pair(std::ostream& out) {
    SegmentPair pair = first_pair();
    // Comparing only a.x suffices because random_segment already put each left endpoint in a: 5127
    // against 271 exchanges the pair.
    if (pair.first.a.x > pair.second.a.x) std::swap(pair.first, pair.second);
    write_segment(out, pair.first);
    write_segment(out, pair.second);
    return pair;
}

demo::KeyResult press_key(SegmentPair& scene, std::ostream& out) {
    scene = next_pair(out);
    return demo::KeyResult::redraw;
}

void write_segment(std::ostream& out, const demo::Segment2& segment) {
    // The middle dot only separates x from y: 0.125 and 0.5 print as 0.125.0.5.
    out << "Segment [(" << segment.a.x << "." << segment.a.y << "),(" << segment.b.x << "."
        << segment.b.y << ")]" << std::endl;
}

void write_point(std::ostream& out, demo::Point2 point) {
    out << "(" << point.x << "." << point.y << ")" << std::endl;
}

std::optional<demo::Point2> crossing(const SegmentPair& pair) {
    // No point is computed for a pair the predicate rejects, such as overlapping segments on one
    // line.
    if (!demo::segments_intersect(pair.first, pair.second)) return std::nullopt;
    return demo::intersection_point(pair.first, pair.second);
}

}  // namespace orienttest
