// Runs installer programs made from script texts as headless child
// processes and collects what they did.
#include "tests/install/engine/script_runner.h"

#include <algorithm>
#include <cstring>

#include "install/assembler/carried_image.h"
#include "install/assembler/program_files.h"
#include "install/assembler/script_assembler.h"
#include "tests/support/child_process.h"

// Builds a runnable installer by laying an assembled image over the engine's own carried image in
// a copy of its bytes, then runs that copy as a child and gathers what it left. run_script_text
// assembles first and passes the image on to run_script_image. engine_bytes keeps the loaded
// bytes, the offset and a load failure in statics, so a failed load is reported again to later
// callers without a new attempt. The temporary directories must live until the log has been read.
extern char** environ;

namespace {

// The engine's bytes and where its image lies, read once per test binary.
const std::vector<std::uint8_t>& engine_bytes(std::size_t& image_offset, std::string& error) {
    static std::vector<std::uint8_t> bytes;
    static std::size_t offset = 0;
    static std::string failure;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const std::string engine = std::string(PROJECT_BINARY_DIR) + "/bin/install";
        if (read_whole_file(engine, bytes, failure)) find_carried_image(bytes, offset, failure);
    }
    image_offset = offset;
    error = failure;
    return bytes;
}

// INSTALL_ matches a whole family of names, while the equals sign in COMSPEC= ties that match to
// one name: COMSPEC2=x would be kept.
bool is_install_variable(const char* entry) {
    return std::strncmp(entry, "INSTALL_", 8) == 0 || std::strncmp(entry, "COMSPEC=", 8) == 0;
}

}  // namespace

const Screen& ScriptRunResult::last_screen() const {
    // Static because a reference is returned. The other branch refers into screens, so it is good
    // only while this result lives unchanged.
    static const Screen none;
    return screens.empty() ? none : screens.back();
}

ScriptRunResult run_script_text(const std::string& source, const ScriptRunOptions& options) {
    const AssemblyResult assembled = assemble_script(source, "script");
    if (!assembled.ok) {
        ScriptRunResult result;
        for (const std::string& message : assembled.errors) result.errors += message + "\n";
        return result;
    }
    return run_script_image(assembled.image, options);
}

ScriptRunResult run_script_image(const ScriptImage& image, const ScriptRunOptions& options) {
    ScriptRunResult result;
    std::size_t offset = 0;
    std::string error;
    // Taken as a copy: the patch below must not reach the cached bytes from which later runs
    // start.
    std::vector<std::uint8_t> program = engine_bytes(offset, error);
    if (!error.empty()) {
        result.errors = "cannot use the engine: " + error + "\n";
        return result;
    }
    std::copy(image.begin(), image.end(), program.begin() + static_cast<std::ptrdiff_t>(offset));

    TempDir work;
    TempDir drive_c;
    const std::string program_path = work.file("install");
    if (!write_whole_file(program_path, program, 0755, error)) {
        result.errors = error + "\n";
        return result;
    }
    const std::string log_path = work.file("screen.log");

    ChildOptions child;
    std::vector<std::string>& env = child.env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!is_install_variable(*entry)) env.emplace_back(*entry);
    }
    env.push_back("INSTALL_KEYS=" + options.keys);
    env.push_back("INSTALL_SCREEN_LOG=" + log_path);
    bool c_given = false;
    for (const auto& [name, value] : options.env) c_given = c_given || name == "INSTALL_DRIVE_C";
    // Left out when the caller names INSTALL_DRIVE_C, so the default does not compete with the
    // caller's entry.
    if (!c_given) env.push_back("INSTALL_DRIVE_C=" + drive_c.path());
    for (const auto& [name, value] : options.env) env.push_back(name + "=" + value);

    std::vector<std::string> argv = {program_path};
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    child.directory = options.working_directory.empty() ? work.path() : options.working_directory;
    child.wall_limit_seconds = options.timeout_seconds;

    const ChildRun run = run_child(argv, child);
    // A status of -1 means a failed start only without a timeout; a run that timed out goes on to
    // collect its output and the log as far as it was written.
    if (run.status == -1 && !run.timed_out) {
        result.errors = "cannot start " + program_path + "\n";
        return result;
    }
    result.exit_status = run.timed_out ? -2 : run.status;
    result.stderr_text = run.errors;
    result.stdout_text = run.output;
    result.screen_log = read_file(log_path);
    result.screens = parse_screen_log(result.screen_log);
    return result;
}
