// Road segment: matte snow where the paint mask (_MaskTexture, blue marks ice) is
// clear, glossy pale-blue ice where it is blue. The mask is read with bilinear
// filtering, so the edge between them is soft. Snow has a soft world-space grain.
// Ice reflects a bright sky ahead of the camera through a gently rippled surface,
// so its highlights and glints move as the camera moves, plus a sun glint and a
// blue rim at grazing angles.
//
// The road covers most of the screen, so the pixel stage is kept lean for software
// rasterizers (which run both the snow and the ice for every pixel): the grain
// and the ripple come from one read of a small tiling texture (_GrainTexture, red
// grain, green and blue ripple), the light that does not change across a few
// metres (snow shade, ice body, fog) is worked out per vertex, and the highlight
// powers are repeated squarings.
// Drawn after the objects standing on the road, so the depth test skips the road
// pixels they hide.
#pragma queue 2050
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1
#pragma default _IceColor 0.55 0.8 1.0 1
#pragma default _SkyColor 0.86 0.94 1.0 1
#pragma default _MaskTexture black
#pragma default _GrainTexture white
// World units one tile of _GrainTexture covers.
#pragma default _GrainTile 24

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform vec4 _IceColor;
uniform float _GrainTile;
// Snow lit without its grain; the sun's broad sheen on it.
out vec3 v_snow;
out vec3 v_snowSheen;
// The ice's own colour in the light.
out vec3 v_iceBody;
// From the surface to the camera (not unit length: interpolates exactly).
out vec3 v_toEye;
out vec2 v_grainUv;
out float v_fog;

void main() {
  StandardVertex();
  vec3 n = normalize(v_normal);
  v_snow = SnowShade((_Color * v_color).rgb, _ShadowColor.rgb, n);
  v_snowSheen = SunHighlight(n, v_world, 20.0) * 0.08 * u_SunColor.rgb;
  v_iceBody = _IceColor.rgb * (u_Ambient.rgb * 0.75 + u_SunColor.rgb * 0.5 * SoftWrap(n));
  v_toEye = u_CameraPosition.xyz - v_world;
  v_grainUv = v_world.xz / _GrainTile;
  v_fog = FogAmount(v_world);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MaskTexture;
uniform sampler2D _GrainTexture;
uniform vec4 _IceColor;
uniform vec4 _SkyColor;
in vec3 v_snow;
in vec3 v_snowSheen;
in vec3 v_iceBody;
in vec3 v_toEye;
in vec2 v_grainUv;
in float v_fog;

float Pow16(float x) {
  x *= x;
  x *= x;
  x *= x;
  return x * x;
}

vec3 Ice(vec3 n, vec2 ripple) {
  // A slow ripple of the surface normal breaks the reflection into moving streaks.
  vec3 surface = normalize(n + vec3(ripple.x - 0.5, 0.0, ripple.y - 0.5) * 0.35);
  vec3 toEye = normalize(v_toEye);
  vec3 r = reflect(-toEye, surface);
  float facing = max(dot(surface, toEye), 0.0);
  float grazing = 1.0 - facing;
  float grazing2 = grazing * grazing;
  float fresnel = 0.08 + 0.92 * grazing2 * grazing2;
  // The sky seen in the ice: brightest a little above the horizon ahead of the camera.
  vec3 ahead = normalize(vec3(-toEye.x, 0.35, -toEye.z));
  float sheen = Pow16(max(dot(r, ahead), 0.0));
  float glint = Pow16(sheen);
  // The sun's glint on the rippled surface.
  float sun = Pow16(max(dot(surface, normalize(ToSun() + toEye)), 0.0));
  sun *= sun;
  sun *= sun * sun;
  vec3 sky = mix(_IceColor.rgb * 0.95, _SkyColor.rgb, sheen);
  vec3 color = mix(v_iceBody, sky, clamp(fresnel * 0.5 + sheen * 0.4, 0.0, 0.7));
  color += (glint * 0.6 + sun * 0.6) * u_SunColor.rgb;
  // Grazing angles turn a deeper blue at the rim.
  return color * mix(vec3(1.0), vec3(0.82, 0.9, 1.0), grazing2 * 0.5);
}

void main() {
  vec3 grain = texture(_GrainTexture, v_grainUv).rgb;
  float ice = smoothstep(0.25, 0.75, texture(_MaskTexture, v_uv).b);
  vec3 snow = v_snow * (0.89 + 0.13 * grain.r) + v_snowSheen;
  vec3 lit = mix(snow, Ice(v_normal, grain.gb), ice);
  fragColor = vec4(mix(lit, u_FogColor.rgb, v_fog), 1.0);
}
#endif
