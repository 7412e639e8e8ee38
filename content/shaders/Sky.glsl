// Sky dome round the camera: a gradient from the horizon (the fog colour, so that
// fogged distance melts into it) up to _ZenithColor, a wide warm glow round the sun
// and along the horizon below it, and a small bright sun disc. Clouds come with the
// mesh: a vertex alpha of 1 marks a cloud, drawn in its vertex colour and warmed
// toward the sun. Drawn after the opaque world without writing depth, so only the
// pixels nothing else covers are shaded. Everything changes slowly across the dome
// and is worked out per vertex, the sun disc too: it is a small mesh of its own
// whose vertices (first texture coordinate 1) this stage places round the sun's
// direction, with the disc's soft edge sampled at its rings. The pixel stage only
// writes the interpolated colour.
#pragma default _ZenithColor 0.3 0.55 0.88 1
#pragma default _GlowColor 1 0.86 0.66 1
// Height of the dome's rim below the horizon (the sine of its elevation, negative):
// the glow fades out toward it, so the rim meets the camera's clear colour, the fog
// colour, without a seam.
#pragma default _RimHeight -0.0872
#pragma cull off
#pragma zwrite off
#pragma queue 2450

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
uniform vec4 _ZenithColor;
uniform vec4 _GlowColor;
uniform float _RimHeight;
out vec3 v_sky;

// World offset of a sun disc vertex from the dome's centre: `offset.xy` is its
// angular offset from the sun's centre (radians), `offset.z` its distance.
vec3 SunDiscOffset(vec3 offset) {
  vec3 sun = ToSun();
  vec3 right = normalize(cross(abs(sun.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), sun));
  vec3 up = cross(sun, right);
  float angle = length(offset.xy);
  vec2 turn = angle > 0.0 ? offset.xy / angle : vec2(0.0);
  return (sun * cos(angle) + (right * turn.x + up * turn.y) * sin(angle)) * offset.z;
}

void main() {
  StandardVertex();
  float sunDisc = 0.0;
  if (a_uv.x > 0.5) {
    vec4 world = vec4((u_Model * vec4(0.0, 0.0, 0.0, 1.0)).xyz + SunDiscOffset(a_position), 1.0);
    v_world = world.xyz;
    gl_Position = u_Projection * u_View * world;
    sunDisc = 1.0;
  }
  vec3 dir = normalize(v_world - u_CameraPosition.xyz);
  vec3 sunDir = ToSun();
  float height = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(u_FogColor.rgb, _ZenithColor.rgb, sqrt(height));
  float toSun = max(dot(dir, sunDir), 0.0);
  // The horizon glows warm on the sun's side.
  vec2 flatDir = normalize(dir.xz + vec2(1e-5, 0.0));
  vec2 flatSun = normalize(sunDir.xz + vec2(1e-5, 0.0));
  float side = max(dot(flatDir, flatSun), 0.0);
  float glow = toSun * toSun * toSun * 0.45 + side * side * (1.0 - height) * 0.18;
  glow *= clamp(1.0 - dir.y / _RimHeight, 0.0, 1.0);
  vec3 cloud = v_color.rgb * (0.92 + 0.16 * toSun);
  v_sky = mix(sky, cloud, v_color.a) + _GlowColor.rgb * glow * (1.0 - 0.6 * v_color.a);
  v_sky = mix(v_sky, vec3(1.0, 0.98, 0.92), sunDisc * smoothstep(0.9985, 0.9992, toSun));
}
#endif

#ifdef FRAGMENT
in vec3 v_sky;
void main() {
  fragColor = vec4(v_sky, 1.0);
}
#endif
