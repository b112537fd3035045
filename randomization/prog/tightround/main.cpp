// tightround: draws 10000 random points in the unit square and finds the smallest disc that holds
// them all, by a randomized incremental recursion on the points that must lie on its circle,
// then prints its centre and radius. Reads and writes no files; Return ends it.
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/random.hpp"
#include "demo/segment.hpp"
#include "enclosing_disc.hpp"

namespace {
constexpr int point_count = 10000;
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Compute the smallest enclosing ball of a 2D point set." << std::endl;

    auto points = std::make_unique<demo::Point2[]>(point_count);
    demo::Point2 boundary[3];
    demo::Point2 centre = {0, 0};
    double radius = 0;

    // The generator is left unseeded: the points, and after them the shuffles of the recursion,
    // come from its initial state.
    for (int i = 0; i < point_count; ++i) {
        points[i].x = demo::uniform01();
        points[i].y = demo::uniform01();
    }

    std::cout << "Randomized optimization: Tightround" << std::endl;
    tightround::enclosing_disc(points.get(), point_count, boundary, 0, centre, radius);
    std::cout << "Center (" << centre.x << "," << centre.y << ") rad=" << radius << std::endl;

    points.reset();
    demo::wait_for_return("Press Return key");
    return demo::exit_status(0);
}
