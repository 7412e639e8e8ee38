/*
 * Runs races on a fixture and checks which clips start at which moment and which music is current.
 * RaceSound turns on the mixer's record of started clips, the tests drive the race with frames and
 * presses, and Started counts names in that record. The counts add up over a test, so a later
 * check includes earlier starts. The last test goes without the sound files and looks at the log
 * and the output peak instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/flow/FinishLine.h"
#include "game/flow/LevelEnvironment.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/scene/RaceFixture.h"

namespace {

// The race on the short test level with the game's sounds copied into its content.
class SoundContent : public TestContent {
 public:
  // The base class is constructed first, so Root() can be used here. This form of copy throws on
  // failure, so a missing source folder fails the test before a race is built.
  SoundContent() {
    std::filesystem::copy(std::filesystem::path(PENGUIN_CONTENT_DIR) / "sounds", Root() / "sounds",
                          std::filesystem::copy_options::recursive);
  }
};

class RaceSound {
 public:
  // Recording is switched on after the race member is built, so the counts cover what starts from
  // then on.
  explicit RaceSound(int bots) : race(bots, -1, &content) { Mixer().SetRecordStarts(true); }

  engine::AudioMixer& Mixer() { return race.scene.GetSystem<engine::AudioSystem>().GetMixer(); }
  int Started(const std::string& file) {
    const std::vector<std::string>& started = Mixer().StartedClips();
    return static_cast<int>(std::count(started.begin(), started.end(), "sounds/" + file + ".wav"));
  }
  // The cue starts as Click, which no test here expects as music, and a false result from GetMusic
  // is a failure in itself.
  SoundCue Music() {
    SoundCue cue = SoundCue::Click;
    EXPECT_TRUE(race.built.sounds.sound->GetMusic(cue));
    return cue;
  }
  // Either popup counts, so the tests tell a win from a loss by the sound that follows.
  bool PopupShown() {
    return race.built.hud.levelUpPanel->IsActiveSelf() || race.built.hud.gameOverPanel->IsActiveSelf();
  }

  // Declared before the race, which holds its address: it is constructed first and destroyed last.
  SoundContent content;
  RaceFixture race;
};

TEST(RaceSound, MenuMusicThenTheStartThenTheFinishThenTheWinPopupWithTheMusicDuckedThenAClick) {
  RaceSound sound(0);
  sound.race.Frames(2);
  EXPECT_EQ(sound.Music(), SoundCue::MusicMenu);
  // With the two frames above this makes 31 before the press, the same lead as in the other tests.
  sound.race.Frames(29);
  sound.race.Press();
  ASSERT_TRUE(sound.race.RunUntil([&] { return sound.race.Started(); }, 1.0f));
  EXPECT_EQ(sound.Started("start"), 1);
  EXPECT_EQ(sound.Music(), SoundCue::MusicRace);

  ASSERT_TRUE(sound.race.RunUntil([&] { return !sound.race.Started(); }, 30.0f));
  EXPECT_EQ(sound.Started("finish"), 1);
  EXPECT_EQ(sound.Started("win"), 0) << "the win sound waits for its popup";
  ASSERT_TRUE(sound.race.RunUntil([&] { return sound.PopupShown(); }, 2.0f));
  // The sound gets one more frame to start after the popup is first seen.
  sound.race.Frames(1);
  EXPECT_EQ(sound.Started("win"), 1);
  EXPECT_EQ(sound.Started("fail"), 0);
  EXPECT_TRUE(sound.race.built.sounds.sound->IsMusicDucked());
  EXPECT_FLOAT_EQ(sound.Mixer().GetBusVolume(engine::AudioBus::Music), SoundManager::DuckedMusicVolume);

  sound.race.built.hud.nextLevelButton->Press();
  sound.race.Frames(2);
  EXPECT_EQ(sound.Started("click"), 1);
  EXPECT_FALSE(sound.race.built.sounds.sound->IsMusicDucked());
  EXPECT_EQ(sound.Music(), SoundCue::MusicMenu);
  EXPECT_EQ(sound.Started("start"), 1);
}

TEST(RaceSound, ALostRacePlaysTheFailSoundWhenItsPopupAppears) {
  RaceSound sound(3);
  sound.race.Frames(31);
  sound.race.Press();
  sound.race.Frames(2);
  ASSERT_TRUE(sound.race.Started());
  // The bots go first: put them just before the finish line, moving on.
  FinishLine* finish = sound.race.built.levelManager->GetLevelEnvironment()->GetFinishLine();
  const engine::vec3 line = finish->GetTransform().GetPosition();
  // Index 0 is the player, who is left where he is. Bots 1, 2 and 3 get x offsets -4, 0 and 4,
  // three units before the line; at 12 units per second they need about a quarter of a second to
  // reach it.
  for (std::size_t i = 1; i < sound.race.built.characters.size(); ++i) {
    engine::RigidBody& body = *sound.race.built.characters[i]->GetRigidbody();
    body.SetPosition(line + engine::vec3(-4.0f + 4.0f * static_cast<float>(i - 1), -1.0f, -3.0f));
    body.SetVelocity(engine::vec3(0.0f, 0.0f, 12.0f));
  }
  ASSERT_TRUE(sound.race.RunUntil([&] { return sound.PopupShown(); }, 30.0f));
  sound.race.Frames(1);
  EXPECT_EQ(sound.Started("fail"), 1);
  EXPECT_EQ(sound.Started("win"), 0);
  // One finish sound, although three bots were sent over the line.
  EXPECT_EQ(sound.Started("finish"), 1);
}

TEST(RaceSound, AStunPlaysTheStunSoundOncePerStun) {
  RaceSound sound(0);
  sound.race.Frames(31);
  sound.race.Press();
  sound.race.Frames(2);
  PenguinCharacter& player = *sound.race.built.characters[0];
  player.ApplyStun(player.GetTransform().GetPosition(), false);
  sound.race.Frames(1);
  // A second stun during the first must start no new clip, even with the other flag value.
  player.ApplyStun(player.GetTransform().GetPosition(), true);
  sound.race.Frames(30);
  EXPECT_EQ(sound.Started("stun"), 1);
  // The first stun has to end, and a frame has to pass, before another one counts as new.
  ASSERT_TRUE(sound.race.RunUntil([&] { return !player.IsInStun(); }, 2.0f));
  sound.race.Frames(1);
  player.ApplyStun(player.GetTransform().GetPosition(), false);
  sound.race.Frames(1);
  EXPECT_EQ(sound.Started("stun"), 2);
}

TEST(RaceSound, TestContentWithoutSoundsIsNamedInOneErrorAndTheRaceRunsSilent) {
  RaceFixture race(0);
  int errors = 0;
  // Only errors that mention the sounds are counted, so an unrelated error does not change the
  // result.
  for (const auto& entry : race.scene.GetLog().Captured())
    if (entry.level == engine::LogLevel::Error && entry.message.find("sounds") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  race.Frames(31);
  race.Press();
  ASSERT_TRUE(race.RunUntil([&] { return race.Started(); }, 1.0f));
  race.Frames(60);
  EXPECT_EQ(race.scene.GetSystem<engine::AudioSystem>().LastPeak(), 0);
}

}  // namespace
