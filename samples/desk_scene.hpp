// The scene of the two book-cover pictures: book covers and a pencil on a wooden table, as the
// first picture sees it. Positions are the first picture's pixel positions; the table goes on
// beyond its frame, so a second view can look past the first's edges.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "demo/homography.hpp"
#include "plane_drawing.hpp"

namespace samples {

inline constexpr int desk_width = 1200;
inline constexpr int desk_height = 800;

class DeskScene {
  public:
    DeskScene() {
        constexpr std::array<demo::HomPoint2, 4> unit_square = {
            {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
        for (std::size_t k = 0; k < books.size(); ++k) {
            demo::compute_homography(books[k].corners, unit_square, to_cover_[k]);
        }
    }

    // The colour at first-picture position (x, y), written to pixel[0..2].
    void colour(double x, double y, std::uint8_t* pixel) const {
        double rgb[3];
        table(x, y, rgb);
        for (std::size_t k = 0; k < books.size(); ++k) {
            const PlanePoint p = map_point(to_cover_[k], x, y);
            if (p.x >= 0 && p.x < 1 && p.y >= 0 && p.y < 1) cover(books[k], p.x, p.y, rgb);
        }
        pencil(x, y, rgb);
        for (int c = 0; c < 3; ++c) {
            pixel[c] = static_cast<std::uint8_t>(std::clamp(rgb[c], 0.0, 255.0));
        }
    }

  private:
    enum class Motif { frame, stripes, rings, checks, diagonals };
    struct Book {
        // Upper left, upper right, lower right, lower left.
        std::array<demo::HomPoint2, 4> corners;
        double base[3];
        double accent[3];
        Motif motif;
        const char* title;
    };
    // The first book's corners are the four points twinpane matches between the two pictures.
    static constexpr std::array<Book, 5> books = {{
        {{{{831, 281, 1}, {948, 423, 1}, {874, 641, 1}, {788, 505, 1}}},
         {30, 95, 60},
         {230, 190, 70},
         Motif::frame,
         "ATLAS"},
        {{{{520, 110, 1}, {700, 90, 1}, {730, 360, 1}, {545, 385, 1}}},
         {190, 40, 45},
         {245, 235, 220},
         Motif::stripes,
         "MAPS"},
        {{{{1010, 160, 1}, {1150, 190, 1}, {1120, 430, 1}, {985, 400, 1}}},
         {35, 70, 170},
         {250, 250, 250},
         Motif::rings,
         "ORBIT"},
        {{{{160, 330, 1}, {400, 300, 1}, {420, 600, 1}, {180, 620, 1}}},
         {235, 130, 30},
         {60, 30, 20},
         Motif::checks,
         "GRIDS"},
        {{{{560, 500, 1}, {760, 470, 1}, {780, 740, 1}, {580, 760, 1}}},
         {110, 50, 140},
         {240, 220, 120},
         Motif::diagonals,
         "LINES"},
    }};

    // Wooden planks running slightly uphill, with wavy grain.
    static void table(double x, double y, double* rgb) {
        const double plank = std::floor((y + 0.15 * x) / 95);
        const double grain = std::sin(0.045 * x + 3 * std::sin(0.021 * y) + 1.7 * plank);
        const double seam = std::fmod(y + 0.15 * x + 9500, 95) < 3 ? -45 : 0;
        const double shade = 12 * std::fmod(std::abs(plank) * 5, 3) + seam + 14 * grain;
        rgb[0] = 150 + shade;
        rgb[1] = 102 + 0.7 * shade;
        rgb[2] = 62 + 0.4 * shade;
    }

    // Cover point (s, t), both 0 to 1 from the upper-left corner: the motif, then the title.
    static void cover(const Book& book, double s, double t, double* rgb) {
        const double u = 100 * s;  // cover units: 100 across, 130 down
        const double v = 130 * t;
        bool accent = false;
        switch (book.motif) {
            case Motif::frame:
                accent = (u > 6 && u < 9) || (u > 91 && u < 94) || (v > 6 && v < 9) ||
                         (v > 121 && v < 124);
                accent = accent && u > 6 && u < 94 && v > 6 && v < 124;
                break;
            case Motif::stripes:
                accent = v > 50 && std::fmod(v, 14) < 6;
                break;
            case Motif::rings:
                accent = v > 45 && std::fmod(std::hypot(u - 50, v - 90), 12) < 4;
                break;
            case Motif::checks:
                accent =
                    v > 45 && (static_cast<int>(u / 12.5) + static_cast<int>(v / 12.5)) % 2 == 0;
                break;
            case Motif::diagonals:
                accent = v > 45 && std::fmod(u + v, 18) < 7;
                break;
        }
        if (text_ink(book.title, 12, 14, 2.6, u, v)) accent = true;
        const double* colour = accent ? book.accent : book.base;
        for (int c = 0; c < 3; ++c) rgb[c] = colour[c];
    }

    // A yellow pencil with a dark point, lying across the lower books.
    static void pencil(double x, double y, double* rgb) {
        constexpr double ax = 470, ay = 620, bx = 720, by = 690, radius = 8;
        const double dx = bx - ax;
        const double dy = by - ay;
        const double along = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        if (along < 0 || along > 1) return;
        const double across = std::abs((x - ax) * dy - (y - ay) * dx) / std::hypot(dx, dy);
        const double half_width = along > 0.88 ? radius * (1 - along) / 0.12 : radius;
        if (across >= half_width) return;
        const bool point = along > 0.96;
        const bool wood = along > 0.88 && !point;
        rgb[0] = point ? 40 : wood ? 225 : 245;
        rgb[1] = point ? 40 : wood ? 185 : 200;
        rgb[2] = point ? 40 : wood ? 140 : 30;
    }

    std::array<demo::Matrix3, 5> to_cover_{};
};

}  // namespace samples
