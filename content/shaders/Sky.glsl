// Sky dome round the camera: a gradient from the horizon (the fog colour, so that
// fogged distance melts into it) up to _ZenithColor, a wide warm glow round the sun
// and along the horizon below it, and a small bright sun disc. Clouds come with the
// mesh: a vertex alpha of 1 marks a cloud, drawn in its vertex colour and warmed
// toward the sun. Drawn after the opaque world without writing depth, so only the
// pixels nothing else covers are shaded. The gradient, glow and clouds change
// slowly across the dome and are worked out per vertex; only the small sun disc
// is found per pixel.
#pragma default _ZenithColor 0.3 0.55 0.88 1
#pragma default _GlowColor 1 0.86 0.66 1
#pragma cull off
#pragma zwrite off
#pragma queue 2450

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
uniform vec4 _ZenithColor;
uniform vec4 _GlowColor;
// The sky's colour without the sun disc, and the view direction (not unit length:
// interpolates exactly) for the disc, which alone needs every pixel.
out vec3 v_sky;
out vec3 v_dir;

void main() {
  StandardVertex();
  v_dir = v_world - u_CameraPosition.xyz;
  vec3 dir = normalize(v_dir);
  vec3 sunDir = ToSun();
  float height = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(u_FogColor.rgb, _ZenithColor.rgb, sqrt(height));
  float toSun = max(dot(dir, sunDir), 0.0);
  // The horizon glows warm on the sun's side.
  vec2 flatDir = normalize(dir.xz + vec2(1e-5, 0.0));
  vec2 flatSun = normalize(sunDir.xz + vec2(1e-5, 0.0));
  float side = max(dot(flatDir, flatSun), 0.0);
  float glow = toSun * toSun * toSun * 0.45 + side * side * (1.0 - height) * 0.18;
  vec3 cloud = v_color.rgb * (0.92 + 0.16 * toSun);
  v_sky = mix(sky, cloud, v_color.a) + _GlowColor.rgb * glow * (1.0 - 0.6 * v_color.a);
}
#endif

#ifdef FRAGMENT
in vec3 v_sky;
in vec3 v_dir;
void main() {
  float toSun = dot(normalize(v_dir), ToSun());
  float disc = smoothstep(0.9985, 0.9992, toSun);
  fragColor = vec4(mix(v_sky, vec3(1.0, 0.98, 0.92), disc * (1.0 - v_color.a)), 1.0);
}
#endif
