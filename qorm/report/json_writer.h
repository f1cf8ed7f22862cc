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

// RapidJSON copies runs of plain characters sixteen at a time with SSE2,
// which every x86-64 processor has.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "qorm/report/utf8_text.h"

// RapidJSON's writer with only its scalars in use: a string escaped and in
// quotes, a number's digits, appended to the buffer it was made over. It
// keeps no state between calls, so one is made for each.
class JsonScalars : private rapidjson::Writer<rapidjson::StringBuffer> {
  public:
    explicit JsonScalars(rapidjson::StringBuffer& buffer) : Writer(buffer) {}
    void text(std::string_view utf8) {
        WriteString(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    }
    void number(int value) { WriteInt(value); }
};

class JsonWriter {
  public:
    // A string, escaped and in quotes.
    void text(std::string_view value) {
        separate();
        JsonScalars(buffer_).text(utf8_text(value, room_));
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
        char* at = buffer_.Push(rendered.size() + 1);
        std::memcpy(at, rendered.data(), rendered.size());
        at[rendered.size()] = ':';
        comma_ = false;
    }
    void number(int value) {
        separate();
        JsonScalars(buffer_).number(value);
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

    std::string_view written() const { return {buffer_.GetString(), buffer_.GetSize()}; }
    // Empties the buffer, keeping its room, for a new root value.
    void restart() {
        buffer_.Clear();
        comma_ = false;
    }
    // Writes what the buffer holds and empties it; the nesting goes on.
    void flush(std::FILE* out) {
        std::fwrite(buffer_.GetString(), 1, buffer_.GetSize(), out);
        buffer_.Clear();
    }
    bool full() const { return buffer_.GetSize() >= 64 * 1024; }

  private:
    void separate() {
        if (comma_) buffer_.Put(',');
    }
    void open(char bracket) {
        separate();
        buffer_.Put(bracket);
        comma_ = false;
    }
    void close(char bracket) {
        buffer_.Put(bracket);
        comma_ = true;
    }
    void put(std::string_view bytes) {
        std::memcpy(buffer_.Push(bytes.size()), bytes.data(), bytes.size());
    }

    // The buffer grows as it fills and keeps its room across restarts.
    rapidjson::StringBuffer buffer_;
    bool comma_ = false;  // a value ended: the next key or value is after a comma
    std::string room_;    // for utf8_text
};
