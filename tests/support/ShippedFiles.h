#pragma once

// The shipped templates, controllers, assets and sounds, for test worlds that bring their own scenes.

#include "tests/support/TestWorld.h"

namespace holdout::test {

TestWorld::Files ShippedTemplatesAndAssets();

}  // namespace holdout::test
