/*
 * Grows a texture by copying sample pixels one at a time. synthesize_texture turns the pixels
 * above and to the left of each usable sample pixel into a vector, stores the vectors in a
 * NeighbourhoodIndex and builds its kd-tree once. It then gathers the same kind of vector around
 * each output pixel and copies the sample pixel that the index finds. The output is read and
 * written in the same pass, so each choice feeds later ones. The size functions let a caller
 * refuse a sample beforehand, and ProgressReport turns row counts and times into estimates.
 */
#include "texture_synthesis.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "demo/random.hpp"

namespace weavegrow {
namespace {

constexpr int bucket_size = 1;
// A match may be up to 1.001 times as far as the nearest one. An exact match is never lost to
// this, since 1.001 × 0 is still 0.
constexpr double search_eps = 0.001;

// ANN shares one empty leaf among all its kd-trees and frees it only in annClose; the index
// counts the trees alive and calls it once the last one is gone.
int live_trees = 0;

// annDeallocPt takes its pointer by reference and sets it to null, so it needs a named copy here.
struct QueryPointRelease {
    void operator()(ANNcoord* point) const {
        ANNpoint p = point;
        annDeallocPt(p);
    }
};

// The remainder of a negative number is negative or zero in C++, hence the added size: wrapped(-2,
// 10) gives -2 + 10 = 8, and wrapped(11, 10) gives 1. size must not be 0.
int wrapped(int v, int size) {
    return (v % size + size) % size;
}

}  // namespace

void NeighbourhoodIndex::PointArrayRelease::operator()(ANNpointArray points) const {
    annDeallocPts(points);
}

// Destroying the members alone would free the tree without lowering live_trees, and annClose would
// then not be reached.
NeighbourhoodIndex::~NeighbourhoodIndex() {
    clear();
}

// The order matters: clear sets dimension to -1, so it must run before the new value is stored.
void NeighbourhoodIndex::set_dimension(int d) {
    clear();
    dimension = d;
}

// Both lists grow together, so after a single build point k of the tree belongs to positions[k].
// dimension must be set before this call, as it sizes the copy.
void NeighbourhoodIndex::add_sample(const std::uint8_t* features, PixelPos position) {
    auto vector = std::make_unique<double[]>(dimension);
    for (int i = 0; i < dimension; ++i) vector[i] = features[i];
    pending.push_back(std::move(vector));
    positions.push_back(position);
}

void NeighbourhoodIndex::build() {
    const int count = static_cast<int>(pending.size());
    // ANN cannot release an array of no points (it frees its first point), so an empty build
    // makes a tree over no array.
    ANNpointArray points = nullptr;
    if (count > 0) {
        // Memory peaks here: the whole point array is allocated while every pending vector is
        // still held. The loop then frees each vector once it is copied.
        point_sets.emplace_back(annAllocPts(count, dimension));
        points = point_sets.back().get();
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < dimension; ++i) points[k][i] = pending[k][i];
            pending[k].reset();
        }
    }
    pending.clear();
    // The count may touch zero here without annClose, because a new tree follows at once.
    if (tree) {
        tree.reset();
        --live_trees;
    }
    tree = std::make_unique<ANNkd_tree>(points, count, dimension, bucket_size, ANN_KD_SUGGEST);
    ++live_trees;
}

PixelPos NeighbourhoodIndex::find_nearest(const std::uint8_t* features, double eps) {
    // This serves samples too small for a whole neighbourhood: with n = 2, a width of 4 leaves no
    // column from 2 up to 4 − 2.
    if (positions.empty()) return {0, 0};
    // A tree over no points has no root to search.
    if (tree && tree->nPoints() > 0) {
        const std::unique_ptr<ANNcoord[], QueryPointRelease> query(annAllocPt(dimension, 0));
        for (int i = 0; i < dimension; ++i) query[i] = features[i];
        // An index still at -1 after the search fails the range check below and ends in the
        // exception.
        ANNidx index = -1;
        ANNdist squared_distance = 0;
        tree->annkSearch(query.get(), 1, &index, &squared_distance, eps);
        if (index >= 0 && index < static_cast<int>(positions.size())) return positions[index];
    }
    throw std::runtime_error("Couldn't find similar point.");
}

void NeighbourhoodIndex::clear() {
    dimension = -1;
    positions.clear();
    pending.clear();
    // The tree goes first, since it refers both to the leaf that annClose frees and to the points
    // in point_sets.
    if (tree) {
        tree.reset();
        if (--live_trees == 0) annClose();
    }
    point_sets.clear();
}

// The grown texture takes 12 × width × height bytes, so the largest square sample is 13377 ×
// 13377. The test for a zero width comes before the division, which would otherwise divide by
// zero.
bool grown_size_fits(int width, int height) {
    constexpr std::int64_t largest_side = std::numeric_limits<int>::max();
    constexpr std::int64_t largest_bytes = std::numeric_limits<std::int32_t>::max();
    const std::int64_t grown_width = 2 * std::int64_t{width};
    const std::int64_t grown_height = 2 * std::int64_t{height};
    if (grown_width > largest_side || grown_height > largest_side) return false;
    // Divided rather than multiplied: the product of two such sides can overflow 64 bits.
    return grown_width == 0 || grown_height <= largest_bytes / (grown_width * 3);
}

