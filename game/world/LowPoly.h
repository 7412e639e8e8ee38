#pragma once

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

// Flat-shaded geometry for the low-poly look: every triangle gets its own three
// vertices with the face's normal, so facets read as facets under the sun.
class LowPoly {
 public:
  // Appends triangle a, b, c in `color`, turned to face along `outward` (any vector
  // on its front side), with texture coordinate (u, 0) at every corner.
  static void Triangle(engine::Mesh& mesh, engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec4 color,
                       engine::vec3 outward, float u = 0.0f);
  // Appends quad a, b, c, d (corners in order round it) as two triangles.
  static void Quad(engine::Mesh& mesh, engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d,
                   engine::vec4 color, engine::vec3 outward, float u = 0.0f);
  // Appends a faceted cone standing on `base` (its centre) along +y, `sides` facets
  // round, the first corner turned `turn` radians; no floor.
  static void Cone(engine::Mesh& mesh, engine::vec3 base, float radius, float height, int sides, engine::vec4 color,
                   float turn = 0.0f);
  // `mesh` with the corners of its flat triangles (three corners of one normal and
  // colour) shared between the triangles that meet there, for a shader that lights
  // a flat triangle from its last corner only (a flat varying, the Scenery shader):
  // each flat triangle is turned so that its last corner is one of its own, holding
  // its normal and colour, marked by a texture coordinate u of 1. Other triangles
  // keep corners of their own (u 0), shared only where every value is equal. The
  // picture stays the same, with a third to a half of the vertices to shade.
  static engine::Mesh ShareCorners(const engine::Mesh& mesh);
  // A repeatable pseudo-random number in 0..1 for an integer key and a salt.
  static float Hash(int key, int salt);
};
