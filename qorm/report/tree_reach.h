// What the call tree reaches from its roots, as a graph: each function it
// would draw once, with the shallowest level it appears on, and each caller
// and callee pair it would draw. --depth cuts it as it cuts the tree.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct TreeReach {
    std::vector<std::string> nodes;                          // in the order first reached
    std::vector<std::pair<std::size_t, std::size_t>> edges;  // indexes into nodes
};

// Walks the tree's roots (tree_roots, with its --root messages on `errors`)
// breadth first over the callee lines of the detail blocks.
TreeReach tree_reach(std::FILE* errors);
