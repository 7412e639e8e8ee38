// Road segment: matte snow where the paint mask (_MaskTexture, blue marks ice) is
// clear, glossy pale-blue ice where it is blue. The mask is read with bilinear
// filtering, so the edge between them is soft. Snow has a soft world-space grain.
// Ice reflects a bright sky ahead of the camera through a gently rippled surface,
// so its highlights and glints move as the camera moves, plus a sun glint and a
// blue rim at grazing angles.
//
// The road covers most of the screen and software rasterizers run both the snow
// and the ice for every pixel, so the pixel stage is a handful of multiply-adds on
// two texture reads: the grain and the ripple come from one read of a small tiling
// texture (_GrainTexture: red grain, green and blue ripple), and the mask is the
// other. Everything that changes slowly across the road is worked out per vertex:
// snow and ice colours with the fog and the grazing rim already in them, and where
// the highlights lie. A highlight is bright where the rippled surface normal tilts
// to the normal that would mirror the camera into the bright sky (or the sun); the
// vertex stage gives that tilt in the surface's own frame (along the view and
// across it), and the pixel stage measures how far the ripple's tilt is from it.
// For the small tilts of a ripple, one minus half the squared angle is the cosine
// the highlight power is taken of, so no normalize, reflect or pow is left per pixel.
// Drawn after the objects standing on the road, so the depth test skips the road
// pixels they hide.
//
// RoadSnow.glsl is this shader with ROAD_SNOW_ONLY defined: the snow alone, without
// the mask read and the ice, for the parts of a segment whose mask holds no ice
// yet. Its snow is the very same colour this shader gives where the mask is clear,
// so the two can share a segment's triangles without a seam.
#pragma queue 2050
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1
#pragma default _IceColor 0.55 0.8 1.0 1
#pragma default _SkyColor 0.86 0.94 1.0 1
#pragma default _MaskTexture black
#pragma default _GrainTexture white
// World units one tile of _GrainTexture covers.
#pragma default _GrainTile 24

#ifdef VERTEX
// The same place on the screen from both road programs, so the snow-only and the
// full triangles of one segment meet without cracks.
invariant gl_Position;
#endif
#include "Common.glsl"
#include "Lighting.glsl"

// How far the ripple tilts the ice's normal: ripple texel 0..1 maps to -0.175..0.175.
const float RippleTilt = 0.35;

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform vec4 _IceColor;
uniform vec4 _SkyColor;
uniform float _GrainTile;
// Mask UV (xy) and grain UV (zw).
out vec4 v_uvs;
// Fogged snow without grain (rgb) and the ice's sky reflection at rest (a).
out vec4 v_snow;
// What the grain adds to the snow at full grain (rgb) and the fog's and rim's
// weight on the highlights (a).
out vec4 v_snowGrain;
#ifndef ROAD_SNOW_ONLY
// Fogged ice body (rgb) and how much a side tilt moves the reflection (a).
out vec4 v_ice;
// Fogged step from the ice body to its sky colour.
out vec3 v_iceToSky;
// The ripple's tilt along the view is dot(ripple, xy) + z, and across it
// dot(ripple, (y, -x)) + w: on the road, nearly level across, the across axis is
// the along axis turned a quarter round the up axis.
out vec4 v_tilt;
// Tilt that catches the sky highlight minus the tilt that catches the sun (x
// along the view, y across it), the across part scaled like the tilt.
out vec2 v_skyFromSun;
#endif

