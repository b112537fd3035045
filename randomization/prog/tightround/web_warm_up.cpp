// Linked into tightround's browser build only (web/web.cmake links a room's web_warm_up.cpp,
// and no native target does): an entry the page calls in a throwaway instance
// before the real run. tightround's recursion nests 10000 levels; the engines' first tier gives
// each level a frame of its own, and a page's worker holds about 4,000 of them in Chromium, 8,000
// in Firefox. Their optimising tiers hold more than 11,000 (Chromium inlines the recursive call
// into itself, four levels to a frame), but an engine optimises a function only after it has
// run, and returned, often enough: a run that overflows never returns. This entry runs the same
// recursion on fewer points, returning each time, so that the engine optimises it; the code is
// the module's, so the real run's instance runs it optimised. The real run draws its points and
// shuffles from a fresh generator of its own, and prints what the native program prints.
#include <emscripten.h>

#include <vector>

#include "demo/random.hpp"
#include "demo/segment.hpp"
#include "enclosing_disc.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE void lumenfold_warm_up(int point_count) {
    std::vector<demo::Point2> points(point_count);
    for (demo::Point2& point : points) point = {demo::uniform01(), demo::uniform01()};
    demo::Point2 boundary[3];
    demo::Point2 centre = {0, 0};
    double radius = 0;
    tightround::enclosing_disc(points.data(), point_count, boundary, 0, centre, radius);
}
