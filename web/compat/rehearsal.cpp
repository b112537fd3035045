// A rehearsal of a console program's run without its work: the banner, a 1 × 1 picture written
// and read back as the programs write and read theirs, the closing prompt and the exit. The
// browser build carries out these file and stream calls in JavaScript, which the engine compiles
// only when a function is first called: about 2 ms of every run. A console page's worker
// rehearses in a throwaway instance of the module before the program's run (web/page/console.js),
// and the run, in a fresh instance of its own, finds them compiled.
#include <cstdint>
#include <cstdlib>

#include "demo/console.hpp"
#include "demo/ppm.hpp"

extern "C" void lumenfold_rehearse() {
    demo::print_banner();
    const std::uint8_t black[3] = {};
    int width = 0;
    int height = 0;
    const bool written = demo::write_ppm(black, 1, 1, "rehearsal.ppm") &&
                         demo::read_ppm("rehearsal.ppm", width, height) != nullptr;
    demo::wait_for_return();
    std::exit(demo::exit_status(written ? 0 : 1));
}
