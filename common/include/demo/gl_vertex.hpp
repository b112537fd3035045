// The library's points handed to OpenGL: one glVertex each, in the single precision GL takes.
// For the windowed programs only (it needs the GL header and library).
#pragma once

#include <GL/gl.h>

#include "demo/quaternion.hpp"
#include "demo/segment.hpp"

namespace demo {

inline void vertex(const Point2& point) {
    glVertex2f(static_cast<float>(point.x), static_cast<float>(point.y));
}

inline void vertex(const Point3& point) {
    glVertex3f(static_cast<float>(point.x), static_cast<float>(point.y),
               static_cast<float>(point.z));
}

// The point alone as one GL_POINTS primitive, in the current colour and point size.
inline void draw_point(const Point2& point) {
    glBegin(GL_POINTS);
    vertex(point);
    glEnd();
}

inline void draw_point(const Point3& point) {
    glBegin(GL_POINTS);
    vertex(point);
    glEnd();
}

}  // namespace demo
