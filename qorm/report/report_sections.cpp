// The report sections in their fixed order, put together on several threads
// when the run has them. The globals, the function summary and the verbose
// section are cut into parts (a head, ranges of records, a tail); worker
// threads write the parts into texts of their own, a few parts ahead of the
// writer, and the calling thread writes the texts in order. The call tree
// follows on the calling thread alone: it is one walk whose every line
// depends on the lines before it, and its size follows the call graph, not
// the input, so it goes straight to the output instead of into memory.
#include <sys/types.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "qorm/engine/ordered_work.h"
#include "qorm/engine/out_of_memory.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/detail_reader.h"
#include "qorm/report/report_sections.h"

namespace {

// Records per range: enough that a part is worth a thread's while, few
// enough that the parts in flight hold little of the report.
constexpr std::size_t global_range = 2048;
constexpr std::size_t summary_range = 4096;
constexpr std::size_t verbose_range = 256;

using Part = std::function<void(std::FILE*)>;

// The ranges of a tree in name order, `size` records at most each.
template <class Tree, class Lines>
void add_ranges(std::vector<Part>& parts, const Tree& tree, std::size_t size, Lines lines) {
    auto first = tree.begin();
    const auto end = tree.end();
    while (first != end) {
        auto last = first;
        for (std::size_t n = 0; n < size && last != end; ++n) ++last;
        parts.push_back([=](std::FILE* out) { lines(out, first, last); });
        first = last;
    }
}

// The texts of the parts are kept and handed out again: a fresh text for
// every part would take new pages from the system and give them back, which
// costs more on several threads than writing the text.
class TextPool {
  public:
    std::string take() {
        std::lock_guard<std::mutex> guard(lock_);
        if (spare_.empty()) return {};
        std::string text = std::move(spare_.back());
        spare_.pop_back();
        return text;
    }
    void give_back(std::string text) {
        text.clear();
        std::lock_guard<std::mutex> guard(lock_);
        spare_.push_back(std::move(text));
    }

  private:
    std::mutex lock_;
    std::vector<std::string> spare_;
};

ssize_t append_to_text(void* cookie, const char* bytes, std::size_t size) {
    static_cast<std::string*>(cookie)->append(bytes, size);
    return static_cast<ssize_t>(size);
}

// Writes the part into `text` through a stream of its own, as the sections
// write to the report.
void write_part(const Part& part, std::string& text) {
    cookie_io_functions_t calls{};
    calls.write = append_to_text;
    std::FILE* stream = fopencookie(&text, "w", calls);
    if (stream == nullptr) out_of_memory();
    static constexpr std::size_t stream_buffer = 1 << 16;
    std::setvbuf(stream, nullptr, _IOFBF, stream_buffer);
    part(stream);
    std::fclose(stream);
}

std::vector<Part> cross_reference_parts() {
    const FunctionTree& functions = function_tree;
    const VariableTree& globals = global_tree;
    std::vector<Part> parts;
    if (cross_reference_output) {
        parts.push_back(global_variables_head);
        add_ranges(parts, globals, global_range, global_variables_lines);
        parts.push_back(global_variables_tail);
        parts.push_back(function_summary_head);
        add_ranges(parts, functions, summary_range, function_summary_lines);
        parts.push_back(function_summary_tail);
        parts.push_back(verbose_head);
        add_ranges(parts, functions, verbose_range, verbose_entries);
        parts.push_back(verbose_tail);
    } else if (summary_output) {
        parts.push_back(function_summary_head);
        add_ranges(parts, functions, summary_range, function_summary_lines);
        parts.push_back(function_summary_tail);
    }
    return parts;
}

}  // namespace

void sort_store_trees(int threads) {
    const FunctionTree& functions = function_tree;
    std::thread sorter;
    if (threads > 1) {
        try {
            sorter = std::thread([&functions] { functions.begin(); });
        } catch (const std::system_error&) {
            // No thread to be had: the walk below sorts it.
        }
    }
    const VariableTree& globals = global_tree;
    globals.begin();
    if (sorter.joinable()) sorter.join();
    functions.begin();
}

void report_sections(std::FILE* out, int threads) {
    if (threads <= 1) {
        if (cross_reference_output) {
            global_variables_section(out);
            function_summary_section(out);
            verbose_section(out);
        } else if (summary_output) {
            function_summary_section(out);
        }
    } else {
        sort_store_trees(threads);
        const std::vector<Part> parts = cross_reference_parts();
        prepare_detail_reading();
        TextPool pool;
        run_in_order<std::string>(
            parts.size(), threads, 4 * static_cast<std::size_t>(threads),
            [&](std::size_t i) {
                std::string text = pool.take();
                write_part(parts[i], text);
                return text;
            },
            [&](std::size_t, std::string& text) {
                std::fwrite(text.data(), 1, text.size(), out);
                pool.give_back(std::move(text));
            });
    }
    if (tree_output) call_tree_section(out);
}
