/*
 * Feeds level texts to the parser and checks either the definition it fills or the one message it
 * logs. Level() wraps a road and further fields into a whole level text, and kRoad and kStarts are
 * parts known to be good, so a case can swap one of them for a broken one. Parsing also reads the
 * content folder, because masks and tuning sets named in a level must exist there.
 */
#include "game/flow/LevelFileParser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace {

const std::filesystem::path kContent = PENGUIN_CONTENT_DIR;

// A readable level; each case below breaks one thing in it.
std::string Level(const std::string& road, const std::string& rest) {
  // `road` is put inside its own braces, while `rest` goes at the top level after a comma. `rest`
  // must therefore hold at least one field, since JSON allows no trailing comma.
  return R"({"name": "T", "road": {)" + road + R"(}, "finish": {"at": 0.9}, )" + rest + "}";
}
// Two segments with two masks, because the parser refuses a road with fewer masks than segments.
const std::string kRoad =
    R"("points": [[0,0,0],[0,-2,30],[0,-4,60]], "segments": 2, "masks": ["levels/masks/level01_0.png", "levels/masks/level01_1.png"])";
const std::string kStarts = R"("starts": [{"at": 0.1}, {"at": 0.1}, {"at": 0.1}, {"at": 0.1}])";

TEST(LevelFileParser, AReadableLevelGivesItsRoadMasksAndPlaces) {
  engine::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  LevelDefinition level;
  ASSERT_TRUE(LevelFileParser::Parse(
      Level(kRoad, kStarts + R"(, "obstacles": [{"at": 0.5, "offset": 2, "size": [1, 2, 3], "look": "rock"}],)" +
                       R"( "scenery": [{"kind": "pine_tall", "at": 0.3, "offset": 12}, {"kind": "fence", "at": 0.8}])"),
      "levels/t.json", kContent, level, log));
  // A good level must parse without logging anything at all.
  EXPECT_TRUE(log.Captured().empty());
  EXPECT_EQ(level.points.size(), 3u);
  EXPECT_EQ(level.segments, 2);
  ASSERT_EQ(level.masks.size(), 2u);
  // The width can only come from the image, so the mask was really loaded and not just named.
  EXPECT_EQ(level.masks[0]->GetWidth(), 96);
  EXPECT_EQ(level.starts.size(), 4u);
  ASSERT_EQ(level.obstacles.size(), 1u);
  EXPECT_FLOAT_EQ(level.obstacles[0].place.offset, 2.0f);
  ASSERT_EQ(level.scenery.size(), 2u);
  EXPECT_EQ(level.scenery[1].kind, "fence");
  EXPECT_EQ(level.botTuning, "");
}

// The named set must be present in the content folder: the BotTuningMissing case below shows that
// a name without its file under penguins/ is refused.
TEST(LevelFileParser, ALevelMayNameTheTuningSetItsBotsRaceWith) {
  engine::Log log;
  log.SetEcho(false);
  LevelDefinition level;
  ASSERT_TRUE(LevelFileParser::Parse(Level(kRoad, kStarts + R"(, "botTuning": "bot_in_level")"), "levels/t.json",
                                     kContent, level, log));
  EXPECT_EQ(level.botTuning, "bot_in_level");
}

struct BadLevel {
  // Becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits and underscores only.
  const char* name;
  // The whole text given to the parser, not only the broken part.
  std::string text;
  // Words the one message must hold besides the file name.
  const char* field;
};

class LevelFileParserFaults : public testing::TestWithParam<BadLevel> {};

