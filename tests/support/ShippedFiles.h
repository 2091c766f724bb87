#pragma once

// The shipped templates, controllers, assets, sounds and pictures, for test worlds that bring their own
// scenes.

#include "tests/support/TestWorld.h"

namespace holdout::test {

TestWorld::Files ShippedTemplatesAndAssets();

}  // namespace holdout::test
