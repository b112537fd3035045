#include "convolution.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "demo/ppm.hpp"

namespace {

// A width × height picture to filter and the result, with every output byte preset to 77 so
// that a byte the filter forgot shows.
struct Filtered {
    Filtered(int width, int height, std::vector<std::uint8_t> in,
             const maskpass::Kernel& kernel = maskpass::edge_kernel())
        : width(width), height(height), in(std::move(in)), out(this->in.size(), 77) {
        maskpass::convolve(this->in.data(), width, height, out.data(), kernel);
    }
    int at(int x, int y, int ch = 0) const {
        return demo::ConstPictureView(out.data(), width, height).at(x, y)[ch];
    }

    int width;
    int height;
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
};

std::vector<std::uint8_t> uniform(int width, int height, std::uint8_t v) {
    return std::vector<std::uint8_t>(demo::picture_bytes(width, height), v);
}

// A 4 × 3 picture whose every byte differs: (37 x + 91 y + 53 ch) mod 256.
std::vector<std::uint8_t> every_byte_differs() {
    std::vector<std::uint8_t> in;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (int ch = 0; ch < 3; ++ch) in.push_back((37 * x + 91 * y + 53 * ch) % 256);
        }
    }
    return in;
}

TEST(Convolve, UniformPictureIsZeroInsideAndLightAtTheBorder) {
    // Inside, 4v − 4v = 0; a border pixel misses one neighbour (v); a corner misses two (2v).
    struct Case {
        int v, border, corner;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{40, 40, 80}, Case{100, 100, 200}, Case{200, 200, 255},
                          Case{255, 255, 255}}) {
        const Filtered f(5, 4, uniform(5, 4, static_cast<std::uint8_t>(c.v)));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                const bool x_edge = x == 0 || x == 4;
                const bool y_edge = y == 0 || y == 3;
                const int expected = x_edge && y_edge ? c.corner : x_edge || y_edge ? c.border : 0;
                for (int ch = 0; ch < 3; ++ch) {
                    EXPECT_EQ(f.at(x, y, ch), expected) << "v " << c.v << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Convolve, SingleBrightPixelStaysAndItsNeighboursClampToZero) {
    auto in = uniform(5, 5, 0);
    const demo::PictureView picture{in.data(), 5, 5};
    picture.at(2, 2)[0] = 255;  // red at the centre
    picture.at(0, 4)[1] = 30;   // green in a corner
    const Filtered f(5, 5, in);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Red: 4 × 255 clamps to 255; the four neighbours get −255, which must not wrap.
            EXPECT_EQ(f.at(x, y, 0), x == 2 && y == 2 ? 255 : 0) << x << "," << y;
            EXPECT_EQ(f.at(x, y, 1), x == 0 && y == 4 ? 120 : 0) << x << "," << y;
            EXPECT_EQ(f.at(x, y, 2), 0) << x << "," << y;
        }
    }
}

TEST(Convolve, OnePixelWideOrHighPictures) {
    // Values 10, 50, 20, 90 along the line: 4 v minus the one or two neighbours that exist,
    // 40 − 50, 200 − 10 − 20, 80 − 50 − 90, 360 − 20, clamped.
    const std::uint8_t line[4] = {10, 50, 20, 90};
    const int expected[4] = {0, 170, 0, 255};
    std::vector<std::uint8_t> in;
    for (std::uint8_t v : line) in.insert(in.end(), {v, v, v});
    const Filtered column(1, 4, in);
    const Filtered row(4, 1, in);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(column.at(0, k), expected[k]) << k;
        EXPECT_EQ(row.at(k, 0, 2), expected[k]) << k;
    }
    EXPECT_EQ(Filtered(1, 1, uniform(1, 1, 30)).at(0, 0), 120);
    EXPECT_TRUE(Filtered(0, 0, {}).out.empty());
}

TEST(Convolve, ClampsThenTruncatesTowardZero) {
    struct Case {
        double weight;
        std::uint8_t v;
        int expected;
    };
    for (const Case& c : {Case{0.7, 255, 178}, Case{0.7, 1, 0}, Case{1.5, 101, 151},
                          Case{1.5, 200, 255}, Case{-0.5, 9, 0}, Case{-0.5, 0, 0}}) {
        maskpass::Kernel single(1);
        single.rows[0][0] = c.weight;
        EXPECT_EQ(Filtered(1, 1, uniform(1, 1, c.v), single).at(0, 0), c.expected)
            << c.weight << " × " << int{c.v};
    }
}

