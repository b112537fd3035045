#pragma once

#include <functional>
#include <unordered_map>

namespace roomledger {

// Names to room numbers. A key is the address of a name's string constant: the map stores the
// pointer, hashes the pointer and compares pointers, so two keys are the same key only when
// they point to the same constant. Another string holding the same characters is another key.
using RoomMap =
    std::unordered_map<const char*, int, std::hash<const char*>, std::equal_to<const char*>>;

// The guests' names, one constant each: every use of a name is the very same key.
inline constexpr char dorrin[] = "Dorrin";
inline constexpr char pellik[] = "Pellik";
inline constexpr char ishmor[] = "Ishmor";
inline constexpr char tavvel[] = "Tavvel";

struct Guest {
    const char* name;
    int room_number;
};

// In the order they are entered.
inline constexpr Guest guests[] = {{dorrin, 423}, {pellik, 402}, {ishmor, 309}, {tavvel, 305}};

// Enters every guest through the map's access operator, in order; a guest already there gets
// the room number again and no second entry.
void enter_guests(RoomMap& room);

}  // namespace roomledger
