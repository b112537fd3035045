#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

TEST(Heapdrain, PrintsTheUnseededDrawsSortedLargestFirst) {
    // The program never seeds: its numbers are the first 100 draws from the initial state,
    // modulo 1000. The first draw, 41, prints near the end; repeats (942, 827, 538, 35) stand
    // side by side.
    const auto folder = lumenfold_test::make_scratch_folder("heapdrain");
    const auto run = run_program("heapdrain", folder, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out,
              banner +
                  "First, I add 100 integer numbers randomly.\n"
                  "Then I retrieve those numbers one by one from the priority queue.\n"
                  "995 966 962 961 954 944 942 942 931 929 912 902 895 894 890 869 868 859 842 "
                  "840 827 827 811 805 778 771 757 756 741 729 726 724 723 718 716 711 705 703 "
                  "673 667 664 662 648 644 629 626 623 604 548 547 541 538 538 537 529 500 491 "
                  "478 467 464 447 446 439 436 421 393 391 382 376 370 358 350 334 333 323 322 "
                  "316 308 299 292 288 281 264 253 190 169 153 145 141 118 106 101 84 82 41 40 "
                  "37 35 35 6 \n"
                  "\nPress Return\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
