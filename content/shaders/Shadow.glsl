// Soft contact shadow on a quad with texture coordinates 0..1: darkest in the
// middle, fading to nothing at the rim, tinted _Color (its alpha is the darkness
// at the centre) times the vertex colour's alpha and _Fade. Blended over the ground without
// writing depth; fogged like the ground under it.
#pragma default _Color 0.25 0.32 0.52 0.5
#pragma default _Fade 1
#pragma blend alpha
#pragma zwrite off
#pragma queue 2500

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
out float v_fog;
void main() {
  StandardVertex();
  v_fog = FogAmount(v_world);
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Fade;
in float v_fog;
void main() {
  vec2 p = v_uv * 2.0 - 1.0;
  float r2 = dot(p, p);
  float alpha = _Color.a * v_color.a * _Fade * (1.0 - smoothstep(0.2, 1.0, r2));
  if (alpha <= 0.004) discard;
  fragColor = vec4(mix(_Color.rgb, u_FogColor.rgb, v_fog), alpha);
}
#endif
