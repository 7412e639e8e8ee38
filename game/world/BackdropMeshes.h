#pragma once

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

// The meshes of the far world round the camera, centred on the origin (the camera).
class BackdropMeshes {
 public:
  // Radius of the sky dome and of the cloud layer in front of it, world units; both
  // inside the race camera's far plane.
  static constexpr float SkyRadius = 900.0f;
  static constexpr float CloudRadius = 870.0f;
  // Elevation of the dome's lower rim, degrees. Below the horizon the world covers
  // the view; what it leaves below the rim shows the camera's clear colour, the
  // horizon colour the dome fades to at its rim.
  static constexpr float SkyRimDegrees = -5.0f;
  // Distance of the sun disc, between the dome and the clouds.
  static constexpr float SunDiscRadius = 885.0f;
  // Distance of the mountain ring and of the lower hill ring in front of it.
  static constexpr float MountainRadius = 640.0f;
  static constexpr float HillRadius = 430.0f;
  // Height of the rings' feet below the camera, world units (hidden under the haze).
  static constexpr float FootDepth = 70.0f;
  // Depth below the camera under which the ground in front hides the rings from every
  // pose the race camera takes: the valley's far end, seen down the slope, lies above
  // it. The rasterizer walks every pixel of a triangle even where the depth test turns
  // it away, and the rings' feet reach far down behind the ground.
  static constexpr float GroundHidesBelow = 50.0f;

  // The sky dome from the zenith down to its rim (vertex alpha 0), the sun disc and
  // `clouds` flat stylized clouds (vertex alpha 1, white on top and blue-grey
  // underneath) low over the horizon; the same `seed` gives the same clouds. The sun
  // disc's vertices (first texture coordinate 1) hold their angular offset from the
  // sun's centre (radians) in x and y and their distance in z: the sky shader places
  // them round the scene's sun direction.
  // With `occluders` (the mountain ring, the same centre), the dome and the clouds
  // leave out their triangles that it wholly hides from the centre (the sky is drawn
  // after it, and the rasterizer would walk every one of their pixels).
  static engine::Mesh Sky(int clouds = 7, int seed = 1, const engine::Mesh* occluders = nullptr);
  // A ring of low-poly snow-capped mountains and, in front of it, a ring of rounded
  // snowy hills, flat shaded; the first texture coordinate is the haze amount.
  // `leaveOutHidden`: without the faces that turn away from the centre and the parts
  // of the far rings that the nearer ones hide from it (the same picture from there).
  // `cutBelow`: what lies more than this far below the centre is cut away (the feet
  // stand FootDepth below it: nothing is cut by default); what is left covers the
  // same pixels above the cut as before.
  static engine::Mesh Mountains(int seed = 1, bool leaveOutHidden = true, float cutBelow = FootDepth);

 private:
  static void AddDome(engine::Mesh& mesh);
  static void AddSunDisc(engine::Mesh& mesh);
  static void AddCloud(engine::Mesh& mesh, float azimuth, float elevation, float width, int seed);
  static void AddPeak(engine::Mesh& mesh, engine::vec3 foot, float radius, float height, int sides, int seed,
                      engine::vec4 rock, engine::vec4 snow, float snowLine, float haze);
};
