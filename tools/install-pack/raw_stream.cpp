// Raw stream coding for the archive tool, on the heap-backed codec.
#include "tools/install-pack/raw_stream.h"

#include <cstdlib>

#include "install/extract/lzw_codec.h"
#include "tools/install-pack/byte_io.h"
#include "tools/install-pack/codec_runs.h"

namespace {

// Runs the LZW codec between two C streams, with malloc and free as its memory source. Both
// directions take the same path: open_codec sets up the codec, pack_stream or unpack_stream moves
// the data through a ByteReader and a ByteWriter, and finish closes the codec and settles the exit
// status. No handle passes between these calls, so each successful open must be paired with the
// close in finish before the next one.
void* heap_allocate(uint16_t count) {
    return std::malloc(count);
}
void heap_release(void* block, uint16_t) {
    std::free(block);
}

bool open_codec(int width) {
    if (lzw_open(heap_allocate, width, heap_release) == LZW_OPENED) return true;
    std::fprintf(stderr, "install-pack: cannot set up the codec for width %d\n", width);
    return false;
}

// Closes the codec first, so that the error returns release it too.
int finish(ByteReader& reader, ByteWriter& writer, std::FILE* out) {
    lzw_close(heap_release);
    if (reader.failed()) {
        std::fprintf(stderr, "install-pack: cannot read standard input\n");
        return 1;
    }
    // Flushing the writer comes first, then fflush pushes out what stdio still holds; a full disk
    // is thus noticed here and not lost at exit.
    if (!writer.flush() || std::fflush(out) != 0) {
        std::fprintf(stderr, "install-pack: cannot write standard output\n");
        return 1;
    }
    return 0;
}

}  // namespace

int pack_raw_stream(std::FILE* in, std::FILE* out, int width) {
    if (!open_codec(width)) return 1;
    ByteReader reader(in);
    ByteWriter writer(out);
    pack_stream(reader, writer);
    return finish(reader, writer, out);
}

int unpack_raw_stream(std::FILE* in, std::FILE* out, int width) {
    if (!open_codec(width)) return 1;
    ByteReader reader(in);
    ByteWriter writer(out);
    int result = unpack_stream(reader, writer);
    int status = finish(reader, writer, out);
    // A read or write failure has already been reported, so damage is mentioned only when the
    // streams themselves worked.
    if (status == 0 && result != LZW_OK) {
        std::fprintf(stderr,
                     "install-pack: standard input is not an intact LZW stream (decoding stopped "
                     "at byte %llu)\n",
                     static_cast<unsigned long long>(reader.consumed()));
        return 1;
    }
    return status;
}
