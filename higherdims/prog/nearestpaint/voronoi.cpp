#include "voronoi.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "demo/ppm.hpp"
#include "demo/random.hpp"

namespace nearestpaint {
namespace {

constexpr int border_reach = 3;  // the colour test looks this far down and right
constexpr int mark_half_side = 3;

}  // namespace

Sites draw_sites(int count, int size) {
    const int span = size - 2 * border_reach;
    Sites sites;
    for (int i = 0; i < count; ++i) {
        const int x = demo::rand() % span + border_reach;
        const int y = demo::rand() % span + border_reach;
        sites.site_positions.push_back({static_cast<double>(x), static_cast<double>(y)});
        sites.site_red.push_back(static_cast<std::uint8_t>(demo::rand() % 256));
        sites.site_green.push_back(static_cast<std::uint8_t>(demo::rand() % 256));
        sites.site_blue.push_back(static_cast<std::uint8_t>(demo::rand() % 256));
    }
    return sites;
}

double squared_distance(demo::Point2 p, demo::Point2 q) {
    return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
}

double point_distance(demo::Point2 p, demo::Point2 q) {
    return std::sqrt(squared_distance(p, q));
}

void label_pixels(std::span<const demo::Point2> site_positions, int size, std::int16_t* labels) {
    // The nearest site by its squared distance, which needs no square root: pixels and sites
    // lie on whole positions, so the squared distances are whole numbers, exact in int, and two
    // different ones never have the same square root. The order of the sites and a tie are
    // therefore exactly as with the distances.
    //
    // The sites are the outer loop and a row's pixels the inner one: each pixel still meets the
    // sites in their order, and keeps a site only when it is strictly nearer, but the inner
    // loop does the same few operations on a run of pixels, which the compiler spreads over
    // vector lanes, four 32-bit ones at a time. Each pixel's best distance and label so far are
    // both read before the comparison and both written back whichever way it goes: a value read
    // or written on one side of it only would be a branch, and a loop with a branch in it is not
    // spread over lanes.
    std::vector<std::int32_t> best(size);
    std::vector<std::int32_t> label(size);
    for (int y = 0; y < size; ++y) {
        std::fill(best.begin(), best.end(), std::numeric_limits<std::int32_t>::max());
        std::fill(label.begin(), label.end(), 0);
        for (std::size_t j = 0; j < site_positions.size(); ++j) {
            const int site_x = static_cast<int>(site_positions[j].x);
            // squared_distance((x, y), site j), its row term worked out once for the whole row.
            const int dy = static_cast<int>(site_positions[j].y) - y;
            const int dy2 = dy * dy;
            const auto site_label = static_cast<std::int32_t>(j);
            for (int x = 0; x < size; ++x) {
                const int dx = site_x - x;
                const int d = dx * dx + dy2;
                const std::int32_t best_so_far = best[x];
                const std::int32_t label_so_far = label[x];
                const bool nearer = d < best_so_far;
                best[x] = nearer ? d : best_so_far;
                label[x] = nearer ? site_label : label_so_far;
            }
        }
        std::transform(label.begin(), label.end(), labels + static_cast<std::ptrdiff_t>(y) * size,
                       [](std::int32_t site) { return static_cast<std::int16_t>(site); });
    }
}

void colour_cells(const Sites& sites, int size, const std::int16_t* labels, std::uint8_t* pixels) {
    const demo::PictureView picture{pixels, size, size};
    auto label_at = [&](int x, int y) { return labels[static_cast<std::ptrdiff_t>(y) * size + x]; };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* pixel = picture.at(x, y);
            pixel[0] = pixel[1] = pixel[2] = 0;
            if (x >= size - border_reach || y >= size - border_reach) continue;
            const int label = label_at(x, y);
            if (label == label_at(x, y + border_reach) && label == label_at(x + border_reach, y)) {
                pixel[0] = sites.site_red[label];
                pixel[1] = sites.site_green[label];
                pixel[2] = sites.site_blue[label];
            }
        }
    }
}

void mark_sites(std::span<const demo::Point2> site_positions, int size, std::uint8_t* pixels) {
    const demo::PictureView picture{pixels, size, size};
    for (const demo::Point2& site : site_positions) {
        const int cx = static_cast<int>(site.x);
        const int cy = static_cast<int>(site.y);
        for (int y = std::max(cy - mark_half_side, 0); y <= std::min(cy + mark_half_side, size - 1);
             ++y) {
            for (int x = std::max(cx - mark_half_side, 0);
                 x <= std::min(cx + mark_half_side, size - 1); ++x) {
                std::uint8_t* pixel = picture.at(x, y);
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
}

}  // namespace nearestpaint
