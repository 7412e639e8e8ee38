/*
 * Rewrites a stored integer preference as number text, optionally under a new key.
 */
#include "game/toolkit/PreferencesUtils.h"

#include "game/toolkit/NumberUtils.h"

namespace TalvoGames::Tools {

void PreferencesUtils::ConvertIntToDoubleString(engine::Preferences& preferences, const std::string& oldKey,
                                                const std::string& newKey) {
  const int value = preferences.GetInt(oldKey, -1);
  if (value == -1) return;
  preferences.SetString(newKey, Extensions::NumberUtils::DToStr(static_cast<double>(value)));
  // With equal keys the delete would remove the text just written.
  if (oldKey != newKey) preferences.DeleteKey(oldKey);
}

}  // namespace TalvoGames::Tools
