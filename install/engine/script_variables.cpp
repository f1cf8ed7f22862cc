// Substitution of the script variables into script texts.
#include "install/engine/script_variables.h"

#include <unordered_set>

namespace {

constexpr std::array<std::string_view, script_variable_count> names = {
    "$CHOICERESULT", "$INPUTRESULT", "$BOOTDRIVE", "$CURRENTPATH", "$CURRENTDRIVE", "$CURRENTDIR",
    "$USERVAR1",     "$USERVAR2",    "$USERVAR3",  "$USERVAR4",    "$USERVAR5",     "$USERVAR6",
};

constexpr int current_path_index = 3;
constexpr int current_drive_index = 4;
constexpr int current_dir_index = 5;

bool is_directory_variable(int i) {
    return i >= current_path_index && i <= current_dir_index;
}

// Each occurrence of a directory variable reads the current path afresh, as
// a script may have changed directory since the last text. The reading
// always becomes the stored $CURRENTPATH; $CURRENTDRIVE and $CURRENTDIR are
// cut from it only when they are the name being replaced, so the others keep
// what they held, which TESTCONTAINS may still look at.
void refresh_directory_variable(int i, ScriptVariables& variables, const CurrentPathReader& read) {
    std::string path = read ? read() : std::string();
    if (path.size() > 60) path.resize(60);
    variables.current_path = path;
    if (i == current_drive_index) variables.current_drive = path.substr(0, 2);
    if (i == current_dir_index) variables.current_dir = path.size() > 3 ? path.substr(3) : "";
}

}  // namespace

const std::array<std::string_view, script_variable_count>& script_variable_names() {
    return names;
}

std::string& script_variable(ScriptVariables& variables, int i) {
    switch (i) {
        case 0:
            return variables.choice_result;
        case 1:
            return variables.input_result;
        case 2:
            return variables.boot_drive;
        case current_path_index:
            return variables.current_path;
        case current_drive_index:
            return variables.current_drive;
        case current_dir_index:
            return variables.current_dir;
        default:
            return variables.user_vars[static_cast<std::size_t>(i - 6) % 6];
    }
}

void substitute_variables(std::string& text, ScriptVariables& variables,
                          const CurrentPathReader& read_current_path) {
    for (int i = 0; i < script_variable_count; ++i) {
        const std::string_view name = names[i];
        // Texts seen during this variable's turn; only consulted once a
        // replacement has happened, so most texts never fill it.
        std::unordered_set<std::string> seen;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
            if (!seen.insert(text).second) break;  // the replacements went round in a circle
            if (is_directory_variable(i))
                refresh_directory_variable(i, variables, read_current_path);
            text.replace(at, name.size(), script_variable(variables, i));
            if (text.size() > script_value_limit) text.resize(script_value_limit);
        }
    }
}

void set_boot_drive_from(ScriptVariables& variables, std::string_view comspec) {
    variables.boot_drive = "C:\\";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char root[] = {letter, ':', '\\', '\0'};
        if (comspec.find(root) != std::string_view::npos) variables.boot_drive = root;
    }
}
