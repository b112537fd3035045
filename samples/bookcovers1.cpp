#include <cstdint>

#include "desk_scene.hpp"
#include "painters.hpp"

namespace samples {

// Five book covers and a pencil on a wooden table, the first of two views of it: one cover's
// corners are the points twinpane matches with the second view (bookcovers2), the others lie
// around it, so the blend shows the covers' patterns and titles in register.
demo::RgbImage paint_bookcovers1() {
    const DeskScene scene;
    demo::RgbImage picture(desk_width, desk_height);
    for (int y = 0; y < desk_height; ++y) {
        for (int x = 0; x < desk_width; ++x) {
            scene.colour(x, y, picture.view().at(x, y));
        }
    }
    return picture;
}

}  // namespace samples
