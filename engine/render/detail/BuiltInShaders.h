#pragma once

// The sources of the built-in programs every GL context has (see GraphicsDevice):
// full-target copies, the read-back's texel copy, the overlay and the error colour.
namespace engine::builtin {

inline constexpr const char* kBlitSource = R"(
#ifdef VERTEX
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
#endif
)";

// Copies a region of _MainTex texel for texel into the target's lower-left corner.
inline constexpr const char* kReadbackCopySource = R"(
#ifdef VERTEX
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform ivec2 u_Offset;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy) + u_Offset, 0); }
#endif
)";

inline constexpr const char* kOverlaySource = R"(
#ifdef VERTEX
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_ScreenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
#endif
)";

// The overlay's plain colour triangles: what the textured program gives with a
// white texel, without the texture read and its interpolated coordinates. With
// kFlatColorDefine in front, for triangles of one colour each: the colour is not
// interpolated across the pixels, which a software rasterizer would do for every one.
inline constexpr const char* kOverlayColorSource = R"(
#ifdef FLAT_COLOR
#define COLOR_VARYING flat
#else
#define COLOR_VARYING
#endif
#ifdef VERTEX
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
uniform vec2 u_ScreenSize;
COLOR_VARYING out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = vec4(a_position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
COLOR_VARYING in vec4 v_color;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = v_color; }
#endif
)";
inline constexpr const char* kFlatColorDefine = "#define FLAT_COLOR\n";

inline constexpr const char* kErrorSource = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
void main() { gl_Position = u_Projection * u_View * u_Model * vec4(a_position, 1.0); }
#endif
#ifdef FRAGMENT
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

}  // namespace engine::builtin
