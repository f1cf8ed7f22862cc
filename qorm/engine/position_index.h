// A hash index over the entries of a list that only grows: it holds
// positions, and the caller says what name stands at a position. The list
// keeps its names itself, so the index adds no copy of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "qorm/engine/name_hash.h"

class PositionIndex {
  public:
    // Whether a position of the list holds `name`; key_of(i) is the name at i.
    template <class KeyOf>
    bool contains(std::string_view name, KeyOf key_of) const {
        return contains(name, name_hash(name), key_of);
    }
    // The same with the name's hash, name_hash(name), computed by the caller.
    template <class KeyOf>
    bool contains(std::string_view name, std::uint64_t hash, KeyOf key_of) const {
        if (slots_.empty()) return false;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots_[i] == 0) return false;
            if (key_of(slots_[i] - 1) == name) return true;
        }
    }

    // Indexes the entry just appended at `position` (the list now holds
    // position + 1 entries).
    template <class KeyOf>
    void add(std::uint32_t position, KeyOf key_of) {
        add(position, name_hash(key_of(position)), key_of);
    }
    // The same with the hash of the name at `position`.
    template <class KeyOf>
    void add(std::uint32_t position, std::uint64_t hash, KeyOf key_of) {
        const std::size_t count = static_cast<std::size_t>(position) + 1;
        // At most three quarters full, so that every probe sequence is short.
        if (count * 4 > slots_.size() * 3) {
            std::size_t room = slots_.empty() ? 16 : slots_.size() * 2;
            while (count * 4 > room * 3) room *= 2;
            slots_.assign(room, 0);
            for (std::uint32_t i = 0; i < count; ++i) place(i, name_hash(key_of(i)));
            return;
        }
        place(position, hash);
    }

    void clear() {
        // The room goes back: a list is seldom filled again once emptied.
        slots_.clear();
        slots_.shrink_to_fit();
    }

  private:
    void place(std::uint32_t position, std::uint64_t hash) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = position + 1;
    }

    std::vector<std::uint32_t> slots_;  // position + 1; 0 when empty
};
