// The programs include freeglut's header; in the browser build that is Emscripten's GLUT, whose
// missing calls web/gl supplies (glut_additions.cpp).
#pragma once

#include <GL/glut.h>
