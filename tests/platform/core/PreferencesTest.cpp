/*
 * Checks that preferences reach their file and come back after a restart, and what happens when
 * that file is damaged, cut short or cannot be written. EngineHarness::Restart makes the values be
 * read from disk again, so what is checked after it comes from the file and not from memory. The
 * failure tests put their own bytes, or a folder, in the file's place and count the log entries
 * that result.
 */
#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"
#include "platform/core/PreferenceStore.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Preferences, ValuesSurviveARestart)
{
    EngineHarness harness;
    Preferences::SetInt("soundOnoff", 0);
    Preferences::SetFloat("volume", 0.25f);
    // The file separates its fields by tabs and its entries by line ends, so a value holding both
    // has to be escaped when written and restored when read.
    Preferences::SetString("DailyBonusTime", "2026-12-22T10:00:00\tline\nbreak");
    // Save is not called: running a frame is enough to get changed values written.
    harness.RunFrames(1);
    harness.Restart();
    EXPECT_EQ(Preferences::GetInt("soundOnoff", 1), 0);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("DailyBonusTime"), "2026-12-22T10:00:00\tline\nbreak");
    EXPECT_FALSE(Preferences::HasKey("LanguageIndex"));
    EXPECT_EQ(Preferences::GetInt("LanguageIndex", 3), 3);
}

TEST(Preferences, DeleteKeyAndDeleteAll)
{
    EngineHarness harness;
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    // Deleting has to reach the file as well, or "b" would return with the restart.
    Preferences::DeleteAll();
    harness.RunFrames(1);
    harness.Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST(Preferences, ACrashBeforeTheRenameKeepsTheOldValues)
{
    EngineHarness harness;
    Preferences::SetInt("coins", 10);
    Preferences::Save();
    const auto file = harness.engine().preferences().file();
    // A crash after the temporary file was written but before it replaced the real one.
    std::ofstream(AtomicFile::TemporaryPathFor(file)) << "tiltrider-preferences 1\ni\tcoins\t99\n";
    // The leftover file holds 99 in a valid form, yet 10 must be read: only the real file counts,
    // never the temporary one.
    harness.Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
}

TEST(Preferences, ADamagedFileIsReportedOnceAndReadsEmpty)
{
    EngineHarness harness;
    Preferences::SetInt("coins", 10);
    Preferences::Save();
    const auto file = harness.engine().preferences().file();
    std::ofstream(file, std::ios::trunc) << "\x01\x02garbage";
    // Cleared just before the restart, so that only what is logged from here on is counted.
    LogCapture::Clear();
    harness.Restart();
    EXPECT_FALSE(Preferences::HasKey("coins"));
    int warnings = 0;
    for (const LogEntry& e : LogCapture::Entries())
        warnings += e.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST(Preferences, ACutLastLineIsDroppedAndTheLinesBeforeItAreKept)
{
    EngineHarness harness;
    Preferences::Save();
    const auto file = harness.engine().preferences().file();
    // The file lost its end in the middle of the last value ("...17:54:45Z\n").
    std::ofstream(file, std::ios::trunc) << "tiltrider-preferences 1\ni\tLanguageIndex\t12\ns\tDailyBonusTime\t2026-12-24T17:54";
    LogCapture::Clear();
    // The cut value looks like any other text; only the missing line end shows that it is
    // incomplete. The entry is dropped whole rather than kept half, and the complete line before
    // it still counts.
    harness.Restart();
    EXPECT_EQ(Preferences::GetInt("LanguageIndex"), 12);
    EXPECT_FALSE(Preferences::HasKey("DailyBonusTime"));
    int warnings = 0;
    for (const LogEntry& e : LogCapture::Entries())
        warnings += e.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST(Preferences, AFileThatCannotBeWrittenIsReportedOnceWithItsReason)
{
    EngineHarness harness;
    const auto file = harness.engine().preferences().file();
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // nothing can be renamed over a folder
    LogCapture::Clear();
    for (int frame = 0; frame < 5; ++frame) {
        // A new value each frame gives every frame something to write, so the write is tried and
        // fails repeatedly while only one error may be logged.
        Preferences::SetInt("soundOnoff", frame);
        harness.RunFrames(1);
    }
    int errors = 0;
    for (const LogEntry& e : LogCapture::Entries()) {
        if (e.level != LogLevel::Error)
            continue;
        ++errors;
        // The message must carry the system's own reason for the failure, here that the
        // destination is a folder.
        EXPECT_NE(e.message.find("Is a directory"), std::string::npos) << e.message;
    }
    EXPECT_EQ(errors, 1);
    // Takes the empty folder away again, so that it does not stay in the place of the preference
    // file.
    std::filesystem::remove(file);
}

} // namespace