TEST_P(LevelFileParserFaults, IsRefusedWithOneMessageNamingTheFileAndTheField) {
  engine::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  LevelDefinition level;
  EXPECT_FALSE(LevelFileParser::Parse(GetParam().text, "levels/bad.json", kContent, level, log));
  // One fault must give exactly one message, with no follow-up errors. The check stops the test
  // here on failure because the next line reads entry 0.
  ASSERT_EQ(log.Captured().size(), 1u);
  const std::string& message = log.Captured()[0].message;
  EXPECT_NE(message.find("levels/bad.json"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
}

// Indices in the expected words count from 0, so road.points[1][1] is the second coordinate of the
// second point. The two large numbers fail at different stages: 1e999 does not fit a double, so
// the text as a whole is unreadable, while 1e300 does fit and is refused at its own field. NotAPng
// names a JSON file to get past the check for a missing file and fail on its contents.
// RepeatedPoint expects the later of the two equal points to be named.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelFileParserFaults,
    testing::Values(
        BadLevel{"NotJson", "{\"road\": ", "not a readable level"}, BadLevel{"EmptyFile", "", "not a readable level"},
        BadLevel{"ArrayAtTheRoot", "[1, 2]", "(root)"},
        BadLevel{"MissingRoad", R"({"finish": {"at": 0.9}, )" + kStarts + "}", "road: missing"},
        BadLevel{"UnknownField", Level(kRoad, kStarts + R"(, "colour": 3)"), "colour: unknown field"},
        BadLevel{"WrongType", Level(kRoad, R"("starts": "four")"), "starts"},
        BadLevel{"NumberTooLarge",
                 Level(R"("points": [[0,0,0],[0,1e999,30]], "segments": 1, "masks": ["levels/masks/level01_0.png"])",
                       kStarts),
                 "not a readable level"},
        BadLevel{"HugePoint",
                 Level(R"("points": [[0,0,0],[0,1e300,30]], "segments": 1, "masks": ["levels/masks/level01_0.png"])",
                       kStarts),
                 "road.points[1][1]"},
        BadLevel{
            "FewerMasksThanSegments",
            Level(R"("points": [[0,0,0],[0,-2,30]], "segments": 3, "masks": ["levels/masks/level01_0.png"])", kStarts),
            "road.masks: 1 mask textures for 3 road segments"},
        BadLevel{
            "MissingPng",
            Level(R"("points": [[0,0,0],[0,-2,30]], "segments": 1, "masks": ["levels/masks/nothing.png"])", kStarts),
            "road.masks[0]: no such file"},
        BadLevel{"NotAPng",
                 Level(R"("points": [[0,0,0],[0,-2,30]], "segments": 1, "masks": ["levels/levels.json"])", kStarts),
                 "not a readable PNG"},
        BadLevel{"MaskOutsideTheContent",
                 Level(R"("points": [[0,0,0],[0,-2,30]], "segments": 1, "masks": ["../../etc/passwd"])", kStarts),
                 "relative path inside the content folder"},
        BadLevel{"UnknownSceneryKind", Level(kRoad, kStarts + R"(, "scenery": [{"kind": "palm", "at": 0.5}])"),
                 "scenery[0].kind: unknown kind \"palm\" (pine, pine_small"},
        BadLevel{"TooFewStarts", Level(kRoad, R"("starts": [{"at": 0.1}])"), "starts: expected at least 4"},
        BadLevel{"PlacementOffTheRoad",
                 Level(kRoad, R"("starts": [{"at": 1.5}, {"at": 0.1}, {"at": 0.1}, {"at": 0.1}])"), "starts[0].at"},
        BadLevel{"BotTuningNotAName", Level(kRoad, kStarts + R"(, "botTuning": "../player_in_level")"),
                 "botTuning: a tuning set name"},
        BadLevel{"BotTuningMissing", Level(kRoad, kStarts + R"(, "botTuning": "bot_nowhere")"),
                 "botTuning: no tuning set penguins/bot_nowhere.json"},
        BadLevel{
            "RepeatedPoint",
            Level(R"("points": [[0,0,0],[0,0,0]], "segments": 1, "masks": ["levels/masks/level01_0.png"])", kStarts),
            "road.points[1]"}),
    [](const testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

}  // namespace
