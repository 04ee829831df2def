#include <gtest/gtest.h>
#include "UHash.h"
TEST(Placeholder, Builds) { SUCCEED(); }
