/*
 * Checks that a race written to a file can be played again with the same outcome. A recorder
 * attached to a live scene writes frame runs, screen sizes and ice answers; the file is loaded
 * into a RaceRecording, and a replayer attached to a second scene, built with the same options,
 * feeds it back frame by frame. Other tests fill a RaceRecording by hand to check frame times and
 * screen sizes, read the file while it is still being written, or give the parser damaged text.
 * Recorder and replayer are attached before the first frame is stepped, so frame numbers count
 * from 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "game/scene/RaceRecorder.h"
#include "game/scene/RaceRecording.h"
#include "game/scene/RaceReplayer.h"
#include "game/scene/RaceResultReporter.h"

namespace {

// Binary mode keeps the line ends as written, which the searches for "\n" rely on. A file that
// can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The count matches the two levels that TestContent lists.
RaceRecording::Header TestHeader() {
  RaceRecording::Header header;
  header.levelCount = 2;
  return header;
}

// Records a live race: the finger goes down after the intro and steers a little;
// besides the mask read-backs' answers, one is handed to the player after frame 49
// (the replay applies it in frame 49's after-update step). Returns the result line.
std::string RecordRace(const TestContent& content, const std::filesystem::path& path) {
  RaceFixture race(3, -1, &content);
  std::string error;
  const auto recorder = RaceRecorder::Attach(race.scene, race.built.penguins, TestHeader(), path, error);
  // ASSERT_TRUE can't be used here, as it returns without a value and this function returns a
  // string.
  EXPECT_TRUE(recorder) << error;
  race.Frames(31);
  race.Press();
  race.Frames(18);
  // 31 and 18 frames have run, so this answer belongs to frame 49, the number the test looks for
  // in the file.
  race.built.penguins[0].onIceDetector->AnswerReadBack(true);
  race.Frames(1);
  for (int i = 0; i < 40; ++i) {
    // The finger moves by 0.005 of the screen width a frame, from 0.5 to 0.695 over the 40 frames,
    // which gives the recording changing positions as well as still stretches.
    race.scene.GetInput().PushPointerMove(race.At(0.5f + 0.005f * static_cast<float>(i)));
    race.Frames(1);
  }
  EXPECT_TRUE(race.RunUntil([&] { return race.built.reporter->RacesFinished() == 1; }, 40.0f));
  race.Frames(5);
  // The line is copied out before the locals are destroyed, the recorder first and then the race.
  // The file has its end line once this function has returned, and loading needs it.
  return race.built.reporter->LastLine();
}

TEST(RaceReplay, AReplayOfARecordedRaceGivesTheSameResultLineAndIceAnswers) {
  TestContent content;
  TempDirectory directory;
  const std::filesystem::path path = directory.Path() / "race.replay";
  const std::string live = RecordRace(content, path);
  // Without this check two empty result lines would count as a match further down.
  ASSERT_FALSE(live.empty());

  RaceRecording recording;
  std::string error;
  ASSERT_TRUE(RaceRecording::Load(path, recording, error)) << error;
  EXPECT_EQ(recording.header.levelCount, 2);
  // The answer handed to the player after frame 49 is in the file, with the mask
  // read-backs' own answers.
  bool injected = false;
  for (const RaceRecording::IceAnswer& answer : recording.ice)
    injected = injected || (answer.frame == 49 && answer.penguin == 0 && answer.onIce);
  EXPECT_TRUE(injected);
  // Long unchanged stretches collapse into runs.
  EXPECT_LT(recording.runs.size(), static_cast<std::size_t>(recording.frames) / 2);

  // Bots, stored level and content must be the same as in RecordRace, or the two races would
  // differ from the start. No pointer input is pushed here: it comes from the recording.
  RaceFixture replay(3, -1, &content);
  const auto replayer = RaceReplayer::Attach(replay.scene, replay.built.penguins, recording);
  std::size_t next = 0;
  for (int frame = 1; frame <= recording.frames; ++frame) {
    replay.Frames(1);
    // Each recorded answer holds once its frame is over (the last one of a frame wins).
    for (; next < recording.ice.size() && recording.ice[next].frame == frame; ++next) {
      const RaceRecording::IceAnswer& answer = recording.ice[next];
      // With answers for frames 49, 49 and 50, the first is passed over, the second is checked
      // after frame 49 and the third waits for the next step. This needs the answers to be in
      // frame order.
      const bool last = next + 1 == recording.ice.size() || recording.ice[next + 1].frame != frame;
      if (last) {
        EXPECT_EQ(replay.built.penguins[static_cast<std::size_t>(answer.penguin)].onIceDetector->IsOnIce(),
                  answer.onIce)
            << "frame " << frame << " penguin " << answer.penguin;
      }
    }
  }
  EXPECT_EQ(replay.built.reporter->RacesFinished(), 1);
  EXPECT_EQ(replay.built.reporter->LastLine(), live);
  EXPECT_EQ(replayer->Error(), "");
}

TEST(RaceReplay, AReplaySteppedAtAnotherPaceSaysWhichFrameDiffers) {
  RaceRecording recording;
  // One run stands for ten frames of 1/60 s with an unmoving pointer.
  recording.runs.push_back({10, 1.0f / 60.0f, 0, 1.0f, 2.0f});
  recording.frames = 10;
  RaceFixture replay(0);
  const auto replayer = RaceReplayer::Attach(replay.scene, replay.built.penguins, recording);
  replay.Frames(3);
  replay.scene.Step(1.0f / 30.0f);
  // The first three steps match the recorded time and the fourth is twice as long, so the error
  // names frame 4. A result of 0 from rfind with position 0 means that the text starts with this
  // prefix.
  EXPECT_EQ(replayer->Error().rfind("frame 4 ran 0.033333 s", 0), 0u) << replayer->Error();
}

// The frame loop steps what NextFrameTime gives (a window paces itself by it); the
// recorded screen size holds whatever the window is resized to.
TEST(RaceReplay, AReplayGivesTheRecordedFrameTimesAndKeepsTheRecordedScreen) {
  RaceRecording recording;
  recording.header.screenWidth = 540;
  recording.header.screenHeight = 960;
  // The runs cover frames 1 to 2 and 3 to 5, and the new screen size holds from frame 4. The frame
  // total is set by hand and has to equal the sum of the runs.
  recording.runs.push_back({2, 0.05f, 0, 1.0f, 2.0f});
  recording.runs.push_back({3, 0.02f, 2, 1.0f, 2.0f});
  recording.screens.push_back({4, 100, 200});
  recording.frames = 5;
  RaceFixture replay(0);
  const auto replayer = RaceReplayer::Attach(replay.scene, replay.built.penguins, recording);
  std::vector<float> stepped;
  std::vector<int> widths;
  for (int frame = 1; frame <= 6; ++frame) {
    stepped.push_back(replayer->NextFrameTime());
    // Set again before each step, so the recorded size must be put back every frame and not just
    // once.
    replay.scene.GetScreen() = {720, 1280};  // the window resized
    replay.scene.Step(stepped.back());
    widths.push_back(replay.scene.GetScreen().width);
  }
  // Frame 6 lies past the recording: the time falls back to 1/60 s and the window keeps its own
  // width of 720.
  EXPECT_EQ(stepped, (std::vector<float>{0.05f, 0.05f, 0.02f, 0.02f, 0.02f, 1.0f / 60.0f}));
  EXPECT_EQ(widths, (std::vector<int>{540, 540, 540, 100, 100, 720}));
  EXPECT_EQ(replayer->Error(), "");
}

TEST(RaceReplay, ARecordingWrittenSoFarSurvivesWithoutItsEnd) {
  TestContent content;
  TempDirectory directory;
  const std::filesystem::path path = directory.Path() / "race.replay";
  RaceFixture race(0, -1, &content);
  std::string error;
  auto recorder = RaceRecorder::Attach(race.scene, race.built.penguins, TestHeader(), path, error);
  race.Press();
  // The finger stays still for 130 frames, longer than two full runs of 60, so a finished run can
  // be on disk while a later one is still growing.
  race.Frames(130);
  // Changed after frame 130, so frame 131 is the first with the new size.
  race.scene.GetScreen() = {100, 200};
  race.Frames(1);
  // Runs of 60 frames are on disk while the race still goes, and the screen's size
  // from the frame it changed on.
  const std::string text = ReadAll(path);
  EXPECT_NE(text.find("f 60 "), std::string::npos) << text;
  EXPECT_NE(text.find("\ns 131 100 200\n"), std::string::npos) << text;
  // The recorder is still alive here, so the end line hasn't been written.
  EXPECT_EQ(text.find("end "), std::string::npos);
}

TEST(RaceReplay, ABadReplayFileIsRefusedWithOneClearMessage) {
  const std::string head = "penguin-race-replay 1\nseed 7\nlevel 0 0 2\nplayer 0\n";
  const std::string head2 = "penguin-race-replay 2\nseed 7\nlevel 0 0 2\nplayer 0\nscreen 540 960\n";
  const std::string run = "f 3 3c888889 2 43870000 43c00000\n";
  struct Case {
    std::string text;
    std::string message;
  };
  // The messages are fragments, matched anywhere in the error. Several cases sit just past a
  // limit: a run of 61 or 0 frames, or an answer, screen size or hash for frame 4 of a three-frame
  // race. The bits 7fc00000 are a NaN frame time.
  const std::vector<Case> cases = {
      {"", "not a replay file"},
      {"PNG\x89 binary", "not a replay file"},
      {"penguin-race-replay x\n", "not a replay file"},
      {"penguin-race-replay 3\nseed 7\n", "version 3 is not supported"},
      {"penguin-race-replay 0\nseed 7\n", "version 0 is not supported"},
      {"penguin-race-replay 1\nseed 7\n", "truncated replay (the header"},
      {head + run + "f 2 3c88", "truncated replay (line 6 is cut off)"},
      {head + run, "truncated replay (no end line"},
      {head + "end 0\n", "holds no frames"},
      {"penguin-race-replay 1\nseed x\nlevel 0 0 2\nplayer 0\n" + run + "end 3\n", "bad replay line 2"},
      {"penguin-race-replay 1\nseed 7\nlevel 2 0 2\nplayer 0\n" + run + "end 3\n", "bad replay line 3"},
      {"penguin-race-replay 1\nseed 7\nlevel 0 0 0\nplayer 0\n" + run + "end 3\n", "bad replay line 3"},
      {head + "f 61 3c888889 2 43870000 43c00000\nend 61\n", "bad replay line 5 (a frame run)"},
      {head + "f 0 3c888889 2 43870000 43c00000\nend 0\n", "bad replay line 5 (a frame run)"},
      {head + "f 3 7fc00000 2 43870000 43c00000\nend 3\n", "bad replay line 5 (a frame run)"},
      {head + "f 3 3c888889 8 43870000 43c00000\nend 3\n", "bad replay line 5 (a frame run)"},
      {head + "f 3 3c888889 2 4387 43c00000\nend 3\n", "bad replay line 5 (a frame run)"},
      {head + run + "end 4\n", "does not match"},
      {head + run + "i 2 16 1\nend 3\n", "bad replay line 6 (an ice answer)"},
      {head + run + "i 4 0 1\nend 3\n", "an ice answer after the last frame"},
      {head + run + "end 3\nf 3 3c888889 2 43870000 43c00000\n", "after the end"},
      {head + run + "x\nend 3\n", "bad replay line 6"},
      // Version 2: the screen size, then state hashes: seconds one by one from 1, 16
      // hex digits, frames that do not go back.
      {"penguin-race-replay 2\nseed 7\nlevel 0 0 2\nplayer 0\n" + run + "end 3\n",
       "bad replay line 5 (expected the screen"},
      {"penguin-race-replay 2\nseed 7\nlevel 0 0 2\nplayer 0\nscreen 0 960\n" + run + "end 3\n",
       "line 5 (expected the screen"},
      {head2 + run + "s 0 100 200\nend 3\n", "bad replay line 7 (a screen size)"},
      {head2 + run + "s 3 100 99999\nend 3\n", "bad replay line 7 (a screen size)"},
      {head2 + run + "s 3 100 200\ns 2 100 200\nend 3\n", "bad replay line 8 (a screen size)"},
      {head2 + run + "s 4 100 200\nend 3\n", "a screen size after the last frame"},
      {head2 + run + "h 2 3 00000000000000ab\nend 3\n", "bad replay line 7 (a state hash; expected second 1)"},
      {head2 + run + "h 1 3 00000000000000ab\nh 1 3 00000000000000ab\nend 3\n", "expected second 2"},
      {head2 + run + "h 1 3 00000000000000AB\nend 3\n", "bad replay line 7 (a state hash"},
      {head2 + run + "h 1 3 abc\nend 3\n", "bad replay line 7 (a state hash"},
      {head2 + run + "h 1 3 00000000000000ab\nh 2 2 00000000000000ab\nend 3\n", "bad replay line 8 (a state hash"},
      {head2 + run + "h 1 4 00000000000000ab\nend 3\n", "a state hash after the last frame"},
      // Version 1 had no screen sizes and no state hashes.
      {head + run + "h 1 3 00000000000000ab\nend 3\n", "bad replay line 6"},
      {head + run + "s 1 100 200\nend 3\n", "bad replay line 6"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so that nothing left by an earlier text can satisfy the checks.
    RaceRecording recording;
    std::string error;
    EXPECT_FALSE(RaceRecording::Parse(c.text, recording, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
  }
  RaceRecording recording;
  std::string error;
  ASSERT_TRUE(RaceRecording::Parse(head + run + "i 2 1 1\nend 3\n", recording, error)) << error;
  EXPECT_EQ(recording.frames, 3);
  EXPECT_EQ(recording.header.seed, 7);
  // The run's 43870000 holds the bits of the float 270.
  EXPECT_FLOAT_EQ(recording.runs[0].x, 270.0f);
  // Version 1 still reads (no screen, no hashes); version 2 keeps its screen sizes and hashes.
  EXPECT_EQ(recording.version, 1);
  EXPECT_EQ(recording.header.screenWidth, 0);
  // Parsed into the same object as the version 1 text, so the values below also show that its
  // header is replaced.
  ASSERT_TRUE(RaceRecording::Parse(head2 + run + "s 2 100 200\nh 1 2 00000000000000ab\nh 2 3 ffffffffffffffff\nend 3\n",
                                   recording, error))
      << error;
  EXPECT_EQ(recording.header.screenWidth, 540);
  EXPECT_EQ(recording.header.screenHeight, 960);
  ASSERT_EQ(recording.screens.size(), 1u);
  EXPECT_EQ(recording.screens[0].height, 200);
  ASSERT_EQ(recording.hashes.size(), 2u);
  EXPECT_EQ(recording.hashes[0].hash, 0xabu);
  EXPECT_EQ(recording.hashes[1].frame, 3);
  // All 64 bits are set, so the hash has to be read as an unsigned 64-bit number.
  EXPECT_EQ(recording.hashes[1].hash, 0xffffffffffffffffull);
}

}  // namespace
