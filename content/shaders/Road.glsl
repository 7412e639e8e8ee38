// Road segment: snow shading where the paint mask (_MaskTexture, blue marks ice)
// is clear, glossy pale-blue ice where it is blue.
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1
#pragma default _IceColor 0.62 0.86 1.0 1
#pragma default _MaskTexture black

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
void main() {
  StandardVertex();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MaskTexture;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform vec4 _IceColor;
void main() {
  vec3 n = normalize(v_normal);
  vec3 snow = SnowShade((_Color * v_color).rgb, _ShadowColor.rgb, n);
  float ice = smoothstep(0.45, 0.75, texture(_MaskTexture, v_uv).b);
  float gloss = SunHighlight(n, v_world, 60.0);
  vec3 iceColor = _IceColor.rgb * (u_Ambient.rgb * 0.7 + u_SunColor.rgb * 0.5 * SoftWrap(n)) + gloss * u_SunColor.rgb;
  vec3 lit = mix(snow, iceColor, ice);
  fragColor = vec4(ApplyFog(lit, v_world), 1.0);
}
#endif
