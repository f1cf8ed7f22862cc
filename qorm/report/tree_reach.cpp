// The reach of the call tree. A function is drawn in the tree when a simple
// path from a root leads to it; the shortest such path is the one a breadth
// first walk finds, so the walk's level is the tree's shallowest, and
// --depth keeps a function exactly when the tree would draw it.
#include "qorm/report/tree_reach.h"

#include <unordered_map>

#include "qorm/engine/long_options.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/detail_reader.h"
#include "qorm/report/tree_roots.h"

TreeReach tree_reach(std::FILE* errors) {
    TreeReach reach;
    std::unordered_map<std::string, std::size_t> index_of;
    std::vector<int> level;
    auto add_node = [&](const std::string& name, int at_level) {
        auto [found, added] = index_of.emplace(name, reach.nodes.size());
        if (added) {
            reach.nodes.push_back(name);
            level.push_back(at_level);
        }
        return found->second;
    };
    const TreeRoots roots = tree_roots(errors);
    if (function_tree.empty()) return reach;
    for (const std::string& root : root_sequence(roots))
        if (tree_draws(root)) add_node(root, 0);
    for (std::size_t next = 0; next < reach.nodes.size(); ++next) {
        if (long_options.depth >= 0 && level[next] >= long_options.depth) continue;
        const FunctionRecord* record = find_function(reach.nodes[next], false, 0);
        if (record == nullptr || record->detail_position == -1) continue;
        const int callee_level = level[next] + 1;
        for (const std::string& callee : read_callee_line(record->detail_position)) {
            if (!tree_draws(callee)) continue;
            const std::size_t to = add_node(callee, callee_level);
            reach.edges.emplace_back(next, to);
        }
    }
    return reach;
}
