// Appending report text as printf's conversions would write it: the report
// is most of a run's output, and building its lines by hand costs a fraction
// of formatting them. A text stops at its first NUL, as "%s" stops.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

// The text as "%s" sees it: up to its first NUL.
inline std::string_view c_text(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// "%s"
inline void append_text(std::string& out, std::string_view text) {
    out += c_text(text);
}

// "%-Ns": blanks after the text up to `width`.
inline void append_left(std::string& out, std::string_view text, std::size_t width) {
    text = c_text(text);
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

// "%d", or "%-Nd" with a width.
inline void append_int(std::string& out, long value, std::size_t width = 0) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::size_t size = static_cast<std::size_t>(end - digits);
    out.append(digits, size);
    if (size < width) out.append(width - size, ' ');
}

// Copies the text to `at` and returns the end of the copy.
inline char* put_chars(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The head of every variable line of the report, "     %s [%s]": five
// blanks, the name and its type in brackets; the caller adds the rest.
// Written at `at`, which has name_and_type_room of room; returns its end.
inline std::size_t name_and_type_room(std::string_view name, std::string_view type) {
    return 8 + name.size() + type.size();
}
inline char* put_name_and_type(char* at, std::string_view name, std::string_view type) {
    at = put_chars(at, "     ");
    at = put_chars(at, c_text(name));
    at = put_chars(at, " [");
    at = put_chars(at, c_text(type));
    *at++ = ']';
    return at;
}
inline void append_name_and_type(std::string& out, std::string_view name, std::string_view type) {
    const std::size_t start = out.size();
    out.resize(start + name_and_type_room(name, type));
    char* end = put_name_and_type(out.data() + start, name, type);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// Writes the text and empties it for the next line.
inline void put_text(std::FILE* stream, std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    text.clear();
}

// Writes the text once it holds a good piece, so that a section of many
// short lines costs few writes; the caller puts what is left at its end.
inline void put_text_when_large(std::FILE* stream, std::string& text) {
    constexpr std::size_t large = 64 * 1024;
    if (text.size() >= large) put_text(stream, text);
}
