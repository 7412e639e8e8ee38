// Lit surface: vertex colour x _Color x _MainTex, one sun (half-Lambert wrap so
// shaded sides keep some shape), ambient light and linear distance fog. The light
// and the fog are worked out per vertex (the models are smooth and finely
// meshed, so it looks the same) and the pixel stage only applies them.
#pragma default _Color 1 1 1 1

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
out vec3 v_light;
out float v_fog;

void main() {
  StandardVertex();
  v_light = SunAndAmbient(vec3(1.0), normalize(v_normal));
  v_fog = FogAmount(v_world);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec3 v_light;
in float v_fog;
void main() {
  vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
  fragColor = vec4(mix(base.rgb * v_light, u_FogColor.rgb, v_fog), base.a);
}
#endif
