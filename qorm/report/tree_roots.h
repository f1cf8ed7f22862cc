// The roots of the call tree: main, or in Windows mode WinMain and the
// window procedures, or every function when they are missing, or the
// functions --root names. The tree, the Graphviz graph and the JSON document
// start from the same roots.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class TreeRootRule {
    main,     // main is defined
    windows,  // WinMain and the window procedures (-m), all of them defined
    given,    // --root
    all,      // after the message: every function, in name order
};

struct TreeRoots {
    TreeRootRule rule = TreeRootRule::main;
    std::vector<std::string> first;  // drawn before the message, if any
    // The message line(s) between `first` and every function; set when rule
    // is all.
    const char* message = nullptr;
};

// The roots of the store as it stands. A --root name that is not a defined
// function gets one line on `errors` and is left out.
TreeRoots tree_roots(std::FILE* errors);

// The names drawn as roots, in order: `first`, then every function of the
// store when the rule is all. Unknown and prototype-only names are left out,
// as the tree draws nothing for them.
std::vector<std::string> root_sequence(const TreeRoots& roots);

// Whether the tree draws anything for the name: a function of the store that
// is not only declared by a prototype.
bool tree_draws(std::string_view name);
