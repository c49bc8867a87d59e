/*
 * Builds, combines and interpolates rotations held as quaternions, converts them to and from
 * degrees, and joins or intersects rectangles. The rotation code relies on unit length, so the
 * results of interpolation and of the matrix conversion are normalised where rounding or blending
 * could change it. A quaternion and its negation mean the same rotation, which is why several
 * methods look at the sign of the dot product.
 */
#include "platform/Math.h"

#include <algorithm>

namespace tx {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  // A quaternion stores half the angle: 90 degrees about y gives y = w = sin 45°, about 0.707.
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // The rightmost factor acts on a vector first, so reordering these changes the rotation;
  // EulerAngles depends on this order.
  return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) *
         AngleAxis(d.z, Vector3::Forward());
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 q{x, y, z};
  // Gives the same result as q * v * inverse(q) with two cross products, but only for a unit
  // quaternion.
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Normalized() const {
  const float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  // Normalized returns length 1 or the zero vector, so 0.5 separates a usable direction from none.
  if (f.Length() < 0.5f) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // Up is parallel to forward here, so the cross product vanished. Looking along (0, 1, 0) with
  // the default up gives r = (-1, 0, 0) instead.
  if (r.Length() < 0.5f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component that is large enough, to avoid dividing by
  // almost zero. A half turn about y has trace -1 and m11 = 1, so the third branch gets s = 4 and
  // y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Negating b keeps its rotation but makes the blend take the shorter arc.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // Below about 1.8 degrees between the quaternions sin(theta) nears zero, so a normalised linear
  // blend replaces the division. Unlike in Lerp, t is not clamped.
  if (dot > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(std::clamp(dot, -1.0f, 1.0f));
  const float sa = std::sin((1 - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The dot product is the cosine of half the angle: 0.707 gives 45, doubled to 90 degrees.
  // Rounding may push it above 1, where acos would return NaN.
  return 2.0f * std::acos(std::min(dot, 1.0f)) * kRad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): yaw (y), pitch (x), roll (z), each in 0..360.
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // At a pitch of 90 or -90 degrees yaw and roll turn about the same axis, so roll is set to 0 and
  // yaw carries the whole turn.
  if (std::abs(sinX) >= 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 becomes 270.
    return a < 0 ? a + 360.0f : a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Rect Rect::Union(const Rect& o) const {
  if (o.width <= 0 || o.height <= 0) return *this;
  if (width <= 0 || height <= 0) return o;
  const float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  const float x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::Intersect(const Rect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  // Without overlap the difference is negative and becomes 0: spans 0..2 and 5..6 give x = 5,
  // width 0, which Union treats as empty.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace tx
