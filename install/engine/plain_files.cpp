// The pattern walk of COPY and DELETE: one search mask and one test of a
// plain file for both.
#include "install/engine/plain_files.h"

#include "host/dir_search.h"
#include "host/dos_errors.h"
#include "host/dos_search.h"

namespace {

constexpr unsigned every_attribute =
    attr_read_only | attr_hidden | attr_system | attr_directory | attr_archive;

bool is_plain_file(const DosFindEntry& entry) {
    return (entry.attributes & (attr_directory | attr_system | attr_hidden)) == 0;
}

}  // namespace

void for_each_plain_file(const std::string& spec,
                         const std::function<void(const std::string& name)>& found) {
    DosFindState search;
    DosFindEntry entry;
    for (int code = dos_find_first(spec, every_attribute, search, entry); code == dos_ok;
         code = dos_find_next(search, entry)) {
        if (is_plain_file(entry)) found(entry.name);
    }
}
