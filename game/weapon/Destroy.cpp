#include "game/weapon/Destroy.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout {

void Destroy::Register(Registry& registry) {
    registry.Add<Destroy>("Destroy").Field<&Destroy::lifetime>("lifetime");
}

void Destroy::OnFirstFrame() {
    // Renewing the removal every frame would change nothing: the first one set removes the object.
    GetWorld().Destroy(Object(), lifetime);
}

void Destroy::OnFrame() {
    Random& random = GetWorld().GetRandom();
    const int x = random.Range(0, 10);
    const int y = random.Range(0, 15);
    const int z = random.Range(0, 22);
    GetTransform().Rotate(glm::vec3(x, y, z));
}

}  // namespace holdout
