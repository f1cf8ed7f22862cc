// Keys from a list, no terminal.
#include "host/headless_backend.h"

#include <utility>

namespace host {

// The keys are moved into a deque, so that each can be taken off the front without shifting the
// rest.
HeadlessBackend::HeadlessBackend(std::vector<std::vector<std::uint8_t>> keys)
    : keys_(std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end())) {}

// Appends to `bytes` without clearing it; false means the list is used up.
bool HeadlessBackend::next_key(std::vector<std::uint8_t>& bytes) {
    if (keys_.empty()) return false;
    bytes.insert(bytes.end(), keys_.front().begin(), keys_.front().end());
    keys_.pop_front();
    return true;
}

}  // namespace host
