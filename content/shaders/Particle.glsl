// Camera-facing particles and ribbons: texture x vertex colour x _Color, alpha
// blended over the scene, depth tested but not written, fogged.
#pragma default _Color 1 1 1 1
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma queue 3000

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
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  fragColor = vec4(ApplyFog(c.rgb, v_world), c.a);
}
#endif
