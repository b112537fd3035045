// A discrete Voronoi diagram: every pixel labelled with its nearest site by brute force, cells
// painted in their sites' colours with black borders and a black square on each site.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "demo/segment.hpp"

namespace nearestpaint {

// The sites as tables indexed by site number: where each lies and its colour.
struct Sites {
    std::vector<demo::Point2> site_positions;  // x a column, y a row, whole numbers
    std::vector<std::uint8_t> site_red;
    std::vector<std::uint8_t> site_green;
    std::vector<std::uint8_t> site_blue;
};

// Draws count sites for a size × size picture from the shared generator, five draws a site in
// the order x, y, red, green, blue: x and y from 3 to size − 4, each colour byte the low 8 bits
// of its draw. size is at least 7.
Sites draw_sites(int count, int size);

// The Euclidean distance from p to q, and its square.
double point_distance(demo::Point2 p, demo::Point2 q);
double squared_distance(demo::Point2 p, demo::Point2 q);

// Sets labels[y × size + x] to the index of the site nearest to (x, y) for the size × size
// grid, rows outer. Only a strictly nearer site replaces the one found so far, so a tie goes
// to the lowest index. There is at least one site, and fewer than 32768; the sites lie on whole
// positions, none 32768 or more columns or rows away from a pixel (the squared distances are
// worked out in int).
void label_pixels(std::span<const demo::Point2> site_positions, int size, std::int16_t* labels);

// Paints pixel (x, y) of the size × size RGB picture in its site's colour when the pixels three
// below and three to the right carry the same label, otherwise black: borders come out three
// pixels wide, on the upper and left side of each cell boundary. The last three rows and
// columns have no pixels three further on and are black.
void colour_cells(const Sites& sites, int size, const std::int16_t* labels, std::uint8_t* pixels);

// A black 7 × 7 square centred on every site, clipped to the picture.
void mark_sites(std::span<const demo::Point2> site_positions, int size, std::uint8_t* pixels);

}  // namespace nearestpaint
