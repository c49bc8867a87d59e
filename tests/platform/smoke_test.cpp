/*
 * Checks that one Tick of a new engine counts one frame.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, Builds) { tx::Engine e; e.Tick(0.016); EXPECT_EQ(e.time().frameCount(), 1u); }
