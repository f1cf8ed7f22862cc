// Buffered byte reading and writing over stdio streams for the archive tool,
// shaped as the codec's source and sink (one byte per call, inlined).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Reads one byte at a time from a stream; -1 at the end or on an error
// (failed() tells which).
class ByteReader {
  public:
    explicit ByteReader(std::FILE* stream) : stream_(stream), buffer_(1 << 16) {}

    int operator()() {
        if (at_ == count_ && !refill()) return -1;
        ++consumed_;
        return buffer_[at_++];
    }
    bool failed() const { return std::ferror(stream_) != 0; }
    // Bytes handed out so far.
    std::uint64_t consumed() const { return consumed_; }

  private:
    bool refill() {
        at_ = 0;
        count_ = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
        return count_ > 0;
    }
    std::FILE* stream_;
    std::vector<std::uint8_t> buffer_;
    std::size_t at_ = 0, count_ = 0;
    std::uint64_t consumed_ = 0;
};

// Collects bytes and writes them out in large blocks; a null stream drops
// them (for listing).
class ByteWriter {
  public:
    explicit ByteWriter(std::FILE* stream) : stream_(stream), buffer_(1 << 16) {}

    void operator()(std::uint8_t byte) {
        buffer_[used_++] = byte;
        if (used_ == buffer_.size()) flush();
    }
    // Writes what is buffered; false when the stream refused any of it.
    bool flush() {
        if (stream_ != nullptr && used_ != 0 &&
            std::fwrite(buffer_.data(), 1, used_, stream_) != used_)
            ok_ = false;
        used_ = 0;
        return ok_;
    }
    bool ok() const { return ok_; }

  private:
    std::FILE* stream_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};
