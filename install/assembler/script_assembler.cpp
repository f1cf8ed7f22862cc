// The script assembler: a line scanner, an argument matcher driven by the
// argument kinds of the opcode table, and a layout that fills the three
// script tables in order and resolves label targets at the end.
#include "install/assembler/script_assembler.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "install/engine/opcodes.h"

namespace {

// Turns script source into an image of steps, argument bytes and strings. assemble_script feeds
// each source line to Assembler::line, which records a label, scans the arguments into tokens and
// hands them to a step or a directive. A step first passes the block check, then its arguments
// fill the pool and the string table, and last its four bytes enter the step table, pointing at
// where those arguments began. Errors are collected while assembly goes on, so one run can report
// several. finish must come last: it patches label targets, sorts the messages and hands out the
// image only when there are none.
enum class TokenKind { number, character, string, name, offset };

struct Token {
    TokenKind kind = TokenKind::number;
    long value = 0;    // number, character, offset
    std::string text;  // string bytes, or a name
};

// A label use that waits for finish. The line is kept because an undefined label is reported only
// after the whole source has been read.
struct Fixup {
    int pool_index;  // where the high byte goes
    std::string label;
    int line;
};

// The blocks and the steps allowed inside them.
enum class Block { none, modify, install, menu_items };

// Relies on the numbering of the opcodes: INSERTLINE to PATHADD must stay one unbroken run that
// holds the MODIFYFILE sub-steps and nothing else.
bool is_modify_substep(Opcode op) {
    const int v = static_cast<int>(op);
    return v >= static_cast<int>(Opcode::INSERTLINE) && v <= static_cast<int>(Opcode::PATHADD);
}

bool is_install_substep(Opcode op) {
    return op == Opcode::DISKLABEL || op == Opcode::DESTDIR || op == Opcode::NAMEPOS ||
           op == Opcode::COPY || op == Opcode::EXTRACT;
}

bool is_identifier_start(char c) {
    // The character functions are undefined for negative values other than EOF, hence the cast to
    // unsigned char here and below.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Holds the state of one assembly. steps_, pool_ and strings_ count the used entries of their
// tables and so also index the next free one. Entries placed before a later argument of the same
// step fails are not taken back; the recorded error withholds the image anyway.
class Assembler {
  public:
    explicit Assembler(std::string_view file_name) : file_name_(file_name) {
        image_ = blank_script_image();
    }

    void line(std::string_view text, int number);
    AssemblyResult finish();

  private:
    // --- scanning one line ---------------------------------------------------
    bool scan_tokens(std::string_view rest, std::vector<Token>& tokens);
    bool scan_escape(std::string_view text, std::size_t& at, std::string& out, bool in_string);

    // --- emitting ------------------------------------------------------------
    void step(const std::string& name, std::vector<Token>& args);
    void directive_raw(std::vector<Token>& args);
    void directive_pool(std::vector<Token>& args);
    void directive_strings(std::vector<Token>& args);
    bool check_block(const OpcodeInfo& info);
    bool emit_arguments(const OpcodeInfo& info, const std::vector<Token>& args);
    std::optional<int> byte_value(const Token& token, const char* what);
    bool put_pool(int value);
    bool put_string(const std::string& text);
    bool put_target(const Token& token, bool none_allowed);
    bool begin_step(std::uint8_t opcode, int pool, int string);
    void error(const std::string& message) { error_at(line_, message); }
    void error_at(int line, const std::string& message) {
        errors_.push_back(std::string(file_name_) + ":" + std::to_string(line) + ": " + message);
    }

    // A view, so the text behind it must outlive the assembler.
    std::string_view file_name_;
    ScriptImage image_;
    std::vector<std::string> errors_;
    std::map<std::string, int> labels_;       // name -> step offset
    std::map<std::string, int> label_lines_;  // name -> line defined
    std::vector<Fixup> fixups_;
    int steps_ = 0;
    int pool_ = 0;
    int strings_ = 0;
    int line_ = 0;
    bool table_full_reported_ = false;
    Block block_ = Block::none;
    int block_line_ = 0;
    int menu_items_ = 0;
};

// --- scanning -------------------------------------------------------------

// Escapes of strings and character literals: \\ \" \' \xHH, and in strings
// \{N}, which repeats the character before it so that it stands N times.
bool Assembler::scan_escape(std::string_view text, std::size_t& at, std::string& out,
                            bool in_string) {
    // Here at stands on the backslash. Success moves it past the whole escape; failure has already
    // recorded its error, so the callers just give up the line.
    if (at + 1 >= text.size()) {
        error("a backslash ends the line");
        return false;
    }
    const char c = text[at + 1];
    if (c == '\\' || c == '"' || c == '\'') {
        out.push_back(c);
        at += 2;
        return true;
    }
    if (c == 'x' || c == 'X') {
        auto hex = [](char h) -> int {
            if (h >= '0' && h <= '9') return h - '0';
            h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
            return h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
        };
        if (at + 3 >= text.size() || hex(text[at + 2]) < 0 || hex(text[at + 3]) < 0) {
            error("\\x needs two hexadecimal digits");
            return false;
        }
        out.push_back(static_cast<char>(hex(text[at + 2]) * 16 + hex(text[at + 3])));
        at += 4;
        return true;
    }
    if (c == '{' && in_string) {
        const std::size_t close = text.find('}', at + 2);
        const std::string_view digits = close == std::string_view::npos
                                            ? std::string_view()
                                            : text.substr(at + 2, close - at - 2);
        // A missing brace leaves digits empty and ends here too. The limit of three digits keeps
        // stoi from overflowing; the range is tested below.
        if (digits.empty() || digits.size() > 3 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            error("\\{N} needs a count of 1 to 80 in braces");
            return false;
        }
        const int count = std::stoi(std::string(digits));
        if (out.empty() || count < 1 || count > 80) {
            error(out.empty() ? "\\{N} must follow the character it repeats"
                              : "\\{N} needs a count of 1 to 80 in braces");
            return false;
        }
        // The character already stands once in out, so count - 1 copies are added: a dash followed
        // by \{4} gains three more and stands four times, and \{1} adds nothing.
        out.append(static_cast<std::size_t>(count - 1), out.back());
        at = close + 1;
        return true;
    }
    error(std::string("unknown escape \\") + c + " (a backslash itself is written \\\\)");
    return false;
}

// Alternates between expecting an argument and expecting a comma, with want_argument as the
// switch. No arguments at all is valid, but a comma with nothing behind it is not. Tokens found
// before a failure stay in the vector, so use it only when the result is true.
bool Assembler::scan_tokens(std::string_view rest, std::vector<Token>& tokens) {
    std::size_t at = 0;
    auto skip_blanks = [&] {
        while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t')) ++at;
    };
    bool want_argument = true;
    for (;;) {
        skip_blanks();
        if (at >= rest.size() || rest[at] == ';') {
            if (want_argument && !tokens.empty()) {
                error("an argument is missing after the last comma");
                return false;
            }
            return true;
        }
        if (!want_argument) {
            if (rest[at] != ',') {
                error("arguments are separated by commas");
                return false;
            }
            ++at;
            want_argument = true;
            continue;
        }
        const char c = rest[at];
        Token token;
        // The inner loop takes everything up to the closing quote, so commas and semicolons inside
        // a string neither separate arguments nor start a comment.
        if (c == '"') {
            token.kind = TokenKind::string;
            ++at;
            for (;;) {
                if (at >= rest.size()) {
                    error("a string is not closed");
                    return false;
                }
                const char s = rest[at];
                if (s == '"') {
                    ++at;
                    break;
                }
                if (s == '\\') {
                    if (!scan_escape(rest, at, token.text, true)) return false;
                    continue;
                }
                if (static_cast<unsigned char>(s) < 32 || static_cast<unsigned char>(s) > 126) {
                    error("write characters outside printable ASCII as \\xHH");
                    return false;
                }
                token.text.push_back(s);
                ++at;
            }
        } else if (c == '\'') {
            token.kind = TokenKind::character;
            std::string value;
            ++at;
            if (at < rest.size() && rest[at] == '\\') {
                if (!scan_escape(rest, at, value, false)) return false;
            } else if (at < rest.size() && rest[at] != '\'') {
                value.push_back(rest[at++]);
            }
            // An empty literal leaves value empty, and one that is too long leaves at on something
            // other than the quote; both end here.
            if (value.size() != 1 || at >= rest.size() || rest[at] != '\'') {
                error("a character literal holds one character, as 'Y' or '\\x1B'");
                return false;
            }
            ++at;
            // Where char is signed, a byte such as '\xE1' would otherwise turn negative and fail
            // the range check in byte_value; the cast makes it 225.
            token.value = static_cast<unsigned char>(value[0]);
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '@') {
            token.kind = c == '@' ? TokenKind::offset : TokenKind::number;
            if (c == '@') ++at;
            const std::size_t start = at;
            while (at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at]))) ++at;
            // Six digits at most always fit a long. The identifier test refuses a number that runs
            // into letters, such as 12AB, instead of splitting it in two.
            if (at == start || at - start > 6 ||
                (at < rest.size() && is_identifier_char(rest[at]))) {
                error(c == '@' ? "@ needs a decimal step offset"
                               : "a number is written in decimal digits");
                return false;
            }
            token.value = std::stol(std::string(rest.substr(start, at - start)));
        } else if (is_identifier_start(c)) {
            token.kind = TokenKind::name;
            const std::size_t start = at;
            while (at < rest.size() && is_identifier_char(rest[at])) ++at;
            token.text = std::string(rest.substr(start, at - start));
        } else {
            error(std::string("unexpected character '") + c + "'");
            return false;
        }
        tokens.push_back(std::move(token));
        want_argument = false;
    }
}

