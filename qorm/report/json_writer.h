// The writer of the JSON document: values appended to a buffer in memory,
// compactly, with no blanks between tokens. A kernel-sized document is far
// larger than memory should hold at once, so it is streamed in pieces as
// they are made, never held as a DOM. Every string's escapes and every
// number's digits are RapidJSON's (its streaming Writer, over the buffer it
// writes into), so the document's strings are escaped as a well-kept JSON
// library escapes them: '"', '\\' and the control characters, the common
// ones by their letters (\n), the rest as \u00XX with upper-case digits;
// every other byte is copied as it is, '/' and DEL included. Every string
// goes through utf8_text first, so the document is valid UTF-8 whatever the
// files hold.
//
// The commas, brackets and colons are this writer's own: the document has a
// fixed shape that its writers know, and parts of it are rendered once and
// copied in whole many times (keys, names, lists written by another
// writer), which RapidJSON's nesting checks do not allow. So the writer
// keeps no nesting: after a key or an opening bracket no comma is due,
// after any value one is.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// The bytes a writer has written. It doubles as it fills and keeps its room
// when emptied.
class JsonBuffer {
  public:
    // Room for `more` bytes after those written.
    char* room(std::size_t more) {
        if (size_ + more > capacity_) grow(size_ + more);
        return bytes_.get() + size_;
    }
    // Counts `count` bytes put in the room as written.
    void wrote(std::size_t count) { size_ += count; }
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    void put(std::string_view bytes) {
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    std::string_view written() const { return {bytes_.get(), size_}; }
    void clear() { size_ = 0; }

  private:
    void grow(std::size_t needed) {
        std::size_t capacity = capacity_ == 0 ? 4096 : 2 * capacity_;
        while (capacity < needed) capacity *= 2;
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class JsonWriter {
  public:
    // A string, taken through utf8_text, escaped and in quotes by RapidJSON
    // (json_writer.cpp).
    void text(std::string_view value) noexcept;
    // A value already rendered: a string, or an array written by another
    // writer; its bytes are copied whole.
    void raw(std::string_view value) {
        separate();
        put(value);
        comma_ = true;
    }
    // Members of an object (`"a":1,"b":2`) rendered by another writer, put
    // in as they are; none when empty.
    void members(std::string_view rendered) {
        if (rendered.empty()) return;
        raw(rendered);
    }
    // A key already rendered as a string.
    void key(std::string_view rendered) {
        separate();
        char* at = buffer_.room(rendered.size() + 1);
        std::memcpy(at, rendered.data(), rendered.size());
        at[rendered.size()] = ':';
        buffer_.wrote(rendered.size() + 1);
        comma_ = false;
    }
    // A number, its digits RapidJSON's.
    void number(int value) noexcept;
    void boolean(bool value) { raw(value ? std::string_view("true") : std::string_view("false")); }
    void null() { raw("null"); }

    void start_object() { open('{'); }
    void end_object() { close('}'); }
    void start_array() { open('['); }
    void end_array() { close(']'); }

    void field(std::string_view rendered_key, std::string_view value) {
        key(rendered_key);
        text(value);
    }
    void field(std::string_view rendered_key, int value) {
        key(rendered_key);
        number(value);
    }
    void raw_field(std::string_view rendered_key, std::string_view value) {
        key(rendered_key);
        raw(value);
    }
    void flag(std::string_view rendered_key, bool value) {
        key(rendered_key);
        boolean(value);
    }
    void null_field(std::string_view rendered_key) {
        key(rendered_key);
        null();
    }
    void start_array(std::string_view rendered_key) {
        key(rendered_key);
        start_array();
    }

    std::string_view written() const { return buffer_.written(); }
    // Empties the buffer, keeping its room, for a new root value.
    void restart() {
        buffer_.clear();
        comma_ = false;
    }
    // Writes what the buffer holds and empties it; the nesting goes on.
    void flush(std::FILE* out) {
        const std::string_view bytes = buffer_.written();
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        buffer_.clear();
    }
    bool full() const { return buffer_.written().size() >= 64 * 1024; }

  private:
    void separate() {
        if (comma_) buffer_.put(',');
    }
    void open(char bracket) {
        separate();
        buffer_.put(bracket);
        comma_ = false;
    }
    void close(char bracket) {
        buffer_.put(bracket);
        comma_ = true;
    }
    void put(std::string_view bytes) { buffer_.put(bytes); }

    JsonBuffer buffer_;
    bool comma_ = false;  // a value ended: the next key or value is after a comma
    std::string room_;    // for utf8_text
};
