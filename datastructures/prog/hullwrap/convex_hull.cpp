/*
 * Builds a fresh random scene for each key press: the points are drawn, sorted by x as convex_hull
 * requires, and passed to it, and the hull's size is printed.
 */
#include "convex_hull.hpp"

#include <algorithm>
#include <iterator>

#include "demo/random.hpp"

namespace hullwrap {

double random_coordinate() {
    return 0.1 + 0.8 * demo::uniform01();
}

void new_point_set(HullScene& scene, std::ostream& out) {
    // Moving empty arrays in releases the old storage.
    scene.points = std::vector<demo::Point2>();
    // The hull must be empty here, since back_inserter only appends.
    scene.hull = std::vector<demo::Point2>();
    scene.points.reserve(point_count);
    for (int i = 0; i < point_count; ++i) {
        demo::Point2 p;
        // Drawing x before y fixes which set a given seed produces.
        p.x = random_coordinate();
        p.y = random_coordinate();
        scene.points.push_back(p);
    }
    std::sort(scene.points.begin(), scene.points.end(), x_less);
    convex_hull(scene.points.begin(), scene.points.end(), std::back_inserter(scene.hull),
                scene.traits);
    out << "Number of extreme points on the hull:" << scene.hull.size() << std::endl;
}

demo::KeyResult press_key(HullScene& scene, std::ostream& out) {
    new_point_set(scene, out);
    return demo::KeyResult::redraw;
}

}  // namespace hullwrap
