#pragma once

// A material: the shader it is drawn with and its named colour and float properties. Shared materials
// are data assets; a renderer's own copy (Renderer::GetMaterial) can be changed without touching them.
// Property names resolve to ids once (PropertyId), so code that sets a property every frame keeps the id.
//
// Level data (data/assets/NAME.json):
//     {"class": "Material", "Shader": "Zombie",
//      "ColorNames": ["_Color", "_EmissionColor"], "Colors": [[1, 1, 1], [0, 0, 0]],
//      "FloatNames": ["_OutlineSize"], "Floats": [0]}
// "Colors" gives one colour for each of "ColorNames", "Floats" one number for each of "FloatNames";
// a name may appear once in each list.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/DataAsset.h"

namespace holdout {

class Registry;

class Material : public DataAsset {
public:
    std::string Shader;
    std::vector<std::string> ColorNames;
    std::vector<Color> Colors;
    std::vector<std::string> FloatNames;
    std::vector<float> Floats;

    // The id of a property name, the same for every material; made on first use.
    static int PropertyId(std::string_view name);
    // The main colour's property, "_Color".
    static int MainColorId();

    bool HasColor(int id) const { return ColorIndex(id) >= 0; }
    bool HasFloat(int id) const { return FloatIndex(id) >= 0; }
    // A property the material does not have reads as white, or 0; setting it adds it.
    Color GetColor(int id) const;
    void SetColor(int id, const Color& color);
    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    Color GetColor() const { return GetColor(MainColorId()); }
    void SetColor(const Color& color) { SetColor(MainColorId(), color); }

    void OnLoaded(const FileSource& files, const std::string& assetFile) override;

    static void Register(Registry& registry);

private:
    int ColorIndex(int id) const;
    int FloatIndex(int id) const;

    // The ids of ColorNames and FloatNames, in the same order.
    std::vector<int> _colorIds;
    std::vector<int> _floatIds;
};

}  // namespace holdout
