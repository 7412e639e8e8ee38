// Camera-facing particles and ribbons: texture x vertex colour x _Color, alpha
// blended over the scene, depth tested but not written, fogged.
#pragma default _Color 1 1 1 1
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma queue 3000

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = u_Model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_Projection * u_View * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
uniform vec4 u_CameraPosition;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  float distance = length(v_world - u_CameraPosition.xyz);
  float fog = u_FogParams.z * clamp((distance - u_FogParams.x) / (u_FogParams.y - u_FogParams.x), 0.0, 1.0);
  fragColor = vec4(mix(c.rgb, u_FogColor.rgb, fog), c.a);
}
#endif
