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
#include <memory>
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

    Material() = default;
    // A copy has the same properties and values, a stamp of its own, and shares the list of property ids
    // with its source until either of them adds a property; it keeps neither the asset's name lists nor
    // anything else that only loading needs.
    Material(const Material& other);
    Material(Material&& other) noexcept;
    Material& operator=(const Material& other);
    Material& operator=(Material&& other) noexcept;
    ~Material() override;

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
        return index < 0 ? nullptr : &_colors[static_cast<std::size_t>(index)];
    }
    const float* FindFloat(int id) const {
        const int index = FloatIndex(id);
        return index < 0 ? nullptr : &_floats[static_cast<std::size_t>(index)];
    }
    // A property the material does not have reads as white, or 0; setting it adds it.
    Color GetColor(int id) const;
    void SetColor(int id, const Color& color);
    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    Color GetColor() const { return GetColor(MainColorId()); }
    void SetColor(const Color& color) { SetColor(MainColorId(), color); }

    // Asks for the blocks of its values, ahead of destroying it.
    void PrefetchStorage() const {
        __builtin_prefetch(_colors.data(), 1);
        __builtin_prefetch(_floats.data(), 1);
    }

    void OnLoaded(const FileSource& files, const std::string& assetFile) override;

    static void Register(Registry& registry);

private:
    // The ids of the colour and float properties, in the order of their values; never changed once
    // made, so that copies can share them.
    struct PropertyIds {
        std::vector<int> colors;
        std::vector<int> floats;
    };

    int ColorIndex(int id) const { return _ids ? IndexOf(_ids->colors, id) : -1; }
    int FloatIndex(int id) const { return _ids ? IndexOf(_ids->floats, id) : -1; }
    static int IndexOf(const std::vector<int>& ids, int id) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == id) return static_cast<int>(i);
        }
        return -1;
    }
    // The ids with one more property; the material's own list from then on.
    void AddProperty(int id, bool color);

    // Level data: "ColorNames" and "FloatNames" as read, which OnLoaded turns into ids; only the loaded
    // asset has them.
    std::vector<std::string> _colorNames;
    std::vector<std::string> _floatNames;
    // "Colors" and "Floats": the values, one for each id.
    std::vector<Color> _colors;
    std::vector<float> _floats;
    std::shared_ptr<const PropertyIds> _ids;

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
