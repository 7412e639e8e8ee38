// Lit surface: vertex colour x _Color x _MainTex, one sun (half-Lambert wrap so
// shaded sides keep some shape), ambient light and linear distance fog.
#pragma default _Color 1 1 1 1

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
void main() {
  vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
  vec3 lit = SunAndAmbient(base.rgb, normalize(v_normal));
  fragColor = vec4(ApplyFog(lit, v_world), base.a);
}
#endif
