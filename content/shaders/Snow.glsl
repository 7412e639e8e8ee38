// Snow: soft white-blue shading. Light wraps far round the surface, the shaded
// side turns sky blue instead of grey, and a faint sheen faces the sun. An
// optional grain texture (_GrainTex, laid over the world's x-z plane every
// 1 / _GrainScale units, its red channel 0.5 on average) varies the snow by
// _GrainStrength, so the ground shows its slopes and flows past as one moves;
// its green channel adds sparse glints facing the sun.
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1
#pragma default _GrainScale 0.2
#pragma default _GrainStrength 0

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
void main() {
  StandardVertex();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GrainTex;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform float _GrainScale;
uniform float _GrainStrength;
void main() {
  vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
  vec2 grain = texture(_GrainTex, v_world.xz * _GrainScale).rg;
  vec3 n = normalize(v_normal);
  float highlight = SunHighlight(n, v_world, 24.0);
  vec3 albedo = base.rgb * (1.0 + (grain.r - 0.5) * _GrainStrength);
  vec3 lit = SnowShade(albedo, _ShadowColor.rgb, n) + (highlight * 0.25 + grain.g * _GrainStrength * 1.5) * u_SunColor.rgb;
  fragColor = vec4(ApplyFog(lit, v_world), base.a);
}
#endif
