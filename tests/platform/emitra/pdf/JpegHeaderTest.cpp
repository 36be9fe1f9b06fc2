#include "platform/emitra/pdf/JpegHeader.h"

#include <gtest/gtest.h>

TEST(JpegHeader, Placeholder)
{
    EXPECT_FALSE(platform::pdf::ParseJpegHeader(""));
}
