// The archive tool's buffered byte reading and writing: the block transfers.
#include "tools/install-pack/byte_io.h"

namespace {

constexpr std::size_t block_size = 1 << 16;

}  // namespace

ByteReader::ByteReader(std::FILE* stream)
    : stream_(stream), buffer_(new std::uint8_t[block_size]), at_(buffer_.get()), end_(at_) {}

ByteReader::Block ByteReader::next_block() {
    at_ = end_;  // a run asks only once it has used up the block
    before_ = consumed();
    std::size_t count = std::fread(buffer_.get(), 1, block_size, stream_);
    at_ = buffer_.get();
    end_ = at_ + count;
    return {at_, end_};
}

int ByteReader::refill() {
    Block block = next_block();
    if (block.begin == block.end) return -1;
    return *at_++;
}

ByteWriter::ByteWriter(std::FILE* stream)
    : stream_(stream),
      buffer_(new char8_t[block_size]),
      at_(buffer_.get()),
      end_(at_ + block_size) {}

bool ByteWriter::flush() {
    std::size_t used = static_cast<std::size_t>(at_ - buffer_.get());
    if (stream_ != nullptr && used != 0 && std::fwrite(buffer_.get(), 1, used, stream_) != used)
        ok_ = false;
    at_ = buffer_.get();
    return ok_;
}

char8_t* ByteWriter::drain(char8_t* at) {
    at_ = at;
    flush();
    return at_;
}
