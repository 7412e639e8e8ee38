// Radial progress ring for in-game bars, drawn on a quad with UVs 0..1: a ring
// between _InnerRadius and _OuterRadius (UV units from the centre) textured by
// _MainTex x vertex colour x _Color. _Arc2 is the arc in degrees (0..360) cut away
// from the ring: the filled part starts at the top and runs clockwise over
// 360 - _Arc2 degrees, the cut part shows _BackColor (transparent by default).
#pragma default _Color 1 1 1 1
#pragma default _BackColor 0 0 0 0
#pragma default _InnerRadius 0.35
#pragma default _OuterRadius 0.5
#pragma default _Arc2 0
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma queue 3000

#include "Common.glsl"

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_Projection * u_View * u_Model * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _BackColor;
uniform float _InnerRadius;
uniform float _OuterRadius;
uniform float _Arc2;
void main() {
  vec2 p = v_uv - vec2(0.5);
  float r = length(p);
  // Soft edges one screen pixel wide.
  float aa = max(fwidth(r), 1e-4);
  float ring = smoothstep(_InnerRadius - aa, _InnerRadius + aa, r) *
               (1.0 - smoothstep(_OuterRadius - aa, _OuterRadius + aa, r));
  // Degrees clockwise from the top, 0..360.
  float angle = degrees(atan(p.x, p.y));
  if (angle < 0.0) angle += 360.0;
  float filledArc = 360.0 - clamp(_Arc2, 0.0, 360.0);
  vec4 fill = texture(_MainTex, v_uv) * v_color * _Color;
  vec4 c = angle <= filledArc && filledArc > 0.0 ? fill : _BackColor;
  c.a *= ring;
  if (c.a <= 0.001) discard;
  fragColor = c;
}
#endif
