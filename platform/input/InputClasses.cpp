#include "platform/input/InputClasses.h"

namespace holdout {

void RegisterInputClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
