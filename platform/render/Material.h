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

#include <cstddef>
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
    // A copy has the same properties and values and a stamp of its own; it keeps nothing that only
    // loading needs. A material moved from has no properties left.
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
        return index < 0 ? nullptr : &Colors()[index];
    }
    const float* FindFloat(int id) const {
        const int index = FloatIndex(id);
        return index < 0 ? nullptr : &Floats()[index];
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
    // The ids of the colour and float properties, in the order of their values. Each distinct list is
    // made once for the process and never changed or freed (see Interned), so a material holds a plain
    // pointer to it: no count to keep, nothing to free.
    struct PropertyIds {
        std::vector<int> colors;
        std::vector<int> floats;
    };
    static const PropertyIds* Interned(PropertyIds ids);

    // The values beyond what a material holds in place: all of its colours and floats, once it has more
    // than InPlace of either.
    struct SpilledValues {
        std::vector<Color> colors;
        std::vector<float> floats;
    };
    // The most the shipped materials have of each. A copy of one is then a single flat record of 208
    // bytes, so that a zombie part's three copies take one block of the allocator's 640-byte class,
    // where value blocks of their own and a wider record took more.
    static constexpr std::size_t InPlace = 2;

    Color* Colors() { return _spilled ? _spilled->colors.data() : _colors; }
    const Color* Colors() const { return _spilled ? _spilled->colors.data() : _colors; }
    float* Floats() { return _spilled ? _spilled->floats.data() : _floats; }
    const float* Floats() const { return _spilled ? _spilled->floats.data() : _floats; }
    std::size_t ColorCount() const { return _ids ? _ids->colors.size() : 0; }
    std::size_t FloatCount() const { return _ids ? _ids->floats.size() : 0; }
    // Moves the values to a block of their own, where there is room for more.
    void Spill();
    // Puts a value after the `count` values of its kind: in place while they fit, else in the block.
    template <typename T>
    void AppendValue(T (&inPlace)[InPlace], std::vector<T> SpilledValues::*spilled, std::size_t count,
                     const T& value);
    void CopyValues(const Material& other);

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

    // Level data as read: "ColorNames", "Colors", "FloatNames" and "Floats", which OnLoaded turns into
    // ids and values and then empties; in use only while the asset loads.
    std::vector<std::string> _colorNames;
    std::vector<Color> _readColors;
    std::vector<std::string> _floatNames;
    std::vector<float> _readFloats;
    // The values, one for each id: here while they fit, else in _spilled.
    Color _colors[InPlace];
    float _floats[InPlace] = {};
    std::unique_ptr<SpilledValues> _spilled;
    const PropertyIds* _ids = nullptr;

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