// --- emitting -------------------------------------------------------------

std::optional<int> Assembler::byte_value(const Token& token, const char* what) {
    if (token.kind != TokenKind::number && token.kind != TokenKind::character) {
        error(std::string(what) + " must be a byte: a number 0..255 or a character literal");
        return std::nullopt;
    }
    if (token.value < 0 || token.value > 255) {
        error(std::string(what) + " " + std::to_string(token.value) + " is not a byte (0..255)");
        return std::nullopt;
    }
    return static_cast<int>(token.value);
}

// The one place where pool_ advances. The cast would cut a larger value, so callers pass checked
// bytes, base-250 digits or the fixed 0 and 255.
bool Assembler::put_pool(int value) {
    if (pool_ >= argument_pool_size) {
        error("the argument pool is full (980 bytes)");
        return false;
    }
    image_[argument_pool_offset + pool_++] = static_cast<std::uint8_t>(value);
    return true;
}

// Both limits are tested first, so strings_ moves only for a string that is stored. The length
// counts decoded characters: \x41 is one, not four.
bool Assembler::put_string(const std::string& text) {
    if (text.size() > static_cast<std::size_t>(string_text_size)) {
        error("a string holds at most 80 characters (this one has " + std::to_string(text.size()) +
              ")");
        return false;
    }
    if (strings_ >= string_count) {
        error("the string table is full (250 strings)");
        return false;
    }
    store_string(image_, strings_++, text);
    return true;
}

