// The codec's two directions over the archive tool's reader and writer, each
// stream coded through runs of them so that their positions stay in registers.
#pragma once

#include "install/extract/lzw_codec.h"
#include "tools/install-pack/byte_io.h"

// Packs everything the reader yields into one stream written to the writer.
inline int pack_stream(ByteReader& reader, ByteWriter& writer) {
    ByteReader::Run source(reader);
    ByteWriter::Run sink(writer);
    int result = lzw_pack_with(source, sink);
    source.end();
    sink.end();
    return result;
}

// Expands one stream from the reader into the writer.
inline int unpack_stream(ByteReader& reader, ByteWriter& writer) {
    ByteReader::Run source(reader);
    ByteWriter::Run sink(writer);
    int result = lzw_unpack_with(source, sink);
    source.end();
    sink.end();
    return result;
}
