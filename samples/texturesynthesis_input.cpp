#include <algorithm>
#include <cstdint>

#include "painters.hpp"

namespace samples {
namespace {

constexpr int size = 64;
constexpr int course_height = 4;  // rows per course of bricks, the last of them mortar
constexpr int brick_length = 6;   // columns per brick, the last of them mortar
constexpr int mortar = 1;         // width of the joints

// A fixed scramble of a few integers into 0 to 255, for variation that stays the same on
// every run.
int scramble(int a, int b, int c) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^
                      static_cast<std::uint32_t>(b) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h & 255u);
}

std::uint8_t clamp_byte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

// A small brick wall for texture synthesis: courses of 5 × 3 bricks in running bond, each
// course shifted by half a brick, in one-pixel light mortar. The bricks are small and shaded
// as if lit from the upper left, so that a 5 × 5 neighbourhood can tell where in a brick it
// is; they differ a little in shade, a few are dark, each has a fine grain and some have a
// chipped corner, so the grown texture shows whether it keeps the courses and the joints
// without copying one brick over and over.
demo::RgbImage paint_texturesynthesis_input() {
    demo::RgbImage picture(size, size);
    for (int y = 0; y < size; ++y) {
        const int course = y / course_height;
        const int row_in_course = y % course_height;
        const int offset = course % 2 == 0 ? 0 : brick_length / 2;
        for (int x = 0; x < size; ++x) {
            const int along = (x + offset) % brick_length;
            const int brick = (x + offset) / brick_length;
            const int grain = scramble(x, y, 1) % 9 - 4;
            bool in_joint =
                row_in_course >= course_height - mortar || along >= brick_length - mortar;
            // A chipped corner: the top left pixel of some bricks shows mortar.
            if (!in_joint && scramble(course, brick, 2) < 60 && row_in_course == 0 && along == 0) {
                in_joint = true;
            }

            std::uint8_t* pixel = picture.view().at(x, y);
            if (in_joint) {
                const int level = 196 + grain / 2;
                pixel[0] = clamp_byte(level + 4);
                pixel[1] = clamp_byte(level);
                pixel[2] = clamp_byte(level - 12);
            } else {
                const int tone = scramble(course, brick, 3);
                const int shade = tone < 24 ? 72 : 94 + tone % 12;  // percent; a few dark bricks
                // Light from the upper left: each brick darkens to the right and downward.
                const int light = 14 * (2 - along) + 16 * (1 - row_in_course) + grain;
                pixel[0] = clamp_byte(170 * shade / 100 + light);
                pixel[1] = clamp_byte(72 * shade / 100 + light / 2);
                pixel[2] = clamp_byte(48 * shade / 100 + light / 2);
            }
        }
    }
    return picture;
}

}  // namespace samples
