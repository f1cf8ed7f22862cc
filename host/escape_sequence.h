// Keys that reach the program as raw escape sequences. The terminal library
// turns the sequences its terminal description knows into keys; when TERM
// does not match the terminal (a multiplexer, a remote session), the End key
// may come as ESC [ 4 ~ instead. Read byte by byte, that would be an Esc
// followed by three characters, and Esc ends most screens of an install, so
// the sequences are decoded here and unknown ones are dropped whole.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

enum class EscapeOutcome {
    more,          // a sequence has begun and is not complete yet
    key,           // a complete sequence of a known key: `bytes` holds it
    unknown,       // a complete sequence of no key this program knows: drop it
    not_sequence,  // the ESC was a key of its own, followed by other input
};

struct EscapeDecode {
    EscapeOutcome outcome = EscapeOutcome::more;
    std::vector<std::uint8_t> bytes;  // the key as the program reads it
};

// Decodes the bytes that followed an ESC. An overlong sequence counts as
// unknown, so that no input can keep the decoder waiting.
EscapeDecode decode_escape_sequence(std::string_view after_escape);

}  // namespace host
