/*
 * Spreads a fill colour from a seed pixel over the 4-connected pixels of the target colour. A
 * matching pixel is painted and queued in one step; when it reaches the head of the queue, its
 * neighbours are tried in turn. The queue is a ring whose two indices wrap to slot 0, and its
 * count alone tells full from empty.
 */
#include "flood_fill.hpp"

#include <iostream>

namespace seedspread {

PixelQueue::PixelQueue() : items(std::make_unique<PixelPos[]>(slot_count)) {}

void PixelQueue::enqueue(int x, int y) {
    if (count == capacity) {
        std::cerr << "Enqueue impossible" << std::endl;
        return;
    }
    // rear starts at -1, so the first entry lands in slot 0; after slot 39999 comes slot 0 again.
    rear = rear + 1 == slot_count ? 0 : rear + 1;
    items[rear] = {x, y};
    ++count;
}

void PixelQueue::dequeue() {
    if (count == 0) {
        std::cerr << "Dequeue impossible" << std::endl;
        return;
    }
    front = front + 1 == slot_count ? 0 : front + 1;
    --count;
}

void PixelQueue::head(PixelPos& position) const {
    if (count == 0) {
        std::cerr << "Head impossible" << std::endl;
        return;
    }
    position = items[front];
}

namespace {

bool matches(const std::uint8_t* pixel, Rgb colour) {
    return pixel[0] == colour.red && pixel[1] == colour.green && pixel[2] == colour.blue;
}

void paint(std::uint8_t* pixel, Rgb colour) {
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
}

}  // namespace

int flood_fill(std::uint8_t* pixels, int width, int height, int seed_x, int seed_y, Rgb target,
               Rgb fill) {
    const bool inside = seed_x >= 0 && seed_x < width && seed_y >= 0 && seed_y < height;
    // With equal colours a painted pixel would match again and the fill would never end.
    const bool same_colours =
        target.red == fill.red && target.green == fill.green && target.blue == fill.blue;
    if (!inside || same_colours) return 1;

    const demo::PictureView picture{pixels, width, height};
    PixelQueue queue;
    // Painting a pixel as it is queued keeps it from being queued twice.
    auto visit = [&](int x, int y) {
        std::uint8_t* pixel = picture.at(x, y);
        if (!matches(pixel, target)) return;
        paint(pixel, fill);
        queue.enqueue(x, y);
    };

    visit(seed_x, seed_y);
    while (queue.count > 0) {
        PixelPos p;
        queue.head(p);
        // visit does not check coordinates, so these four tests keep it inside the picture: a
        // pixel at x = width - 1 has no right neighbour to try.
        if (p.x > 0) visit(p.x - 1, p.y);
        if (p.x < width - 1) visit(p.x + 1, p.y);
        if (p.y > 0) visit(p.x, p.y - 1);
        if (p.y < height - 1) visit(p.x, p.y + 1);
        // The entry is dropped only after its neighbours are queued, so it takes up a place until
        // then.
        queue.dequeue();
    }
    return 1;
}

}  // namespace seedspread