// With n = 2 a vector has 36 coordinates and a sample costs 2 × 36 × 8 + 64 = 640 bytes. A 300 ×
// 300 picture has 298 × 296 samples, 56453120 bytes, plus 5 × 270000 for both pictures: 57803120.
std::int64_t synthesis_bytes(int width, int height, int n) {
    const std::int64_t dimension = (n + n * (2 * n + 1)) * 3;
    // The limits match the sampling loops of synthesize_texture. Without the clamp, two negative
    // counts would multiply to a positive one.
    const std::int64_t sample_rows = std::max<std::int64_t>(height - n, 0);
    const std::int64_t sample_columns = std::max<std::int64_t>(width - 2 * n, 0);
    // Each vector twice as doubles; its pointer in the pending list and in the point array, an
    // allocation header, its position, and room for the lists' growth.
    const std::int64_t bytes_per_sample = 2 * dimension * 8 + 64;
    const std::int64_t picture = std::int64_t{width} * 3 * height;
    return sample_rows * sample_columns * bytes_per_sample + picture + 4 * picture;
}

void fill_with_noise(demo::RgbImage& picture) {
    const std::size_t byte_count = demo::picture_bytes(picture.width, picture.height);
    for (std::size_t i = 0; i < byte_count; ++i) {
        picture.pixels[i] = static_cast<std::uint8_t>(demo::rand() % 256);
    }
}

void gather_neighbourhood(demo::ConstPictureView picture, int x, int y, int n,
                          std::uint8_t* features) {
    // take moves features forward itself, so the order of its calls is the layout of the vector.
    // Samples and queries must share that layout for their distances to mean anything.
    auto take = [&](int dx, int dy) {
        const std::uint8_t* pixel =
            picture.at(wrapped(x + dx, picture.width), wrapped(y + dy, picture.height));
        *features++ = pixel[0];
        *features++ = pixel[1];
        *features++ = pixel[2];
    };
    for (int dy = -n; dy < 0; ++dy) {
        for (int dx = -n; dx <= n; ++dx) take(dx, dy);
    }
    for (int dx = -n; dx < 0; ++dx) take(dx, 0);
}

void synthesize_texture(const demo::RgbImage& input, demo::RgbImage& output, int n,
                        const RowsDone& rows_done) {
    // A texture with no pixels has no rows worth walking.
    if (output.width == 0 || output.height == 0) return;
    const demo::ConstPictureView sample = input.view();
    const demo::PictureView result = output.view();
    const int side = 2 * n + 1;
    const int dimension = (n + n * side) * 3;
    NeighbourhoodIndex index;
    index.set_dimension(dimension);

    // Inside these bounds the whole neighbourhood lies within the input, so the wrap-around
    // of the gathering changes nothing.
    auto features = std::make_unique<std::uint8_t[]>(dimension);
    // Only the sides and the top need a margin, since a neighbourhood does not reach below its own
    // row.
    for (int y = n; y < sample.height; ++y) {
        for (int x = n; x < sample.width - n; ++x) {
            gather_neighbourhood(sample, x, y, n, features.get());
            index.add_sample(features.get(), {x, y});
        }
    }
    features.reset();
    index.build();

    features = std::make_unique<std::uint8_t[]>(dimension);
    // The call with done 0 lets the caller start its clock after the index is built, so that work
    // does not count towards the pace.
    rows_done(0, result.height);
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            // In the first n columns the pixels to the left wrap to the end of the same row, which
            // is not yet written and still holds its starting content.
            gather_neighbourhood(result, x, y, n, features.get());
            const PixelPos source = index.find_nearest(features.get(), search_eps);
            const std::uint8_t* from = sample.at(source.x, source.y);
            std::uint8_t* to = result.at(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
        rows_done(y + 1, result.height);
    }
}

void ProgressReport::row_done(int done, int total, Seconds since_start) {
    constexpr Seconds measuring_time{2};
    constexpr Seconds long_run{10};
    constexpr Seconds line_interval{5};
    if (done == 0 || done == total) return;
    // The time left at the pace of the rows since the mark.
    const auto time_left = [&] {
        // With the mark at row 2 and 4 s, row 12 of 102 at 6 s gives 2 × 90 / 10 = 18 s left. done
        // must be past mark_done, or this divides by zero.
        return (since_start - mark_time) * (total - done) / (done - mark_done);
    };
    // A case that returns leaves the mark where it was, so the measured stretch keeps growing; one
    // that breaks moves the mark to this row.
    switch (stage) {
        case Stage::settling:
            if (done < settling_rows) return;
            stage = Stage::measuring;
            break;
        case Stage::measuring: {
            if (since_start - mark_time < measuring_time) return;
            const Seconds whole_scan = since_start + time_left();
            if (whole_scan < long_run) {
                stage = Stage::silent;
                return;
            }
            out << "This will take about " << spoken_duration(whole_scan) << "." << std::endl;
            stage = Stage::reporting;
            break;
        }
        case Stage::reporting:
            if (since_start - mark_time < line_interval) return;
            out << "Row " << done << " of " << total << ", about " << spoken_duration(time_left())
                << " left." << std::endl;
            break;
        case Stage::silent:
            return;
    }
    mark_done = done;
    mark_time = since_start;
}

// Rounding to whole seconds before choosing the units avoids "60 s": 59.6 becomes 60 and reads "1
// min 0 s". From an hour up, minutes are rounded too, so 7530 s gives 7560 / 60 = 126 minutes, "2
// h 6 min".
std::string spoken_duration(std::chrono::duration<double> time) {
    const auto seconds = static_cast<std::int64_t>(std::lround(time.count()));
    if (seconds < 60) return std::to_string(seconds) + " s";
    if (seconds < 3600) {
        return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
    }
    const std::int64_t minutes = (seconds + 30) / 60;
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

}  // namespace weavegrow