bool Assembler::put_target(const Token& token, bool none_allowed) {
    // Where NONE is allowed it is taken before any label of that name. Its pair 255, 255 cannot be
    // mistaken for an offset, since a base-250 low byte ends at 249.
    if (token.kind == TokenKind::name && none_allowed && upper(token.text) == "NONE") {
        return put_pool(255) && put_pool(255);
    }
    if (token.kind == TokenKind::offset) {
        // The largest pair is a high byte of 255 and a low byte of 249, which gives 255 * 250 +
        // 249 = 63999.
        if (token.value > 255 * 250 + 249) {
            error("a target offset is at most 63999");
            return false;
        }
        return put_pool(base250_high(static_cast<int>(token.value))) &&
               put_pool(base250_low(static_cast<int>(token.value)));
    }
    if (token.kind != TokenKind::name) {
        error("a target is a label, or @offset for a raw step offset");
        return false;
    }
    // Labels already defined go through a fixup as well, so forward and backward jumps take the
    // same path. The index is noted before the two zero bytes, which hold the place, advance
    // pool_.
    fixups_.push_back({pool_, token.text, line_});
    return put_pool(0) && put_pool(0);
}

// Here pool and string are the positions where the step's arguments begin, not the current ends of
// the tables. With the table full nothing is written, and the message appears once however many
// steps follow.
bool Assembler::begin_step(std::uint8_t opcode, int pool, int string) {
    if (steps_ >= step_count) {
        if (!table_full_reported_) error("the step table is full (245 steps)");
        table_full_reported_ = true;
        return false;
    }
    std::uint8_t* bytes = &image_[step_table_offset + steps_ * step_size];
    bytes[0] = opcode;
    bytes[1] = base250_high(pool);
    bytes[2] = base250_low(pool);
    bytes[3] = static_cast<std::uint8_t>(string);
    ++steps_;
    return true;
}

