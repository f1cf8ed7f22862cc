// The engine's hooks for archive extraction.
#include "install/engine/archive_step.h"

#include <string>

#include "install/engine/engine_state.h"
#include "install/engine/error_dialog.h"
#include "install/engine/install_files.h"
#include "install/engine/install_log.h"
#include "install/engine/interpreter.h"
#include "install/engine/path_text.h"
#include "install/extract/archive_extract.h"
#include "install/extract/member_output.h"

namespace {

// Any dialog answer without a case here becomes none, so the extractor only ever sees its own enum
// and not the dialog's integer codes.
ExtractAnswer answer_of(int dialog_answer) {
    switch (dialog_answer) {
        case answer_retry:
            return ExtractAnswer::retry;
        case answer_yes:
            return ExtractAnswer::yes;
        case answer_no:
            return ExtractAnswer::no;
        case answer_quit:
            return ExtractAnswer::quit;
        default:
            return ExtractAnswer::none;
    }
}

}  // namespace

int extract_archive(std::string_view archive_path, std::string_view destination_path,
                    std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg) {
    ExtractHooks hooks;
    // Position and colours are captured by value, so the hook holds its own copies and does not
    // refer back to this call's parameters.
    hooks.show_name = [=](const std::string& file_name) {
        show_file_name(column, row, fg, bg, file_name);
    };
    // A quit is only passed back as an answer here; nothing is aborted while the extractor is
    // still running.
    hooks.report = [](int code, const std::string& text) {
        return answer_of(error_dialog(code, text));
    };
    hooks.extracted = [](const std::string& path) {
        write_log_line(engine_state(), std::string(log_extracted_file) + path);
    };
    const int result =
        extract_archive_through(tidy_path(archive_path), tidy_path(destination_path), hooks);
    // The abort waits until extract_archive_through has returned and its locals are destroyed.
    // abort_install does not return, so callers never receive extract_quit.
    if (result == extract_quit) abort_install();
    return result;
}
