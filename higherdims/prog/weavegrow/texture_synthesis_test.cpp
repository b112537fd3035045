/*
 * Checks texture synthesis from its parts up to whole runs: noise, neighbourhoods, size and memory
 * limits, progress text, the nearest-sample index and then complete textures. Several pictures
 * colour each pixel with its own coordinates, so a result shows which input pixel it was copied
 * from. The generator behind demo::srand and demo::rand is shared state, so it is seeded before a
 * result that depends on its draws. An index is filled in a fixed order: set_dimension,
 * add_sample, build, and only then find_nearest.
 */
#include "texture_synthesis.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/address_sanitizer.hpp"
#include "demo/random.hpp"

namespace {

using weavegrow::PixelPos;
using Colour = std::array<std::uint8_t, 3>;

constexpr Colour black = {0, 0, 0};
constexpr Colour white = {255, 255, 255};
constexpr Colour red = {255, 0, 0};
constexpr Colour green = {0, 255, 0};

demo::RgbImage picture_of(int width, int height, const std::function<Colour(int, int)>& colour) {
    demo::RgbImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = colour(x, y);
            std::copy(c.begin(), c.end(), picture.view().at(x, y));
        }
    }
    return picture;
}

Colour colour_at(const demo::RgbImage& picture, int x, int y) {
    const std::uint8_t* p = picture.view().at(x, y);
    return {p[0], p[1], p[2]};
}

// Every pixel names its own position: red is x, green is y.
demo::RgbImage coordinate_picture(int width, int height) {
    // The casts keep only the low byte, so a picture must be at most 256 pixels on a side for its
    // colours to name positions uniquely.
    return picture_of(width, height, [](int x, int y) {
        return Colour{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7};
    });
}

// The noise start that the program uses.
demo::RgbImage noise_picture(int width, int height) {
    // Seeding on every call gives two pictures of the same size identical bytes, which the
    // repeatability test below needs. It also resets the shared generator for whatever draws next.
    demo::RgbImage picture(width, height);
    demo::srand(2005);
    weavegrow::fill_with_noise(picture);
    return picture;
}

