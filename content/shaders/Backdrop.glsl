// Far scenery (the mountain and hill rings round the camera): flat-shaded vertex
// colours in the sun and ambient light, hazed toward the fog colour by the amount
// the mesh gives in its first texture coordinate (0 clear, 1 all haze) instead of
// by distance, since it stands far beyond the fog's end.
#pragma queue 2400

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
void main() {
  StandardVertex();
}
#endif

#ifdef FRAGMENT
void main() {
  vec3 n = normalize(v_normal);
  vec3 lit = v_color.rgb * (u_Ambient.rgb * 0.85 + u_SunColor.rgb * 0.55 * SoftWrap(n));
  fragColor = vec4(mix(lit, u_FogColor.rgb, clamp(v_uv.x, 0.0, 1.0)), 1.0);
}
#endif
