#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    log.SetEcho(false);
    log.SetCapture(true);
  }

  TempDirectory folder;
  fs::path path = folder / "config" / "preferences.json";
  engine::Log log;
};

TEST_F(PreferencesTest, ValuesSurviveAReload) {
  {
    engine::Preferences preferences(path, &log);
    preferences.SetInt("CurrentLevel", 7);
    preferences.SetInt("Negative", -3);
    preferences.SetString("FirstRunDate", "2024-05-01 10:00:00");
    preferences.SetString("Quoted", "a \"b\"\n\xc3\xa9");
    preferences.SetInt("Removed", 1);
    preferences.DeleteKey("Removed");
  }
  engine::Preferences reloaded(path, &log);
  EXPECT_EQ(reloaded.GetInt("CurrentLevel"), 7);
  EXPECT_EQ(reloaded.GetInt("Negative"), -3);
  EXPECT_EQ(reloaded.GetString("FirstRunDate"), "2024-05-01 10:00:00");
  EXPECT_EQ(reloaded.GetString("Quoted"), "a \"b\"\n\xc3\xa9");
  EXPECT_FALSE(reloaded.HasKey("Removed"));
  EXPECT_TRUE(log.Captured().empty());
}

TEST_F(PreferencesTest, MissingKeysAndWrongKindsGiveTheDefault) {
  engine::Preferences preferences(path, &log);
  EXPECT_EQ(preferences.GetInt("IsVibrationOn", 1), 1);
  EXPECT_EQ(preferences.GetString("FirstRunDate"), "");
  preferences.SetString("Text", "x");
  EXPECT_EQ(preferences.GetInt("Text", 5), 5);
  preferences.SetInt("Number", 2);
  EXPECT_EQ(preferences.GetString("Number", "none"), "none");
  preferences.DeleteAll();
  EXPECT_FALSE(preferences.HasKey("Text"));
  EXPECT_FALSE(engine::Preferences(path, &log).HasKey("Number"));
}

TEST_F(PreferencesTest, KillBeforeReplaceLeavesTheOldFileIntact) {
  {
    engine::Preferences preferences(path, &log);
    preferences.SetInt("CurrentLevel", 1);
  }
  const std::string before = ReadFile(path);
  // The child writes the new file in full, then dies just before the replace.
  EXPECT_EXIT(
      {
        engine::Preferences preferences(path, nullptr);
        preferences.SetBeforeReplaceHook([] { std::_Exit(0); });
        preferences.SetInt("CurrentLevel", 2);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(path), before);

  engine::Preferences afterCrash(path, &log);
  EXPECT_EQ(afterCrash.GetInt("CurrentLevel"), 1);
  afterCrash.SetInt("CurrentLevel", 3);  // and removes the temporary file the killed writer left
  EXPECT_EQ(engine::Preferences(path, &log).GetInt("CurrentLevel"), 3);
  EXPECT_TRUE(log.Captured().empty());
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Issue 14: each bad file gets a backup of its own; none overwrites an earlier one.
TEST_F(PreferencesTest, CorruptFileIsReportedOnceMovedAsideAndDefaultsUsed) {
  const std::string contents[] = {"{\"CurrentLevel\": 4,", "[1, 2]", ""};
  const char* backups[] = {".corrupt", ".corrupt-2", ".corrupt-3"};
  for (int i = 0; i < 3; ++i) {
    const std::string& content = contents[i];
    SCOPED_TRACE(content);
    log.ClearCaptured();
    fs::create_directories(path.parent_path());
    WriteFile(path, content);
    engine::Preferences preferences(path, &log);
    EXPECT_EQ(preferences.GetInt("CurrentLevel"), 0);
    const auto warnings = log.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path.string()), std::string::npos);
    for (int earlier = 0; earlier <= i; ++earlier) {
      fs::path aside = path;
      aside += backups[earlier];
      EXPECT_EQ(ReadFile(aside), contents[earlier]);
    }
    EXPECT_FALSE(fs::exists(path));

    preferences.SetInt("CurrentLevel", 2);
    EXPECT_EQ(engine::Preferences(path, &log).GetInt("CurrentLevel"), 2);
    EXPECT_EQ(log.Captured().size(), 1u);
    fs::remove(path);
  }
}

TEST_F(PreferencesTest, UnwritableFolderIsReported) {
  // A file where the folder should be: no one, not even root, can write below it.
  WriteFile(folder / "blocker", "x");
  engine::Preferences preferences(folder / "blocker" / "preferences.json", &log);
  preferences.SetInt("CurrentLevel", 5);
  EXPECT_EQ(preferences.GetInt("CurrentLevel"), 5);  // the value is kept for this run
  const auto errors = log.Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("blocker"), std::string::npos);
  EXPECT_FALSE(preferences.Save());
}

TEST_F(PreferencesTest, FolderAtThePathIsReportedAndLeftAlone) {
  fs::create_directories(path);
  engine::Preferences preferences(path, &log);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
  preferences.SetInt("CurrentLevel", 2);
  EXPECT_EQ(preferences.GetInt("CurrentLevel"), 2);
  EXPECT_EQ(log.Captured().size(), 1u);
  EXPECT_TRUE(fs::is_directory(path));
}

