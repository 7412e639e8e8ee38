/*
 * Checks that command-line words end up as AppOptions fields or as an error text, and that SDL
 * events end up as pointer state in Input. Most option tests go through Parse, which supplies the
 * program name; one fills a CommandLine itself so that further options can join the table. The
 * pointer test hands made-up events to SdlInput::Handle and calls Input::BeginFrame before it
 * looks, so its expectations concern the frame just begun.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/SdlInput.h"

namespace engine {
namespace {

// The vector is taken by value because the program name is put in front, where argv[0] sits;
// without it the first real option would take that place.
bool Parse(std::vector<const char*> args, AppOptions& options, std::string& error) {
  args.insert(args.begin(), "penguin-race");
  return AppOptions::Parse(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(AppOptionsTest, ReadsHeadlessRunOptions) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--screenshot", "out/last.png", "--screenshot-every", "30",
                     "shots", "--size", "270", "480", "--preferences", "p/prefs.json", "--seed", "42"},
                    options, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.screenshot, "out/last.png");
  EXPECT_EQ(options.screenshotEvery, 30);
  EXPECT_EQ(options.screenshotDir, "shots");
  EXPECT_EQ(options.width, 270);
  EXPECT_EQ(options.height, 480);
  EXPECT_EQ(options.preferencesPath, "p/prefs.json");
  EXPECT_EQ(options.seed, 42);
}

TEST(AppOptionsTest, UnknownOptionIsAnErrorNamingIt) {
  // A misspelt long option, a bare word and a short option; each follows a valid --headless, so
  // parsing has to go on checking after a good word.
  for (const char* unknown : {"--levle", "extra", "-x"}) {
    AppOptions options;
    std::string error;
    EXPECT_FALSE(Parse({"--headless", unknown}, options, error)) << unknown;
    EXPECT_NE(error.find(unknown), std::string::npos) << error;
  }
}

TEST(AppOptionsTest, GameOptionsSitInTheSameTableAndUsage) {
  AppOptions options;
  CommandLine commandLine;
  // The table writes into options later, while commandLine parses (see the seed check below), so
  // options must outlive those parses.
  options.AddTo(commandLine);
  int level = 0;
  bool demo = false;
  // A handler reports success with an empty string; other text fails the parse and becomes the
  // error. "3" lies within 1 to 99 and sets level, while "0" below returns the range text and
  // leaves level alone.
  commandLine.Add("--level", {"N"}, "start at level N", [&level](const std::vector<std::string>& values) {
    long long value = 0;
    if (!CommandLine::ReadInt(values[0], 1, 99, value)) return std::string("--level needs 1 to 99");
    level = static_cast<int>(value);
    return std::string();
  });
  commandLine.AddFlag("--demo", "the demo scene", [&demo] {
    demo = true;
    return std::string();
  });
  const std::vector<const char*> args = {"penguin-race", "--level", "3", "--seed", "7", "--demo"};
  std::string error;
  ASSERT_TRUE(commandLine.Parse(static_cast<int>(args.size()), args.data(), error)) << error;
  EXPECT_EQ(level, 3);
  EXPECT_TRUE(demo);
  EXPECT_EQ(options.seed, 7);

  const std::vector<const char*> bad = {"penguin-race", "--level", "0"};
  EXPECT_FALSE(commandLine.Parse(static_cast<int>(bad.size()), bad.data(), error));
  EXPECT_EQ(error, "--level needs 1 to 99");

  const std::string usage = commandLine.Usage("penguin-race");
  // The padding is part of the expectation, so moving the help column breaks this check and the
  // next.
  EXPECT_NE(usage.find("  --level N                  start at level N\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("  --size W H                 "), std::string::npos) << usage;
  EXPECT_EQ(usage.find("-h "), std::string::npos) << "aliases stay out of the usage";
}

TEST(AppOptionsTest, RejectsMalformedValues) {
  // Covers absent values, too few values, and numbers out of range. A conversion such as strtoll
  // would read 12 from "12x", skip the blank in " 5" and give 0 for "", so the whole word has to
  // be checked as a number.
  const std::vector<std::vector<const char*>> cases = {
      {"--frames"},       {"--frames", "0"},    {"--frames", "12x"},
      {"--frames", "-5"}, {"--screenshot"},     {"--screenshot-every", "10"},
      {"--size", "100"},  {"--size", "8", "8"}, {"--size", "99999", "100"},
      {"--preferences"},  {"--seed", "-1"},     {"--seed", "x"},
      {"--seed", " 5"},   {"--frames", ""}};
  for (const auto& args : cases) {
    AppOptions options;
    std::string error;
    EXPECT_FALSE(Parse(args, options, error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

TEST(SdlInputTest, MouseAndFirstFingerBecomeThePointerInBottomLeftPixels) {
  SdlInput backend;
  // A high-DPI window: 270 x 480 points, 540 x 960 pixels.
  backend.SetSizes(270, 480, 540, 960);
  Input input;
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  // The point (10, 0) scales by 540 / 270 = 2 to pixel x 20. SDL counts y down from the top and
  // the pointer counts up from the bottom, so y 0 becomes 960.
  down.button.x = 10;
  down.button.y = 0;
  backend.Handle(down, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.GetPointerPosition(), vec2(20.0f, 960.0f));

  // Mouse events SDL derives from touches are not counted twice.
  SDL_Event synthetic = down;
  // A release is used because it would show: if it counted, the pointer would no longer be held in
  // the next frame.
  synthetic.type = SDL_MOUSEBUTTONUP;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  backend.Handle(synthetic, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointer());

  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  backend.Handle(up, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerUp());

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window, so x is 0.25 * 540 = 135 and y,
  // flipped, is (1 - 0.75) * 960 = 240.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  backend.Handle(finger, input);
  SDL_Event second = finger;
  second.tfinger.fingerId = 8;
  // The second finger lands elsewhere before the frame begins; the pointer must stay with the
  // first.
  second.tfinger.x = 0.9f;
  backend.Handle(second, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.GetPointerPosition(), vec2(135.0f, 240.0f));
  // Finger 7 is still down, so lifting finger 8 must not release the pointer.
  SDL_Event secondUp = second;
  secondUp.type = SDL_FINGERUP;
  backend.Handle(secondUp, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointer());
}

}  // namespace
}  // namespace engine
