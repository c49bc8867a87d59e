#include "platform/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace tx {
namespace {

constexpr int kSamplesPerSegment = 32;

// Knot step of the centripetal parameterisation; never zero, so repeated anchors are safe.
float KnotStep(Vector3 a, Vector3 b) { return std::max(std::sqrt(Vector3::Distance(a, b)), 1e-4f); }

Vector3 Mix(Vector3 a, Vector3 b, float ta, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

Path::Path(std::vector<Vector3> anchors) : anchors_(std::move(anchors)) {
  const int segments = static_cast<int>(anchors_.size()) - 1;
  if (segments < 1) return;
  samples_.push_back({0, 0, 0});
  float distance = 0;
  Vector3 previous = anchors_.front();
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      const float t = static_cast<float>(i) / kSamplesPerSegment;
      const Vector3 p = Evaluate(s, t);
      distance += Vector3::Distance(previous, p);
      previous = p;
      samples_.push_back({distance, s, t});
    }
  }
}

// Barry and Goldman's pyramid for the segment from anchor s to anchor s + 1; the ends are
// extended by mirroring the neighbouring anchor.
Vector3 Path::Evaluate(int s, float u) const {
  const int last = static_cast<int>(anchors_.size()) - 1;
  const Vector3 p1 = anchors_[s], p2 = anchors_[s + 1];
  const Vector3 p0 = s > 0 ? anchors_[s - 1] : p1 * 2.0f - p2;
  const Vector3 p3 = s + 2 <= last ? anchors_[s + 2] : p2 * 2.0f - p1;
  const float t0 = 0, t1 = t0 + KnotStep(p0, p1), t2 = t1 + KnotStep(p1, p2), t3 = t2 + KnotStep(p2, p3);
  const float t = t1 + (t2 - t1) * u;
  const Vector3 a1 = Mix(p0, p1, t0, t1, t), a2 = Mix(p1, p2, t1, t2, t), a3 = Mix(p2, p3, t2, t3, t);
  const Vector3 b1 = Mix(a1, a2, t0, t2, t), b2 = Mix(a2, a3, t1, t3, t);
  return Mix(b1, b2, t1, t2, t);
}

Vector3 Path::PointAt(float fraction) const {
  if (anchors_.empty()) return {};
  if (samples_.empty()) return anchors_.front();
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  const float want = fraction * length();
  auto hi = std::lower_bound(samples_.begin(), samples_.end(), want,
                             [](const Sample& s, float d) { return s.distance < d; });
  if (hi == samples_.begin()) return anchors_.front();
  if (hi == samples_.end()) return anchors_.back();
  const Sample& a = *(hi - 1);
  const Sample& b = *hi;
  const float span = b.distance - a.distance;
  const float k = span > 0 ? (want - a.distance) / span : 0;
  // Samples of one segment interpolate their parameter; across a segment start use b's.
  const float ta = a.segment == b.segment ? a.t : 0;
  return Evaluate(b.segment, ta + (b.t - ta) * k);
}

}  // namespace tx
