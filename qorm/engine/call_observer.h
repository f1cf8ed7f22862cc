// A watcher of the calls the store records: the JSON report needs the line
// of every call for each caller, which the store itself does not keep (the
// callee's references say where it was called, not from which body). Unset,
// it costs one test per call.
#pragma once

#include <cstdint>
#include <string_view>

struct FunctionRecord;

// Called by add_call after it has recorded the call: the function whose
// callee list the call joined (null when none), the callee's name (a view of
// its record's key, valid for the run), the line and the current module.
using CallObserver = void (*)(const FunctionRecord* caller, std::string_view callee,
                              std::int32_t line, std::int16_t module_index);

extern CallObserver call_observer;
