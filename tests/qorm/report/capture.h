// Runs a writer into a memory stream and returns what it wrote, so that the
// report tests compare whole texts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

template <typename Writer>
std::string capture(Writer&& writer) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    writer(out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}
