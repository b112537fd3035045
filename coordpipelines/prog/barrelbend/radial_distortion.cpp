/*
 * Holds the arithmetic of the distortion, the key handling and the caption text with no drawing
 * calls; kappa1 belongs to the caller and is passed in each time.
 */
#include "radial_distortion.hpp"

#include <cmath>
#include <cstdio>

namespace barrelbend {
namespace {
constexpr int circle_vertices = 100;
}

double distorted_radius(double kappa1, double r) {
    return ((kappa1 * r) * r + 1) * r;
}

std::vector<demo::Point2> distorted_circle(double kappa1, double cx, double cy, double r) {
    std::vector<demo::Point2> vertices;
    for (int i = 0; i < circle_vertices; ++i) {
        // Stops one step before the full turn, so the first vertex is not repeated and the caller
        // must close the loop.
        const double theta = i * 6.2831853 / circle_vertices;
        const double rho = distorted_radius(kappa1, r);
        vertices.push_back({cx + rho * std::cos(theta), cy + rho * std::sin(theta)});
    }
    return vertices;
}

demo::KeyResult press_key(double& kappa1, unsigned char key) {
    if (key == 'q') return demo::KeyResult::quit;
    if (key == '>') kappa1 = kappa1 + kappa_step;
    if (key == '<') kappa1 = kappa1 - kappa_step;
    return demo::KeyResult::redraw;
}

void kappa_caption(double kappa1, char (&text)[256]) {
    // The array reference keeps sizeof at 256, which bounds the write.
    std::snprintf(text, sizeof text, "Radial distortions. kappa1=%e", kappa1);
}

}  // namespace barrelbend
