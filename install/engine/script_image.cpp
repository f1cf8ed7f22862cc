// Building script images: the blank image and the stores of string and
// message entries, in the one layout the engine reads.
#include "install/engine/script_image.h"

#include <algorithm>

namespace {

// Both kinds of entry are a length byte (always the full width, as stored
// images have it) followed by the text and 0xFE fill.
void store_entry(ScriptImage& image, int offset, int width, std::string_view text) {
    image[offset] = static_cast<std::uint8_t>(width);
    const std::size_t kept = std::min<std::size_t>(text.size(), width);
    std::fill(image.begin() + offset + 1, image.begin() + offset + 1 + width, text_fill_byte);
    std::copy(text.begin(), text.begin() + kept, image.begin() + offset + 1);
}

}  // namespace

bool store_string(ScriptImage& image, int index, std::string_view text) {
    if (index < 0 || index >= string_count) return false;
    store_entry(image, string_table_offset + index * string_entry_size, string_text_size, text);
    return true;
}

bool store_message(ScriptImage& image, int entry, std::string_view text) {
    if (entry < 0 || entry >= message_count) return false;
    store_entry(image, message_table_offset + entry * message_entry_size, message_text_size, text);
    return true;
}

ScriptImage blank_script_image() {
    ScriptImage image{};
    std::fill(image.begin() + step_table_offset,
              image.begin() + step_table_offset + step_table_size, unused_step_byte);
    for (int i = 0; i < string_count; ++i) store_string(image, i, "");
    const auto& messages = standard_messages();
    for (int k = 0; k < message_count; ++k) store_message(image, k, messages[k]);
    return image;
}
