/*
 * Checks that a file name can be appended directly to the writable path.
 */
#include <gtest/gtest.h>

#include "engine/storage/FileUtils.h"

TEST(FileUtils, WritablePathEndsWithSeparator) {
  EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath().back(), '/');
}
