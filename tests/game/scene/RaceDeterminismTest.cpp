#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/scene/RaceRecording.h"
#include "game/scene/RaceResultReporter.h"
#include "game/scene/RaceSession.h"
#include "game/scene/StateHash.h"

namespace {

using Hashes = std::vector<RaceRecording::StateHashAt>;

struct Outcome {
  Hashes hashes;
  std::string resultLine;
  std::vector<std::string> names;
  std::string difference;
  std::string fileError;
};

// Runs a session as the simulation mode does: the CPU graphics device paints and
// reads the ice back, frames are 1/60 s or, in a replay, the recorded ones. The
// tuning, shaders and the rest come from `content` (levels and bot names from the
// options' content root).
Outcome RunSession(RaceSession::Options options, long long seed, int frames,
                   const std::filesystem::path& content = PENGUIN_CONTENT_DIR) {
  engine::CpuGraphicsDevice device;
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  RaceSession session(options);
  Outcome outcome;
  {
    engine::Scene scene;
    scene.GetLog().SetEcho(false);
    scene.GetScreen() = {540, 960};
    scene.SetContent(engine::ContentRoot(content));
    if (seed >= 0) scene.GetRandom().SetSeed(static_cast<std::uint32_t>(seed));
    session.Build(scene);
    scene.Start();
    for (int i = 0; i < frames && !scene.IsQuitting(); ++i) scene.Step(session.NextFrameTime());
    const RaceScene::Built& built = session.GetBuilt();
    outcome.resultLine = built.reporter->LastLine();
    for (const auto& character : built.characters) outcome.names.push_back(character->GetDisplayName());
  }
  outcome.hashes = session.Hashes();
  outcome.difference = session.Difference();
  outcome.fileError = session.FileError();
  return outcome;
}

RaceSession::Options LiveRace(const std::filesystem::path& content) {
  RaceSession::Options options;
  options.race.contentRoot = content;
  options.race.automaticPlayer = true;
  options.race.races = 1;
  options.race.printResults = false;
  return options;
}

RaceSession::Options Replay(const std::filesystem::path& content, const RaceRecording& recording) {
  RaceSession::Options options;
  options.race.contentRoot = content;
  options.race.printResults = false;
  options.replay = std::make_shared<RaceRecording>(recording);
  return options;
}

bool SameHashes(const Hashes& a, const Hashes& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].second != b[i].second || a[i].frame != b[i].frame || a[i].hash != b[i].hash) return false;
  return true;
}

// The short test level's race takes a few seconds; this is well past its end.
constexpr int kRaceFrames = 60 * 40;

TEST(RaceDeterminism, TheSameSeedAndInputRunTwiceLiveGiveTheSameHashesAndResult) {
  TestContent content;
  const Outcome first = RunSession(LiveRace(content.Root()), 21, kRaceFrames);
  const Outcome second = RunSession(LiveRace(content.Root()), 21, kRaceFrames);
  ASSERT_FALSE(first.resultLine.empty());
  ASSERT_GE(first.hashes.size(), 3u);
  EXPECT_TRUE(SameHashes(first.hashes, second.hashes));
  EXPECT_EQ(first.resultLine, second.resultLine);
}

TEST(RaceDeterminism, DifferentSeedsGiveDifferentBotNamesAndRaces) {
  TestContent content;
  const Outcome a = RunSession(LiveRace(content.Root()), 1, kRaceFrames);
  const Outcome b = RunSession(LiveRace(content.Root()), 2, kRaceFrames);
  EXPECT_NE(a.names, b.names);
  EXPECT_FALSE(SameHashes(a.hashes, b.hashes));
}

TEST(RaceDeterminism, ARecordedRaceReplaysWithTheSameHashEverySecondAndTheSameResult) {
  TestContent content;
  TempDirectory directory;
  RaceSession::Options record = LiveRace(content.Root());
  record.recordPath = directory / "race.replay";
  record.seed = 33;
  const Outcome live = RunSession(record, 33, kRaceFrames);
  ASSERT_EQ(live.fileError, "");
  ASSERT_FALSE(live.resultLine.empty());

  RaceRecording recording;
  std::string error;
  ASSERT_TRUE(RaceRecording::Load(record.recordPath, recording, error)) << error;
  EXPECT_EQ(recording.version, RaceRecording::Version);
  EXPECT_TRUE(SameHashes(recording.hashes, live.hashes));

  const Outcome replay = RunSession(Replay(content.Root(), recording), recording.header.seed, recording.frames);
  EXPECT_EQ(replay.difference, "");
  EXPECT_TRUE(SameHashes(replay.hashes, live.hashes));
  EXPECT_EQ(replay.resultLine, live.resultLine);
  EXPECT_EQ(replay.names, live.names);
}

