// Places (indexes into a list) found by the address of a record: an open
// table of at least twice as many slots as addresses, doubled as it fills,
// so that a lookup takes a probe or two into one array where a node-based
// map would follow a pointer or two for each.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class AddressIndex {
  public:
    static constexpr std::size_t none_such = static_cast<std::size_t>(-1);

    // The place of the address, or none_such (always for null, which marks
    // an empty slot).
    std::size_t find(const void* address) const {
        if (address == nullptr || slots_.empty()) return none_such;
        for (std::size_t i = first_slot(address);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].address == address) return slots_[i].place;
            if (slots_[i].address == nullptr) return none_such;
        }
    }

    // The place of the address; one it does not have yet gets `place`.
    // Null is never taken in: none_such.
    std::size_t insert(const void* address, std::size_t place) {
        if (address == nullptr) return none_such;
        if (2 * (count_ + 1) > slots_.size()) grow();
        std::size_t i = first_slot(address);
        for (; slots_[i].address != nullptr; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].address == address) return slots_[i].place;
        slots_[i] = Slot{address, place};
        ++count_;
        return place;
    }

    std::size_t size() const { return count_; }

  private:
    struct Slot {
        const void* address = nullptr;
        std::size_t place = 0;
    };

    // The high bits of the address times a large odd number: records that
    // lie side by side differ little in their low bits.
    std::size_t first_slot(const void* address) const {
        return static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15u) >> shift_);
    }

    void grow() {
        const std::size_t size = slots_.empty() ? 64 : 2 * slots_.size();
        shift_ = 64 - std::countr_zero(size);
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        for (const Slot& slot : old) {
            if (slot.address == nullptr) continue;
            std::size_t i = first_slot(slot.address);
            while (slots_[i].address != nullptr) i = (i + 1) & (size - 1);
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    int shift_ = 64;  // set by the first growth
};