// Issue 14: a file that cannot be read is not corrupt: it stays where it is, with
// its content, and this run saves nothing over it.
TEST_F(PreferencesTest, UnreadableFileIsLeftAloneAndNotSavedOver) {
  {
    engine::Preferences preferences(path, &log);
    preferences.SetInt("CurrentLevel", 6);
  }
  const std::string before = ReadFile(path);
  fs::permissions(path, fs::perms::none);
  // Root reads any file: the check then runs as nobody, who cannot even reach the folder.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        engine::Log childLog;
        childLog.SetEcho(false);
        childLog.SetCapture(true);
        engine::Preferences preferences(path, &childLog);
        const auto warnings = childLog.Messages(engine::LogLevel::Warning);
        if (warnings.size() != 1 || warnings[0].find("could not be read") == std::string::npos) std::_Exit(4);
        preferences.SetInt("CurrentLevel", 1);
        if (preferences.GetInt("CurrentLevel") != 1 || preferences.Save()) std::_Exit(5);
        std::_Exit(childLog.Captured().size() == 1 ? 0 : 6);
      },
      ::testing::ExitedWithCode(0), "");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(path), before);
  fs::path aside = path;
  aside += ".corrupt";
  EXPECT_FALSE(fs::exists(aside));
}

// Issue 14: integers outside the int range read as the default with a warning, and
// entries of other kinds survive the next write untouched.
TEST_F(PreferencesTest, EntriesTheStoreDoesNotReadAreKeptAsTheyAre) {
  fs::create_directories(path.parent_path());
  WriteFile(path, R"({"Big": 4294967297, "Low": -2147483649, "Half": 0.5, "Flag": true, "List": [1, "a"],
                      "Max": 2147483647, "Min": -2147483648, "CurrentLevel": 3})");
  engine::Preferences preferences(path, &log);
  EXPECT_EQ(preferences.GetInt("Big", -1), -1);
  EXPECT_EQ(preferences.GetInt("Low", -1), -1);
  EXPECT_EQ(preferences.GetInt("Half", -1), -1);
  EXPECT_EQ(preferences.GetInt("Max"), 2147483647);
  EXPECT_EQ(preferences.GetInt("Min"), -2147483648);
  EXPECT_TRUE(preferences.HasKey("Flag"));
  const auto warnings = log.Messages(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"Big\" = 4294967297"), std::string::npos) << warnings[0];

  preferences.SetInt("CurrentLevel", 4);
  const std::string saved = ReadFile(path);
  for (const char* kept :
       {"\"Big\": 4294967297", "\"Low\": -2147483649", "\"Half\": 0.5", "\"Flag\": true", "\"CurrentLevel\": 4"})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in " << saved;
  EXPECT_NE(saved.find("\"List\": ["), std::string::npos) << saved;
  preferences.SetInt("Big", 1);  // a value the game sets replaces the kept one
  EXPECT_EQ(engine::Preferences(path, &log).GetInt("Big"), 1);
}

// Issue 14: text that is not UTF-8 cannot go into the JSON file; it is refused where
// it comes in, and the store (and its file) keep working.
TEST_F(PreferencesTest, KeysAndStringsThatAreNotUtf8AreRefusedWithAWarning) {
  engine::Preferences preferences(path, &log);
  preferences.SetInt("CurrentLevel", 2);
  const std::string bad[] = {"\xff", "a\xc3", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  for (const std::string& text : bad) {
    preferences.SetString("Name", text);
    preferences.SetString(text, "x");
    preferences.SetInt(text, 1);
    EXPECT_FALSE(preferences.HasKey(text));
  }
  EXPECT_FALSE(preferences.HasKey("Name"));
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 3 * std::size(bad));
  preferences.SetString("Name", "Pingu \xc3\xa9\xf0\x9f\x90\xa7");
  EXPECT_TRUE(preferences.Save());
  engine::Preferences reloaded(path, &log);
  EXPECT_EQ(reloaded.GetInt("CurrentLevel"), 2);
  EXPECT_EQ(reloaded.GetString("Name"), "Pingu \xc3\xa9\xf0\x9f\x90\xa7");
  EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

// Each write flushes the disk twice; one that would give the file the text it has
// is left out, and every change is on disk when its call returns.
TEST_F(PreferencesTest, WritesOnlyWhatChangedAndEachChangeAtOnce) {
  engine::Preferences preferences(path, &log);
  int writes = 0;
  preferences.SetBeforeReplaceHook([&] { ++writes; });
  preferences.SetInt("CurrentLevel", 1);
  EXPECT_EQ(writes, 1);
  preferences.SetInt("CurrentLevel", 1);
  EXPECT_TRUE(preferences.Save());
  preferences.DeleteKey("Absent");
  EXPECT_EQ(writes, 1);

  preferences.SetInt("IsVibrationOn", 0);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(engine::Preferences(path, &log).GetInt("IsVibrationOn", 1), 0);
  preferences.SetString("FirstRunDate", "2024-05-01 10:00:00");
  EXPECT_EQ(writes, 3);
  engine::Preferences reloaded(path, &log);
  EXPECT_EQ(reloaded.GetInt("IsVibrationOn", 1), 0);
  EXPECT_EQ(reloaded.GetString("FirstRunDate"), "2024-05-01 10:00:00");

  // A value that changes back and forth still ends as the last one set.
  preferences.SetString("FirstRunDate", "");
  preferences.SetString("FirstRunDate", "2024-05-01 10:00:00");
  EXPECT_EQ(writes, 5);
  EXPECT_EQ(engine::Preferences(path, &log).GetString("FirstRunDate"), "2024-05-01 10:00:00");
  EXPECT_TRUE(log.Captured().empty());
}

TEST_F(PreferencesTest, InMemoryStoreNeedsNoFile) {
  engine::Preferences preferences;
  preferences.SetInt("CurrentLevel", 2);
  EXPECT_TRUE(preferences.Save());
  EXPECT_EQ(preferences.GetInt("CurrentLevel"), 2);
}

}  // namespace