// For half-size n the neighbourhood is n rows of 2n + 1 pixels above and n pixels to the left,
// 2n(n + 1) in all: 4 for n = 1, 12 for n = 2 and 24 for n = 3. In the last case offset -3 on a
// side of 2 must become 1; adding the side once would leave -1, so the wrap has to work for
// offsets beyond a whole picture.
TEST(GatherNeighbourhood, RowsAboveLeftToRightThenThePixelsToTheLeftWrappingRound) {
    struct Case {
        const char* what;
        int width, height, x, y, n;
        std::vector<PixelPos> expected;
    };
    const Case cases[] = {
        {"inside",
         5,
         5,
         2,
         2,
         2,
         {{0, 0},
          {1, 0},
          {2, 0},
          {3, 0},
          {4, 0},
          {0, 1},
          {1, 1},
          {2, 1},
          {3, 1},
          {4, 1},
          {0, 2},
          {1, 2}}},
        {"top left corner wraps to the bottom rows and the right end",
         4,
         3,
         0,
         0,
         2,
         {{2, 1},
          {3, 1},
          {0, 1},
          {1, 1},
          {2, 1},
          {2, 2},
          {3, 2},
          {0, 2},
          {1, 2},
          {2, 2},
          {2, 0},
          {3, 0}}},
        {"right edge wraps to the left columns", 4, 3, 3, 1, 1, {{2, 0}, {3, 0}, {0, 0}, {2, 1}}},
        {"half-size larger than the picture", 2, 2, 0, 0, 3, {{1, 1}, {0, 1}, {1, 1}, {0, 1},
                                                              {1, 1}, {0, 1}, {1, 1}, {1, 0},
                                                              {0, 0}, {1, 0}, {0, 0}, {1, 0},
                                                              {0, 0}, {1, 0}, {1, 1}, {0, 1},
                                                              {1, 1}, {0, 1}, {1, 1}, {0, 1},
                                                              {1, 1}, {1, 0}, {0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        const demo::RgbImage picture = coordinate_picture(c.width, c.height);
        // The buffer starts at 99, which is neither a coordinate in these pictures nor the
        // constant 7, so a byte left unwritten shows up as a mismatch.
        std::vector<std::uint8_t> features(c.expected.size() * 3, 99);
        weavegrow::gather_neighbourhood(picture.view(), c.x, c.y, c.n, features.data());
        std::vector<std::uint8_t> expected;
        for (const PixelPos& p : c.expected) {
            expected.insert(expected.end(),
                            {static_cast<std::uint8_t>(p.x), static_cast<std::uint8_t>(p.y), 7});
        }
        EXPECT_EQ(features, expected) << c.what;
    }
}

// The twelve bytes are the low bytes of twelve successive draws, for instance 6586 = 25 × 256 +
// 186 and 29698 = 116 × 256 + 2.
TEST(FillWithNoise, EveryByteIsOneDrawModulo256AfterTheSeed) {
    // After demo::srand(2005) the generator yields 6586, 29698, 23478, 14885, ...: their low bytes.
    const demo::RgbImage picture = noise_picture(2, 2);
    const std::vector<std::uint8_t> expected = {186, 2,   182, 37,  169, 90,
                                                125, 155, 29,  184, 117, 190};
    // Reading 12 bytes straight from the start also requires the two rows of 6 bytes to lie next
    // to each other, without padding.
    EXPECT_EQ(std::vector<std::uint8_t>(picture.pixels.get(), picture.pixels.get() + 12), expected);
    // This is the thirteenth value of the sequence. An extra draw inside the fill, say one per
    // row, would have moved the generator past it.
    EXPECT_EQ(demo::rand(), 21716) << "one draw a byte, no more";
}

// Doubling both sides gives 2w × 3 × 2h = 12wh bytes, which may not exceed 2^31 − 1, and each
// doubled side must itself be an int. The zero-area cases separate the two rules: with no bytes at
// all, 1073741824 is still refused because its double is 2^31.
TEST(GrownSizeFits, TwiceEachSideMustBeAnIntAndItsBytesWithinTheReadersLimit) {
    struct Case {
        int width, height;
        bool fits;
    };
    const Case cases[] = {
        {64, 64, true},
        {0, 0, true},
        {1, 178956970, true},   // 2 × 3 × 357913940 = 2147483640 bytes
        {1, 178956971, false},  // 2147483652 bytes, over 2^31 − 1
        {13377, 13377, true},   // 26754 × 3 × 26754 = 2147329548
        {13378, 13378, false},
        {32767, 21845, false},   // the sample itself is within the limit, four times it is not
        {1073741823, 0, true},   // 2147483646 wide, no rows
        {1073741824, 0, false},  // 2^31 wide: no int
        {0, 1073741824, false},
        {2147483647, 2147483647, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weavegrow::grown_size_fits(c.width, c.height), c.fits)
            << c.width << " x " << c.height;
    }
}

// The largest resident size the process has reached so far, in bytes.
std::int64_t peak_resident_bytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in units of 1024 bytes. The value is a high-water mark that never
    // falls, so differences between two readings show only growth beyond the earlier peak.
    return std::int64_t{usage.ru_maxrss} * 1024;
}

TEST(SynthesisBytes, BoundTheIndexAsItIsBuiltClosely) {
    // The sampler's allocator and the kd-tree are what is measured; the sanitizer's own
    // allocator pads every block.
    if (DEMO_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's allocator pads every block";
    // A 254 × 202 sample has 250 × 200 = 50000 samples of 36 bytes each: their index, added and
    // built as synthesize_texture does, takes less than the estimate (about 616 bytes a sample
    // against 640), and more than three quarters of it, so that a texture is not refused for
    // much memory it would not take. Memory the process had before and freed may be used again,
    // which makes the growth a little smaller than what the index holds.
    const int width = 254;
    const int height = 202;
    // With half-size 2 this is 50000 × 640 bytes for the samples plus 254 × 202 × 15 for the two
    // pictures, 32769620 in all, so the lower bound checked below is 24577215.
    const std::int64_t estimate = weavegrow::synthesis_bytes(width, height, 2);
    // Read right before the index is made, so that its growth alone is counted.
    const std::int64_t before = peak_resident_bytes();
    {
        weavegrow::NeighbourhoodIndex index;
        index.set_dimension(36);
        demo::srand(7);
        std::uint8_t features[36];
        // A neighbourhood reaches two rows up and two columns to either side but never down. Rows
        // therefore start at 2 and run to the bottom, while columns leave a margin of 2 at both
        // ends.
        for (int y = 2; y < height; ++y) {
            for (int x = 2; x < width - 2; ++x) {
                // 36 bytes are the 12 pixels of a half-size 2 neighbourhood times 3 colours. The
                // fixed seed makes each run add the same samples.
                for (std::uint8_t& f : features) f = static_cast<std::uint8_t>(demo::rand());
                index.add_sample(features, {x, y});
            }
        }
        index.build();
    }
    // The index is already destroyed here, but the peak still includes it.
    const std::int64_t taken = peak_resident_bytes() - before;
    EXPECT_LT(taken, estimate);
    EXPECT_GT(taken, estimate * 3 / 4);
}

TEST(SynthesisBytes, CountSamplesOnlyWhereANeighbourhoodFits) {
    // The pictures alone, the sample (3 bytes a pixel) and the texture four times its size,
    // when the sample is too narrow or too low for a neighbourhood.
    EXPECT_EQ(weavegrow::synthesis_bytes(4, 10, 2), 4 * 3 * 10 * 5);
    // Ten columns are enough, but rows with a neighbourhood start at 2 and this picture has only
    // rows 0 and 1.
    EXPECT_EQ(weavegrow::synthesis_bytes(10, 2, 2), 10 * 3 * 2 * 5);
    EXPECT_EQ(weavegrow::synthesis_bytes(0, 0, 2), 0);
    // One sample in a 5 × 3 picture: 36 doubles twice and 64 bytes beside them.
    EXPECT_EQ(weavegrow::synthesis_bytes(5, 3, 2), 640 + 5 * 3 * 3 * 5);
}

// Times are passed in rather than measured, so the test needs no waiting. In the long run row 1
// ends at 3 s and each later one takes 0.125 s: 3 + 199 × 0.125 = 27.875 gives the 28 s announced.
// Row 57 ends at 10 s with 143 × 0.125 = 17.875 s left, and the following lines come 5 s apart, at
// 15, 20 and 25 s. Since 0.125 is exact in binary, rounding cannot shift a line to a neighbouring
// row.
TEST(ProgressReport, SaysNothingOnAShortRunAndTheTimeLeftOnALongOne) {
    struct Case {
        const char* what;
        double first_row;  // seconds
        double other_rows;
        int settling_rows;
        int rows;
        std::string out;
    };
    const Case cases[] = {
        {"done within the two seconds it measures", 0.01, 0.01, 2, 100, ""},
        {"expected to take 8 s when measured", 0.08, 0.08, 2, 100, ""},
        {"a long run, its slow first row left out of the pace", 3, 0.125, 1, 200,
         "This will take about 28 s.\n"
         "Row 57 of 200, about 18 s left.\n"
         "Row 97 of 200, about 13 s left.\n"
         "Row 137 of 200, about 8 s left.\n"
         "Row 177 of 200, about 3 s left.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        weavegrow::ProgressReport report(out, c.settling_rows);
        // Zero rows done at time zero marks the start of the run, before any row is reported.
        report.row_done(0, c.rows, weavegrow::ProgressReport::Seconds(0));
        for (int done = 1; done <= c.rows; ++done) {
            const double since_start = c.first_row + (done - 1) * c.other_rows;
            report.row_done(done, c.rows, weavegrow::ProgressReport::Seconds(since_start));
        }
        EXPECT_EQ(out.str(), c.out);
    }
}

TEST(SpokenDuration, RoundsToWholeSecondsOrMinutes) {
    struct Case {
        double seconds;
        const char* said;
    };
    const Case cases[] = {{0.4, "0 s"},        {45, "45 s"},          {59.6, "1 min 0 s"},
                          {270, "4 min 30 s"}, {3599.6, "1 h 0 min"}, {7529, "2 h 5 min"},
                          {7531, "2 h 6 min"}};
    for (const Case& c : cases) {
        EXPECT_EQ(weavegrow::spoken_duration(std::chrono::duration<double>(c.seconds)), c.said)
            << c.seconds;
    }
}

// An index without samples answers (0, 0) instead of failing, whether or not it was built. No
// sample here is stored at (0, 0), so that answer cannot be confused with a real match.
TEST(NeighbourhoodIndex, FindsTheNearestSampleAndNothingWhenEmpty) {
    weavegrow::NeighbourhoodIndex index;
    index.set_dimension(3);
    const std::uint8_t query[3] = {10, 10, 10};
    EXPECT_EQ(index.find_nearest(query, 0.001), (PixelPos{0, 0})) << "no sample yet";
    index.build();
    EXPECT_EQ(index.find_nearest(query, 0.001), (PixelPos{0, 0})) << "built over no sample";

    const struct {
        std::uint8_t features[3];
        PixelPos position;
    } samples[] = {{{0, 0, 0}, {1, 1}},
                   {{200, 0, 0}, {2, 2}},
                   {{0, 200, 100}, {3, 3}},
                   {{200, 200, 200}, {4, 4}}};
    index.set_dimension(3);
    for (const auto& s : samples) index.add_sample(s.features, s.position);
    index.build();
    // The queries lie clearly nearer to one sample. For example, (0, 180, 120) is at squared
    // distance 400 + 400 = 800 from (0, 200, 100) and 46800 from the origin.
    const struct {
        std::uint8_t query[3];
        PixelPos nearest;
    } cases[] = {{{10, 10, 10}, {1, 1}},
                 {{190, 10, 0}, {2, 2}},
                 {{0, 180, 120}, {3, 3}},
                 {{255, 255, 255}, {4, 4}},
                 {{200, 0, 0}, {2, 2}}};
    for (const auto& c : cases) EXPECT_EQ(index.find_nearest(c.query, 0.001), c.nearest);

    // Setting the dimension, even to the same value, drops the samples and the tree: this query
    // found (1, 1) a moment ago.
    index.set_dimension(3);
    EXPECT_EQ(index.find_nearest(query, 0.001), (PixelPos{0, 0})) << "emptied";
}

// A sample added after the last build, or with no build at all, makes the search throw. This
// differs from an index with no samples, which answers (0, 0).
TEST(NeighbourhoodIndex, SamplesOutsideTheTreeCannotBeFound) {
    const std::uint8_t features[1] = {3};
    for (const bool built_before : {false, true}) {
        weavegrow::NeighbourhoodIndex index;
        index.set_dimension(1);
        if (built_before) index.build();
        index.add_sample(features, {1, 2});
        try {
            index.find_nearest(features, 0.001);
            // Reached only when the search returned normally. It records a failure without
            // stopping, so the other case still runs.
            ADD_FAILURE() << "no error, built before: " << built_before;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Couldn't find similar point.");
        }
    }
}

// Each index must keep its own samples and tree. The second one answers (9, 9) even for a query
// equal to a sample of the first, because it holds nothing else.
TEST(NeighbourhoodIndex, SeveralIndexesLiveSideBySide) {
    const std::uint8_t near[2] = {1, 2};
    const std::uint8_t far[2] = {250, 250};
    weavegrow::NeighbourhoodIndex first;
    first.set_dimension(2);
    first.add_sample(near, {5, 6});
    first.add_sample(far, {7, 8});
    first.build();
    {
        weavegrow::NeighbourhoodIndex second;
        second.set_dimension(2);
        second.add_sample(far, {9, 9});
        second.build();
        EXPECT_EQ(second.find_nearest(near, 0.001), (PixelPos{9, 9}));
    }
    // The second index has been destroyed by now, which must leave the first one's tree usable.
    EXPECT_EQ(first.find_nearest(far, 0.001), (PixelPos{7, 8}));
    EXPECT_EQ(first.find_nearest(near, 0.001), (PixelPos{5, 6}));
}

// Half-size 2 needs columns 2 to width − 3 and rows from 2 on, which leaves just (2, 2) here.
// Whatever the noise holds, that sample is the nearest, so its colour fills the texture.
TEST(SynthesizeTexture, FiveByThreeInputHasOneSampleWhichEveryPixelCopies) {
    const demo::RgbImage input = coordinate_picture(5, 3);
    demo::RgbImage output = noise_picture(10, 6);
    weavegrow::synthesize_texture(input, output, 2);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) EXPECT_EQ(colour_at(output, x, y), (Colour{2, 2, 7}));
    }
}

// Width 4 leaves no column between the two margins of 2, so the result is the colour of pixel (0,
// 0), the position an empty index answers.
TEST(SynthesizeTexture, FourByTenInputHasNoSampleSoEveryPixelCopiesTheTopLeftOne) {
    const demo::RgbImage input = coordinate_picture(4, 10);
    demo::RgbImage output = noise_picture(8, 20);
    weavegrow::synthesize_texture(input, output, 2);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(colour_at(output, x, y), (Colour{0, 0, 7}));
    }
}

// Counting colour channels that differ by 255, the all-black start is 6 away from sample (2, 2)
// and 19 from (2, 3), so red wins. With white edges the distances are 30 and 17, so green wins.
// Wrapping to wrong rows or columns would change what pixel (0, 0) sees and so the choice.
TEST(SynthesizeTexture, TopLeftPixelMatchesTheWrappedBottomRowsAndRightEnd) {
    // Two samples: (2, 2), whose neighbourhood is mostly black, and (2, 3), mostly white.
    const demo::RgbImage input = picture_of(5, 4, [](int x, int y) {
        if (x == 2 && y == 2) return red;
        if (x == 2 && y == 3) return green;
        return y < 2 ? black : white;
    });
    // Black everywhere, except (in the second start) the bottom two rows and the last two
    // pixels of the top row, which are what pixel (0, 0) sees.
    for (const bool white_edges : {false, true}) {
        demo::RgbImage output = picture_of(10, 8, [&](int x, int y) {
            return white_edges && (y >= 6 || (y == 0 && x >= 8)) ? white : black;
        });
        weavegrow::synthesize_texture(input, output, 2);
        EXPECT_EQ(colour_at(output, 0, 0), white_edges ? green : red);
    }
}

TEST(SynthesizeTexture, SameInputSameOutputAndEveryPixelComesFromASample) {
    // A 12 × 10 input: samples at columns 2 to 9 and rows 2 to 9.
    const demo::RgbImage input = coordinate_picture(12, 10);
    demo::RgbImage first = noise_picture(24, 20);
    weavegrow::synthesize_texture(input, first, 2);
    // Seeded afresh inside noise_picture, so both runs start from the same bytes and a difference
    // can only come from the synthesis.
    demo::RgbImage second = noise_picture(24, 20);
    weavegrow::synthesize_texture(input, second, 2);

    EXPECT_EQ(std::vector<std::uint8_t>(first.pixels.get(), first.pixels.get() + 24 * 3 * 20),
              std::vector<std::uint8_t>(second.pixels.get(), second.pixels.get() + 24 * 3 * 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            const Colour c = colour_at(first, x, y);
            // Red and green name the source pixel, so their range shows that it was a sample
            // position and not one in the margins. The 7 shows that the blue byte was copied
            // along.
            EXPECT_TRUE(c[0] >= 2 && c[0] <= 9 && c[1] >= 2 && c[1] <= 9 && c[2] == 7)
                << x << "," << y;
        }
    }
}

}  // namespace
