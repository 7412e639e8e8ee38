#pragma once

#include <string>

#include "engine/storage/Preferences.h"

namespace TalvoGames::Tools {

// One-time migrations of stored preference values.
class PreferencesUtils {
 public:
  PreferencesUtils() = delete;

  // Moves the integer under oldKey to newKey as a double text (NumberUtils::DToStr).
  // A missing key, or one holding -1, changes nothing. The new key is written
  // before the old one is deleted, so a stop between the two writes loses nothing;
  // with oldKey == newKey the value is simply rewritten as text.
  static void ConvertIntToDoubleString(engine::Preferences& preferences, const std::string& oldKey,
                                       const std::string& newKey);
};

}  // namespace TalvoGames::Tools
