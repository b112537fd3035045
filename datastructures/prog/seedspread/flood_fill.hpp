// Breadth-first area flood fill driven by a fixed-capacity ring-buffer queue of pixel positions.
#pragma once

#include <cstdint>
#include <memory>

#include "demo/ppm.hpp"

namespace seedspread {

using demo::PixelPos;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// A first-in first-out queue in a ring of slot_count slots, one of which always stays free:
// it holds at most capacity positions. Misuse (adding to a full queue, taking from an empty
// one) is reported on standard error and changes nothing.
struct PixelQueue {
    static constexpr int slot_count = 40000;
    static constexpr int capacity = slot_count - 1;

    PixelQueue();

    // Appends (x, y), or prints "Enqueue impossible" when the queue is full.
    void enqueue(int x, int y);
    // Drops the oldest entry, or prints "Dequeue impossible" when the queue is empty.
    void dequeue();
    // Copies the oldest entry to position, or prints "Head impossible" and leaves it unchanged.
    void head(PixelPos& position) const;

    std::unique_ptr<PixelPos[]> items;  // slot_count slots, all (0, 0) at first
    int front = 0;                      // slot of the oldest entry
    int rear = -1;                      // slot of the newest entry
    int count = 0;
};

// Paints the 4-connected area of target-coloured pixels that holds the seed with the fill
// colour, breadth first, in place in the width × height RGB picture. A seed outside the
// picture or not exactly of the target colour changes nothing, and so do equal target and
// fill colours. When the queue runs full the fill stops short of the whole area. Returns 1.
int flood_fill(std::uint8_t* pixels, int width, int height, int seed_x, int seed_y, Rgb target,
               Rgb fill);

}  // namespace seedspread
