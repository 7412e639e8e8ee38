// Lit surface: vertex colour x _Color x _MainTex, one sun (half-Lambert wrap so
// shaded sides keep some shape), ambient light and linear distance fog.
#pragma default _Color 1 1 1 1

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_Model;
uniform mat4 u_NormalMatrix;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = u_Model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_NormalMatrix) * a_normal;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_Projection * u_View * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 u_SunDirection;
uniform vec4 u_SunColor;
uniform vec4 u_Ambient;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
uniform vec4 u_CameraPosition;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
  vec3 n = normalize(v_normal);
  float wrap = max(dot(n, -u_SunDirection.xyz) * 0.8 + 0.2, 0.0);
  vec3 lit = base.rgb * (u_Ambient.rgb + u_SunColor.rgb * wrap);
  float distance = length(v_world - u_CameraPosition.xyz);
  float fog = u_FogParams.z * clamp((distance - u_FogParams.x) / (u_FogParams.y - u_FogParams.x), 0.0, 1.0);
  fragColor = vec4(mix(lit, u_FogColor.rgb, fog), base.a);
}
#endif
