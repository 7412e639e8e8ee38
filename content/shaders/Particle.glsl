// Camera-facing particles and ribbons: texture x vertex colour x _Color, alpha
// blended over the scene, depth tested but not written, fogged (per vertex: the
// quads are small beside the fog's distances).
#pragma default _Color 1 1 1 1
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma queue 3000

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
uniform sampler2D _MainTex;
uniform vec4 _Color;
in float v_fog;
void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  fragColor = vec4(mix(c.rgb, u_FogColor.rgb, v_fog), c.a);
}
#endif
