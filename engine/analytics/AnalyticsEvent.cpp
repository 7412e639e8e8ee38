/*
 * Gives each status its stored word; reading matches rows against these words, and the table's
 * CHECK lists them too.
 */
#include "engine/analytics/AnalyticsEvent.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Fail:
      return "fail";
    case ProgressionStatus::Complete:
      return "complete";
  }
  return "start";
}

}  // namespace engine
