// The codec's two directions over the archive tool's reader and writer, each
// stream coded through runs of them so that their positions stay in registers.
#pragma once

#include "install/extract/lzw_codec.h"
#include "tools/install-pack/byte_io.h"

enum class CodecDirection { pack, unpack };

// Packs everything the reader yields into one stream written to the writer,
// or expands one stream from the reader into the writer. A function of its
// own for each direction: the coding loop inlined into a larger one loses
// registers it needs.
template <CodecDirection direction>
int code_stream(ByteReader& reader, ByteWriter& writer) {
    ByteReader::Run source(reader);
    ByteWriter::Run sink(writer);
    int result;
    if constexpr (direction == CodecDirection::pack)
        result = lzw_pack_with(source, sink);
    else
        result = lzw_unpack_with(source, sink);
    source.end();
    sink.end();
    return result;
}

inline int pack_stream(ByteReader& reader, ByteWriter& writer) {
    return code_stream<CodecDirection::pack>(reader, writer);
}
inline int unpack_stream(ByteReader& reader, ByteWriter& writer) {
    return code_stream<CodecDirection::unpack>(reader, writer);
}
