/*
 * Runs PenguinDataLoader on JSON texts and on files, and checks both the tuning that comes back
 * and the errors written to a capturing log. A bad field is expected to fall back to its default
 * with one error, and a text that breaks off to keep the fields completed before the break. Error
 * counts are exact, so a test that parses repeatedly either clears the log between rounds or
 * expects the sum.
 */
#include "game/penguin/PenguinDataLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// The test framework builds a new fixture for each test, so the log starts empty and no count
// carries over from another test.
class PenguinDataLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetCapture(true);
    log.SetEcho(false);
  }
  std::vector<std::string> Errors() const { return log.Messages(engine::LogLevel::Error); }

  engine::Log log;
};

// A field that is absent is not an error, unlike one that is present with a bad value. The centre
// of mass and the two upright spring values have defaults other than zero, so they show that the
// defaults were really applied.
TEST_F(PenguinDataLoaderTest, EmptyObjectGivesTheDefaultsSilently) {
  const PenguinData data = PenguinDataLoader::Parse("{}", "a.json", log);
  EXPECT_EQ(data.forwardAccelerationIce, 0.0f);
  EXPECT_EQ(data.gravity, 0.0f);
  EXPECT_EQ(data.centerOfMass, engine::vec3(0.0f, -1.0f, 0.0f));
  EXPECT_EQ(data.springStrength, 25.0f);
  EXPECT_EQ(data.springDamper, 1.0f);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PenguinDataLoaderTest, ReadsEveryField) {
  const PenguinData data = PenguinDataLoader::Parse(R"({
    "forwardAccelerationIce": 1, "forwardAccelerationSnow": 2, "maxForwardVelocityIce": 3,
    "maxForwardVelocitySnow": 4, "maxHorizontalVelocityIce": 5, "maxHorizontalVelocitySnow": 6,
    "slowDownDragZIce": 0.1, "slowDownDragZSnow": 0.2, "slowDownDragXIce": 0.3, "slowDownDragXSnow": 0.4,
    "gravity": -30, "centerOfMass": [0.5, -2, 0.25], "springFactor": 200, "dampingFactor": 15,
    "maxDirection": 3.5, "springStrength": 40, "springDamper": 6 })",
                                                    "a.json", log);
  EXPECT_TRUE(Errors().empty());
  // Paired with the array below by index, so both must keep the same order. The comparison is
  // exact: 0.1 in the text has to arrive as the same float as the literal 0.1f.
  const float expected[] = {1, 2, 3, 4, 5, 6, 0.1f, 0.2f, 0.3f, 0.4f};
  const float actual[] = {data.forwardAccelerationIce, data.forwardAccelerationSnow,  data.maxForwardVelocityIce,
                          data.maxForwardVelocitySnow, data.maxHorizontalVelocityIce, data.maxHorizontalVelocitySnow,
                          data.slowDownDragZIce,       data.slowDownDragZSnow,        data.slowDownDragXIce,
                          data.slowDownDragXSnow};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(actual[i], expected[i]) << "movement field " << i;
  EXPECT_EQ(data.gravity, -30.0f);
  EXPECT_EQ(data.centerOfMass, engine::vec3(0.5f, -2.0f, 0.25f));
  EXPECT_EQ(data.springFactor, 200.0f);
  EXPECT_EQ(data.dampingFactor, 15.0f);
  EXPECT_EQ(data.maxDirection, 3.5f);
  EXPECT_EQ(data.springStrength, 40.0f);
  EXPECT_EQ(data.springDamper, 6.0f);
}

struct BadFieldCase {
  const char* json;
  // Text that the error must contain. For the misspelled key this is the unknown key itself, not
  // the field it resembles.
  const char* field;
};

class PenguinDataLoaderBadField : public PenguinDataLoaderTest, public ::testing::WithParamInterface<BadFieldCase> {};

// A bad field is named with its file, keeps its default, and leaves the good fields read.
TEST_P(PenguinDataLoaderBadField, ReportsFileAndFieldAndKeepsTheRest) {
  const PenguinData data = PenguinDataLoader::Parse(GetParam().json, "content/penguins/x.json", log);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("content/penguins/x.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().field), std::string::npos) << errors[0];
  // These three checks serve all the cases, so a new case must set springFactor to 7 and must not
  // give springStrength or centerOfMass another valid value.
  EXPECT_EQ(data.springFactor, 7.0f);
  EXPECT_EQ(data.springStrength, 25.0f);
  EXPECT_EQ(data.centerOfMass, engine::vec3(0.0f, -1.0f, 0.0f));
}

// An explicit null counts as a wrong type, not as an absent field. 1e300 is a valid JSON number
// but too large for a float. A vector is taken whole or not at all: [0, "a", 1] leaves the default
// (0, -1, 0) and not a mix of old and new components.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenguinDataLoaderBadField,
    ::testing::Values(BadFieldCase{R"({"springFactor": 7, "springStrength": "stiff"})", "springStrength"},
                      BadFieldCase{R"({"springFactor": 7, "springStrength": null})", "springStrength"},
                      BadFieldCase{R"({"springFactor": 7, "springStrength": 1e300})", "springStrength"},
                      BadFieldCase{R"({"springFactor": 7, "sprngStrength": 3})", "sprngStrength"},
                      BadFieldCase{R"({"springFactor": 7, "centerOfMass": [0, 1]})", "centerOfMass"},
                      BadFieldCase{R"({"springFactor": 7, "centerOfMass": {"x": 0}})", "centerOfMass"},
                      BadFieldCase{R"({"springFactor": 7, "centerOfMass": [0, "a", 1]})", "centerOfMass"}));

