// roomledger: a hash map at work. Four names go in with their room numbers, one comes back out
// through the map's access operator. The keys are the names' string constants themselves,
// compared by address. Reads and writes no files; Return ends it.
#include <iostream>

#include "demo/console.hpp"
#include "room_map.hpp"

namespace {
constexpr const char* prompt = "\nPress Return key";

// Lives for the whole run, like the guests' names it is keyed by.
roomledger::RoomMap room;
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "I hash a few names (name, room number), and access room[somebody] where "
                 "somebody is a string type."
              << std::endl;

    roomledger::enter_guests(room);

    const int pellik_room = room[roomledger::pellik];
    std::cout << "Pellik's room is " << pellik_room << "." << std::endl;

    std::cout << "\n\nCollisions are not accepted here." << std::endl;

    demo::wait_for_return(prompt);
    return demo::exit_status(0);
}
