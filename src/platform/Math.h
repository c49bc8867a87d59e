#pragma once
// Vectors, quaternions and colours for transforms, drawing and the UI.
#include <cmath>

namespace tx {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  bool operator==(const Vector3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 Normalized() const {
    const float l = Length();
    return l > 1e-12f ? *this / l : Vector3{};
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
};

// Rotation as a unit quaternion. Euler angles are in degrees and apply Z, then X, then Y
// (roll, pitch, yaw), with y up and z forward (a left-handed frame, as the camera uses).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(Vector3 degrees);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation, the short way round; t is clamped to 0..1.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);

  Vector3 EulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion&) const = default;
};

// A colour with components from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color FromRgb(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
  }
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// An axis-aligned rectangle in UI canvas units, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Rect Intersect(const Rect& o) const;
  // The smallest rectangle holding both; an empty one (no area) adds nothing.
  Rect Union(const Rect& o) const;
  Rect Grown(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  bool ContainsRect(const Rect& o) const {
    return o.x >= x && o.y >= y && o.x + o.width <= x + width && o.y + o.height <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace tx
