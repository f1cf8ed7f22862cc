// The heap's growth, on the system allocator's own terms: its top pad (how
// far each growth reaches past the request) and its mapping threshold (the
// size from which a block gets a mapping of its own instead of a place in
// the heap, where the large pages are).
#include "qorm/engine/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// __GLIBC__ comes with the library's headers, so the test follows them.
#if defined(__linux__) && defined(__GLIBC__)

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A growth step of several large pages; a block up to that size stays in
// the heap.
constexpr int growth_step = 16 << 20;
constexpr std::uintptr_t small_page = 4096;

char* heap_from = nullptr;  // the first whole page of the heap that is marked
char* marked_to = nullptr;  // the heap's end when it was last marked

char* heap_end() {
    void* end = sbrk(0);
    return end == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(end);
}

}  // namespace

void prepare_large_pages() {
    if (heap_from != nullptr) return;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return;
    char* end = heap_end();
    if (end == nullptr) return;
    if (mallopt(M_TOP_PAD, growth_step) == 0 || mallopt(M_MMAP_THRESHOLD, growth_step) == 0) return;
    heap_from = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(end) + small_page - 1) &
                                        ~(small_page - 1));
    marked_to = heap_from;
    // The first long step, taken now so that it is marked before use.
    std::free(std::malloc(1));
    advise_large_pages();
}

void advise_large_pages() {
    if (heap_from == nullptr) return;
    char* end = heap_end();
    if (end == nullptr || end <= marked_to) return;
    // Refused (no such pages here), it changes nothing.
    madvise(heap_from, static_cast<std::size_t>(end - heap_from), MADV_HUGEPAGE);
    marked_to = end;
}

#else

void prepare_large_pages() {}
void advise_large_pages() {}

#endif
