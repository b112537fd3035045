// The scene of orienttest: two random segments in the unit square, drawn anew on every key,
// and what the program writes about them.
#pragma once

#include <optional>
#include <ostream>

#include "demo/segment.hpp"
#include "demo/window.hpp"

namespace orienttest {

// The first segment is labelled a1, b1 in the window, the second a2, b2.
struct SegmentPair {
    demo::Segment2 first;
    demo::Segment2 second;
};

// Draws a.x, a.y, b.x, b.y with demo::uniform01, in this order, then puts the left endpoint
// first (endpoints with equal x stay as drawn).
demo::Segment2 random_segment();

// The pair shown at start: two random segments, kept as drawn.
SegmentPair first_pair();

// What a key press does to the scene: two random segments, exchanged when the first one's left
// endpoint lies right of the second one's, then both written to out as "Segment [" lines.
SegmentPair next_pair(std::ostream& out);

// Any key: the next pair becomes the scene, and the window is redrawn.
demo::KeyResult press_key(SegmentPair& scene, std::ostream& out);

// Writes "Segment [(a.x.a.y),(b.x.b.y)]" and an end of line.
void write_segment(std::ostream& out, const demo::Segment2& segment);

// Writes "(x.y)" and an end of line.
void write_point(std::ostream& out, demo::Point2 point);

// Where the two segments cross, or nothing when the predicate says they do not.
std::optional<demo::Point2> crossing(const SegmentPair& pair);

}  // namespace orienttest
