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

    // The same source with its read position held by the caller, for the
    // same reason as ByteWriter::Run: while a run is in use the reader itself
    // must not be, and end() hands the position back.
    class Run {
      public:
        explicit Run(ByteReader& reader) : reader_(reader), at_(reader.at_), end_(reader.end_) {}
        int operator()() {
            if (at_ == end_) {
                Block block = reader_.next_block();
                at_ = block.begin;
                end_ = block.end;
                if (at_ == end_) return -1;
            }
            return *at_++;
        }
        void end() { reader_.at_ = at_; }

      private:
        ByteReader& reader_;
        const std::uint8_t* at_;
        const std::uint8_t* end_;
    };

  private:
    struct Block {
        const std::uint8_t* begin;
        const std::uint8_t* end;
    };
    // Reads the next block, empty when there is none.
    Block next_block();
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

    // The same sink with its write position held by the caller: while a
    // run is in use the writer itself must not be, and end() hands the
    // position back. Nothing outside the run sees the position, so the
    // compiler can keep it in a register through a whole coding loop,
    // instead of storing and reloading it for every byte.
    class Run {
      public:
        explicit Run(ByteWriter& writer) : writer_(writer), at_(writer.at_), end_(writer.end_) {}
        void operator()(std::uint8_t byte) {
            *at_++ = static_cast<char8_t>(byte);
            if (at_ == end_) at_ = writer_.drain(at_);
        }
        void end() { writer_.at_ = at_; }

      private:
        ByteWriter& writer_;
        char8_t* at_;
        char8_t* const end_;
    };
    bool ok() const { return ok_; }

  private:
    // flush() for a run that has written up to `at`; the run's next position.
    char8_t* drain(char8_t* at);
    std::FILE* stream_;
    std::unique_ptr<char8_t[]> buffer_;
    char8_t* at_;
    char8_t* end_;
    bool ok_ = true;
};
