// The programs include freeglut's header; in the browser build that is Emscripten's GLUT, whose
// missing calls web/gl supplies (glut_additions.cpp), plus the freeglut extension constants
// the sources name.
#pragma once

#include <GL/glut.h>

#ifndef GLUT_INIT_STATE
#define GLUT_INIT_STATE 0x007C
#endif
