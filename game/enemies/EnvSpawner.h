#pragma once

// Dresses the level's arena. When it is created it seeds the shared random generator with the level's
// build index, so every draw of the level (its surroundings' variants, the sky's turn, the start group
// of zombies and their looks) comes out the same each time the level is played. On its first frame it
// makes the surroundings from their template and turns the sky by a random angle.
//
// Level data: "EnvironmentPrefab" (template, the surroundings, made at the template's own pose).

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;

class EnvSpawner : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;

    TemplateRef EnvironmentPrefab;
};

}  // namespace holdout
