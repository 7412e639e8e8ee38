// Road segment: matte snow where the paint mask (_MaskTexture, blue marks ice) is
// clear, glossy pale-blue ice where it is blue. The mask is read with bilinear
// filtering over a few neighbouring texels, so the edge between them is soft.
// Snow has a soft world-space grain. Ice reflects a bright sky ahead of the
// camera through a gently rippled surface, so its highlights and glints move as
// the camera moves, plus a sun glint and a blue rim at grazing angles.
#pragma default _Color 1 1 1 1
#pragma default _ShadowColor 0.62 0.74 0.93 1
#pragma default _IceColor 0.55 0.8 1.0 1
#pragma default _SkyColor 0.86 0.94 1.0 1
#pragma default _MaskTexture black

#include "Common.glsl"
#include "Lighting.glsl"

#ifdef VERTEX
void main() {
  StandardVertex();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MaskTexture;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform vec4 _IceColor;
uniform vec4 _SkyColor;

float Hash(vec2 p) {
  return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// Smooth value noise 0..1.
float ValueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 w = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), w.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), w.x),
             w.y);
}

// Ice amount 0..1: the mask's blue, averaged with its neighbours one texel away.
float IceAmount(vec2 uv) {
  vec2 texel = 1.0 / vec2(textureSize(_MaskTexture, 0));
  float blue = texture(_MaskTexture, uv).b * 0.4;
  blue += texture(_MaskTexture, uv + vec2(texel.x, 0.0)).b * 0.15;
  blue += texture(_MaskTexture, uv - vec2(texel.x, 0.0)).b * 0.15;
  blue += texture(_MaskTexture, uv + vec2(0.0, texel.y)).b * 0.15;
  blue += texture(_MaskTexture, uv - vec2(0.0, texel.y)).b * 0.15;
  return smoothstep(0.25, 0.75, blue);
}

vec3 Snow(vec3 n) {
  float grain = ValueNoise(v_world.xz * 1.3) * 0.6 + ValueNoise(v_world.xz * 3.7) * 0.4;
  vec3 albedo = (_Color * v_color).rgb * (0.955 + 0.045 * grain);
  return SnowShade(albedo, _ShadowColor.rgb, n) + SunHighlight(n, v_world, 20.0) * 0.08 * u_SunColor.rgb;
}

vec3 Ice(vec3 n) {
  // A slow ripple of the surface normal breaks the reflection into moving streaks.
  vec2 p = v_world.xz * 0.35;
  vec3 ripple = vec3(ValueNoise(p) - 0.5, 0.0, ValueNoise(p + vec2(17.3, 5.1)) - 0.5);
  vec3 surface = normalize(n + ripple * 0.35);
  vec3 toEye = normalize(u_CameraPosition.xyz - v_world);
  vec3 r = reflect(-toEye, surface);
  float facing = max(dot(surface, toEye), 0.0);
  float fresnel = 0.08 + 0.92 * pow(1.0 - facing, 4.0);
  // The sky seen in the ice: brightest a little above the horizon ahead of the camera.
  vec3 ahead = normalize(vec3(-toEye.x, 0.0, -toEye.z) + vec3(0.0, 0.35, 0.0));
  float sheen = pow(max(dot(r, ahead), 0.0), 14.0);
  float glint = pow(max(dot(r, ahead), 0.0), 220.0);
  vec3 body = _IceColor.rgb * (u_Ambient.rgb * 0.75 + u_SunColor.rgb * 0.5 * SoftWrap(n));
  vec3 sky = mix(_IceColor.rgb * 0.95, _SkyColor.rgb, sheen);
  vec3 color = mix(body, sky, clamp(fresnel * 0.5 + sheen * 0.4, 0.0, 0.7));
  color += (glint * 0.6 + SunHighlight(surface, v_world, 90.0) * 0.6) * u_SunColor.rgb;
  // Grazing angles turn a deeper blue at the rim.
  return color * mix(vec3(1.0), vec3(0.82, 0.9, 1.0), pow(1.0 - facing, 2.0) * 0.5);
}

void main() {
  vec3 n = normalize(v_normal);
  float ice = IceAmount(v_uv);
  vec3 lit = mix(Snow(n), Ice(n), ice);
  fragColor = vec4(ApplyFog(lit, v_world), 1.0);
}
#endif
