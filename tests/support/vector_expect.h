#pragma once
// Compares two vectors component by component within a tolerance, naming the component
// that differs.
#include <gtest/gtest.h>

#include "platform/Math.h"

namespace tx {

inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace tx
