// The road's snow alone: the road shader without the paint mask and the ice, for
// the parts of a road segment whose mask cannot show ice (see Road.glsl). The
// grain texture read and a multiply-add per pixel are all it does.
#define ROAD_SNOW_ONLY
#include "Road.glsl"