// A block holds only its own sub-steps (raw steps excepted), so that nothing
// a script writer meant to run is silently skipped by the engine.
bool Assembler::check_block(const OpcodeInfo& info) {
    // The block state changes here, before the arguments are read, so a bad argument on a
    // MODIFYFILE line does not bring further errors for each of its sub-steps.
    const Opcode op = info.opcode;
    const std::string name(info.name);
    switch (block_) {
        case Block::modify:
            if (op == Opcode::ENDMODIFY) {
                block_ = Block::none;
                return true;
            }
            if (is_modify_substep(op)) return true;
            error(name + " inside MODIFYFILE (from line " + std::to_string(block_line_) +
                  "), which holds only its sub-steps up to ENDMODIFY");
            return false;
        case Block::install:
            if (op == Opcode::ENDINSTALL) {
                block_ = Block::none;
                return true;
            }
            if (is_install_substep(op)) return true;
            error(name + " inside INSTALLFILES (from line " + std::to_string(block_line_) +
                  "), which holds only its sub-steps up to ENDINSTALL");
            return false;
        case Block::menu_items:
            if (op == Opcode::MENUITEM) {
                // The tenth item passes and the eleventh is refused, but the list stays open so
                // that its ENDMENU is still accepted.
                if (++menu_items_ > 10) {
                    error("a MENU holds at most 10 MENUITEM steps");
                    return false;
                }
                return true;
            }
            if (op == Opcode::ENDMENU && menu_items_ > 0) {
                block_ = Block::none;
                return true;
            }
            error(menu_items_ == 0 ? "a MENU needs at least one MENUITEM"
                                   : "MENUITEM steps end with ENDMENU, not " + name);
            block_ = Block::none;  // one message for the list, not one more at the end
            return false;
        case Block::none:
            break;
    }
    // Reached only with no block open, so blocks do not nest, and a block that is open after these
    // tests was opened by the current line.
    if (op == Opcode::MODIFYFILE) block_ = Block::modify;
    if (op == Opcode::INSTALLFILES) block_ = Block::install;
    if (op == Opcode::MENU) {
        block_ = Block::menu_items;
        menu_items_ = 0;
    }
    if (block_ != Block::none) block_line_ = line_;
    if (is_modify_substep(op) || op == Opcode::ENDMODIFY) {
        error(name +
              " belongs inside MODIFYFILE ... ENDMODIFY (RAW writes a deliberate stray one)");
        return false;
    }
    if (is_install_substep(op) || op == Opcode::ENDINSTALL) {
        error(name +
              " belongs inside INSTALLFILES ... ENDINSTALL (RAW writes a deliberate stray one)");
        return false;
    }
    if (op == Opcode::MENUITEM || op == Opcode::ENDMENU) {
        error(name + " belongs after MENU (RAW writes a deliberate stray one)");
        return false;
    }
    return true;
}

