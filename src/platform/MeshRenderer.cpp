/*
 * Builds the faces of three unit solids as flat polygons with outward normals and hands them out
 * by shape. Each builder fills a list of faces around the origin; the two round ones take their
 * points from a shared circle helper, so both are cut into the same number of segments. The lists
 * are kept for the life of the program and returned by reference, so callers share them and copy
 * nothing.
 */
#include "platform/MeshRenderer.h"

#include <cmath>

namespace tx {
namespace {

constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 12;

std::vector<MeshFace> BuildBox() {
  std::vector<MeshFace> faces;
  // For each axis and side: the normal and two edge directions of the face.
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    // Half edges, so a corner is the face centre plus or minus each. For a = 0 and side 1 the
    // centre is (0.5, 0, 0) and the first corner (0.5, -0.5, -0.5).
    const Vector3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
    for (float side : {1.0f, -1.0f}) {
      const Vector3 n = axes[a] * side;
      const Vector3 c = n * 0.5f;
      faces.push_back({{c - u - v, c + u - v, c + u + v, c - u + v}, n});
    }
  }
  return faces;
}

Vector3 Ring(int i, float radius, float y) {
  // i = 6 of 24 is a quarter turn, giving (0, y, radius); i = 24 comes back to the start, so
  // callers may pass i + 1 without wrapping.
  const float angle = 2 * kPi * static_cast<float>(i) / kRoundSegments;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

std::vector<MeshFace> BuildCylinder() {
  std::vector<MeshFace> faces;
  MeshFace top{{}, {0, 1, 0}}, bottom{{}, {0, -1, 0}};
  for (int i = 0; i < kRoundSegments; ++i) {
    const Vector3 a = Ring(i, 0.5f, -0.5f), b = Ring(i + 1, 0.5f, -0.5f);
    const Vector3 c = Ring(i + 1, 0.5f, 0.5f), d = Ring(i, 0.5f, 0.5f);
    // The sum of the two edge directions points midway between them: 7.5 degrees for the first
    // side.
    const Vector3 mid = Ring(i, 1, 0) + Ring(i + 1, 1, 0);
    faces.push_back({{a, b, c, d}, mid.Normalized()});
    top.vertices.push_back(d);
    bottom.vertices.push_back(a);
  }
  faces.push_back(std::move(top));
  faces.push_back(std::move(bottom));
  return faces;
}

std::vector<MeshFace> BuildSphere() {
  std::vector<MeshFace> faces;
  auto point = [](int ring, int segment) {
    const float polar = kPi * static_cast<float>(ring) / kSphereRings;
    const float r = 0.5f * std::sin(polar);
    return Ring(segment, r, 0.5f * std::cos(polar));
  };
  for (int ring = 0; ring < kSphereRings; ++ring) {
    for (int s = 0; s < kRoundSegments; ++s) {
      MeshFace f;
      f.vertices = {point(ring, s), point(ring, s + 1), point(ring + 1, s + 1), point(ring + 1, s)};
      // Poles collapse two corners into one: keep a triangle.
      if (ring == 0) f.vertices.erase(f.vertices.begin());
      else if (ring == kSphereRings - 1) f.vertices.pop_back();
      Vector3 centre;
      for (const Vector3& v : f.vertices) centre += v;
      // The solid is centred on the origin, so the sum of the corners already points outward and
      // needs no division by their number.
      f.normal = centre.Normalized();
      faces.push_back(std::move(f));
    }
  }
  return faces;
}

}  // namespace

const std::vector<MeshFace>& MeshFaces(MeshShape shape) {
  // The first call builds all three shapes, whichever is asked for.
  static const std::vector<MeshFace> box = BuildBox();
  static const std::vector<MeshFace> cylinder = BuildCylinder();
  static const std::vector<MeshFace> sphere = BuildSphere();
  switch (shape) {
    case MeshShape::Box: return box;
    case MeshShape::Cylinder: return cylinder;
    case MeshShape::Sphere: return sphere;
  }
  return box;
}

}  // namespace tx
