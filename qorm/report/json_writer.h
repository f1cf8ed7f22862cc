// The writer of the JSON document: values appended to a buffer in memory,
// compactly, with no blanks between tokens. The document has a fixed shape
// that its writers know, so the writer keeps no nesting: after a key or an
// opening bracket no comma is due, after any value one is. Strings are
// escaped as RFC 8259 asks and no more: '"', '\\' and the control
// characters, the common ones by their letters (\n), the rest as \u00XX with
// upper-case digits; every other byte is copied as it is, '/' and DEL
// included. Every string goes through utf8_text first, so the document is
// valid UTF-8 whatever the files hold.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "qorm/engine/byte_search.h"
#include "qorm/report/utf8_text.h"

class JsonWriter {
  public:
    // A string, escaped and in quotes.
    void text(std::string_view value) {
        separate();
        put_text(value);
        comma_ = true;
    }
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
        char* at = room(rendered.size() + 1);
        std::memcpy(at, rendered.data(), rendered.size());
        at[rendered.size()] = ':';
        size_ += rendered.size() + 1;
        comma_ = false;
    }
    void number(int value) {
        separate();
        char* at = room(12);
        size_ += static_cast<std::size_t>(std::to_chars(at, at + 12, value).ptr - at);
        comma_ = true;
    }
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

    std::string_view written() const { return {bytes_.get(), size_}; }
    // Empties the buffer, keeping its room, for a new root value.
    void restart() {
        size_ = 0;
        comma_ = false;
    }
    // Writes what the buffer holds and empties it; the nesting goes on.
    void flush(std::FILE* out) {
        std::fwrite(bytes_.get(), 1, size_, out);
        size_ = 0;
    }
    bool full() const { return size_ >= 64 * 1024; }

  private:
    void separate() {
        if (!comma_) return;
        *room(1) = ',';
        ++size_;
    }
    void open(char bracket) {
        separate();
        *room(1) = bracket;
        ++size_;
        comma_ = false;
    }
    void close(char bracket) {
        *room(1) = bracket;
        ++size_;
        comma_ = true;
    }
    void put(std::string_view bytes) {
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
        size_ += bytes.size();
    }

    // Room for `more` bytes after those written; the buffer doubles as it
    // fills and keeps its room across restarts.
    char* room(std::size_t more) {
        if (size_ + more > capacity_) grow(size_ + more);
        return bytes_.get() + size_;
    }
    void grow(std::size_t needed) {
        std::size_t capacity = capacity_ == 0 ? 4096 : 2 * capacity_;
        while (capacity < needed) capacity *= 2;
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    // The escape of a byte below 0x20, '"' or '\\'; 0 for one copied as it is.
    static char escape_of(unsigned char c) {
        switch (c) {
            case '"':
                return '"';
            case '\\':
                return '\\';
            case '\b':
                return 'b';
            case '\f':
                return 'f';
            case '\n':
                return 'n';
            case '\r':
                return 'r';
            case '\t':
                return 't';
            default:
                return c < 0x20 ? 'u' : 0;
        }
    }

    // Runs of bytes that need no escape are copied whole; names, the most
    // of the strings, are one such run. Eight bytes are looked at a time.
    void put_text(std::string_view value) {
        if (put_plain_text(value)) return;
        const std::string_view shown = utf8_text(value, room_);
        const char* bytes = shown.data();
        const std::size_t size = shown.size();
        // Every byte may take six: "\u00XX".
        char* at = room(2 + 6 * size);
        char* const start = at;
        *at++ = '"';
        std::size_t i = 0;
        using namespace byte_search;
        while (i < size) {
            std::size_t plain = i;
            for (; plain + word_size <= size; plain += word_size) {
                const std::uint64_t word = load_word(bytes + plain);
                const std::uint64_t marks =
                    bytes_below(word, ' ') | bytes_equal_to(word, '"') | bytes_equal_to(word, '\\');
                if (marks != 0) {
                    plain += first_marked(marks);
                    break;
                }
            }
            while (plain < size && escape_of(static_cast<unsigned char>(bytes[plain])) == 0)
                ++plain;
            std::memcpy(at, bytes + i, plain - i);
            at += plain - i;
            i = plain;
            if (i == size) break;
            const auto c = static_cast<unsigned char>(bytes[i++]);
            const char escape = escape_of(c);
            *at++ = '\\';
            *at++ = escape;
            if (escape == 'u') {
                static constexpr char hex[] = "0123456789ABCDEF";
                *at++ = '0';
                *at++ = '0';
                *at++ = hex[c >> 4];
                *at++ = hex[c & 0xF];
            }
        }
        *at++ = '"';
        size_ += static_cast<std::size_t>(at - start);
    }

    // Writes text that is plain ASCII and needs no escape, the most of the
    // strings (names are), in one pass; false, with nothing written, for
    // any other.
    bool put_plain_text(std::string_view value) {
        using namespace byte_search;
        const char* bytes = value.data();
        const std::size_t size = value.size();
        std::size_t i = 0;
        for (; i + word_size <= size; i += word_size) {
            const std::uint64_t word = load_word(bytes + i);
            if (((word & highs) | bytes_below(word, ' ') | bytes_equal_to(word, '"') |
                 bytes_equal_to(word, '\\')) != 0)
                return false;
        }
        for (; i < size; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c >= 0x80 || escape_of(c) != 0) return false;
        }
        char* at = room(size + 2);
        at[0] = '"';
        std::memcpy(at + 1, bytes, size);
        at[size + 1] = '"';
        size_ += size + 2;
        return true;
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool comma_ = false;  // a value ended: the next key or value is after a comma
    std::string room_;    // for utf8_text
};
