// The archive tool's buffered byte reading and writing: the block transfers.
#include "tools/install-pack/byte_io.h"

namespace {

constexpr std::size_t block_size = 1 << 16;

}  // namespace

ByteReader::ByteReader(std::FILE* stream)
    : stream_(stream), buffer_(new std::uint8_t[block_size]), at_(buffer_.get()), end_(at_) {}

int ByteReader::refill() {
    before_ = consumed();
    std::size_t count = std::fread(buffer_.get(), 1, block_size, stream_);
    at_ = buffer_.get();
    end_ = at_ + count;
    if (count == 0) return -1;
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
