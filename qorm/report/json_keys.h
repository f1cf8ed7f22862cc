// The keys of the JSON document and the few fixed strings among its values,
// each rendered once, quotes included, and put in as they are.
#pragma once

#include <string>
#include <string_view>

#include "qorm/report/json_writer.h"

// A string as the writer writes it, quotes and escapes included.
inline std::string json_rendered(std::string_view text) {
    JsonWriter writer;
    writer.text(text);
    return std::string(writer.written());
}

struct JsonKeys {
    std::string assigned = json_rendered("assigned");
    std::string callees = json_rendered("callees");
    std::string callers = json_rendered("callers");
    std::string depth = json_rendered("depth");
    std::string format = json_rendered("format");
    std::string functions = json_rendered("functions");
    std::string globals = json_rendered("globals");
    std::string globals_used = json_rendered("globals_used");
    std::string headers = json_rendered("headers");
    std::string lines = json_rendered("lines");
    std::string locals = json_rendered("locals");
    std::string modified = json_rendered("modified");
    std::string module = json_rendered("module");
    std::string modules = json_rendered("modules");
    std::string name = json_rendered("name");
    std::string number = json_rendered("number");
    std::string opened = json_rendered("opened");
    std::string origin_line = json_rendered("origin_line");
    std::string parameters = json_rendered("parameters");
    std::string path = json_rendered("path");
    std::string references = json_rendered("references");
    std::string roots = json_rendered("roots");
    std::string rule = json_rendered("rule");
    std::string state = json_rendered("state");
    std::string tree = json_rendered("tree");
    std::string type = json_rendered("type");
    std::string version = json_rendered("version");
    // The values of "state".
    std::string called = json_rendered("called");
    std::string declared = json_rendered("declared");
    std::string defined = json_rendered("defined");
};

inline const JsonKeys& json_keys() {
    static const JsonKeys the_keys;
    return the_keys;
}
