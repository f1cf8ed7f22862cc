// A tree of records keyed by name, as the store needs it: lookups by name
// all through the scan, and walks in ascending name order only when a
// function's detail block or the report is written. So each record has an
// address of its own that never changes, a hash index finds it, and the
// walk sorts the list of records once, the first time it is asked for after
// a change.
// The order is std::string's, byte by byte as unsigned values, the order an
// ordered map of the names would walk in; names are unique, so it is one
// order whatever the order of arrival.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qorm/engine/name_hash.h"

template <class Record>
class NameTree {
  public:
    using value_type = std::pair<const std::string, Record>;

    // Walks the records in name order.
    template <class Value>
    class basic_iterator {
      public:
        using Owner = std::unique_ptr<value_type>;
        explicit basic_iterator(const Owner* at) : at_(at) {}
        Value& operator*() const { return **at_; }
        Value* operator->() const { return at_->get(); }
        basic_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const basic_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const basic_iterator& other) const { return at_ != other.at_; }

      private:
        const Owner* at_;
    };
    using iterator = basic_iterator<value_type>;
    using const_iterator = basic_iterator<const value_type>;

    NameTree() = default;
    NameTree(const NameTree& other) { copy_from(other); }
    NameTree& operator=(const NameTree& other) {
        if (this != &other) {
            clear();
            copy_from(other);
        }
        return *this;
    }
    NameTree(NameTree&&) noexcept = default;
    NameTree& operator=(NameTree&&) noexcept = default;

    iterator begin() { return iterator(sorted_order().data()); }
    iterator end() { return iterator(sorted_order().data() + records_.size()); }
    const_iterator begin() const { return const_iterator(sorted_order().data()); }
    const_iterator end() const { return const_iterator(sorted_order().data() + records_.size()); }
    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }

    // The record of that name, or null.
    Record* lookup(std::string_view name) {
        value_type* const* slot = find_slot(name);
        return slot ? &(*slot)->second : nullptr;
    }
    const Record* lookup(std::string_view name) const {
        value_type* const* slot = find_slot(name);
        return slot ? &(*slot)->second : nullptr;
    }

    const Record& at(std::string_view name) const {
        const Record* record = lookup(name);
        if (record == nullptr) throw std::out_of_range("no record of that name");
        return *record;
    }

    // Adds a record under a name not in the tree yet; the record of the name
    // and whether it was added.
    std::pair<Record*, bool> emplace(std::string name, Record record) {
        if (Record* existing = lookup(name)) return {existing, false};
        auto owned = std::make_unique<value_type>(std::move(name), std::move(record));
        value_type* added = owned.get();
        if (sorted_ && !records_.empty() && !(records_.back()->first < added->first))
            sorted_ = false;
        records_.push_back(std::move(owned));
        add_to_index(added);
        return {&added->second, true};
    }

    void clear() {
        records_.clear();
        sorted_ = true;
        // A tree that once held a great many names gives its room back, so
        // that emptying it for the next function costs what that one holds.
        if (slots_.size() > initial_slots) {
            slots_.clear();
            slots_.shrink_to_fit();
        } else {
            std::fill(slots_.begin(), slots_.end(), nullptr);
        }
    }

  private:
    static constexpr std::size_t initial_slots = 16;

    const std::vector<std::unique_ptr<value_type>>& sorted_order() const {
        if (!sorted_) {
            std::sort(records_.begin(), records_.end(),
                      [](const auto& a, const auto& b) { return a->first < b->first; });
            sorted_ = true;
        }
        return records_;
    }

    value_type* const* find_slot(std::string_view name) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = name_hash(name) & mask;; i = (i + 1) & mask) {
            value_type* const& slot = slots_[i];
            if (slot == nullptr) return nullptr;
            if (slot->first == name) return &slot;
        }
    }

    void place(value_type* record) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = name_hash(record->first) & mask;
        while (slots_[i] != nullptr) i = (i + 1) & mask;
        slots_[i] = record;
    }

    // At most three quarters full, so that every probe sequence is short.
    void add_to_index(value_type* record) {
        if (records_.size() * 4 > slots_.size() * 3) {
            std::size_t room = slots_.empty() ? initial_slots : slots_.size() * 2;
            while (records_.size() * 4 > room * 3) room *= 2;
            slots_.assign(room, nullptr);
            for (const auto& each : records_) place(each.get());
            return;  // the new record was placed with the others
        }
        place(record);
    }

    void copy_from(const NameTree& other) {
        for (const auto& record : other.sorted_order()) emplace(record->first, record->second);
    }

    // Sorted by name when sorted_; the records themselves never move.
    mutable std::vector<std::unique_ptr<value_type>> records_;
    mutable bool sorted_ = true;
    std::vector<value_type*> slots_;  // the hash index, null when empty
};
