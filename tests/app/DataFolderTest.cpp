// Data folders and settings files the game cannot use: a clear message, and a run that lost its
// final save does not end as a success.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 for a run that did not exit by itself, a value no case expects.
struct Outcome {
    int exitCode = -1;
    std::string errors;  // stderr
};

// Runs the game through the shell and waits for it, so errorFile is complete when it is read back.
Outcome RunGame(const std::string& arguments, const fs::path& errorFile)
{
    const std::string command = std::string(TILTRIDER_BINARY) + " " + arguments + " > /dev/null 2> " + errorFile.string();
    const int status = std::system(command.c_str());
    std::ostringstream errors;
    errors << std::ifstream(errorFile).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors.str()};
}

// One way to make the folder or settings unusable. Both functions get the case's fresh folder,
// because the arguments and the expected message contain its path.
struct FolderCase {
    // Serves as test name and folder suffix, so it must be unique and made of letters and digits.
    const char* what;
    std::function<std::string(const fs::path& folder)> prepare;  // gives the arguments
    int exitCode;
    std::function<std::string(const fs::path& folder)> says;     // a part of stderr
    bool needsUnprivileged;
};

class UnusableFolder : public testing::TestWithParam<FolderCase> {};

// Uses EXPECT for the outcome, so the cleanup at the end still runs after a mismatch.
TEST_P(UnusableFolder, IsNamedWithWhatIsWrong)
{
    const FolderCase& c = GetParam();
    if (c.needsUnprivileged && ::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path folder = fs::temp_directory_path() / ("tiltrider-folder-" + std::string(c.what));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string arguments = c.prepare(folder);
    // Kept beside the folder, not in it: the shell must be able to create this file even when
    // prepare has made the folder read-only.
    const fs::path errorFile = folder.parent_path() / (folder.filename().string() + ".err");
    const Outcome outcome = RunGame("--headless " + arguments, errorFile);
    fs::remove(errorFile);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.says(folder)), std::string::npos) << outcome.errors;
    // Gives the owner full access back before the removal, which a case may have taken away.
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
}

// Starts with a space because it is appended straight to a folder path. These runs get past the
// start and fail at the final save, hence exit code 1 where the refused starts give 2.
const std::string kRace = " --autopilot --scene 3 --frames 60";

INSTANTIATE_TEST_SUITE_P(
    App, UnusableFolder,
    testing::Values(
        FolderCase{"DataFolderIsAFile",
                   [](const fs::path& f) {
                       std::ofstream(f / "file") << "x";
                       return "--frames 3 --data-dir " + (f / "file").string();
                   },
                   2, [](const fs::path& f) { return "the data folder " + (f / "file").string() + " is a file, not a folder"; },
                   false},
        FolderCase{"DataFolderInsideAFile",
                   [](const fs::path& f) {
                       // The path goes on below a plain file, and the message must name that file,
                       // not the requested data folder.
                       std::ofstream(f / "file") << "x";
                       return "--frames 3 --data-dir " + (f / "file" / "data").string();
                   },
                   2, [](const fs::path& f) { return (f / "file").string() + " is a file, not a folder"; }, false},
        FolderCase{"SettingsNameAFolder", [](const fs::path& f) { return "--frames 3 --settings " + f.string(); }, 2,
                   [](const fs::path& f) { return "the build settings " + f.string() + " is a folder, not a file"; },
                   false},
        FolderCase{"FinalSaveBlocked",
                   [](const fs::path& f) {
                       // A folder takes the save file's name, so the save cannot be written there
                       // although the data folder itself is usable.
                       fs::create_directory(f / "GameData.dat");
                       return "--data-dir " + f.string() + kRace;
                   },
                   1, [](const fs::path&) { return "the final save failed, the run's progress is lost: "; }, false},
        FolderCase{"FinalSaveInAReadOnlyFolder",
                   [](const fs::path& f) {
                       // Read and execute let the game enter and list the folder, but without
                       // write permission it cannot create a file in it.
                       fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
                       return "--data-dir " + f.string() + kRace;
                   },
                   1, [](const fs::path&) { return "Permission denied"; }, true}),
    [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.what); });

} // namespace
