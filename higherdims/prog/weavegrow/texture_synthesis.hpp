// Per-pixel texture synthesis: each output pixel, in scan order, copies the input pixel whose
// causal neighbourhood is the approximate nearest to its own, found in an ANN kd-tree.
#pragma once

#include <ANN/ANN.h>

#include <cstdint>
#include <memory>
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
// every output pixel copies input pixel (0, 0).
void synthesize_texture(const demo::RgbImage& input, demo::RgbImage& output, int n);

}  // namespace weavegrow
