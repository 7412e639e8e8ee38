// Any bytes as a level file (masks read from the game's content): the parser never
// crashes or throws; it refuses a file with exactly one logged message, and a level
// it accepts has what building it relies on: at least two road points, finite
// numbers, 1..64 segments with a loaded mask each from a path inside the content
// folder, placements along the road within 0..1 and at least four start positions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/flow/LevelFileParser.h"
#include "support/FuzzCheck.h"

namespace {

bool Finite(engine::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckPlacement(const RoadPlacement& place) {
  FuzzCheck(place.at >= 0.0 && place.at <= 1.0, "a placement lies along the road (0..1)");
  FuzzCheck(std::isfinite(place.offset) && std::isfinite(place.height), "a placement's offsets are finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelDefinition level;
  if (!LevelFileParser::Parse(text, "levels/fuzz.json", PENGUIN_CONTENT_DIR, level, log)) {
    FuzzCheck(log.Captured().size() == 1, "a refused level is reported with one message");
    return 0;
  }
  FuzzCheck(level.points.size() >= 2, "a road has at least two points");
  for (const engine::SplinePoint& point : level.points)
    FuzzCheck(Finite(point.position) && Finite(point.up), "road points are finite");
  FuzzCheck(level.segments >= 1 && level.segments <= LevelFileParser::MaxSegments, "1 to 64 road segments");
  FuzzCheck(static_cast<int>(level.masks.size()) >= level.segments && level.masks.size() == level.maskFiles.size(),
            "every segment has a mask");
  for (const auto& mask : level.masks) FuzzCheck(mask != nullptr, "every mask is loaded");
  for (const std::string& file : level.maskFiles)
    FuzzCheck(LevelFileParser::IsSafeContentPath(file), "mask files lie inside the content folder");
  FuzzCheck(std::isfinite(level.roadWidth) && level.roadWidth > 0.0f && std::isfinite(level.rowLength) &&
                level.rowLength > 0.0f && level.columns >= 1,
            "the road's size is positive");
  FuzzCheck(static_cast<int>(level.starts.size()) >= LevelFileParser::MinStarts, "at least four start positions");
  CheckPlacement(level.finish);
  FuzzCheck(Finite(level.finishSize), "the finish size is finite");
  for (const RoadPlacement& start : level.starts) CheckPlacement(start);
  for (const LevelBox& box : level.obstacles) {
    CheckPlacement(box.place);
    FuzzCheck(Finite(box.size) && box.size.x > 0.0f && box.size.y > 0.0f && box.size.z > 0.0f, "boxes have a size");
  }
  for (const LevelBox& box : level.snowGround) CheckPlacement(box.place);
  for (const LevelScenery& item : level.scenery) {
    CheckPlacement(item.place);
    FuzzCheck(std::isfinite(item.scale), "scenery scales are finite");
  }
  return 0;
}
