// A tree of records keyed by name: an ordered map for the walk in ascending
// name order, with a hash index beside it for the lookups. Every name the
// scanner meets is looked up in several trees, and a lookup through the
// map compares the name with a dozen or more stored ones; the index finds
// it with one hash and, as a rule, one comparison. Records never leave the
// tree, so the index holds the map's own iterators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qorm/engine/name_hash.h"

template <class Record>
class NameTree {
  public:
    using Map = std::map<std::string, Record, std::less<>>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;
    using value_type = typename Map::value_type;

    NameTree() = default;
    NameTree(const NameTree& other) : map_(other.map_) { rebuild(); }
    NameTree& operator=(const NameTree& other) {
        if (this != &other) {
            map_ = other.map_;
            rebuild();
        }
        return *this;
    }
    NameTree(NameTree&&) noexcept = default;
    NameTree& operator=(NameTree&&) noexcept = default;

    iterator begin() { return map_.begin(); }
    iterator end() { return map_.end(); }
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }
    bool empty() const { return map_.empty(); }
    std::size_t size() const { return map_.size(); }

    iterator find(std::string_view name) {
        const Slot* slot = lookup(name);
        return slot ? *slot : map_.end();
    }
    const_iterator find(std::string_view name) const {
        const Slot* slot = lookup(name);
        return slot ? const_iterator(*slot) : map_.end();
    }
    std::size_t count(std::string_view name) const { return lookup(name) ? 1 : 0; }

    Record& at(std::string_view name) {
        iterator found = find(name);
        return found == end() ? map_.at(std::string(name)) : found->second;
    }
    const Record& at(std::string_view name) const {
        const_iterator found = find(name);
        return found == end() ? map_.at(std::string(name)) : found->second;
    }

    template <class Key, class... Args>
    std::pair<iterator, bool> emplace(Key&& key, Args&&... args) {
        auto result = map_.emplace(std::forward<Key>(key), std::forward<Args>(args)...);
        if (result.second) add_to_index(result.first);
        return result;
    }

    void clear() {
        map_.clear();
        // A tree that once held a great many names gives its room back, so
        // that emptying it for the next function costs what that one holds.
        if (slots_.size() > initial_slots)
            slots_.clear();
        else
            for (Slot& slot : slots_) slot = Slot{};
    }

  private:
    // A slot holds the map's iterator to the record, or a value-initialised
    // iterator when empty; the hash is not kept, it is cheap to compute
    // again when the index grows.
    using Slot = iterator;
    static constexpr std::size_t initial_slots = 16;

    static bool is_empty(const Slot& slot) { return slot == Slot{}; }

    const Slot* lookup(std::string_view name) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = name_hash(name) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (is_empty(slot)) return nullptr;
            if (slot->first == name) return &slot;
        }
    }

    void place(iterator where) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = name_hash(where->first) & mask;
        while (!is_empty(slots_[i])) i = (i + 1) & mask;
        slots_[i] = where;
    }

    void add_to_index(iterator where) {
        // At most three quarters full, so that every probe sequence is short.
        if (map_.size() * 4 > slots_.size() * 3) {
            std::size_t room = slots_.empty() ? initial_slots : slots_.size() * 2;
            while (map_.size() * 4 > room * 3) room *= 2;
            slots_.assign(room, Slot{});
            for (iterator it = map_.begin(); it != map_.end(); ++it) place(it);
            return;  // the new record was placed with the others
        }
        place(where);
    }

    void rebuild() {
        slots_.clear();
        if (map_.empty()) return;
        std::size_t room = initial_slots;
        while (map_.size() * 4 > room * 3) room *= 2;
        slots_.assign(room, Slot{});
        for (iterator it = map_.begin(); it != map_.end(); ++it) place(it);
    }

    Map map_;
    std::vector<Slot> slots_;
};
