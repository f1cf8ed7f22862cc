// Buffered byte reading and writing over stdio streams for the archive tool,
// shaped as the codec's source and sink (one byte per call, inlined). Only
// the buffer check is inline; refilling and draining are calls of their own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

// Reads one byte at a time from a stream; -1 at the end or on an error
// (failed() tells which).
class ByteReader {
  public:
    explicit ByteReader(std::FILE* stream);

    int operator()() {
        if (at_ == end_) return refill();
        return *at_++;
    }
    bool failed() const { return std::ferror(stream_) != 0; }
    // Bytes handed out so far.
    std::uint64_t consumed() const {
        return before_ + static_cast<std::uint64_t>(at_ - buffer_.get());
    }

  private:
    // Reads the next block; its first byte, or -1 when there is none.
    int refill();
    std::FILE* stream_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    std::uint64_t before_ = 0;  // bytes handed out from earlier blocks
};

// Collects bytes and writes them out in large blocks; a null stream drops
// them (for listing).
class ByteWriter {
  public:
    explicit ByteWriter(std::FILE* stream);

    void operator()(std::uint8_t byte) {
        // The buffer holds char8_t, which unlike unsigned char does not
        // alias the write position, so that stays in a register while the
        // codec writes.
        *at_++ = static_cast<char8_t>(byte);
        if (at_ == end_) flush();
    }
    // Writes what is buffered; false when the stream refused any of it.
    bool flush();
    bool ok() const { return ok_; }

  private:
    std::FILE* stream_;
    std::unique_ptr<char8_t[]> buffer_;
    char8_t* at_;
    char8_t* end_;
    bool ok_ = true;
};
