/*
 * Fills a room map from the fixed guest table by assigning through operator[].
 */
#include "room_map.hpp"

namespace roomledger {

void enter_guests(RoomMap& room) {
    for (const Guest& guest : guests) room[guest.name] = guest.room_number;
}

}  // namespace roomledger
