// Snow: soft white-blue shading. Light wraps far round the surface, the shaded
// side turns sky blue instead of grey, and a faint sheen faces the sun. The snow
// field is a large, gently curved mesh, so its light and fog are worked out per
// vertex: the pixel stage only fades the interpolated colour into the fog.
// Drawn after the road and everything on the snow, so the depth test skips the
// snow under them.
#pragma queue 2100
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _ShadowColor;
out vec4 v_lit;
out float v_fog;

void main() {
  StandardVertex();
  vec4 base = _Color * v_color;
  vec3 n = normalize(v_normal);
  float sheen = SunHighlight(n, v_world, 24.0) * 0.25;
  v_lit = vec4(SnowShade(base.rgb, _ShadowColor.rgb, n) + sheen * u_SunColor.rgb, base.a);
  v_fog = FogAmount(v_world);
}
#endif

#ifdef FRAGMENT
in vec4 v_lit;
in float v_fog;
void main() {
  fragColor = vec4(mix(v_lit.rgb, u_FogColor.rgb, v_fog), v_lit.a);
}
#endif
