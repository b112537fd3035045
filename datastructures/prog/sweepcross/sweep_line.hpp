// The sweep-line test of whether any two segments of a set cross: a vertical line moves from
// left to right over the endpoints (the events), keeps the segments it crosses ordered from
// bottom to top, and tests only pairs that become neighbours in that order. The first crossing
// pair ends the search. Every step is narrated on the stream the caller hands in.
#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

#include "demo/segment.hpp"
#include "demo/window.hpp"

namespace sweepcross {

inline constexpr int left_kind = 0;   // its event inserts the segment
inline constexpr int right_kind = 1;  // its event removes it

struct SweepEndpoint {
    double x = 0;
    double y = 0;
    int index = 0;  // the number of its segment
    int kind = left_kind;
};

// left.x < right.x always: every segment has one insertion and one removal event.
struct SweepSegment {
    SweepEndpoint left;
    SweepEndpoint right;
};

// The line y = slope × x + intercept through segment index: the entry of the active list.
struct LineKey {
    double slope = 0;
    double intercept = 0;
    int index = 0;
};

// Two endpoints in the order they were drawn, before they are told apart as left and right.
struct DrawnSegment {
    demo::Point2 first;
    demo::Point2 second;
};

struct Sweep {
    explicit Sweep(int segment_count) : segments(static_cast<std::size_t>(segment_count)) {}
    int segment_count() const { return static_cast<int>(segments.size()); }

    std::vector<SweepSegment> segments;
    std::vector<SweepEndpoint> events;  // sorted by x
    std::size_t current_event = 0;      // the event processed last
    std::vector<LineKey> active;        // bottom to top at sweep_x
    double sweep_x = 0;
    LineKey current_line;
    int current_index = -1;
    int above_index = -1;
    int below_index = -1;
    int pair_first = -1;
    int pair_second = -1;
    bool detected = false;
    int step_count = 0;  // key presses since the set was made
};

LineKey line_key(const SweepSegment& s);
double height_at(const LineKey& k, double sweep_x);
// Strict: entries of equal height are neither below nor above each other.
bool key_below(const LineKey& a, const LineKey& b, double sweep_x);
bool key_above(const LineKey& a, const LineKey& b, double sweep_x);

// Whether segments i and j cross; a crossing sets sweep.detected.
bool test_pair(Sweep& sweep, int i, int j);

// Draws a new random set of segment_count segments, each at most 0.3 long and never with both
// endpoints at the same x, then starts the sweep over it.
void generate_segments(Sweep& sweep, std::ostream& out);

// Takes segment_count drawn segments (no two endpoints of one segment at the same x), lists
// their endpoints as events, sorts them by x (equal x keep their drawing order), empties the
// active list and processes the first event.
void begin_sweep(Sweep& sweep, const std::vector<DrawnSegment>& drawn, std::ostream& out);

// Handles the event at current_event: inserts or removes its segment and tests the pairs that
// become neighbours.
void process_event(Sweep& sweep, std::ostream& out);

// Sets above_index and below_index to the segments just above and below current_line (-1 when
// there is none) and writes them.
void find_neighbours(Sweep& sweep, std::ostream& out);

// 'r' makes a new set; any other key advances the sweep by one event until a pair is found.
// The press after the last event only marks the set as finished. Every key redraws.
demo::KeyResult press_key(Sweep& sweep, unsigned char key, std::ostream& out);

// Every event has been processed and one more key pressed, without a crossing found.
bool finished(const Sweep& sweep);

// The point of the event processed last.
const SweepEndpoint& current_event_point(const Sweep& sweep);

// "Order on the sweep line:" and the active segments' numbers, bottom to top.
void write_sweep_order(const Sweep& sweep, std::ostream& out);

}  // namespace sweepcross
