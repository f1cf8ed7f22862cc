// What the JSON document says of a function's last body, made while the
// modules are read: its callees with the lines of the calls to each, and
// its parameters, locals and globals used. All of it is final when the body
// closes, so it is made then, from the body's calls and its detail block,
// on a thread of its own when the run has more than one: the scan, the
// one thread that cannot be shared, only notes each call and copies each
// block. The report afterwards only puts the parts in their places, and
// the callers of each function (the inverse of the callee lists) from the
// edges kept here.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

struct FunctionRecord;

struct BodyParts {
    // The value of "callees": [{"name": ..., "lines": [module runs]}, ...].
    std::string_view callees;
    // The members "parameters", "locals" and "globals_used", rendered.
    std::string_view variables;
    // Each callee in order of first call: its number (callee_number) and
    // the rendered lines of the calls in `callees`.
    struct Edge {
        std::size_t callee;
        std::size_t at, size;
    };
    std::span<const Edge> edges;
};

// Starts making the parts of every body the store closes from now on, on a
// thread of its own with `threads` above one. Called before the first
// module is read.
void start_body_parts(int threads);

// Waits until the parts of every body closed so far are made. Called after
// the last module and before any parts are asked for.
void finish_body_parts();

// The parts of the function's last body; null when no body of it was read.
const BodyParts* body_parts_of(const FunctionRecord& function);

// Every function that a body calls has a number, from 0 up to
// callee_count(), given as the parts name it: the number of the function
// whose key in function_tree is `key` (found by its address, the key's
// data()), or none_callee when no body named it.
inline constexpr std::size_t none_callee = static_cast<std::size_t>(-1);
std::size_t callee_count();
std::size_t callee_number(const char* key);
