#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// How an Image shows only part of itself.
enum class ImageFillMethod {
  // The whole image.
  None,
  // A strip from the left (origin 0) or right (origin 1) edge.
  Horizontal,
  // A strip from the bottom (origin 0) or top (origin 1) edge.
  Vertical,
  // A pie slice around the centre, starting at the bottom (origin 0), right (1),
  // top (2) or left (3) edge, clockwise or counter-clockwise.
  Radial360,
};

// How an Image maps its sprite onto its rectangle.
enum class ImageType {
  // The whole sprite stretched over the rectangle.
  Simple,
  // Nine-slice: the sprite's border edges keep their size (texels divided by the
  // image's pixels per unit), the corners unstretched, the middle stretched, so
  // rounded panels and buttons of any size keep round corners. Ignores the fill.
  Sliced,
};

// A rectangle showing a sprite (or a solid colour without one), tinted by its
// colour, optionally filled only in part.
class Image : public Graphic {
 public:
  // The sprite; nullptr draws a solid rectangle of the colour.
  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

  ImageType GetType() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  // Sliced images: sprite texels per canvas unit of the border (2 draws the border
  // at half its texel size). At most the rectangle's own size is given to the borders.
  float GetPixelsPerUnit() const { return _pixelsPerUnit; }
  void SetPixelsPerUnit(float pixelsPerUnit) { _pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f; }

  ImageFillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(ImageFillMethod method) { _fillMethod = method; }
  // Shown fraction 0..1 (clamped) when a fill method is set.
  float GetFillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  // Edge the fill starts from; see ImageFillMethod.
  int GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  // Radial fills: grow clockwise (true) or counter-clockwise.
  bool IsFillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

 private:
  std::shared_ptr<const Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  float _pixelsPerUnit = 1.0f;
  ImageFillMethod _fillMethod = ImageFillMethod::None;
  float _fillAmount = 1.0f;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
};

}  // namespace engine
