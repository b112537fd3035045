/*
 * Decides step by step whether two segments of a set cross, by moving a vertical line over their
 * endpoints in x order. All state lives in the caller's Sweep: begin_sweep fills the events and
 * handles the first, press_key then moves current_event on by one, and process_event sets the
 * current segment and sweep_x before inserting or removing. Both paths go through find_neighbours,
 * whose results pick the pairs for test_pair. A hit sets detected, which holds the sweep still
 * until 'r' makes a new set.
 */
#include "sweep_line.hpp"

#include <algorithm>
#include <stdexcept>

#include "demo/random.hpp"

namespace sweepcross {
namespace {

constexpr double max_length = 0.3;

demo::Point2 random_point() {
    demo::Point2 p;
    // Two separate statements fix the order of the draws, x before y, so a given seed repeats the
    // same set.
    p.x = demo::uniform01();
    p.y = demo::uniform01();
    return p;
}

// Compares squares, so no root is needed: dx = dy = 0.2 gives 0.08 against 0.09 and passes, dx =
// 0.3 with dy = 0.1 gives 0.10 and is drawn again.
bool too_long(const DrawnSegment& d) {
    const double dx = d.first.x - d.second.x;
    const double dy = d.first.y - d.second.y;
    return dx * dx + dy * dy > max_length * max_length;
}

demo::Segment2 as_segment(const SweepSegment& s) {
    return {{s.left.x, s.left.y}, {s.right.x, s.right.y}};
}

// Writes a crossing pair and keeps it for drawing.
void report_pair(Sweep& sweep, int first, int second, std::ostream& out) {
    out << "segments " << first << " and " << second << " intersect." << std::endl;
    sweep.pair_first = first;
    sweep.pair_second = second;
}

// Expects current_index, current_line and sweep_x to be set for this event, and active to be in
// order at sweep_x.
void insert_current(Sweep& sweep, std::ostream& out) {
    out << "Insert segment number " << sweep.current_index << std::endl;
    // Entries of equal height end up above the new one.
    const auto position = std::find_if(
        sweep.active.begin(), sweep.active.end(),
        [&](const LineKey& k) { return !key_below(k, sweep.current_line, sweep.sweep_x); });
    // With heights 0.2, 0.5, 0.8 in the list, a new 0.5 goes in at position 1; when every entry is
    // lower, position is end() and it is appended.
    sweep.active.insert(position, sweep.current_line);
    find_neighbours(sweep, out);
    // When both neighbours cross the new segment, the upper pair is the one kept.
    if (sweep.below_index != -1 && test_pair(sweep, sweep.current_index, sweep.below_index)) {
        report_pair(sweep, sweep.current_index, sweep.below_index, out);
    }
    if (sweep.above_index != -1 && test_pair(sweep, sweep.current_index, sweep.above_index)) {
        report_pair(sweep, sweep.current_index, sweep.above_index, out);
    }
}

// Taking a segment out makes the entries above and below it adjacent, so that one pair is all that
// needs testing.
void remove_current(Sweep& sweep, std::ostream& out) {
    out << "Remove segment number " << sweep.current_index << std::endl;
    // The segment's own entry is erased, found by its number: an overlapping collinear segment
    // has the same height here and must not be taken for it.
    const auto own = std::find_if(sweep.active.begin(), sweep.active.end(),
                                  [&](const LineKey& k) { return k.index == sweep.current_index; });
    // Erasing end() would be undefined behaviour, hence the check.
    if (own != sweep.active.end()) sweep.active.erase(own);
    // Works after the erase because the search compares against current_line, which still
    // describes the removed segment.
    find_neighbours(sweep, out);
    if (sweep.below_index != -1 && sweep.above_index != -1 &&
        test_pair(sweep, sweep.above_index, sweep.below_index)) {
        report_pair(sweep, sweep.above_index, sweep.below_index, out);
    }
}

}  // namespace

// Relies on left.x < right.x; equal values would divide by zero. The segment from (0.2, 0.5) to
// (0.6, 0.1) gives slope -1 and intercept 0.7, so its height at x = 0.2 is 0.5 again.
LineKey line_key(const SweepSegment& s) {
    LineKey k;
    k.slope = (s.right.y - s.left.y) / (s.right.x - s.left.x);
    k.intercept = s.left.y - s.left.x * k.slope;
    k.index = s.left.index;
    return k;
}

double height_at(const LineKey& k, double sweep_x) {
    return k.slope * sweep_x + k.intercept;
}

bool key_below(const LineKey& a, const LineKey& b, double sweep_x) {
    return height_at(a, sweep_x) < height_at(b, sweep_x);
}

bool key_above(const LineKey& a, const LineKey& b, double sweep_x) {
    return height_at(a, sweep_x) > height_at(b, sweep_x);
}

bool test_pair(Sweep& sweep, int i, int j) {
    // An index of -1 makes at() throw, so callers check for a missing neighbour first.
    const bool crossing = demo::segments_intersect(as_segment(sweep.segments.at(i)),
                                                   as_segment(sweep.segments.at(j)));
    if (crossing) sweep.detected = true;
    return crossing;
}

void generate_segments(Sweep& sweep, std::ostream& out) {
    out << "Create randomly " << sweep.segment_count() << " line segments." << std::endl;
    std::vector<DrawnSegment> drawn(sweep.segments.size());
    for (DrawnSegment& d : drawn) {
        // Endpoints at the same x would make a vertical segment with no left and right end.
        do {
            d.first = random_point();
            d.second = random_point();
        } while (too_long(d) || d.first.x == d.second.x);
    }
    begin_sweep(sweep, drawn, out);
}

// Leaves detected and step_count as they are; press_key resets both before a new set gets here.
void begin_sweep(Sweep& sweep, const std::vector<DrawnSegment>& drawn, std::ostream& out) {
    if (drawn.size() != sweep.segments.size() || drawn.empty()) {
        throw std::invalid_argument("begin_sweep: one drawn segment per segment needed");
    }
    sweep.events.clear();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const int index = static_cast<int>(i);
        SweepEndpoint p{drawn[i].first.x, drawn[i].first.y, index, left_kind};
        SweepEndpoint q{drawn[i].second.x, drawn[i].second.y, index, right_kind};
        if (p.x < q.x) {
            sweep.segments[i] = {p, q};
        } else if (p.x > q.x) {
            // The kinds are swapped before the copies are made, so the segment and its two events
            // agree on which end is left.
            p.kind = right_kind;
            q.kind = left_kind;
            sweep.segments[i] = {q, p};
        } else {
            throw std::invalid_argument("begin_sweep: a segment with both endpoints at one x");
        }
        sweep.events.push_back(p);
        sweep.events.push_back(q);
    }

