/*
 * Clamps the fill amount to 0..1, so 1.5 is stored as 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
  _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
