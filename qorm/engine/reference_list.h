// The occurrences of one name, oldest first. Most names of a body are seen
// on one or two lines, so the list keeps its first two entries inside the
// record, in the room a pointer to further ones would take, and allocates
// only for a name seen more often: every variable a body meets would
// otherwise cost an allocation when first seen and a release when the body
// ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

// One occurrence of a name: a line of a module. A negative line -n means the
// name is assigned on line n (made by reference_line, read by is_assigned_line
// and line_number_of).
struct LineRef {
    std::int32_t line = 0;
    std::int16_t module_index = 0;
};

// The line as a reference records it: negative when the name is assigned
// there, so that the mark costs no room of its own.
inline std::int32_t reference_line(std::int32_t line, bool assigned) {
    return assigned ? -line : line;
}

// Whether a recorded line is one where the name is assigned.
inline bool is_assigned_line(std::int32_t recorded) {
    return recorded < 0;
}

// The line number of a recorded line, mark taken off (whole even for the
// most negative value, which has no positive counterpart).
inline std::uint32_t line_number_of(std::int32_t recorded) {
    return recorded < 0 ? 0u - static_cast<std::uint32_t>(recorded)
                        : static_cast<std::uint32_t>(recorded);
}

class ReferenceList {
  public:
    using value_type = LineRef;
    using iterator = LineRef*;
    using const_iterator = const LineRef*;

    ReferenceList() = default;
    ReferenceList(const ReferenceList& other) { append_all(other); }
    ReferenceList& operator=(const ReferenceList& other) {
        if (this != &other) {
            size_ = 0;
            append_all(other);
        }
        return *this;
    }
    ReferenceList(ReferenceList&& other) noexcept { take(other); }
    ReferenceList& operator=(ReferenceList&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~ReferenceList() { release(); }

    void push_back(LineRef ref) {
        if (size_ == capacity_) grow(size_ + 1);
        data()[size_++] = ref;
    }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    LineRef* data() { return is_local() ? storage_.local : storage_.heap; }
    const LineRef* data() const { return is_local() ? storage_.local : storage_.heap; }
    LineRef* begin() { return data(); }
    LineRef* end() { return data() + size_; }
    const LineRef* begin() const { return data(); }
    const LineRef* end() const { return data() + size_; }
    const LineRef& operator[](std::size_t i) const { return data()[i]; }
    const LineRef& back() const { return data()[size_ - 1]; }

  private:
    static constexpr std::uint32_t local_capacity = 2;
    static constexpr std::uint32_t first_heap_capacity = 8;

    bool is_local() const { return capacity_ == local_capacity; }

    // Room for at least `needed` entries; the entries move along.
    void grow(std::size_t needed) {
        std::size_t capacity = std::max<std::size_t>(first_heap_capacity, capacity_ * 2u);
        while (capacity < needed) capacity *= 2;
        auto* room = static_cast<LineRef*>(::operator new(capacity * sizeof(LineRef)));
        std::memcpy(static_cast<void*>(room), data(), size_ * sizeof(LineRef));
        release();
        storage_.heap = room;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }

    void append_all(const ReferenceList& other) {
        if (other.size_ > capacity_) grow(other.size_);
        std::memcpy(static_cast<void*>(data()), other.data(), other.size_ * sizeof(LineRef));
        size_ = other.size_;
    }

    // The other list's entries, its own room included; it is left empty.
    void take(ReferenceList& other) {
        if (other.is_local()) {
            std::copy(other.storage_.local, other.storage_.local + other.size_, storage_.local);
        } else {
            storage_.heap = other.storage_.heap;
            capacity_ = other.capacity_;
            other.become_local();
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    void release() {
        if (!is_local()) {
            ::operator delete(static_cast<void*>(storage_.heap));
            become_local();
        }
    }

    void become_local() {
        for (LineRef& ref : storage_.local) new (&ref) LineRef{};
        capacity_ = local_capacity;
    }

    union Storage {
        Storage() : local{} {}
        LineRef local[local_capacity];
        LineRef* heap;
    } storage_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = local_capacity;
};
