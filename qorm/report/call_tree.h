// The call tree section's drawing state, exposed for tests of deep paths.
#pragma once

#include <cstddef>

// The deepest level at which a node was drawn during the last
// write_call_tree (0 when only roots were drawn).
std::size_t deepest_tree_level();
