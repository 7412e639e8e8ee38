// Scenery (pines, rocks, flags, fences, gates): vertex colour x _Color in soft
// light that wraps far round the surface, the side away from the sun tinted
// toward _ShadowColor instead of going dark, so colours stay bright from every
// side; fogged with distance. The kit is flat shaded (one normal per face), so
// the light is worked out per vertex at no loss, and the fog too.
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.66 0.74 0.92 1

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _ShadowColor;
out vec4 v_lit;

void main() {
  StandardVertex();
  vec4 base = _Color * v_color;
  vec3 n = normalize(v_normal);
  vec3 lit = base.rgb * mix(_ShadowColor.rgb, vec3(1.0), SoftWrap(n)) * (u_Ambient.rgb * 0.7 + u_SunColor.rgb * 0.72);
  v_lit = vec4(ApplyFog(lit, v_world), base.a);
}
#endif

#ifdef FRAGMENT
in vec4 v_lit;
void main() {
  fragColor = v_lit;
}
#endif
