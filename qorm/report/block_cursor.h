// Reading one detail block (qorm/engine/detail_block.h) from bytes in
// memory, as the detail reader reads it from the file: the same steps, so
// that what is made of a block handed over as it is written is what the
// reader would make of it later.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "qorm/engine/detail_block.h"

class BlockCursor {
  public:
    explicit BlockCursor(std::string_view block) : bytes_(block) {}

    // The next character; the end reads as a line end, so that a block cut
    // short ends every loop.
    int next_char() {
        if (at_ >= bytes_.size()) return detail_line_end;
        return static_cast<unsigned char>(bytes_[at_++]);
    }

    // Skips blanks, then the word up to the next blank or line end.
    std::string_view word() {
        skip_blanks();
        const std::size_t start = at_;
        while (at_ < bytes_.size() && !is_space(bytes_[at_])) ++at_;
        return bytes_.substr(start, at_ - start);
    }

    // Skips blanks, then a signed decimal number (0 when there is none).
    long number() {
        skip_blanks();
        // The writer's own numbers, an optional '-' and a few digits as a
        // whole word, are read in place; anything else goes through strtol.
        std::size_t i = at_;
        const bool negative = i < bytes_.size() && bytes_[i] == '-';
        if (negative) ++i;
        long value = 0;
        std::size_t digits = 0;
        for (; i < bytes_.size() && digits < 10 && bytes_[i] >= '0' && bytes_[i] <= '9'; ++i) {
            value = value * 10 + (bytes_[i] - '0');
            ++digits;
        }
        if (digits != 0 && (i == bytes_.size() || is_space(bytes_[i]))) {
            at_ = i;
            return negative ? -value : value;
        }
        const std::string word_text(word());
        return std::strtol(word_text.c_str(), nullptr, 10);
    }

    // The numbers of the rest of a line, each after the character that
    // separates it, up to and with the line end.
    void numbers(std::vector<long>& into) {
        into.clear();
        while (at_ < bytes_.size() && bytes_[at_++] != detail_line_end) into.push_back(number());
    }

    // Passes the callee line, which the block starts with.
    void skip_line() {
        while (next_char() != detail_line_end) {
        }
    }

  private:
    static bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    void skip_blanks() {
        while (at_ < bytes_.size() && bytes_[at_] == detail_item_blank) ++at_;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};
