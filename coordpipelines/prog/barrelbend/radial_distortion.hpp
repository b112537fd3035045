#pragma once

#include <vector>

#include "demo/segment.hpp"
#include "demo/window.hpp"

namespace barrelbend {

// The change of kappa1 per key press, in units of 1 / pixel².
inline constexpr double kappa_step = 0.0001;

// The first-order radial distortion: r moves to r (1 + kappa1 r²), computed as
// ((kappa1 × r) × r + 1) × r.
double distorted_radius(double kappa1, double r);

// The 100 vertices of the circle of radius r around (cx, cy) after the distortion: again a
// circle, of radius |ρ|, turned through half a turn when ρ is negative.
std::vector<demo::Point2> distorted_circle(double kappa1, double cx, double cy, double r);

// 'q' quits; '>' and '<' add and subtract kappa_step; every other key only redraws.
demo::KeyResult press_key(double& kappa1, unsigned char key);

// "Radial distortions. kappa1=%e" into the 256-byte buffer.
void kappa_caption(double kappa1, char (&text)[256]);

}  // namespace barrelbend
