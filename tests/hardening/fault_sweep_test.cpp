// The carried install under failing disk operations: for every n up to the
// number of operations of a kind that a whole install performs, the n-th
// read, write, create, open or directory operation fails once with the code
// of a full disk, a write-protected disk or a drive that is not ready. The
// run must end normally or at its error dialog; CONFIG.SYS is always its
// old or its new text, and every file the install log names as copied is on
// the disk whole. Two ways through are swept: a first install, and one over
// an older install whose files and backup are all replaced, where every
// file must stay its old or become its new text.
//
// The install runs the carried script with an OPENLOG step added at its
// start, so that there is a log to hold it to. The disk is the build's
// install disk with a program file of a few copy blocks, so that the sweep
// over every read and write stays short.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/install_run.h"

namespace fs = std::filesystem;

namespace {

const std::string old_config = "DEVICE=C:\\DOS\\HIMEM.SYS\r\nfiles = 30\r\nBUFFERS=20\r\n";
const std::string older_backup = "an older backup\r\n";
const std::string new_config =
    "DEVICE=C:\\DOS\\HIMEM.SYS\r\nREM files = 30\r\nBUFFERS=20\r\nFILES=60\r\n";

// A way through the install: what drive C holds at the start, and the keys
// that take the install to its end when nothing fails.
struct Scenario {
    bool reinstall;  // C:\QORM holds an older copy of every file, CONFIG.OLD an older backup
    std::vector<std::string> keys;
};

std::vector<std::string> reinstall_keys() {
    // Y to the existing directory and to each of the ten files, Yes for
    // CONFIG.SYS and Y to replace its backup, N for the manual.
    std::vector<std::string> keys = {"<Enter>", "<Enter>", "<Enter>", "y"};
    for (int i = 0; i < 10; ++i) keys.push_back("y");
    for (const char* key : {"<Enter>", "<Enter>", "<Enter>", "y", "<Enter>", "n", "<Esc>"})
        keys.push_back(key);
    return keys;
}

// Enter through every screen, Yes for CONFIG.SYS, Y for the manual, Esc out
// of the viewer and off the closing screen.
const Scenario first_install = {false,
                                {"<Enter>", "<Enter>", "<Enter>", "<Enter>", "<Enter>", "<Enter>",
                                 "<Enter>", "y", "<Esc>", "<Esc>"}};
const Scenario reinstall = {true, reinstall_keys()};

std::string older_copy(const std::string& name) {
    return "an older " + name + "\r\n";
}

// The key prompts of the error dialog, on its bottom frame row (row 23); the
// questions about existing files and directories are part of the way.
const std::string retry_prompt = "Press ENTER to retry operation, ESC to quit";
const std::vector<std::string> dialog_prompts = {retry_prompt, "Press ESC to quit",
                                                 "Press any key to continue"};

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string joined(const std::vector<std::string>& keys, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < keys.size(); ++i) text += keys[i];
    return text;
}

// Index of the first screen that shows the error dialog, or -1.
int first_dialog(const std::vector<Screen>& screens, bool& retry_offered) {
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        if (screens[i].rows.size() < 23) continue;
        const std::string& row = screens[i].rows[22];
        for (const std::string& prompt : dialog_prompts) {
            if (row.find(prompt) == std::string::npos) continue;
            retry_offered = prompt == retry_prompt;
            return i;
        }
    }
    return -1;
}

struct Counts {
    int taken = -1;
    std::map<std::string, int> operations;
};

// Reads the fault summary the installer writes to standard error.
Counts parse_summary(const std::string& errors) {
    Counts counts;
    std::smatch match;
    static const std::regex line(
        "INSTALL_FAULT: ([0-9]+) faults? taken; operations: read ([0-9]+), write ([0-9]+), "
        "create ([0-9]+), open ([0-9]+), dir ([0-9]+)");
    if (!std::regex_search(errors, match, line)) return counts;
    counts.taken = std::stoi(match[1]);
    const char* names[] = {"read", "write", "create", "open", "dir"};
    for (int i = 0; i < 5; ++i) counts.operations[names[i]] = std::stoi(match[i + 2]);
    return counts;
}

struct SweepRun {
    int status = -1;
    std::string errors;
    std::vector<Screen> screens;
    Counts counts;
    std::vector<std::string> problems;     // broken promises about the disk
    std::vector<std::string> temporaries;  // temporary files left behind, FMODTEMP.X2X too
    bool complete = false;                 // the install did all it does on the happy path
};