    out << "Sort the x-coordinates of segment endpoints." << std::endl;
    // A segment's own endpoints differ in x, so its insertion always sorts before its removal.
    std::stable_sort(sweep.events.begin(), sweep.events.end(),
                     [](const SweepEndpoint& a, const SweepEndpoint& b) { return a.x < b.x; });

    // A sweep stopped by a found pair can leave entries behind.
    sweep.active.clear();
    sweep.above_index = -1;
    sweep.below_index = -1;
    sweep.current_event = 0;
    process_event(sweep, out);
}

void process_event(Sweep& sweep, std::ostream& out) {
    const SweepEndpoint& event = sweep.events.at(sweep.current_event);
    sweep.current_index = event.index;
    sweep.current_line = line_key(sweep.segments.at(event.index));
    sweep.sweep_x = event.x;
    if (event.kind == left_kind) {
        insert_current(sweep, out);
    } else {
        remove_current(sweep, out);
    }
}

void find_neighbours(Sweep& sweep, std::ostream& out) {
    // Positions in active first: the highest entry below the current line and the lowest above.
    int below = -1;
    int above = -1;
    const double x = sweep.sweep_x;
    for (int i = 0; i < static_cast<int>(sweep.active.size()); ++i) {
        const LineKey& k = sweep.active[i];
        if (key_below(k, sweep.current_line, x) &&
            (below == -1 || key_above(k, sweep.active[below], x))) {
            below = i;
        }
        if (key_above(k, sweep.current_line, x) &&
            (above == -1 || key_below(k, sweep.active[above], x))) {
            above = i;
        }
    }
    // Positions shift with each insertion or removal, so segment numbers are stored instead.
    sweep.below_index = below == -1 ? -1 : sweep.active[below].index;
    sweep.above_index = above == -1 ? -1 : sweep.active[above].index;
    out << "Above:" << sweep.above_index << " Below;" << sweep.below_index << std::endl;
}

demo::KeyResult press_key(Sweep& sweep, unsigned char key, std::ostream& out) {
    if (key == 'r') {
        sweep.detected = false;
        sweep.step_count = 0;
        generate_segments(sweep, out);
    } else if (!sweep.detected) {
        sweep.step_count += 1;
        // Ten segments have 20 events: the first is handled when the set is made, presses 1 to 19
        // handle the rest, and press 20 only raises the count.
        if (sweep.step_count < 2 * sweep.segment_count()) {
            sweep.current_event += 1;
            // This size is taken before the event changes the list.
            out << "Number of segments crossing the Y sweep line:" << sweep.active.size()
                << std::endl;
            process_event(sweep, out);
        }
    }
    return demo::KeyResult::redraw;
}

bool finished(const Sweep& sweep) {
    return sweep.step_count >= 2 * sweep.segment_count();
}

const SweepEndpoint& current_event_point(const Sweep& sweep) {
    return sweep.events.at(sweep.current_event);
}

void write_sweep_order(const Sweep& sweep, std::ostream& out) {
    out << "Order on the sweep line:";
    for (const LineKey& k : sweep.active) out << k.index << " ";
    out << std::endl;
}

}  // namespace sweepcross
