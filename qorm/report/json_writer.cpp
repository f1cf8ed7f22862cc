// The JSON writer's strings and numbers, written by RapidJSON into its
// buffer. Its Writer is used for its scalars only, so one is made over the
// buffer for each: it keeps nothing between them but its nesting, which is
// never used.
//
// Both are noexcept: the only failure is memory running out, which ends the
// program either way.
//
// RapidJSON's SSE2 scan is left off: the document's strings are mostly
// short names, which it walks a character at a time through a call of its
// own, more work than its plain loop does.
#include <rapidjson/writer.h>

#include "qorm/report/json_writer.h"
#include "qorm/report/utf8_text.h"

namespace {

// RapidJSON's output stream over a writer's buffer. RapidJSON reserves room
// for a whole string or number first and then puts its bytes in unchecked;
// they are counted as written when the next room is asked for, and at the
// end.
class BufferStream {
  public:
    using Ch = char;
    explicit BufferStream(JsonBuffer& buffer) : buffer_(buffer) {}
    ~BufferStream() { count(); }
    BufferStream(const BufferStream&) = delete;
    BufferStream& operator=(const BufferStream&) = delete;

    void Put(char c) {
        Reserve(1);
        PutUnsafe(c);
    }
    void Flush() {}
    void Reserve(std::size_t size) {
        count();
        start_ = next_ = buffer_.room(size);
    }
    void PutUnsafe(char c) { *next_++ = c; }

  private:
    void count() { buffer_.wrote(static_cast<std::size_t>(next_ - start_)); }

    JsonBuffer& buffer_;
    char* start_ = nullptr;
    char* next_ = nullptr;
};

}  // namespace

namespace rapidjson {
template <>
inline void PutReserve(BufferStream& stream, size_t count) {
    stream.Reserve(count);
}
template <>
inline void PutUnsafe(BufferStream& stream, char c) {
    stream.PutUnsafe(c);
}
}  // namespace rapidjson

namespace {

// RapidJSON's writer with its protected scalar writers open.
class Scalars : private rapidjson::Writer<BufferStream> {
  public:
    explicit Scalars(BufferStream& stream) : Writer(stream) {}
    void text(std::string_view utf8) {
        WriteString(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    }
    void number(int value) { WriteInt(value); }
};

}  // namespace

void JsonWriter::text(std::string_view value) noexcept {
    separate();
    const std::string_view utf8 = utf8_text(value, room_);
    BufferStream stream(buffer_);
    Scalars(stream).text(utf8);
    comma_ = true;
}

void JsonWriter::number(int value) noexcept {
    separate();
    BufferStream stream(buffer_);
    Scalars(stream).number(value);
    comma_ = true;
}
