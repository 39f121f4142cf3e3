#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace ledbuck {

// A separator and "name": of an answer's fixed member, made at compile time
// and padded to a fixed size, so that each is copied with one move of
// kFixedKeyRoom bytes whatever its length: the room after the place it is
// written at must hold that many.
inline constexpr std::size_t kFixedKeyRoom = 48;

struct FixedKey {
    std::array<char, kFixedKeyRoom> bytes{};
    std::size_t size = 0;

    char* WriteAt(char* at) const
    {
        std::memcpy(at, bytes.data(), kFixedKeyRoom);
        return at + size;
    }
};

// Member names are ASCII identifiers: nothing in them needs escaping. A name
// too long for the room runs past it while being made, which a constant
// expression refuses.
constexpr FixedKey MakeFixedKey(char separator, std::string_view name)
{
    FixedKey k;
    k.bytes[k.size++] = separator;
    k.bytes[k.size++] = '"';
    for (const char c : name)
        k.bytes[k.size++] = c;
    k.bytes[k.size++] = '"';
    k.bytes[k.size++] = ':';
    return k;
}

// Whether every key is padded with zeros to its room.
constexpr bool FixedKeysFit(std::span<const FixedKey> keys)
{
    for (const FixedKey& k : keys)
        for (std::size_t i = k.size; i < kFixedKeyRoom; ++i)
            if (k.bytes[i] != 0)
                return false;
    return true;
}

} // namespace ledbuck
