// Module runs, as the document lists the references of a name and the lines
// of the calls of one function to another: {"module": ..., "lines": [...]}
// for consecutive references in one module, oldest first.
#pragma once

#include <string>
#include <vector>

#include "qorm/engine/reference_list.h"
#include "qorm/report/json_keys.h"
#include "qorm/report/json_writer.h"

// The rendered name of a module by its index; index 0 (the table's
// "[unknown]") for one the table does not hold.
inline const std::string& json_module_name(const std::vector<std::string>& modules, int index) {
    if (index < 0 || index >= static_cast<int>(modules.size())) index = 0;
    return modules[static_cast<std::size_t>(index)];
}

// The runs of [begin, end), and with `assignments` a flag for each line in
// "assigned", true where the name is assigned on that line (a name read and
// assigned on one line has that line twice). The caller has written the
// key, or this is the root of its writer.
inline void write_module_runs(JsonWriter& json, const std::vector<std::string>& modules,
                              const LineRef* begin, const LineRef* end, bool assignments) {
    const JsonKeys& k = json_keys();
    json.start_array();
    for (const LineRef* run = begin; run != end;) {
        const LineRef* run_end = run;
        while (run_end != end && run_end->module_index == run->module_index) ++run_end;
        json.start_object();
        json.raw_field(k.module, json_module_name(modules, run->module_index));
        json.start_array(k.lines);
        for (const LineRef* ref = run; ref != run_end; ++ref)
            json.number(ref->line < 0 ? -ref->line : ref->line);
        json.end_array();
        if (assignments) {
            json.start_array(k.assigned);
            for (const LineRef* ref = run; ref != run_end; ++ref) json.boolean(ref->line < 0);
            json.end_array();
        }
        json.end_object();
        run = run_end;
    }
    json.end_array();
}
