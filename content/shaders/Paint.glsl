// Paint stroke into a road segment's mask. Drawn with the segment's own mesh and
// transform into the mask: each vertex lands at its texture coordinate in the
// target and hands its world position on. Every covered texel starts from the
// previous mask (_MainTex) at the same coordinate and moves toward _PainterColor
// by the brush amount at its distance from the line _StartPosition.._EndPosition
// (world units): full strength inside _Radius x _Hardness, falling smoothly to
// nothing at _Radius. Runs without a GPU as the CPU program "stroke", which
// must change with it.
#pragma cpu stroke
#pragma cull off
#pragma ztest off
#pragma zwrite off
#pragma default _PainterColor 0 0 1 1
#pragma default _Radius 1
#pragma default _Hardness 0.5
#pragma default _Strength 1

#include "Common.glsl"

#ifdef VERTEX
void main() {
  v_world = (u_Model * vec4(a_position, 1.0)).xyz;
  v_uv = a_uv;
  gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _StartPosition;
uniform vec4 _EndPosition;
uniform vec4 _PainterColor;
uniform float _Radius;
uniform float _Hardness;
uniform float _Strength;
void main() {
  vec4 previous = texture(_MainTex, v_uv);
  vec3 a = _StartPosition.xyz;
  vec3 ab = _EndPosition.xyz - a;
  float t = dot(ab, ab) > 1e-8 ? clamp(dot(v_world - a, ab) / dot(ab, ab), 0.0, 1.0) : 0.0;
  float d = length(v_world - (a + ab * t));
  float radius = max(_Radius, 1e-4);
  float inner = radius * clamp(_Hardness, 0.0, 0.999);
  float amount = clamp(_Strength, 0.0, 1.0) * (1.0 - smoothstep(inner, radius, d));
  fragColor = mix(previous, _PainterColor, amount);
}
#endif
