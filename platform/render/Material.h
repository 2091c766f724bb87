#pragma once

// A material: the shader it is drawn with and its named colour and float properties. Shared materials
// are data assets; a renderer's own copy (Renderer::GetMaterial) can be changed without touching them.
// Property names resolve to ids once (PropertyId), so code that sets a property every frame keeps the id.
// Code changes properties through SetColor and SetFloat: renderers read a material's values again only
// when its Stamp has moved.
//
// Level data (data/assets/NAME.json):
//     {"class": "Material", "Shader": "Zombie",
//      "ColorNames": ["_Color", "_EmissionColor"], "Colors": [[1, 1, 1], [0, 0, 0]],
//      "FloatNames": ["_OutlineSize"], "Floats": [0]}
// "Colors" gives one colour for each of "ColorNames", "Floats" one number for each of "FloatNames";
// a name may appear once in each list.

#include <cstdint>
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
    // Changes whenever a property is set, and differs between any two materials (a copy has its own),
    // so that a renderer can tell that what it read last frame still holds.
    std::uint64_t Stamp() const { return _stamp.value; }
    // The colour or number of a property the material has, or nullptr.
    const Color* FindColor(int id) const {
        const int index = ColorIndex(id);
        return index < 0 ? nullptr : &Colors[static_cast<std::size_t>(index)];
    }
    const float* FindFloat(int id) const {
        const int index = FloatIndex(id);
        return index < 0 ? nullptr : &Floats[static_cast<std::size_t>(index)];
    }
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
    int ColorIndex(int id) const { return IndexOf(_colorIds, id); }
    int FloatIndex(int id) const { return IndexOf(_floatIds, id); }
    static int IndexOf(const std::vector<int>& ids, int id) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == id) return static_cast<int>(i);
        }
        return -1;
    }

    // The ids of ColorNames and FloatNames, in the same order.
    std::vector<int> _colorIds;
    std::vector<int> _floatIds;

    // A process-wide unique number, new for every material made, copied or changed.
    struct ChangeStamp {
        ChangeStamp() : value(Next()) {}
        ChangeStamp(const ChangeStamp&) : value(Next()) {}
        ChangeStamp& operator=(const ChangeStamp&) {
            Renew();
            return *this;
        }
        void Renew() { value = Next(); }
        static std::uint64_t Next() {
            static std::uint64_t last = 0;
            return ++last;
        }
        std::uint64_t value;
    };
    ChangeStamp _stamp;
};

}  // namespace holdout