class FaultSweep : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        temp = std::make_unique<TempDir>("fault-sweep");
        root = temp->path();
        ASSERT_TRUE(fs::exists(disk_directory() + "/install")) << "the install disk is not built";

        // The disk: every file of the build's disk, the program cut to five
        // copy blocks (with its execute permission).
        disk = root + "/disk";
        fs::create_directory(disk);
        for (const std::string& name : disk_files()) {
            std::string text = read_file(disk_directory() + "/" + name);
            if (name == "qorm32.exe") text.resize(std::min<std::size_t>(text.size(), 5 * 2048 - 7));
            write_file(disk + "/" + name, text);
            fs::permissions(disk + "/" + name,
                            fs::status(disk_directory() + "/" + name).permissions());
        }

        // The carried script with its log.
        std::string script =
            read_file(std::string(PROJECT_SOURCE_DIR) + "/install/script/qorm_install.iss");
        const std::size_t first = script.find("        FINDBOOTDRIVE\n");
        ASSERT_NE(first, std::string::npos);
        script.insert(first, "        OPENLOG \"C:\\\\INSTALL.LOG\"\n");
        write_file(root + "/logged.iss", script);
        program = root + "/install";
        const CommandResult made =
            run_command(shell_quoted(std::string(PROJECT_BINARY_DIR) + "/bin/install-script") +
                        " " + shell_quoted(root + "/logged.iss") + " -o " + shell_quoted(program) +
                        " --engine " + shell_quoted(disk_directory() + "/install"));
        ASSERT_EQ(made.status, 0) << made.output;
    }

    static void TearDownTestSuite() {
        temp.reset();
        root.clear();
    }

    // One install on a drive C holding the old CONFIG.SYS and, for a
    // reinstall, the older copies.
    static SweepRun install(const Scenario& scenario, const std::string& keys,
                            const std::string& fault) {
        static std::atomic<int> serial{0};
        const std::string machine = root + "/m" + std::to_string(++serial);
        const std::string c = machine + "/c";
        fs::create_directories(c);
        write_file(c + "/CONFIG.SYS", old_config);
        if (scenario.reinstall) {
            fs::create_directories(c + "/QORM");
            for (const std::string& name : disk_files())
                write_file(c + "/QORM/" + upper(name), older_copy(upper(name)));
            write_file(c + "/CONFIG.OLD", older_backup);
        }
        const std::string command =
            "cd " + shell_quoted(disk) + " && env -i INSTALL_DRIVE_A=" + shell_quoted(disk) +
            " INSTALL_DRIVE_C=" + shell_quoted(c) + " COMSPEC='C:\\COMMAND.COM'" +
            " INSTALL_FAULT=" + shell_quoted(fault) + " INSTALL_KEYS=" + shell_quoted(keys) +
            " INSTALL_SCREEN_LOG=" + shell_quoted(machine + "/screens.log") + " " +
            shell_quoted(program) + " </dev/null >/dev/null 2>" +
            shell_quoted(machine + "/errors.txt");
        SweepRun run;
        run.status = run_command(command).status;
        run.errors = read_file(machine + "/errors.txt");
        run.screens = read_screen_log(machine + "/screens.log");
        run.counts = parse_summary(run.errors);
        inspect_drive(scenario, c, run);
        std::error_code ignored;
        fs::remove_all(machine, ignored);
        return run;
    }

    static void note_stray(SweepRun& run, const std::string& path) {
        static const std::regex temporary(".*\\\\([0-9A-F]{8}|FMODTEMP\\.X2X)");
        if (std::regex_match(path, temporary))
            run.temporaries.push_back(path);
        else
            run.problems.push_back("stray file " + path);
    }

    // What the drive must look like whatever happened, and whether the
    // install got all the way.
    static void inspect_drive(const Scenario& scenario, const std::string& c, SweepRun& run) {
        const std::string config = read_file(c + "/CONFIG.SYS");
        if (config != old_config && config != new_config)
            run.problems.push_back("CONFIG.SYS is neither old nor new: \"" + config + "\"");
        const std::string backup_text = read_file(c + "/CONFIG.OLD");
        const bool backup = fs::exists(c + "/CONFIG.OLD") && backup_text == old_config;
        if (scenario.reinstall ? backup_text != old_config && backup_text != older_backup
                               : fs::exists(c + "/CONFIG.OLD") && !backup)
            run.problems.push_back("CONFIG.OLD is neither the old CONFIG.SYS nor the older backup");

        const std::set<std::string> root_names = {"CONFIG.SYS", "CONFIG.OLD", "INSTALL.LOG",
                                                  "QORM"};
        std::error_code failed;
        for (const fs::directory_entry& entry : fs::directory_iterator(c, failed))
            if (!root_names.count(entry.path().filename().string()))
                note_stray(run, "C:\\" + entry.path().filename().string());

        // Every file in C:\QORM is one of the disk's, whole, or its older
        // copy; a reinstall loses none of them.
        std::map<std::string, std::string> sources;
        for (const std::string& name : disk_files()) sources[upper(name)] = disk + "/" + name;
        auto intact = [&](const std::string& name, const std::string& text) {
            return text == read_file(sources[name]) ||
                   (scenario.reinstall && text == older_copy(name));
        };
        int whole = 0;
        if (fs::is_directory(c + "/QORM")) {
            for (const fs::directory_entry& entry : fs::directory_iterator(c + "/QORM", failed)) {
                const std::string name = entry.path().filename().string();
                auto source = sources.find(name);
                const std::string text = read_file(entry.path().string());
                if (source == sources.end()) {
                    note_stray(run, "C:\\QORM\\" + name);
                } else if (!intact(name, text)) {
                    run.problems.push_back(name + " is neither the disk's file nor its older copy");
                } else if (text == read_file(source->second)) {
                    ++whole;
                }
            }
        }
        if (scenario.reinstall)
            for (const auto& entry : sources)
                if (!fs::exists(c + "/QORM/" + entry.first))
                    run.problems.push_back(entry.first + " was lost");

        // Every file the log calls copied is there, whole.
        const std::string log = read_file(c + "/INSTALL.LOG");
        static const std::regex copied("Copied file: C:\\\\QORM\\\\([^\\r\\n]*)\\r\\n");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), copied);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            auto source = sources.find(name);
            const std::string path = c + "/QORM/" + name;
            if (source == sources.end() || !fs::exists(path) || !intact(name, read_file(path)))
                run.problems.push_back("the log says " + name +
                                       " was copied; it is not there whole");
        }

        struct stat program {};
        const bool runnable = stat((c + "/QORM/QORM32.EXE").c_str(), &program) == 0 &&
                              (program.st_mode & S_IXUSR) != 0;
        run.complete = run.status == 0 &&
                       [&] {
                           for (const Screen& screen : run.screens)
                               if (screen.shows("Qorm is installed in the directory")) return true;
                           return false;
                       }() &&
                       whole == static_cast<int>(disk_files().size()) && runnable &&
                       config == new_config && backup;
    }

    static std::unique_ptr<TempDir> temp;
    static std::string root;
    static std::string disk;
    static std::string program;
};

