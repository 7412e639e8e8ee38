// Far scenery (the mountain and hill rings round the camera): flat-shaded vertex
// colours in the sun and ambient light, hazed toward the fog colour by the amount
// the mesh gives in its first texture coordinate (0 clear, 1 all haze) instead of
// by distance, since it stands far beyond the fog's end. Every facet has its own
// corners with the facet's normal, so light worked out per vertex is the same as
// per pixel; the pixel stage only writes the interpolated colour.
#pragma queue 2400

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
out vec3 v_lit;

void main() {
  StandardVertex();
  vec3 n = normalize(v_normal);
  vec3 lit = v_color.rgb * (u_Ambient.rgb * 0.85 + u_SunColor.rgb * 0.55 * SoftWrap(n));
  v_lit = mix(lit, u_FogColor.rgb, clamp(v_uv.x, 0.0, 1.0));
}
#endif

#ifdef FRAGMENT
in vec3 v_lit;
void main() {
  fragColor = vec4(v_lit, 1.0);
}
#endif
