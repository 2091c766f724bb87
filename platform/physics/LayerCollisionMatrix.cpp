/*
 * Turns the asset's list of layer pairs into 32 rows of bits, starting with every bit set and
 * clearing those of each listed pair once both numbers are checked.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace holdout {

namespace {
bool IsLayer(float value) {
    // NaN fails the comparisons too, so what passes converts exactly to an index and shift below
    // 32.
    return value >= 0.0f && value <= 31.0f && std::floor(value) == value;
}
}  // namespace

void LayerCollisionMatrix::Register(Registry& registry) {
    registry.Add<LayerCollisionMatrix>(Name).Field<&LayerCollisionMatrix::Ignore>("Ignore");
}

LayerCollisionMatrix::Rows LayerCollisionMatrix::AllMeet() {
    Rows rows;
    rows.fill(0xFFFFFFFFu);
    return rows;
}

void LayerCollisionMatrix::OnLoaded(const FileSource& files, const std::string& assetFile) {
    // Rows start full, so pairs cleared by an earlier call do not linger.
    _rows = AllMeet();
    for (std::size_t i = 0; i < Ignore.size(); ++i) {
        const glm::vec2 pair = Ignore[i];
        for (int side = 0; side < 2; ++side) {
            if (!IsLayer(pair[side])) {
                throw LoadError(files.Describe(assetFile),
                                "/Ignore/" + std::to_string(i) + "/" + std::to_string(side),
                                "expected a layer, a whole number from 0 to 31");
            }
        }
        const auto a = static_cast<unsigned>(pair.x);
        const auto b = static_cast<unsigned>(pair.y);
        // Clearing both ways keeps the table symmetric: [3, 8] clears bit 8 of row 3 and bit 3 of
        // row 8.
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

}  // namespace holdout
