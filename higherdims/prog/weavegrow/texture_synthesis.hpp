// Per-pixel texture synthesis: each output pixel, in scan order, copies the input pixel whose
// causal neighbourhood is the approximate nearest to its own, found in an ANN kd-tree.
#pragma once

#include <ANN/ANN.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "demo/ppm.hpp"

namespace weavegrow {

using demo::PixelPos;

// Feature vectors of a fixed dimension, each standing for a pixel position, searched for the
// approximate nearest one under the squared Euclidean distance. Samples are added, then built
// into a kd-tree once, then searched; samples added after the build are not searched.
class NeighbourhoodIndex {
  public:
    NeighbourhoodIndex() = default;
    NeighbourhoodIndex(const NeighbourhoodIndex&) = delete;
    NeighbourhoodIndex& operator=(const NeighbourhoodIndex&) = delete;
    ~NeighbourhoodIndex();

    // Empties the index and sets the dimension d of the vectors it will hold.
    void set_dimension(int d);
    // Adds a vector of dimension bytes, each taken as a coordinate of 0 to 255, standing for
    // position. It becomes searchable at the next build.
    void add_sample(const std::uint8_t* features, PixelPos position);
    // Builds the kd-tree over the samples added so far (bucket size 1, ANN's suggested split).
    void build();
    // The position of the sample whose vector is within 1 + eps times the distance of the
    // nearest one to features; (0, 0) when the index holds no sample. Throws std::runtime_error
    // "Couldn't find similar point." if the search yields no stored sample (or the index holds
    // samples but no tree over them).
    PixelPos find_nearest(const std::uint8_t* features, double eps);
    // Empties the index and unsets the dimension.
    void clear();

  private:
    struct PointArrayRelease {
        void operator()(ANNpointArray points) const;
    };
    using PointArray = std::unique_ptr<ANNpoint[], PointArrayRelease>;

    int dimension = -1;
    std::vector<PixelPos> positions;
    std::vector<std::unique_ptr<double[]>> pending;
    // The tree refers to the points of these arrays, so they live until clear.
    std::vector<PointArray> point_sets;
    std::unique_ptr<ANNkd_tree> tree;
};

// Whether the texture grown from a width × height sample, 2 width × 2 height pixels, can be
// made and read back: each side an int and its bytes within the reader's limit of 2^31 − 1.
bool grown_size_fits(int width, int height);

// What synthesize_texture takes from the system at its peak for a width × height sample whose
// grown texture fits (grown_size_fits) and half-size n, in bytes: the sample, the grown texture and
// the search index. The index peaks as it is built, when each sample's vector is held twice (as it
// was added and in the tree's point array), with the pointers, allocation headers and position
// beside them.
std::int64_t synthesis_bytes(int width, int height, int n);

// Overwrites every byte of the picture, in buffer order, with one draw of the shared generator
// modulo 256: the noise the synthesis starts from.
void fill_with_noise(demo::RgbImage& picture);

// Gathers the causal neighbourhood of pixel (x, y) with half-size n into features,
// (n × (2n + 1) + n) × 3 bytes: the n rows above from the top one down, each over columns
// x − n to x + n, then the n pixels to the left, x − n to x − 1, each pixel as red, green, blue.
// Positions outside the picture wrap round to the other side on both axes.
void gather_neighbourhood(demo::ConstPictureView picture, int x, int y, int n,
                          std::uint8_t* features);

// Rewrites output, already holding its starting content, in scan order: each pixel copies the
// input pixel whose neighbourhood (half-size n) best matches the output pixel's, the rows above
// and the pixels to the left being those already synthesised, wrapping round at the edges.
// The samples are the input pixels whose neighbourhood lies wholly inside the input; with none,
// every output pixel copies input pixel (0, 0). rows_done(done, total) is called once the index
// is built, with done 0, and after each row of the output.
using RowsDone = std::function<void(int done, int total)>;
void synthesize_texture(
    const demo::RgbImage& input, demo::RgbImage& output, int n,
    const RowsDone& rows_done = [](int, int) {});

// Tells a person waiting for a long synthesis how long it will take. Fed, after each output
// row, the rows done and the time since the scan began (row 0), it lets the first
// settling_rows rows pass: their neighbourhoods reach into the noise at the bottom, which makes
// them far slower than the rest. Over the next two seconds it measures the pace, and if the
// whole scan will take ten seconds or more it says so ("This will take about 4 min 30 s."),
// then every five seconds the rows done and the time left at the pace since the line before
// ("Row 130 of 954, about 3 min 55 s left."). A shorter run prints nothing at all.
class ProgressReport {
  public:
    using Seconds = std::chrono::duration<double>;
    ProgressReport(std::ostream& out, int settling_rows) : out(out), settling_rows(settling_rows) {}
    void row_done(int done, int total, Seconds since_start);

  private:
    enum class Stage { settling, measuring, reporting, silent };
    std::ostream& out;
    int settling_rows;
    Stage stage = Stage::settling;
    // Where the pace is measured from: the rows done and the time then.
    int mark_done = 0;
    Seconds mark_time{};
};

// A duration as a person says it, rounded: "45 s", "4 min 30 s", "2 h 5 min".
std::string spoken_duration(std::chrono::duration<double> time);

}  // namespace weavegrow