std::unique_ptr<TempDir> FaultSweep::temp;
std::string FaultSweep::root;
std::string FaultSweep::disk;
std::string FaultSweep::program;

using Installer = std::function<SweepRun(const std::string& keys)>;

// One failing operation: the run with the path's keys, then, when the error
// dialog came up, the run that quits it and the run that retries it.
std::vector<std::string> check_once(const std::vector<std::string>& keys,
                                    const Installer& install) {
    std::vector<std::string> problems;
    auto note = [&](const std::string& what, const SweepRun& run) {
        for (const std::string& problem : run.problems) problems.push_back(what + ": " + problem);
        for (const std::string& path : run.temporaries)
            problems.push_back(what + ": temporary file left behind: " + path);
    };
    const SweepRun first = install(joined(keys, 0, keys.size()));
    if (first.counts.taken != 1) {
        problems.push_back("the fault was not taken: " + first.errors);
        return problems;
    }
    note("path keys", first);
    bool retry = false;
    const int dialog = first_dialog(first.screens, retry);
    if (dialog < 0) {
        if (!first.complete)
            problems.push_back("no dialog, yet the install is not complete (status " +
                               std::to_string(first.status) + ") " + first.errors);
        return problems;
    }
    // The dialog read key number `dialog` first; the keys after it no longer
    // match the screens, so only the disk counts for this run.
    if (first.status != 0 && first.status != 1 && first.status != 3)
        problems.push_back("path keys: status " + std::to_string(first.status));

    const SweepRun quit =
        install(joined(keys, 0, dialog) + "<Esc>" + joined(keys, dialog, keys.size()));
    note("Esc in the dialog", quit);
    // A quit in a dialog is not an install that went through; only a dialog
    // that the script goes on after (the viewer's) may end with 0, and then
    // the install must be whole.
    if (quit.status != 1 && !quit.complete)
        problems.push_back("Esc in the dialog: status " + std::to_string(quit.status) + " " +
                           quit.errors);
    if (retry) {
        const SweepRun again =
            install(joined(keys, 0, dialog) + "<Enter>" + joined(keys, dialog, keys.size()));
        note("Enter in the dialog", again);
        if (!again.complete)
            problems.push_back("Enter in the dialog: the retried install is not complete (status " +
                               std::to_string(again.status) + ") " + again.errors);
    }
    return problems;
}

