// Storage and defaults of the run flags, argument list and search paths.
#include "qorm/engine/run_flags.h"

bool cross_reference_output = true;
bool summary_output = true;
bool tree_output = true;
bool learn_mode = false;
bool include_angle_headers = false;
bool include_quoted_headers = true;
bool list_unoriginated = false;
bool windows_mode = false;

std::array<std::string, max_arguments> argument_list;
std::int16_t argument_count = 0;
std::int16_t argument_index = 0;

std::array<std::string, search_path_slots> search_paths;
std::string home_directory;

std::int16_t modules_opened = 0;
bool any_module_opened = false;
std::string module_being_read;

std::mutex& module_being_read_lock() {
    static std::mutex lock;
    return lock;
}

// The new name is made before the lock is taken: making it may run out of
// memory, and the memory-exhaustion stop takes the lock itself.
void set_module_being_read(const std::string& name) {
    std::string next = name;
    {
        std::lock_guard<std::mutex> guard(module_being_read_lock());
        module_being_read.swap(next);
    }
}

bool append_argument(std::string_view text) {
    if (argument_count >= max_arguments) return false;
    argument_list[argument_count++] = std::string(text.substr(0, max_argument_length));
    return true;
}

void reset_run_flags() {
    cross_reference_output = true;
    summary_output = true;
    tree_output = true;
    learn_mode = false;
    include_angle_headers = false;
    include_quoted_headers = true;
    list_unoriginated = false;
    windows_mode = false;
    for (std::string& slot : argument_list) slot.clear();
    argument_count = 0;
    argument_index = 0;
    for (std::string& slot : search_paths) slot.clear();
    home_directory.clear();
    modules_opened = 0;
    any_module_opened = false;
    set_module_being_read(std::string());
}
