/*
 * Checks how a SoundBank fills its cues from a JSON list, whether read from a path with Load or
 * given as text to Parse. The fixture's scene supplies the audio system and a log that captures
 * messages, so the tests compare the entries in the bank with the errors and warnings reported. A
 * last test, outside the fixture, adds up the size of the sound files on disk.
 */
#include "game/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

namespace {

class SoundBankTest : public ::testing::Test {
 protected:
  SoundBankTest() {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
  }
  std::vector<std::string> Errors() { return scene.GetLog().Messages(engine::LogLevel::Error); }
  std::vector<std::string> Warnings() { return scene.GetLog().Messages(engine::LogLevel::Warning); }

  engine::Scene scene;
  // Declared after scene because members initialise in declaration order; the other way round,
  // GetSystem would be called on a scene not yet constructed.
  engine::AudioSystem& audio = scene.GetSystem<engine::AudioSystem>();
  SoundBank bank;
};

TEST_F(SoundBankTest, TheShippedListLoadsEverySoundWithoutAMessage) {
  bank.Load(SoundBank::DefaultListPath, audio, scene.GetLog());
  EXPECT_TRUE(scene.GetLog().Captured().empty());
  // The cast reaches every cue as long as the enumerators run from 0 to SoundCueCount - 1 without
  // gaps.
  for (int i = 0; i < SoundCueCount; ++i) {
    const SoundBank::Entry& entry = bank.Get(static_cast<SoundCue>(i));
    EXPECT_TRUE(entry.clip) << SoundCueName(static_cast<SoundCue>(i));
    EXPECT_GT(entry.volume, 0.0f);
  }
}

TEST_F(SoundBankTest, CuesLeftOutKeepTheirDefaultFileAndBadFieldsAreNamed) {
  bank.Parse(R"({"Hop": {"volume": 0.25}, "Whistle": {}, "Land": {"file": 3}, "Click": {"volume": "loud"},
                 "Stun": 7, "Bump": {"volume": 4}})",
             "list.json", audio, scene.GetLog());
  EXPECT_EQ(bank.Get(SoundCue::Hop).file, "sounds/hop.wav");
  EXPECT_FLOAT_EQ(bank.Get(SoundCue::Hop).volume, 0.25f);
  EXPECT_EQ(bank.Get(SoundCue::PushStep).file, "sounds/push_step.wav");
  EXPECT_EQ(bank.Get(SoundCue::MusicRace).file, "sounds/music_race.wav");
  EXPECT_EQ(bank.Get(SoundCue::Land).file, "sounds/land.wav");
  EXPECT_FLOAT_EQ(bank.Get(SoundCue::Click).volume, 1.0f);
  EXPECT_FLOAT_EQ(bank.Get(SoundCue::Bump).volume, 1.0f) << "clamped into 0..1";
  EXPECT_TRUE(bank.Get(SoundCue::Land).clip);
  const std::vector<std::string> errors = Errors();
  // The errors come as Click, Land, Stun although the text lists Land before Click, so the indexes
  // below depend on that order. The ASSERT ends the test before a shorter vector is indexed.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Click.volume"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Land.file"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("'Stun'"), std::string::npos) << errors[2];
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("Whistle"), std::string::npos);
}

TEST_F(SoundBankTest, AnUnreadableOrBrokenListIsNamedOnceAndLeavesEverySoundSilent) {
  bank.Load("sounds/no-such-list.json", audio, scene.GetLog());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("no-such-list.json"), std::string::npos) << Errors()[0];
  EXPECT_FALSE(bank.Get(SoundCue::SlideIce).clip);
  bank.Parse("{not json", "broken.json", audio, scene.GetLog());
  // The log still holds the error from Load, so the one from Parse is the second, at index 1.
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_NE(Errors()[1].find("broken.json"), std::string::npos) << Errors()[1];
  for (int i = 0; i < SoundCueCount; ++i) EXPECT_FALSE(bank.Get(static_cast<SoundCue>(i)).clip);
}

TEST(SoundContentTest, TheSoundFolderStaysUnderTwoMegabytes) {
  std::uintmax_t bytes = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(PENGUIN_CONTENT_DIR) / "sounds"))
    if (entry.is_regular_file()) bytes += entry.file_size();
  // The limit itself fails: 2 * 1024 * 1024 = 2,097,152 bytes is already too much.
  EXPECT_LT(bytes, 2u * 1024u * 1024u);
}

}  // namespace
