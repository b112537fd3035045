// pairalign: draws two random segments P1P2 and Q1Q2, finds the rotation, uniform scale and
// translation that carry the first onto the second, prints it as a 3 × 3 homogeneous matrix and
// checks it by mapping P1 and P2. Reads and writes no files; Return ends it.
#include <iostream>
#include <ostream>

#include "demo/console.hpp"
#include "demo/homography.hpp"
#include "demo/random.hpp"
#include "scaled_rigid.hpp"

namespace {

constexpr unsigned int seed = 1234;

// Writes p as [x,y |w].
std::ostream& print_hom_point(std::ostream& stream, const demo::HomPoint2& p) {
    return stream << "[" << p.x << "," << p.y << " "
                  << "|" << p.w << "]";
}

void print_check(const char* name, const demo::HomPoint2& p, const char* target_name,
                 const demo::HomPoint2& target, const demo::Matrix3& m) {
    std::cout << name << " ";
    print_hom_point(std::cout, p) << " should match to " << target_name << " ";
    print_hom_point(std::cout, target) << " :";
    print_hom_point(std::cout, pairalign::apply_transform(p, m)) << std::endl;
}

}  // namespace

int main() {
    demo::print_banner();
    demo::srand(seed);

    const demo::HomPoint2 p1 = pairalign::random_hom_point();
    const demo::HomPoint2 p2 = pairalign::random_hom_point();
    const demo::HomPoint2 q1 = pairalign::random_hom_point();
    const demo::HomPoint2 q2 = pairalign::random_hom_point();

    demo::Matrix3 m{};
    pairalign::scaled_rigid_from_segments(p1, p2, q1, q2, m);

    std::cout << "Scaled rigid transformation:" << std::endl;
    demo::print_matrix(std::cout, m);

    std::cout << "\n\nChecking..." << std::endl;
    print_check("P1", p1, "Q1", q1, m);
    print_check("P2", p2, "Q2", q2, m);

    demo::wait_for_return("Press Return key");
    return demo::exit_status(0);
}
