// Writes the game's models as glTF 2.0 files (.gltf with a .bin beside it) into the
// folder named on the command line (content/models). Every shape is made in code,
// so a run gives the same files byte for byte; the game and its tests read only
// the written files.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ModelWriter.h"
#include "tools/PenguinModel.h"
#include "tools/SceneryModels.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<std::pair<std::string, std::function<engine::Model()>>> models = {
      {"penguin", [] { return tools::PenguinModel::Build(); }},
      {"penguin_far", &tools::PenguinModel::BuildFar},
      {"edge_pole", &tools::SceneryModels::EdgePole},
  };
  // The scenery pieces, each near and far.
  using Piece = engine::Model (*)(tools::SceneryModels::Detail);
  const std::vector<std::pair<std::string, Piece>> pieces = {
      {"pine_small", &tools::SceneryModels::PineSmall}, {"pine", &tools::SceneryModels::Pine},
      {"pine_tall", &tools::SceneryModels::PineTall},   {"rock", &tools::SceneryModels::Rock},
      {"mound", &tools::SceneryModels::Mound},          {"flag", &tools::SceneryModels::Flag},
      {"fence", &tools::SceneryModels::Fence},          {"finish_arch", &tools::SceneryModels::FinishArch},
      {"start_gate", &tools::SceneryModels::StartGate},
  };
  for (const auto& [name, build] : pieces) {
    const Piece piece = build;
    models.emplace_back(name, [piece] { return piece(tools::SceneryModels::Detail::Near); });
    models.emplace_back(name + "_far", [piece] { return piece(tools::SceneryModels::Detail::Far); });
  }
  int failures = 0;
  for (const auto& [name, build] : models) {
    const engine::Model model = build();
    const std::string path = (folder / (name + ".gltf")).string();
    std::string error;
    if (!engine::ModelWriter::Write(model, path, error)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      ++failures;
      continue;
    }
    std::printf("%s: %zu nodes, %d triangles\n", path.c_str(), model.nodes.size(), model.TriangleCount());
  }
  return failures == 0 ? 0 : 1;
}
