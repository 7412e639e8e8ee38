#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
  afterCrash.SetInt("CurrentLevel", 3);  // the stale temporary file is simply overwritten
  EXPECT_EQ(engine::Preferences(path, &log).GetInt("CurrentLevel"), 3);
  EXPECT_TRUE(log.Captured().empty());
}

TEST_F(PreferencesTest, CorruptFileIsReportedOnceMovedAsideAndDefaultsUsed) {
  for (const std::string& content : {std::string("{\"CurrentLevel\": 4,"), std::string("[1, 2]"), std::string("")}) {
    SCOPED_TRACE(content);
    log.ClearCaptured();
    fs::create_directories(path.parent_path());
    WriteFile(path, content);
    engine::Preferences preferences(path, &log);
    EXPECT_EQ(preferences.GetInt("CurrentLevel"), 0);
    const auto warnings = log.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path.string()), std::string::npos);
    fs::path aside = path;
    aside += ".corrupt";
    EXPECT_EQ(ReadFile(aside), content);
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
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(PreferencesTest, InMemoryStoreNeedsNoFile) {
  engine::Preferences preferences;
  preferences.SetInt("CurrentLevel", 2);
  EXPECT_TRUE(preferences.Save());
  EXPECT_EQ(preferences.GetInt("CurrentLevel"), 2);
}

}  // namespace
