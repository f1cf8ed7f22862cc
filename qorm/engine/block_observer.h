// A watcher of the detail blocks the store writes: the JSON report makes
// what it says of a body from the body's block as soon as the block is
// complete, while the later modules are still being read, instead of
// reading every block back from the detail file at the end. Unset, it costs
// one test per body.
#pragma once

#include <string_view>

struct FunctionRecord;

// Called by write_detail_block once the block is in the detail file and its
// start in the function's detail_position: the function and the block's
// bytes (detail_block.h), valid only during the call.
using BlockObserver = void (*)(const FunctionRecord* function, std::string_view block);

extern BlockObserver block_observer;
