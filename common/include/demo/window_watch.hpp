// The window frame's watch over its window: the program ends with exit status 0 however its
// window goes (closed, destroyed by another client, its X connection lost), and the window
// never grows beyond what the GL driver can draw. It speaks to the X server itself, so it stands
// apart from the frame; a build without X links a watch of its own that does nothing (the
// header is public for it).
#pragma once

namespace demo {

// Before glutCreateWindow: Xlib's error handlers, which serve every connection.
void prepare_window_watch();

// After glutCreateWindow: watches the new window's events as Xlib reads them.
void watch_window();

}  // namespace demo