// The same operation and every later one of its kind failing, as a disk
// that is full or write-protected stays so: every retry fails again, and
// the path's keys, which all end in Esc, must get the run to its end. When
// every directory operation fails, a copy's temporary file can be neither
// put in place nor deleted; it may stay, but nothing may claim it.
std::vector<std::string> check_from_then_on(const std::vector<std::string>& keys,
                                            const Installer& install, bool deletes_fail) {
    std::vector<std::string> problems;
    const SweepRun run = install(joined(keys, 0, keys.size()));
    for (const std::string& problem : run.problems) problems.push_back("from then on: " + problem);
    if (!deletes_fail)
        for (const std::string& path : run.temporaries)
            problems.push_back("from then on: temporary file left behind: " + path);
    if (run.counts.taken < 1) problems.push_back("from then on: the fault was not taken");
    if (run.status != 0 && run.status != 1)
        problems.push_back("from then on: status " + std::to_string(run.status) + " " + run.errors);
    return problems;
}

// Every operation of every kind failing in turn on one way through; the
// faults are tried four at a time.
void sweep(
    const Scenario& scenario,
    const std::function<SweepRun(const std::string& keys, const std::string& fault)>& install) {
    const SweepRun baseline =
        install(joined(scenario.keys, 0, scenario.keys.size()), "any:100000000:1");
    ASSERT_EQ(baseline.counts.taken, 0) << baseline.errors;
    ASSERT_TRUE(baseline.complete) << baseline.errors;
    ASSERT_TRUE(baseline.problems.empty()) << baseline.problems.front();

    struct Job {
        std::string op;
        int n = 0;
        int code = 0;
        std::vector<std::string> problems;
    };
    std::vector<Job> jobs;
    for (const char* op : {"read", "write", "create", "open", "dir"}) {
        const int count = baseline.counts.operations.at(op);
        EXPECT_GT(count, 0) << op;
        for (int code : {101, 150, 152})
            for (int n = 1; n <= count; ++n) jobs.push_back({op, n, code, {}});
    }

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            Job& job = jobs[i];
            const std::string at = job.op + ":" + std::to_string(job.n);
            const std::string code = ":" + std::to_string(job.code);
            job.problems = check_once(
                scenario.keys, [&](const std::string& keys) { return install(keys, at + code); });
            for (const std::string& problem : check_from_then_on(
                     scenario.keys,
                     [&](const std::string& keys) { return install(keys, at + "+" + code); },
                     job.op == "dir"))
                job.problems.push_back(problem);
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();

    int failing = 0;
    for (const Job& job : jobs) {
        if (job.problems.empty()) continue;
        if (++failing > 20) continue;
        std::string text;
        for (const std::string& problem : job.problems) text += "\n  " + problem;
        ADD_FAILURE() << job.op << ":" << job.n << ":" << job.code << ":" << text;
    }
    EXPECT_EQ(failing, 0) << "of " << jobs.size() << " faults";
}

TEST_F(FaultSweep, AFirstInstallEndsCleanlyWhateverFails) {
    sweep(first_install, [](const std::string& keys, const std::string& fault) {
        return install(first_install, keys, fault);
    });
}

TEST_F(FaultSweep, AReinstallLosesNothingWhateverFails) {
    sweep(reinstall, [](const std::string& keys, const std::string& fault) {
        return install(reinstall, keys, fault);
    });
}

}  // namespace
