#pragma once

#include "engine/render/CpuProgram.h"

namespace engine {

// CPU twin of the paint stroke shader (content/shaders/Paint.glsl, `#pragma cpu
// stroke`): draws the mesh in texture space (each vertex at its texture
// coordinate in the target) and moves every covered texel from the previous mask
// (_MainTex at the same coordinate) toward _PainterColor by the brush amount at
// its world distance from the line _StartPosition .. _EndPosition: _Strength
// inside _Radius x _Hardness, falling smoothly to nothing at _Radius.
//
// When _MainTex holds exactly what the target holds (the swap copy made after the
// previous stroke), a texel the brush does not reach already has its result, so
// only the triangles near the brush are visited.
class CpuStrokeProgram : public CpuProgram {
 public:
  // `fourWide` paints the texels a stroke reaches four at a time where the
  // processor has a 4-lane float unit (same results; a build without one, such as
  // the browser's, always goes one at a time); false keeps to one at a time.
  explicit CpuStrokeProgram(bool fourWide = true);

  void Draw(const CpuDraw& draw) override;

 private:
  const bool _fourWide;
  const int _mainTexId;
  const int _startId;
  const int _endId;
  const int _colorId;
  const int _radiusId;
  const int _hardnessId;
  const int _strengthId;
};

}  // namespace engine
