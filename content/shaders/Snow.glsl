// Snow: soft white-blue shading. Light wraps far round the surface, the shaded
// side turns sky blue instead of grey, and a faint sheen faces the sun.
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
void main() {
  StandardVertex();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
void main() {
  vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
  vec3 n = normalize(v_normal);
  float sheen = SunHighlight(n, v_world, 24.0) * 0.25;
  vec3 lit = SnowShade(base.rgb, _ShadowColor.rgb, n) + sheen * u_SunColor.rgb;
  fragColor = vec4(ApplyFog(lit, v_world), base.a);
}
#endif
