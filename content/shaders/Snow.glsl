// Snow: soft white-blue shading. Light wraps far round the surface, the shaded
// side turns sky blue instead of grey, and a faint sheen faces the sun.
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1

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
uniform vec4 _ShadowColor;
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
  vec3 toSun = -u_SunDirection.xyz;
  float wrap = clamp((dot(n, toSun) + 0.6) / 1.6, 0.0, 1.0);
  vec3 shade = mix(_ShadowColor.rgb, vec3(1.0), wrap);
  vec3 toEye = normalize(u_CameraPosition.xyz - v_world);
  float sheen = pow(max(dot(n, normalize(toSun + toEye)), 0.0), 24.0) * 0.25;
  vec3 lit = base.rgb * shade * (u_Ambient.rgb * 0.6 + u_SunColor.rgb * 0.75) + sheen * u_SunColor.rgb;
  float distance = length(v_world - u_CameraPosition.xyz);
  float fog = u_FogParams.z * clamp((distance - u_FogParams.x) / (u_FogParams.y - u_FogParams.x), 0.0, 1.0);
  fragColor = vec4(mix(lit, u_FogColor.rgb, fog), base.a);
}
#endif
