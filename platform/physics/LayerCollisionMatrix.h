#pragma once

// Which physics layers meet: a data asset that a build may hold as assets/LayerCollisionMatrix.json.
// Without it every layer meets every layer. Colliders whose layers do not meet never touch: no
// contact, no trigger notice, no pushing, and fast bodies and character movers pass through each
// other. Ray casts and overlaps are not affected (they go by their own layer masks).
//
// Level data: "Ignore" (list of [layer, layer] pairs, each layer a whole number from 0 to 31): the
// pairs of layers that do not meet. [8, 8] keeps the colliders of layer 8 from meeting each other.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/DataAsset.h"

namespace holdout {

class Registry;

class LayerCollisionMatrix : public DataAsset {
public:
    static constexpr const char* Name = "LayerCollisionMatrix";
    // Row n: bit m set when layer n meets layer m.
    using Rows = std::array<std::uint32_t, 32>;

    std::vector<glm::vec2> Ignore;

    // Every layer meets every layer.
    static Rows AllMeet();
    const Rows& GetRows() const { return _rows; }

    void OnLoaded(const FileSource& files, const std::string& assetFile) override;

    static void Register(Registry& registry);

private:
    Rows _rows = AllMeet();
};

}  // namespace holdout
