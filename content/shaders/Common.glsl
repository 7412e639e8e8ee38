// Mesh interface of the mesh shaders: vertex attributes, object and camera
// matrices, the values handed from the vertex to the fragment stage and the
// fragment output. StandardVertex() is the usual vertex stage.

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

// Hands on the world position, world normal, UV and colour and places the vertex
// through the camera.
void StandardVertex() {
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
layout(location = 0) out vec4 fragColor;
#endif