// Walks the kind letters of the opcode beside the tokens. B puts a byte in the pool, S a string in
// the string table, T a two-byte target in the pool, and L a count byte in the pool with that many
// strings in the table. The order of the letters therefore fixes the layout within each table.
bool Assembler::emit_arguments(const OpcodeInfo& info, const std::vector<Token>& args) {
    bool fits = true;
    const std::string name(info.name);
    const std::size_t wanted = info.arguments.size();
    const bool has_list = info.arguments.find('L') != std::string_view::npos;
    // L stands for the count alone and its lines come on top, so a list step needs at least as
    // many tokens as letters, and any other step exactly as many.
    if (has_list ? args.size() < wanted : args.size() != wanted) {
        error(name + " takes " + std::to_string(wanted) + (has_list ? " or more" : "") +
              " arguments (" + std::string(info.arguments.empty() ? "none" : info.arguments) +
              "), not " + std::to_string(args.size()));
        return false;
    }
    std::size_t next = 0;
    for (char kind : info.arguments) {
        const Token& token = args[next++];
        const std::string position = "argument " + std::to_string(next);
        if (kind == 'B') {
            const std::optional<int> value = byte_value(token, (name + ": " + position).c_str());
            fits = value && put_pool(*value);
        } else if (kind == 'S') {
            if (token.kind != TokenKind::string) {
                error(name + ": " + position + " must be a string in double quotes");
                return false;
            }
            fits = put_string(token.text);
        } else if (kind == 'T') {
            fits = put_target(token, info.opcode == Opcode::MENUITEM);
        } else if (kind == 'L') {
            const std::optional<int> count = byte_value(token, (name + ": the line count").c_str());
            if (!count) return false;
            // At this point next is already behind the count. With five tokens and next at 3, two
            // lines remain, so the count must be 2; a count of 0 needs no lines.
            if (args.size() - next != static_cast<std::size_t>(*count)) {
                error(name + " gives " + std::to_string(*count) + " as its line count but has " +
                      std::to_string(args.size() - next) + " lines");
                return false;
            }
            fits = put_pool(*count);
            for (; fits && next < args.size(); ++next) {
                if (args[next].kind != TokenKind::string) {
                    error(name + ": every line is a string in double quotes");
                    return false;
                }
                fits = put_string(args[next].text);
            }
        }
        if (!fits) return false;
    }
    return true;
}

void Assembler::step(const std::string& name, std::vector<Token>& args) {
    const OpcodeInfo* info = find_opcode_by_name(name);
    if (info == nullptr) {
        error("unknown step " + name);
        return;
    }
    if (!check_block(*info)) return;
    // Both are noted before emit_arguments moves them, because the step has to point at the first
    // of its own entries.
    const int pool = pool_;
    const int string = strings_;
    if (!emit_arguments(*info, args)) return;
    begin_step(static_cast<std::uint8_t>(info->opcode), pool, string);
}

// Writes the bytes as given, with no opcode lookup or block check, which is how a stray sub-step
// can be placed. begin_step only tests for room and counts the step; its pool and string bytes are
// then overwritten.
void Assembler::directive_raw(std::vector<Token>& args) {
    if (args.size() != 4) {
        error("RAW takes the four bytes of a step");
        return;
    }
    int bytes[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = byte_value(args[i], "a RAW byte");
        if (!value) return;
        bytes[i] = *value;
    }
    if (!begin_step(static_cast<std::uint8_t>(bytes[0]), 0, 0)) return;
    std::uint8_t* at = &image_[step_table_offset + (steps_ - 1) * step_size];
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bytes[i]);
}

// Adds to the pool without making a step. A named step that follows points past these bytes, at
// its own arguments.
void Assembler::directive_pool(std::vector<Token>& args) {
    if (args.empty()) error("POOL takes one or more bytes or targets");
    for (const Token& token : args) {
        if (token.kind == TokenKind::name || token.kind == TokenKind::offset) {
            if (!put_target(token, true)) return;
            continue;
        }
        const std::optional<int> value = byte_value(token, "a POOL byte");
        if (!value || !put_pool(*value)) return;
    }
}

