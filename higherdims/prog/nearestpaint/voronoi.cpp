#include "voronoi.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "demo/random.hpp"

namespace nearestpaint {
namespace {

constexpr int border_reach = 3;  // the colour test looks this far down and right
constexpr int mark_half_side = 3;

std::uint8_t* pixel_at(std::uint8_t* pixels, int size, int x, int y) {
    return pixels + (static_cast<std::ptrdiff_t>(y) * size + x) * 3;
}

}  // namespace

std::vector<Site> draw_sites(int count, int size) {
    const int span = size - 2 * border_reach;
    std::vector<Site> sites(count);
    for (Site& site : sites) {
        site.position.x = demo::rand() % span + border_reach;
        site.position.y = demo::rand() % span + border_reach;
        site.red = static_cast<std::uint8_t>(demo::rand() % 256);
        site.green = static_cast<std::uint8_t>(demo::rand() % 256);
        site.blue = static_cast<std::uint8_t>(demo::rand() % 256);
    }
    return sites;
}

double point_distance(demo::Point2 p, demo::Point2 q) {
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
}

void label_pixels(std::span<const Site> sites, int size, std::int16_t* labels) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const demo::Point2 sample = {static_cast<double>(x), static_cast<double>(y)};
            double best = 1e30;
            std::int16_t label = 0;
            for (std::size_t j = 0; j < sites.size(); ++j) {
                const double d = point_distance(sample, sites[j].position);
                if (d < best) {
                    best = d;
                    label = static_cast<std::int16_t>(j);
                }
            }
            labels[static_cast<std::ptrdiff_t>(y) * size + x] = label;
        }
    }
}

void colour_cells(std::span<const Site> sites, int size, const std::int16_t* labels,
                  std::uint8_t* pixels) {
    auto label_at = [&](int x, int y) { return labels[static_cast<std::ptrdiff_t>(y) * size + x]; };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* pixel = pixel_at(pixels, size, x, y);
            pixel[0] = pixel[1] = pixel[2] = 0;
            if (x >= size - border_reach || y >= size - border_reach) continue;
            const int label = label_at(x, y);
            if (label == label_at(x, y + border_reach) && label == label_at(x + border_reach, y)) {
                pixel[0] = sites[label].red;
                pixel[1] = sites[label].green;
                pixel[2] = sites[label].blue;
            }
        }
    }
}

void mark_sites(std::span<const Site> sites, int size, std::uint8_t* pixels) {
    for (const Site& site : sites) {
        const int cx = static_cast<int>(site.position.x);
        const int cy = static_cast<int>(site.position.y);
        for (int y = std::max(cy - mark_half_side, 0); y <= std::min(cy + mark_half_side, size - 1);
             ++y) {
            for (int x = std::max(cx - mark_half_side, 0);
                 x <= std::min(cx + mark_half_side, size - 1); ++x) {
                std::uint8_t* pixel = pixel_at(pixels, size, x, y);
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
}

}  // namespace nearestpaint
