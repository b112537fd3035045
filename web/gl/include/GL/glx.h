// GLX in the browser build: the page's canvas is no X drawable and no X server runs, so there
// is no current display (x11_stand_ins.cpp).
#pragma once

#include <X11/Xlib.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef XID GLXDrawable;

Display* glXGetCurrentDisplay(void);
GLXDrawable glXGetCurrentDrawable(void);

#ifdef __cplusplus
}
#endif