void Assembler::directive_strings(std::vector<Token>& args) {
    if (args.empty()) error("STRINGS takes one or more strings");
    for (const Token& token : args) {
        if (token.kind != TokenKind::string) {
            error("STRINGS takes strings in double quotes");
            return;
        }
        if (!put_string(token.text)) return;
    }
}

// Takes one source line: an optional label, then a step or directive with its arguments. line_ is
// set first because error() puts it in the message.
void Assembler::line(std::string_view text, int number) {
    line_ = number;
    // The source is split at line feeds only, so a CR LF ending leaves the carriage return here.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at >= text.size() || text[at] == ';') return;
    if (!is_identifier_start(text[at])) {
        error("a line holds a label, a step name or a comment");
        return;
    }
    std::size_t end = at;
    while (end < text.size() && is_identifier_char(text[end])) ++end;
    std::string word(text.substr(at, end - at));
    if (end < text.size() && text[end] == ':') {
        if (block_ != Block::none) {
            error("a label inside a block would let the script jump into it");
            return;
        }
        if (labels_.count(word)) {
            error("label " + word + " is already defined on line " +
                  std::to_string(label_lines_[word]));
            return;
        }
        // The label marks the next step to be placed, even one on a later line: after three steps
        // it holds 3 * step_size. POOL and STRINGS do not move that position, while RAW does.
        labels_[word] = steps_ * step_size;
        label_lines_[word] = number;
        at = end + 1;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at >= text.size() || text[at] == ';') return;
        if (!is_identifier_start(text[at])) {
            error("a step name must follow the label");
            return;
        }
        end = at;
        while (end < text.size() && is_identifier_char(text[end])) ++end;
        word = std::string(text.substr(at, end - at));
    }
    std::vector<Token> args;
    if (!scan_tokens(text.substr(end), args)) return;
    // Step names ignore case but labels keep theirs, so copy and COPY are one step while Start and
    // START are two labels.
    const std::string name = upper(word);
    if (name == "RAW") return directive_raw(args);
    if (name == "POOL") return directive_pool(args);
    if (name == "STRINGS") return directive_strings(args);
    step(name, args);
}

// Must run after the last line, when the labels are all known. A block still open is reported at
// the line that opened it.
AssemblyResult Assembler::finish() {
    if (block_ == Block::modify) error_at(block_line_, "MODIFYFILE without ENDMODIFY");
    if (block_ == Block::install) error_at(block_line_, "INSTALLFILES without ENDINSTALL");
    if (block_ == Block::menu_items) error_at(block_line_, "MENU without ENDMENU");
    for (const Fixup& fixup : fixups_) {
        const auto found = labels_.find(fixup.label);
        if (found == labels_.end()) {
            error_at(fixup.line, "no label " + fixup.label);
            continue;
        }
        // Replaces the two zero bytes that put_target reserved, in the same order, high byte
        // first.
        image_[argument_pool_offset + fixup.pool_index] = base250_high(found->second);
        image_[argument_pool_offset + fixup.pool_index + 1] = base250_low(found->second);
    }
    AssemblyResult result;
    // Fixups are resolved after the last line, so their messages are sorted
    // back into line order.
    std::stable_sort(errors_.begin(), errors_.end(),
                     [this](const std::string& a, const std::string& b) {
                         auto line_of = [this](const std::string& e) {
                             // Reads the number straight from the message, so the prefix built in
                             // error_at must keep its form. For a file named a.txt the number
                             // starts at index 5 + 1 = 6, and stoi stops at the colon behind it.
                             return std::stoi(e.substr(file_name_.size() + 1));
                         };
                         return line_of(a) < line_of(b);
                     });
    result.errors = errors_;
    result.ok = errors_.empty();
    if (result.ok) result.image = image_;
    return result;
}

}  // namespace

// Lines count from 1, blank ones included, so that messages match the source. A last line without
// a line feed runs to the end of the text; start then passes the size and the loop ends. An empty
// source gives the blank image without errors.
AssemblyResult assemble_script(std::string_view source, std::string_view file_name) {
    Assembler assembler(file_name);
    int number = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        assembler.line(source.substr(start, end - start), ++number);
        start = end + 1;
    }
    return assembler.finish();
}
