/*
 * Turns the bytes that followed an ESC into the key bytes the program reads, or reports that the
 * sequence is incomplete, unknown or none at all. Nothing is remembered between calls, so each
 * call needs all the bytes since the ESC, not just the newest one. The first byte picks the path:
 * '[' leads to the parser of control sequences, 'O' to a single letter. Both share the letter
 * table, while sequences closed by '~' are looked up by number.
 */
#include "host/escape_sequence.h"

#include "host/keyboard.h"

namespace host {
namespace {

constexpr std::size_t longest_sequence = 16;

// An extended key is two bytes, a 0 and then the scan code.
EscapeDecode extended_key(std::uint8_t scan_code) {
    return {EscapeOutcome::key, {0, scan_code}};
}

EscapeDecode unknown() {
    return {EscapeOutcome::unknown, {}};
}

// The final letter of a cursor-key sequence, as in ESC [ A or ESC O A.
EscapeDecode letter_key(char letter) {
    switch (letter) {
        case 'A':
            return extended_key(scan::up);
        case 'B':
            return extended_key(scan::down);
        case 'C':
            return extended_key(scan::right);
        case 'D':
            return extended_key(scan::left);
        case 'H':
            return extended_key(scan::home);
        case 'F':
            return extended_key(scan::end);
        case 'P':
            return extended_key(scan::f1);
        // Counting up from scan::f1 relies on the function keys having consecutive scan codes,
        // here and in numbered_key.
        case 'Q':
            return extended_key(scan::f1 + 1);
        case 'R':
            return extended_key(scan::f1 + 2);
        case 'S':
            return extended_key(scan::f1 + 3);
        default:
            return unknown();
    }
}

// The number of an editing-key sequence, as in ESC [ 4 ~.
EscapeDecode numbered_key(int number) {
    switch (number) {
        case 1:
        case 7:
            return extended_key(scan::home);
        case 2:
            return extended_key(scan::insert);
        case 3:
            return extended_key(scan::del);
        case 4:
        case 8:
            return extended_key(scan::end);
        case 5:
            return extended_key(scan::page_up);
        case 6:
            return extended_key(scan::page_down);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            // Number 11 gives scan::f1 itself and 15 gives scan::f1 + 4.
            return extended_key(static_cast<std::uint8_t>(scan::f1 + number - 11));
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            // The numbering skips 16, so this run has its own base: 17 gives scan::f1 + 5 and 21
            // gives scan::f1 + 9.
            return extended_key(static_cast<std::uint8_t>(scan::f1 + 5 + number - 17));
        default:
            return unknown();
    }
}

// ESC [ parameters intermediates final. Modifiers (the ";5" of Ctrl) are
// ignored: the program knows no modified keys, and the plain key is what
// the user most likely meant.
EscapeDecode control_sequence(std::string_view body) {
    std::size_t i = 0;
    while (i < body.size() && body[i] >= 0x30 && body[i] <= 0x3F) ++i;
    std::string_view parameters = body.substr(0, i);
    while (i < body.size() && body[i] >= 0x20 && body[i] <= 0x2F) ++i;
    // No final byte has come yet. A lone '[' ends here too, with an empty body.
    if (i == body.size()) return {EscapeOutcome::more, {}};
    char final_byte = body[i];
    // The final byte must also be the last one, since bytes after it would belong to other input.
    if (final_byte < 0x40 || final_byte > 0x7E || i + 1 != body.size()) return unknown();
    bool intermediates = i != parameters.size();
    if (intermediates) return unknown();
    int first = 0;
    bool has_first = false;
    // Only the first number matters: "4;5" stops at the semicolon with 4.
    for (char c : parameters) {
        if (c < '0' || c > '9') break;
        first = first * 10 + (c - '0');
        has_first = true;
        // Checked after each digit, so a long run of digits cannot overflow the int.
        if (first > 999) return unknown();
    }
    // Letters ignore the number, so "1;5C" is still the right arrow, but '~' means nothing without
    // one.
    if (final_byte == '~') return has_first ? numbered_key(first) : unknown();
    return letter_key(final_byte);
}

}  // namespace

EscapeDecode decode_escape_sequence(std::string_view after_escape) {
    if (after_escape.empty()) return {EscapeOutcome::more, {}};
    // The limit counts the introducer, and it comes before any parsing because a run of parameter
    // bytes alone would ask for more each time.
    if (after_escape.size() > longest_sequence) return unknown();
    char introducer = after_escape[0];
    std::string_view body = after_escape.substr(1);
    if (introducer == '[') return control_sequence(body);
    if (introducer == 'O') {
        if (body.empty()) return {EscapeOutcome::more, {}};
        if (body.size() > 1) return unknown();
        // Handled here and not in letter_key, so that ESC [ M stays unknown.
        if (body[0] == 'M') return {EscapeOutcome::key, {key_enter}};
        return letter_key(body[0]);
    }
    return {EscapeOutcome::not_sequence, {}};
}

}  // namespace host
