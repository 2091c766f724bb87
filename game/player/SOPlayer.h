#pragma once

// The player's view settings: how far the view target may turn either way and how quickly the view
// follows it. Each frame the view covers 1/DampingFactor of what is left to its target.
//
// Level data (assets/NAME.json, class "SOPlayer"): "ViewLimitX" (float, the largest yaw either way in
// degrees, from 0 up to but not including 180), "ViewLimitY" (float, the largest pitch either way, 0 or
// more), "DampingFactor" (float, from 2 to 20; 10 when left out). Values outside these ranges are a
// load error.

#include <string>

#include "platform/core/DataAsset.h"

namespace holdout {

class Registry;

class SOPlayer : public DataAsset {
public:
    static void Register(Registry& registry);

    void OnLoaded(const FileSource& files, const std::string& assetFile) override;

    float ViewLimitX = 0.0f;
    float ViewLimitY = 0.0f;
    float DampingFactor = 10.0f;
};

}  // namespace holdout
