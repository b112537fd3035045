/*
 * Checks what the map holds once the guests are entered, and that its keys compare by address.
 */
#include "room_map.hpp"

#include <gtest/gtest.h>

namespace {

using roomledger::RoomMap;

TEST(RoomMap, HoldsEachGuestOnceAndTheLookupAddsNone) {
    RoomMap room;
    roomledger::enter_guests(room);
    EXPECT_EQ(room.size(), 4u);
    EXPECT_EQ(room[roomledger::pellik], 402);
    EXPECT_EQ(room[roomledger::dorrin], 423);
    EXPECT_EQ(room[roomledger::ishmor], 309);
    EXPECT_EQ(room[roomledger::tavvel], 305);
    // operator[] inserts a key it does not find, so an unchanged size shows that all four lookups
    // found theirs.
    EXPECT_EQ(room.size(), 4u);

    // A second round assigns to the four entries already there.
    roomledger::enter_guests(room);
    EXPECT_EQ(room.size(), 4u);
}

TEST(RoomMap, KeysAreTheConstantsNotTheirCharacters) {
    RoomMap room;
    roomledger::enter_guests(room);
    EXPECT_EQ(room.find(roomledger::pellik)->first, roomledger::pellik);  // the pointer is kept

    // Same characters, another object: another key, inserted with room number 0.
    char same_letters[] = "Pellik";
    EXPECT_EQ(room.count(same_letters), 0u);
    EXPECT_EQ(room[same_letters], 0);
    // The fifth entry comes from operator[] just above; count adds nothing.
    EXPECT_EQ(room.size(), 5u);
    EXPECT_EQ(room[roomledger::pellik], 402);
}

}  // namespace