void main() {
  StandardVertex();
  vec3 n = normalize(v_normal);
  vec3 toEye = normalize(u_CameraPosition.xyz - v_world);
  float facing = dot(n, toEye);
#ifndef ROAD_SNOW_ONLY
  // The surface's frame: along the view away from the camera, and across it.
  vec3 along = toEye - facing * n;
  along *= -inversesqrt(max(dot(along, along), 1e-8));
  vec3 across = cross(n, along);
  // The normals that mirror the camera into the sky a little above the horizon
  // ahead, and into the sun; as tilts (slopes) of the surface's normal.
  vec3 ahead = normalize(vec3(-toEye.x, 0.35, -toEye.z));
  vec3 skyNormal = normalize(toEye + ahead);
  vec3 sunNormal = normalize(ToSun() + toEye);
  vec2 skyTilt = vec2(dot(skyNormal, along), dot(skyNormal, across)) / max(dot(skyNormal, n), 0.05);
  vec2 sunTilt = vec2(dot(sunNormal, along), dot(sunNormal, across)) / max(dot(sunNormal, n), 0.05);
  // The ripple tilts the normal by RippleTilt * (texel - 0.5) in world x and z; its
  // tilt from the sun's normal, per pixel, is its dot with u (along) and with u
  // turned (across), plus the tilts at the texel's middle.
  vec2 u = along.xz * RippleTilt;
  v_tilt = vec4(u, -0.5 * (u.x + u.y) - sunTilt.x, -0.5 * (u.y - u.x) - sunTilt.y);
  // A tilt along the view turns the reflection twice as far, one across it only
  // by the sine of the view's height; sqrt(2) makes 1 - x*x the cosine.
  float sideScale = 1.4142 * max(facing, 0.0);
  v_skyFromSun = vec2(1.4142 * (sunTilt.x - skyTilt.x), sideScale * (sunTilt.y - skyTilt.y));
#endif

  float grazing = 1.0 - max(facing, 0.0);
  float grazing2 = grazing * grazing;
  float fresnel = 0.08 + 0.92 * grazing2 * grazing2;
  float fog = FogAmount(v_world);
  float clear = 1.0 - fog;
  // Grazing angles turn a deeper blue at the rim.
  vec3 rim = mix(vec3(1.0), vec3(0.82, 0.9, 1.0), grazing2 * 0.5) * clear;
  vec3 fogged = u_FogColor.rgb * fog;

  vec3 snow = SnowShade((_Color * v_color).rgb, _ShadowColor.rgb, n);
  vec3 snowSheen = SunHighlight(n, v_world, 20.0) * 0.08 * u_SunColor.rgb;
  v_uvs = vec4(v_uv, v_world.xz / _GrainTile);
  v_snow = vec4((snow * 0.89 + snowSheen) * clear + fogged, fresnel * 0.5);
  v_snowGrain = vec4(snow * 0.13 * clear, clear * (1.0 - 0.09 * grazing2));
#ifndef ROAD_SNOW_ONLY
  vec3 body = _IceColor.rgb * (u_Ambient.rgb * 0.75 + u_SunColor.rgb * 0.5 * SoftWrap(n));
  v_ice = vec4(body * rim + fogged, sideScale);
  v_iceToSky = (_IceColor.rgb * 0.95 - body) * rim;
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler2D _GrainTexture;
in vec4 v_uvs;
in vec4 v_snow;
in vec4 v_snowGrain;

#ifdef ROAD_SNOW_ONLY
void main() {
  float grain = texture(_GrainTexture, v_uvs.zw).r;
  fragColor = vec4(v_snow.rgb + v_snowGrain.rgb * grain, 1.0);
}
#else
uniform sampler2D _MaskTexture;
uniform vec4 _IceColor;
uniform vec4 _SkyColor;
in vec4 v_ice;
in vec3 v_iceToSky;
in vec4 v_tilt;
in vec2 v_skyFromSun;

float Pow16(float x) {
  x *= x;
  x *= x;
  x *= x;
  return x * x;
}

void main() {
  vec3 grain = texture(_GrainTexture, v_uvs.zw).rgb;
  float ice = smoothstep(0.25, 0.75, texture(_MaskTexture, v_uvs.xy).b);
  vec3 snow = v_snow.rgb + v_snowGrain.rgb * grain.r;

  // The rippled normal's tilt from the one that catches the sun...
  vec2 fromSun = vec2(dot(grain.gb, v_tilt.xy), dot(grain.gb, vec2(v_tilt.y, -v_tilt.x))) + v_tilt.zw;
  // ...and how far that turns the reflection from the bright sky ahead.
  vec2 fromSky = vec2(1.4142, v_ice.a) * fromSun + v_skyFromSun;
  float sheen = Pow16(max(1.0 - dot(fromSky, fromSky), 0.0));
  float glint = Pow16(sheen);
  // (1 - 0.75 q)^64 is close to cos^96 of the angle whose square is q.
  float sun = max(1.0 - 0.75 * dot(fromSun, fromSun), 0.0);
  sun = Pow16(sun);
  sun *= sun;
  sun *= sun;
  float toSky = min(v_snow.a + sheen * 0.4, 0.7);
  vec3 iceColor = v_ice.rgb + toSky * v_iceToSky;
  iceColor += (toSky * sheen * v_snowGrain.a) * (_SkyColor.rgb - _IceColor.rgb * 0.95);
  iceColor += ((glint + sun) * 0.6 * v_snowGrain.a) * u_SunColor.rgb;
  fragColor = vec4(mix(snow, iceColor, ice), 1.0);
}
#endif
#endif
