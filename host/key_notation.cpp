// Parser of the INSTALL_KEYS notation.
#include "host/key_notation.h"

#include <cctype>

#include "host/cp437.h"
#include "host/keyboard.h"

namespace host {
namespace {

// The name is only a view, so it must refer to text that outlives the table, as the string
// literals below do.
struct NamedKey {
    std::string_view name;
    std::vector<std::uint8_t> bytes;
};

// The table is built at the first call and then never changes, so pointers into it stay valid for
// the parser.
const std::vector<NamedKey>& named_keys() {
    static const std::vector<NamedKey> keys = [] {
        std::vector<NamedKey> list = {
            {"Enter", {key_enter}},
            {"Esc", {key_escape}},
            {"Tab", {key_tab}},
            {"BS", {key_backspace}},
            {"lt", {'<'}},
            {"Up", {0, scan::up}},
            {"Down", {0, scan::down}},
            {"Left", {0, scan::left}},
            {"Right", {0, scan::right}},
            {"Home", {0, scan::home}},
            {"End", {0, scan::end}},
            {"PgUp", {0, scan::page_up}},
            {"PgDn", {0, scan::page_down}},
            {"Ins", {0, scan::insert}},
            {"Del", {0, scan::del}},
        };
        static const std::string_view f_names[] = {"F1", "F2", "F3", "F4", "F5",
                                                   "F6", "F7", "F8", "F9", "F10"};
        // The index is added to the first function key's scan code: "F1" gets scan::f1 and "F10"
        // gets scan::f1 + 9, which relies on consecutive codes.
        for (int i = 0; i < 10; ++i)
            list.push_back({f_names[i], {0, static_cast<std::uint8_t>(scan::f1 + i)}});
        return list;
    }();
    return keys;
}

// Folds case byte by byte; the casts keep bytes above 0x7F from reaching tolower as negative
// values.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// <#N>: decimal digits only, at most 255.
bool byte_number(std::string_view digits, std::uint8_t& byte) {
    // Three digits keep the value at 999 or less, so the sum cannot overflow. Leading zeros count
    // towards the three: "007" is 7, but "0255" is refused.
    if (digits.empty() || digits.size() > 3) return false;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    byte = static_cast<std::uint8_t>(value);
    return true;
}

// Decodes one UTF-8 sequence at text[at]; returns its length, 0 when malformed.
std::size_t decode_utf8(std::string_view text, std::size_t at, char32_t& code_point) {
    auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte tells the length: 0xC3 starts a sequence of 2. A continuation byte, 0x80 to
    // 0xBF, cannot start one and gives 0. The bounds test after it keeps the loop inside the text
    // when the sequence is cut short.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    // For the bytes 0xC3 0xA9 this leaves 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    code_point = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[at + i]);
        // Every continuation byte has 10 as its top two bits; anything else means a broken
        // sequence.
        if ((next & 0xC0) != 0x80) return 0;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return length;
}

// Starts from a fresh result, so keys parsed before the error are not handed out and `ok` keeps
// its default of false.
KeyNotationResult failure(std::string message) {
    KeyNotationResult result;
    result.error = std::move(message);
    return result;
}

}  // namespace

KeyNotationResult parse_key_notation(std::string_view text) {
    KeyNotationResult result;
    std::size_t at = 0;
    while (at < text.size()) {
        // Unsigned, so that bytes of UTF-8 sequences compare as 0x80 and above and not as negative
        // numbers.
        auto ch = static_cast<unsigned char>(text[at]);
        if (ch == '<') {
            std::size_t close = text.find('>', at + 1);
            // Reported positions are byte offsets counted from 1, hence the + 1.
            if (close == std::string_view::npos) {
                return failure("unclosed '<' at character " + std::to_string(at + 1) +
                               " (write <lt> for a '<' key)");
            }
            std::string_view name = text.substr(at + 1, close - at - 1);
            std::uint8_t byte = 0;
            // An empty name, as in "<>", goes on to the table lookup and fails there, since no key
            // has an empty name.
            if (!name.empty() && name[0] == '#') {
                if (!byte_number(name.substr(1), byte)) {
                    return failure("<" + std::string(name) +
                                   "> is not a byte number from 0 to 255");
                }
                result.keys.push_back({byte});
            } else {
                const NamedKey* found = nullptr;
                for (const auto& key : named_keys()) {
                    // The names differ even without regard to case, so at most one entry matches
                    // and the scan need not stop early.
                    if (same_name(key.name, name)) found = &key;
                }
                if (found == nullptr)
                    return failure("unknown key name <" + std::string(name) + ">");
                result.keys.push_back(found->bytes);
            }
            at = close + 1;
        } else if (ch < 0x80) {
            // ASCII characters pass through unchanged, including a '>' that closes nothing.
            result.keys.push_back({ch});
            ++at;
        } else {
            char32_t code_point = 0;
            std::size_t length = decode_utf8(text, at, code_point);
            if (length == 0)
                return failure("character " + std::to_string(at + 1) + " is not valid UTF-8");
            auto byte = unicode_to_cp437(code_point);
            if (!byte) {
                return failure("the character at " + std::to_string(at + 1) +
                               " has no code page 437 key (use <#N>)");
            }
            result.keys.push_back({*byte});
            // Skips the whole sequence, so the next round starts at a lead byte or an ASCII
            // character.
            at += length;
        }
    }
    // Set only once the whole text has been parsed; an empty text also gets here and gives a
    // valid, empty list.
    result.ok = true;
    return result;
}

}  // namespace host
