// Choosing the roots of the call tree.
#include "qorm/report/tree_roots.h"

#include "qorm/engine/long_options.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"

namespace {

// Decides where the call tree starts, in two steps. tree_roots settles on a rule by the first case
// that applies, --root names before Windows mode before main, and collects the defined names among
// its candidates. root_sequence then expands that choice into the full list, walking the store
// only under the rule all.
const char* const no_main_message =
    " * * * * * No 'main' function found in any of the modules qorm'ed. * * * * *\n\n";
const char* const windows_missing_message =
    "* * Some or none of the WNDCLASS procdures were found in the qorm'ed * *\n"
    "* * modules. All functions will be output so that none are missed.   * *\n\n";

bool is_defined(std::string_view name) {
    const FunctionRecord* record = find_function(name, false, 0);
    return record != nullptr && ::is_defined(*record);
}

}  // namespace

bool tree_draws(std::string_view name) {
    const FunctionRecord* record = find_function(name, false, 0);
    return record != nullptr && record->origin_line != origin_prototype_only;
}

TreeRoots tree_roots(std::FILE* errors) {
    TreeRoots roots;
    if (!long_options.roots.empty()) {
        roots.rule = TreeRootRule::given;
        for (const std::string& name : long_options.roots) {
            if (is_defined(name))
                roots.first.push_back(name);
            else
                std::fprintf(errors, "qorm: --root=%s: no such function is defined; skipped\n",
                             name.c_str());
        }
        // Returns even when every given name was skipped: `first` is then empty and nothing falls
        // back to main or to all functions.
        return roots;
    }
    if (windows_mode) {
        roots.rule = TreeRootRule::windows;
        if (is_defined("WinMain")) roots.first.emplace_back("WinMain");
        // With no window procedures listed this starts true, so a defined WinMain alone still ends
        // in the rule all.
        bool missing = window_proc_list.empty();
        for (const std::string& procedure : window_proc_list) {
            if (is_defined(procedure))
                roots.first.push_back(procedure);
            else
                missing = true;
        }
        if (missing) {
            roots.rule = TreeRootRule::all;
            roots.message = windows_missing_message;
        }
        return roots;
    }
    if (is_defined("main")) {
        roots.first.emplace_back("main");
    } else {
        roots.rule = TreeRootRule::all;
        roots.message = no_main_message;
    }
    return roots;
}

std::vector<std::string> root_sequence(const TreeRoots& roots) {
    std::vector<std::string> names = roots.first;
    // Names already in `first` are not filtered out, so a defined WinMain can come twice under
    // this rule; tree_reach makes one node of both.
    if (roots.rule == TreeRootRule::all)
        for (const auto& [name, record] : function_tree)
            if (record.origin_line != origin_prototype_only) names.push_back(name);
    return names;
}
