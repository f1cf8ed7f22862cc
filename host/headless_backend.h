// The backend without a terminal: keys come from a list given at start and
// nothing is shown anywhere (the screen log sees the screen).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "host/display_backend.h"

namespace host {

class HeadlessBackend : public DisplayBackend {
  public:
    explicit HeadlessBackend(std::vector<std::vector<std::uint8_t>> keys);

    void present() override {}
    bool next_key(std::vector<std::uint8_t>& bytes) override;
    bool key_waiting() override { return !keys_.empty(); }
    void pause(unsigned) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}
    void shutdown() override {}

  private:
    std::deque<std::vector<std::uint8_t>> keys_;
};

}  // namespace host
