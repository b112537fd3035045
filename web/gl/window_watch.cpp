// The window frame's watch in the browser: the page has no X server, no other client can
// destroy the canvas and the canvas never outgrows the GL emulation, so there is nothing to
// watch. The page itself says when a program has ended.
#include "demo/window_watch.hpp"

namespace demo {

void prepare_window_watch() {}

void watch_window() {}

}  // namespace demo
