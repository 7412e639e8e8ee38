// Scenery (pines, rocks, flags, fences, gates): vertex colour x _Color in soft
// light that wraps far round the surface, the side away from the sun tinted
// toward _ShadowColor instead of going dark, so colours stay bright from every
// side; fogged with distance. The kit is flat shaded (one normal per face), so
// the light is worked out per vertex at no loss, and the fog too.
// Flat triangles share their corners with their neighbours (LowPoly::ShareCorners):
// such a triangle takes its light from its last corner, which holds its normal and
// colour, through a flat varying; a corner with texture coordinate u = 1 belongs to
// flat triangles only, one with u = 0 to smooth ones (balls, posts, mounds), which
// are lit corner by corner as before.
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.66 0.74 0.92 1

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _ShadowColor;
flat out vec4 v_faceLit;
out vec4 v_lit;

void main() {
  StandardVertex();
  vec4 base = _Color * v_color;
  vec3 n = normalize(v_normal);
  vec3 lit = base.rgb * mix(_ShadowColor.rgb, vec3(1.0), SoftWrap(n)) * (u_Ambient.rgb * 0.7 + u_SunColor.rgb * 0.72);
  vec4 fogged = vec4(ApplyFog(lit, v_world), base.a);
  float flatCorner = step(0.5, a_uv.x);
  v_faceLit = fogged * flatCorner;
  v_lit = fogged * (1.0 - flatCorner);
}
#endif

#ifdef FRAGMENT
flat in vec4 v_faceLit;
in vec4 v_lit;
void main() {
  fragColor = v_faceLit + v_lit;
}
#endif
