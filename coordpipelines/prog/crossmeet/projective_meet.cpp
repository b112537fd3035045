#include "projective_meet.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "demo/random.hpp"

namespace crossmeet {
namespace {

Direction unit_direction(const demo::HomPoint2& from, const demo::HomPoint2& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    return {dx / length, dy / length};
}

// Whether a point of the line through a and b (a.x <= b.x) lies on the segment: its x within
// the segment's. Every point of a vertical segment's line has the segment's x (up to the
// rounding of the cross products, which often moves it off in the last bit), so there x says
// nothing and the y decides; a point at infinity lies on no vertical segment.
bool on_segment(const demo::HomPoint2& v, const demo::HomPoint2& a, const demo::HomPoint2& b) {
    if (a.x != b.x) return a.x <= v.x && v.x <= b.x;
    return v.w != 0 && std::min(a.y, b.y) <= v.y && v.y <= std::max(a.y, b.y);
}

}  // namespace

demo::HomPoint2 random_hom_point() {
    demo::HomPoint2 v;
    v.x = demo::uniform01();
    v.y = demo::uniform01();
    v.w = 1;
    return v;
}

void normalize_w(demo::HomPoint2& v) {
    if (v.w == 0) return;
    v.x = v.x / v.w;
    v.y = v.y / v.w;
    v.w = 1;
}

void write_point(std::ostream& out, const demo::HomPoint2& v) {
    out << "[" << v.x << "," << v.y << "," << v.w << "]";
}

void draw_segments(MeetScene& scene, std::ostream& out) {
    const demo::HomPoint2 p = random_hom_point();
    const demo::HomPoint2 q = random_hom_point();
    const demo::HomPoint2 r = random_hom_point();
    const demo::HomPoint2 s = random_hom_point();
    set_segments(scene, p, q, r, s, out);
}

demo::KeyResult press_key(MeetScene& scene, std::ostream& out) {
    draw_segments(scene, out);
    return demo::KeyResult::redraw;
}

void set_segments(MeetScene& scene, demo::HomPoint2 p, demo::HomPoint2 q, demo::HomPoint2 r,
                  demo::HomPoint2 s, std::ostream& out) {
    if (p.x > q.x) std::swap(p, q);
    if (r.x > s.x) std::swap(r, s);
    scene.p = p;
    scene.q = q;
    scene.r = r;
    scene.s = s;

    scene.dir_pq = unit_direction(p, q);
    scene.dir_rs = unit_direction(r, s);
    scene.line_pq = demo::cross_product(p, q);
    scene.line_rs = demo::cross_product(r, s);
    scene.meet = demo::cross_product(scene.line_pq, scene.line_rs);
    normalize_w(scene.meet);

    out << "P=";
    write_point(out, p);
    out << "\nQ=";
    write_point(out, q);
    out << "\nR=";
    write_point(out, r);
    out << "\nS=";
    write_point(out, s);
    out << std::endl;
    out << "Intersection point of lines:" << scene.meet.x << " " << scene.meet.y << std::endl;

    scene.segments_cross = on_segment(scene.meet, p, q) && on_segment(scene.meet, r, s);
    out << (scene.segments_cross ? "Line segments intersect." : "Line segments do not intersect.")
        << std::endl;
}

}  // namespace crossmeet
