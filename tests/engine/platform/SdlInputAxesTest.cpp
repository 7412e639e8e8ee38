/*
 * Hands SdlInput::SetAxesFromKeys a made-up keyboard state and compares the two axes it sets with
 * the values listed beside the held keys in each KeysCase.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"

namespace engine {
namespace {

struct KeysCase {
  std::vector<SDL_Scancode> held;
  float horizontal;
  float vertical;
};

class SdlInputAxesTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(SdlInputAxesTest, ArrowsAndWasdDriveTheAxes) {
  // Indexed by scancode, as in the array SDL_GetKeyboardState returns; the braces zero it, so keys
  // not listed count as up.
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  for (SDL_Scancode key : GetParam().held) keys[key] = 1;
  Input input;
  input.SetAxis(Input::Axis::Horizontal, 0.5f);  // an old value is replaced, not added to
  SdlInput::SetAxesFromKeys(keys.data(), input);
  // Exact comparison works because the expected values are the whole numbers -1, 0 and 1, which
  // floats hold exactly.
  EXPECT_EQ(input.GetAxis(Input::Axis::Horizontal), GetParam().horizontal);
  EXPECT_EQ(input.GetAxis(Input::Axis::Vertical), GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlInputAxesTest,
    ::testing::Values(KeysCase{{}, 0.0f, 0.0f}, KeysCase{{SDL_SCANCODE_RIGHT}, 1.0f, 0.0f},
                      KeysCase{{SDL_SCANCODE_A}, -1.0f, 0.0f}, KeysCase{{SDL_SCANCODE_W}, 0.0f, 1.0f},
                      KeysCase{{SDL_SCANCODE_DOWN}, 0.0f, -1.0f},
                      KeysCase{{SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0.0f, 0.0f},   // opposites cancel
                      KeysCase{{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, 1.0f, 0.0f},  // same side counts once
                      KeysCase{{SDL_SCANCODE_UP, SDL_SCANCODE_A}, -1.0f, 1.0f}));

}  // namespace
}  // namespace engine