TEST(Convolve, KernelIsNotFlipped) {
    // Weight 1 in row 0, column 1: each output pixel takes the input pixel above it.
    maskpass::Kernel above(3);
    above.rows = {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
    std::vector<std::uint8_t> in;
    for (int k = 0; k < 6; ++k) in.insert(in.end(), {std::uint8_t(10 * k + 10), 0, 0});
    const Filtered f(2, 3, in, above);  // rows (10 20) (30 40) (50 60)
    const int expected[3][2] = {{0, 0}, {10, 20}, {30, 40}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_EQ(f.at(x, y), expected[y][x]) << x << "," << y;
    }
}

TEST(Convolve, FiveByFiveKernelReachesTwoPixelsAway) {
    // One weight, in row 0 and column 4: each output pixel takes the input pixel two rows up
    // and two columns right, times the weight, or 0 where that lies off the picture. The red
    // byte of input pixel (x, y) is 16 y + x; only (2, 2) and (3, 2) have their window inside.
    const int red_rows[5][6] = {{0, 0, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0},
                                {2, 3, 4, 5, 0, 0},
                                {18, 19, 20, 21, 0, 0},
                                {34, 35, 36, 37, 0, 0}};
    std::vector<std::uint8_t> in;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) in.insert(in.end(), {std::uint8_t(16 * y + x), 200, 0});
    }
    for (const double weight : {1.0, 0.5}) {
        maskpass::Kernel reach(5);
        reach.rows[0][4] = weight;
        const Filtered f(6, 5, in, reach);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(f.at(x, y, 0), static_cast<int>(red_rows[y][x] * weight))
                    << weight << " at " << x << "," << y;
                EXPECT_EQ(f.at(x, y, 1), red_rows[y][x] == 0 ? 0 : 200 * weight)
                    << weight << " at " << x << "," << y;
            }
        }
    }
}

TEST(Convolve, ThreeByThreeWeightsInsideAndAtTheBorder) {
    // On the picture whose every byte differs. With h = 1 the pixels (1, 1) and (2, 1) have
    // their whole window inside, the others lose terms at the border. The expected bytes were
    // summed by hand in the kernel's order, row by row, left to right. Fractional weights take
    // sums in double; whole ones, of both signs with sums below 0, inside 0..255 and above it,
    // take sums in 16 bits.
    struct Case {
        const char* what;
        std::vector<std::vector<double>> rows;
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"fractional",
         {{0.25, -0.5, 0.125}, {1.5, -1, 0.75}, {0, 0.3, -0.2}},
         {
             29, 21, 13, 23,  95,  218, 73,  145, 191, 60, 103, 68,  // row 0
             20, 43, 0,  188, 176, 49,  157, 222, 255, 19, 48,  0,   // row 1
             0,  0,  0,  33,  255, 0,   255, 6,   162, 0,  0,   0,   // row 2
         }},
        {"whole, of both signs",
         {{1, -2, 3}, {-4, 5, -6}, {7, -8, 9}},
         {
             202, 202, 202, 255, 255, 0,   255, 255, 255, 0, 0, 54,   // row 0
             255, 0,   163, 0,   255, 255, 255, 0,   183, 0, 0, 0,    // row 1
             0,   255, 54,  255, 0,   0,   0,   171, 0,   0, 0, 202,  // row 2
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        maskpass::Kernel kernel(3);
        kernel.rows = c.rows;
        EXPECT_EQ(Filtered(4, 3, every_byte_differs(), kernel).out, c.expected);
    }
}

TEST(Convolve, WholeWeightSumsNearTheSixteenBitLimitDoNotWrap) {
    // With 128 as the sum of the weights' sizes every sum fits in 16 bits (255 × 128 =
    // 32 640); with 129 it does not (32 895). On a 3 × 3 picture of 255 the centre sums to
    // 255 × (centre + corner), which clamps to 0..255 and never wraps round.
    struct Case {
        double centre;
        double corner;
        int expected;
    };
    for (const Case& c :
         {Case{128, 0, 255}, Case{129, 0, 255}, Case{-128, 0, 0}, Case{-129, 0, 0},
          Case{64, 64, 255}, Case{-64, -65, 0}, Case{-64, 64, 0}, Case{65, -64, 255}}) {
        maskpass::Kernel kernel(3);
        kernel.rows[1][1] = c.centre;
        kernel.rows[2][2] = c.corner;
        std::vector<std::uint8_t> in = uniform(3, 3, 255);
        const Filtered f(3, 3, in, kernel);
        EXPECT_EQ(f.at(1, 1, 1), c.expected) << c.centre << " and " << c.corner;
    }
}

TEST(Convolve, WholeWeightsTooLargeForIntStillClampTo255) {
    // 255 × 10 000 000 does not fit in an int: such sums must not wrap round to a negative.
    maskpass::Kernel large(3);
    large.rows = {{0, 0, 0}, {0, 10000000, 0}, {0, 0, 0}};
    std::vector<std::uint8_t> in = uniform(3, 3, 0);
    demo::PictureView{in.data(), 3, 3}.at(1, 1)[2] = 255;
    const Filtered f(3, 3, in, large);
    EXPECT_EQ(f.at(1, 1, 2), 255);
    EXPECT_EQ(f.at(1, 1, 0), 0);
}

}  // namespace
