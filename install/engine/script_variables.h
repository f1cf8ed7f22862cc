// The twelve script variables: how a script carries the user's answers and
// facts about the machine from one step to the next, and their substitution
// into script texts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Values in the substitution order. The three directory values are stored
// only as last substituted; substitution reads them afresh.
struct ScriptVariables {
    std::string choice_result;             // $CHOICERESULT, set by MENU
    std::string input_result;              // $INPUTRESULT, set by INPUT on Enter
    std::string boot_drive;                // $BOOTDRIVE, set by find_boot_drive
    std::string current_path;              // $CURRENTPATH, e.g. C:\INSTALL, or C:\ in a root
    std::string current_drive;             // $CURRENTDRIVE, e.g. C:
    std::string current_dir;               // $CURRENTDIR, e.g. INSTALL, empty in a root
    std::array<std::string, 6> user_vars;  // $USERVAR1..$USERVAR6, set by SETVAR1..6
};

inline constexpr int script_variable_count = 12;

// The names in substitution order, each with its leading '$'.
const std::array<std::string_view, script_variable_count>& script_variable_names();

// The stored value of variable i (0..11) in substitution order.
std::string& script_variable(ScriptVariables& variables, int i);

// The longest value a variable holds.
inline constexpr std::size_t script_value_limit = 80;

// Reads the current directory of the current drive, with drive letter and
// colon (C:\INSTALL, C:\ in a root). The engine passes the emulated DOS.
using CurrentPathReader = std::function<std::string()>;

// Replaces every occurrence of every variable name in text, variable by
// variable in the table's order, the text kept to 80 characters. For the
// directory variables the current path is read for every occurrence and
// stored as $CURRENTPATH, and $CURRENTDRIVE or $CURRENTDIR, when that is the
// name replaced, is cut from it. Each replacement looks again from the start, so a name formed
// across an inserted value is replaced too; when a replacement brings back a
// text already seen during the same variable's turn (a value that holds its
// own name, such as an $INPUTRESULT typed as "$INPUTRESULT"), that variable's
// turn ends with the text as it stands. A text that comes round again would
// come round for ever, so every text whose replacements come to an end
// reads exactly as it would without this rule; the text stays within 80
// characters, so the rule always ends the turn.
void substitute_variables(std::string& text, ScriptVariables& variables,
                          const CurrentPathReader& read_current_path);

// Sets boot_drive from a COMSPEC value: "C:\" unless it holds an upper-case
// letter, a colon and a backslash; the last such letter from A to Z wins.
void set_boot_drive_from(ScriptVariables& variables, std::string_view comspec);