// The range is 0 to 5, so 7 becomes 5 and -1 becomes 0. Clamping is still reported, and as both
// parses write to the same log the errors add up to two.
TEST_F(PenguinDataLoaderTest, SuspensionRayLengthIsClampedToItsRange) {
  const PenguinData over = PenguinDataLoader::Parse(R"({"maxDirection": 7})", "a.json", log);
  const PenguinData under = PenguinDataLoader::Parse(R"({"maxDirection": -1})", "a.json", log);
  EXPECT_EQ(over.maxDirection, 5.0f);
  EXPECT_EQ(under.maxDirection, 0.0f);
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(PenguinDataLoaderTest, UnusableFilesGiveDefaultsWithOneError) {
  const char* texts[] = {"{ \"gravity\": ", "[1, 2]", "42", ""};
  for (const char* text : texts) {
    // Without this the errors of earlier texts would stay in the log and the count of one would
    // fail from the second round on.
    log.ClearCaptured();
    const PenguinData data = PenguinDataLoader::Parse(text, "broken.json", log);
    EXPECT_EQ(data.springStrength, 25.0f) << text;
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("broken.json"), std::string::npos);
  }
}

// Issue 14: a file cut short keeps the fields that were complete before the cut,
// and only those; the rest fall back to the defaults of a new tuning set.
TEST_F(PenguinDataLoaderTest, FileCutShortKeepsTheCompleteFieldsBeforeTheCut) {
  // A number at the cut is dropped because more digits could have followed: -20 might have been
  // the start of -200. A half-read vector goes back to its default, and a missing comma costs the
  // value just before it. 1e999 exceeds even a double, so it ends the parse as invalid JSON,
  // whereas 1e300 above is only a bad field.
  const struct {
    const char* text;
    float springFactor;
    float gravity;
    engine::vec3 centerOfMass;
  } cases[] = {
      {R"({"springFactor": 7, "centerOfMass": [1, 2, 3], "gravity": -20)", 7.0f, 0.0f, {1, 2, 3}},
      {R"({"springFactor": 7, "gravity": -20, "centerOfMass": [1, 2)", 7.0f, -20.0f, {0, -1, 0}},
      {R"({"springFactor": 7, "gravity": -20 "springDamper": 3})", 7.0f, 0.0f, {0, -1, 0}},
      {R"({"springFactor": 7, "gravity": 1e999})", 7.0f, 0.0f, {0, -1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log.ClearCaptured();
    const PenguinData data = PenguinDataLoader::Parse(c.text, "cut.json", log);
    EXPECT_EQ(data.springFactor, c.springFactor);
    EXPECT_EQ(data.gravity, c.gravity);
    EXPECT_EQ(data.centerOfMass, c.centerOfMass);
    EXPECT_EQ(data.springDamper, 1.0f);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cut.json: not valid JSON"), std::string::npos) << errors[0];
  }
}

TEST_F(PenguinDataLoaderTest, MissingFileIsReportedWithItsPath) {
  // A file that cannot be read still yields a full set of defaults, so the caller gets usable data
  // and learns of the failure only through the log.
  const PenguinData data = PenguinDataLoader::Load(engine::ContentRoot(), "/nonexistent/dir/tuning.json", log);
  EXPECT_EQ(data.springDamper, 1.0f);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/dir/tuning.json"), std::string::npos);
}

TEST_F(PenguinDataLoaderTest, NamesThatCouldLeaveTheTuningFolderAreRefused) {
  // LoadNamed takes a bare name: parent steps, absolute paths, subfolders and even a file
  // extension are each reported with one error.
  for (const char* name : {"../levels/level1", "/etc/passwd", "a/b", "", "a.json"}) {
    log.ClearCaptured();
    PenguinDataLoader::LoadNamed(engine::ContentRoot(), name, log);
    EXPECT_EQ(Errors().size(), 1u) << name;
  }
}

// Every authored tuning set reads without a single complaint.
TEST_F(PenguinDataLoaderTest, ShippedTuningSetsAreClean) {
  int files = 0;
  // The folder is derived from PathOf with a dummy name, so the test follows the loader if the
  // folder moves; no file called x has to exist.
  for (const auto& entry : std::filesystem::directory_iterator(
           engine::ContentRoot().Resolve(PenguinDataLoader::PathOf("x")).parent_path())) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    // The stem is passed because LoadNamed does not accept a name with its extension.
    PenguinDataLoader::LoadNamed(engine::ContentRoot(), entry.path().stem().string(), log);
  }
  // An empty folder would otherwise pass, since the loop would have nothing to complain about.
  EXPECT_GT(files, 0);
  for (const std::string& error : Errors()) ADD_FAILURE() << error;
}

}  // namespace
