#pragma once

// Reads an animation controller file: {"parameters": [...], "clips": [...], "layers": [...]}. Names are
// resolved to indices here, once: states to their clips, transitions to their target states, conditions
// to their parameters.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/JsonReader.h"

namespace holdout::level_reader {

class ControllerReader : public JsonReader {
public:
    ControllerReader(std::string file, const Json& document) : JsonReader(std::move(file), document) {}

    // The controller the document describes, called `name`; read once per reader.
    std::unique_ptr<AnimatorController> Read(std::string name);

private:
    void RequireObject(const Json& node, const char* what) const;
    // The "name" of an entry, which no earlier entry of its kind has.
    template <typename Entry>
    std::string ReadName(const Json& node, const std::vector<Entry>& earlier, const char* what) const;
    float ReadAtLeastZero(const Json& value) const;
    // A time into a clip: from 0 to its length.
    float ReadClipTime(const Json& value, float length) const;

    void ReadParameter(const Json& node);
    void ReadClip(const Json& node, const std::string& place);
    ClipEvent ReadEvent(const Json& node, float length, std::string place) const;
    ClipCurve ReadCurve(const Json& node, const AnimationClip& clip, std::string place);
    // The index of the animated property, shared by every clip that animates it.
    int Bind(CurveBinding binding, std::string place);
    void ReadLayer(const Json& node);
    void ReadState(const Json& node, const AnimatorLayer& layer, AnimatorState& state);
    int FindState(const Json& value, const AnimatorLayer& layer) const;
    AnimatorTransition ReadTransition(const Json& node, const AnimatorLayer& layer, bool fromAnyState) const;
    AnimatorCondition ReadCondition(const Json& node) const;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<CurveBinding> _bindings;
    std::vector<AnimatorLayer> _layers;
};

}  // namespace holdout::level_reader
