// Room for many small things that all live until the arena goes: taken one
// after another from large blocks, never given back one at a time. The body
// parts of a large tree are tens of thousands of texts made on a thread of
// their own; each taken from the allocator would grow that thread's heap a
// few pages at a time, a call to the system for each step, while a large
// block comes from the system in one piece.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

class ByteArena {
  public:
    // A copy of the bytes, valid as long as the arena.
    std::string_view keep(std::string_view bytes) {
        if (bytes.empty()) return {};
        char* at = take(bytes.size(), 1);
        std::memcpy(at, bytes.data(), bytes.size());
        return {at, bytes.size()};
    }

    // A copy of the records, which must be trivially copyable.
    template <class T>
    std::span<const T> keep(std::span<const T> records) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (records.empty()) return {};
        char* at = take(records.size_bytes(), alignof(T));
        std::memcpy(at, records.data(), records.size_bytes());
        return {reinterpret_cast<const T*>(at), records.size()};
    }

  private:
    static constexpr std::size_t block_size = std::size_t{1} << 20;

    char* take(std::size_t size, std::size_t alignment) {
        std::size_t skip =
            (alignment - reinterpret_cast<std::uintptr_t>(at_) % alignment) % alignment;
        if (at_ == nullptr || skip + size > left_) {
            const std::size_t room = std::max(block_size, size);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(room));
            at_ = blocks_.back().get();
            left_ = room;
            skip = 0;  // a new block is aligned for anything
        }
        char* const at = at_ + skip;
        at_ = at + size;
        left_ -= skip + size;
        return at;
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* at_ = nullptr;
    std::size_t left_ = 0;
};
