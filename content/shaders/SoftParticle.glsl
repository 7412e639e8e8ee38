// Camera-facing particles drawn as soft round dots: alpha falls off as the square
// of one minus the distance from the quad's centre (the quad's texture coordinates
// span 0..1), times the vertex colour and _Color; alpha blended over the scene,
// depth tested but not written. The dot is worked out per pixel instead of read
// from a texture, which a software rasterizer does far faster; the colour, tint and
// fog (the quads are small beside the fog's distances) are worked out per vertex.
#pragma default _Color 1 1 1 1
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma queue 3000

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
uniform vec4 _Color;
out vec4 v_tint;
void main() {
  StandardVertex();
  vec4 c = a_color * _Color;
  v_tint = vec4(mix(c.rgb, u_FogColor.rgb, FogAmount(v_world)), c.a);
}
#endif

#ifdef FRAGMENT
in vec4 v_tint;
void main() {
  float falloff = clamp(1.0 - length(v_uv * 2.0 - 1.0), 0.0, 1.0);
  fragColor = vec4(v_tint.rgb, v_tint.a * falloff * falloff);
}
#endif
