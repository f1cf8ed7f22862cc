// The install-script tool: command line, assembly, and the copy of the
// engine that carries a new image.
#include "tools/install-script/install_script_tool.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/printable_name.h"
#include "host/program_version.h"
#include "install/assembler/carried_image.h"
#include "install/assembler/program_files.h"
#include "install/assembler/script_assembler.h"

namespace {

// Puts a script image into a copy of an engine, or takes the image out of such a program.
// run_install_script_tool reads all arguments, checks that they fit together, then either calls
// extract_image or fills a ScriptImage, from a file or the assembler, and hands it to
// write_program. Both actions load the whole program and locate the image with find_carried_image.
// File errors come back as text in `error` and go through fail, which gives status 1, while a
// wrong command line gives 2.
constexpr const char* usage =
    "usage: install-script SOURCE -o PROGRAM [--engine ENGINE]\n"
    "       install-script --image IMAGE -o PROGRAM [--engine ENGINE]\n"
    "       install-script --extract PROGRAM -o IMAGE\n"
    "       install-script --help | --version\n";

// Messages name files, and a file name may hold bytes a terminal acts on.
int fail(const std::string& message) {
    std::fprintf(stderr, "install-script: %s\n", host::printable_name(message).c_str());
    return 1;
}

// A wrong command line: what is wrong, then the usage, on standard error.
int bad_command_line(const std::string& reason) {
    std::fprintf(stderr, "install-script: %s\n%s", host::printable_name(reason).c_str(), usage);
    return 2;
}

// The engine's bytes with `image` put in place of the one it carries.
int write_program(const ScriptImage& image, const std::string& engine, const std::string& output) {
    std::vector<std::uint8_t> program;
    std::string error;
    if (!read_whole_file(engine, program, error)) return fail(error);
    std::size_t offset = 0;
    // The engine must already carry an image, since its offset decides where the new one goes;
    // without it nothing is written.
    if (!find_carried_image(program, offset, error)) return fail(engine + ": " + error);
    // Overwrites in place and inserts nothing, so the program keeps its size and the bytes around
    // the image keep their offsets.
    std::copy(image.begin(), image.end(), program.begin() + static_cast<std::ptrdiff_t>(offset));
    // The engine's permission bits pass to the result, so an executable engine yields an
    // executable program.
    if (!write_whole_file(output, program, file_mode(engine), error)) return fail(error);
    return 0;
}

// Writes exactly script_image_size bytes, the size --image insists on, so an extracted image can
// be fed back in.
int extract_image(const std::string& program_path, const std::string& output) {
    std::vector<std::uint8_t> program;
    std::string error;
    if (!read_whole_file(program_path, program, error)) return fail(error);
    std::size_t offset = 0;
    if (!find_carried_image(program, offset, error)) return fail(program_path + ": " + error);
    const std::vector<std::uint8_t> image(
        program.begin() + static_cast<std::ptrdiff_t>(offset),
        program.begin() + static_cast<std::ptrdiff_t>(offset) + script_image_size);
    if (!write_whole_file(output, image, 0644, error)) return fail(error);
    return 0;
}

}  // namespace

// Starts from the running executable and not from the working directory: a tool at
// /opt/t/install-script gives /opt/t/install. If the link cannot be read, the path is empty and
// the result is the relative name `install`.
std::string default_engine_path() {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / "install").string();
}

int run_install_script_tool(const std::vector<std::string>& args) {
    std::string source, image_path, extract_path, output, engine;
    if (args.empty()) return bad_command_line("no script source given");
    // Options and the source may come in any order, and a repeated option replaces its earlier
    // value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        // Guards each args[++i] below against running off the end. The value is taken as it
        // stands, so `-o --image` names an output file called --image.
        if ((arg == "-o" || arg == "--image" || arg == "--extract" || arg == "--engine") &&
            !has_value)
            return bad_command_line(arg + " needs a file name");
        if (arg == "-o")
            output = args[++i];
        else if (arg == "--image")
            image_path = args[++i];
        else if (arg == "--extract")
            extract_path = args[++i];
        else if (arg == "--engine")
            engine = args[++i];
        else if (arg == "-h" || arg == "--help") {
            // Acts as soon as the loop gets here, so an error in an earlier argument wins over
            // --help.
            std::fputs(usage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("install-script (qorm) %s\n", host::program_version());
            return 0;
        } else if (!arg.empty() && arg[0] == '-')
            return bad_command_line("unknown option " + arg);
        else if (source.empty())
            source = arg;
        else
            return bad_command_line("one source only (" + arg + ")");
    }
    // Each comparison adds 0 or 1: a source together with --image makes 2 and is refused. An empty
    // argument counts as not given.
    const int inputs = !source.empty() + !image_path.empty() + !extract_path.empty();
    if (inputs == 0) return bad_command_line("no script source, --image or --extract given");
    if (inputs > 1) return bad_command_line("give one of a source, --image and --extract");
    if (output.empty()) return bad_command_line("no output given (-o)");
    // Has to run before the default engine is filled in, while a non-empty engine still means that
    // the user named one.
    if (!extract_path.empty() && !engine.empty())
        return bad_command_line("--engine does not go with --extract");
    if (!extract_path.empty()) return extract_image(extract_path, output);
    if (engine.empty()) engine = default_engine_path();

    ScriptImage image{};
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!image_path.empty()) {
        if (!read_whole_file(image_path, bytes, error)) return fail(error);
        // The copy below has no bound of its own, so any other size must be refused before it.
        if (bytes.size() != static_cast<std::size_t>(script_image_size)) {
            return fail(image_path + ": a script image is " + std::to_string(script_image_size) +
                        " bytes, this file has " + std::to_string(bytes.size()));
        }
        std::copy(bytes.begin(), bytes.end(), image.begin());
    } else {
        if (!read_whole_file(source, bytes, error)) return fail(error);
        // The view points into `bytes` without copying, so the vector must stay unchanged while
        // the assembler runs.
        const AssemblyResult result = assemble_script(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), source);
        // Messages are printed even when assembly succeeded; result.ok alone decides whether to go
        // on.
        for (const std::string& message : result.errors)
            std::fprintf(stderr, "%s\n", host::printable_name(message).c_str());
        if (!result.ok) return 1;
        image = result.image;
    }
    return write_program(image, engine, output);
}
