#include "uikit/Geometry.h"
#include <gtest/gtest.h>
TEST(Geometry, Placeholder) { EXPECT_EQ(uikit::fitRect({100, 50}, {200, 200}), QRectF(25, 0, 50, 50)); }
