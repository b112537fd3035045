// orbcover: draws 200 random points in the 100-dimensional unit cube and finds a small ball
// around them by moving a centre, 10000 times, a shrinking step towards the farthest point;
// prints the radius, its guarantee and the centre. Reads and writes no files; Return ends it.
#include <iostream>
#include <memory>

#include "approximate_ball.hpp"
#include "demo/console.hpp"
#include "demo/random.hpp"

namespace {

constexpr unsigned int seed = 2005;
constexpr int point_count = 200;
constexpr double epsilon = 0.01;

// Writes [c0 c1 … c99 ] on one line: every coordinate is followed by a space.
void print_point(const orbcover::PointD& p) {
    std::cout << "[";
    for (const double coordinate : p) std::cout << coordinate << " ";
    std::cout << "]" << std::endl;
}

}  // namespace

int main() {
    demo::print_banner();
    demo::srand(seed);

    auto points = std::make_unique<orbcover::PointD[]>(point_count);
    for (int j = 0; j < point_count; ++j) orbcover::random_point(points[j]);

    std::cout << "Implementation of Badoiu-Clarkson algorithm for computing" << std::endl;
    std::cout << "a small enclosing ball in large dimensions." << std::endl;
    std::cout << std::endl;
    std::cout << "Create a set of " << point_count << " points in dimension " << orbcover::dimension
              << std::endl;

    const int iterations = orbcover::iteration_count(epsilon);
    std::cout << "Epsilon=" << epsilon << " Nb of iterations:" << iterations << std::endl;
    std::cout << "Be patient..." << std::endl;

    orbcover::PointD centre{};
    double radius = 0;
    orbcover::approximate_ball(points.get(), point_count, centre, radius, iterations);
    std::cout << "The radius r of the ball is:" << radius << std::endl;
    std::cout << "r is guaranteed to be less than " << 1 + epsilon
              << "r*, where r* is the optimal radius" << std::endl;
    std::cout << "Circumcenter:";
    print_point(centre);

    points.reset();
    demo::wait_for_return("Press Return key");
    return demo::exit_status(0);
}
