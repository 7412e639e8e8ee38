#include "game/paint/TrailPainter.h"

void TrailPainter::PaintResult(const engine::RaycastHit*, int) {}

void TrailPainter::EndPaint() {}