// The state a hash covers: a racer nudged by a hair changes that second's hash.
TEST(RaceDeterminism, AReplayNamesTheFirstSecondWhoseStateDiffers) {
  TestContent content;
  TempDirectory directory;
  RaceSession::Options record = LiveRace(content.Root());
  record.recordPath = directory / "race.replay";
  const Outcome live = RunSession(record, -1, kRaceFrames);
  RaceRecording recording;
  std::string error;
  ASSERT_TRUE(RaceRecording::Load(record.recordPath, recording, error)) << error;
  ASSERT_GE(recording.hashes.size(), 3u);

  // A recorded hash that does not match is named with its second.
  RaceRecording tampered = recording;
  tampered.hashes[1].hash ^= 1u;
  const Outcome replay = RunSession(Replay(content.Root(), tampered), recording.header.seed, recording.frames);
  EXPECT_EQ(replay.difference.rfind("the race differs from the recording from second 2 on (frame " +
                                        std::to_string(recording.hashes[1].frame) + "): state hash " +
                                        StateHash::Hex(recording.hashes[1].hash),
                                    0),
            0u)
      << replay.difference;

  // A replay that stops short of the recorded seconds says where it stopped.
  RaceRecording longer = recording;
  longer.hashes.push_back({static_cast<int>(longer.hashes.size()) + 1, recording.frames + 60, 7u});
  const Outcome shorter = RunSession(Replay(content.Root(), longer), recording.header.seed, recording.frames);
  EXPECT_NE(shorter.difference.find("ended before second " + std::to_string(longer.hashes.size())), std::string::npos)
      << shorter.difference;
  // One stopped early (a closed window) has nothing to say about the seconds it never played.
  const Outcome stopped = RunSession(Replay(content.Root(), recording), recording.header.seed, recording.frames / 2);
  EXPECT_EQ(stopped.difference, "");
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Adds `delta` to the first number after `"key":` in a JSON text.
bool BumpNumber(std::string& text, const std::string& key, float delta) {
  const std::size_t at = text.find("\"" + key + "\"");
  if (at == std::string::npos) return false;
  const std::size_t begin = text.find_first_of("-0123456789", text.find(':', at));
  const std::size_t end = text.find_first_not_of("-+.eE0123456789", begin);
  if (begin == std::string::npos || end == std::string::npos) return false;
  text.replace(begin, end - begin, std::to_string(std::stof(text.substr(begin, end - begin)) + delta));
  return true;
}

// A golden replay of an authored level with the game's content copied as it is
// plays as recorded; with one bot tuning value changed it names the first second
// whose state differs: the first one whose hash the replay computes differently.
TEST(RaceDeterminism, AChangedBotTuningNamesTheFirstSecondThatDiffers) {
  const std::filesystem::path golden = "tests/game/scene/golden/level03-short.replay";
  RaceRecording recording;
  std::string error;
  ASSERT_TRUE(RaceRecording::Load(golden, recording, error)) << error;
  TempDirectory directory;
  const std::filesystem::path content = directory / "content";
  std::filesystem::copy(PENGUIN_CONTENT_DIR, content, std::filesystem::copy_options::recursive);

  const Outcome same = RunSession(Replay(content, recording), recording.header.seed, recording.frames, content);
  EXPECT_EQ(same.difference, "");
  ASSERT_TRUE(SameHashes(same.hashes, recording.hashes));

  // The set the bots race with on level 3.
  const std::filesystem::path tuning = content / "penguins/bot_level03.json";
  std::string text = ReadAll(tuning);
  ASSERT_TRUE(BumpNumber(text, "forwardAccelerationSnow", 1.0f)) << text;
  std::ofstream(tuning, std::ios::binary) << text;
  const Outcome changed = RunSession(Replay(content, recording), recording.header.seed, recording.frames, content);
  std::size_t first = 0;
  while (first < changed.hashes.size() && first < recording.hashes.size() &&
         changed.hashes[first].hash == recording.hashes[first].hash)
    ++first;
  ASSERT_LT(first, recording.hashes.size()) << "the changed tuning changed no hash";
  EXPECT_EQ(changed.difference.rfind(
                "the race differs from the recording from second " + std::to_string(first + 1) + " on", 0),
            0u)
      << changed.difference;
}

}  // namespace
