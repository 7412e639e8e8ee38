// Scene light for either stage: one sun, ambient light and linear distance fog,
// from the values the forward renderer sets every frame. Lighting in the vertex
// stage (interpolated across triangles) costs a software rasterizer far less than
// lighting every pixel.

// World direction the sunlight travels (unit length).
uniform vec4 u_SunDirection;
uniform vec4 u_SunColor;
uniform vec4 u_Ambient;
uniform vec4 u_FogColor;
// Fog start and end (world units from the camera) and strength 0..1.
uniform vec4 u_FogParams;
uniform vec4 u_CameraPosition;

// Unit direction from a surface toward the sun.
vec3 ToSun() {
  return -u_SunDirection.xyz;
}

// Half-Lambert sun and ambient light on `albedo`: shaded sides keep some shape.
// Light from the sky and the snow (the horizon's colour) fills the side turned away
// from the sun, so white reads white from the front and from behind alike.
vec3 SunAndAmbient(vec3 albedo, vec3 n) {
  float d = dot(n, ToSun());
  float wrap = max(d * 0.8 + 0.2, 0.0);
  float fill = 0.25 - 0.25 * d;
  return albedo * (u_Ambient.rgb + u_SunColor.rgb * wrap + u_FogColor.rgb * fill);
}

// Light wrapped far round the surface: 0 facing away from the sun, 1 facing it.
float SoftWrap(vec3 n) {
  return clamp((dot(n, ToSun()) + 0.6) / 1.6, 0.0, 1.0);
}

// Snow shading of `albedo`: soft wrapped sun, the shaded side tinted toward
// `shadowColor` instead of grey, ambient and sun dimmed so white stays unclipped.
vec3 SnowShade(vec3 albedo, vec3 shadowColor, vec3 n) {
  return albedo * mix(shadowColor, vec3(1.0), SoftWrap(n)) * (u_Ambient.rgb * 0.6 + u_SunColor.rgb * 0.75);
}

// Sun highlight 0..1 at the half vector seen from the camera; a higher `power`
// makes it smaller and sharper.
float SunHighlight(vec3 n, vec3 world, float power) {
  vec3 toEye = normalize(u_CameraPosition.xyz - world);
  return pow(max(dot(n, normalize(ToSun() + toEye)), 0.0), power);
}

// How far `world` is faded toward the fog colour, 0..1.
float FogAmount(vec3 world) {
  float distance = length(world - u_CameraPosition.xyz);
  return u_FogParams.z * clamp((distance - u_FogParams.x) / (u_FogParams.y - u_FogParams.x), 0.0, 1.0);
}

// `color` faded toward the fog colour by the distance of `world` from the camera.
vec3 ApplyFog(vec3 color, vec3 world) {
  return mix(color, u_FogColor.rgb, FogAmount(world));
}
