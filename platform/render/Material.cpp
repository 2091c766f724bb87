#include "platform/render/Material.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Registry.h"
#include "platform/scene/LoadError.h"

namespace holdout {

namespace {

std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}

// Ids for a list of property names read from `file`, each name once; `namesField` and `valuesField` are
// the two lists' keys, for the messages.
std::vector<int> IdsOf(const std::vector<std::string>& names, std::size_t values, const std::string& file,
                       const char* namesField, const char* valuesField) {
    if (names.size() != values) {
        throw LoadError(file, std::string("/") + valuesField,
                        "expected as many values as " + std::string(namesField) + " has names (" +
                            std::to_string(names.size()) + "), got " + std::to_string(values));
    }
    std::vector<int> ids;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int id = Material::PropertyId(names[i]);
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            throw LoadError(file, std::string("/") + namesField + "/" + std::to_string(i),
                            "the property \"" + names[i] + "\" is given twice");
        }
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

void Material::Register(Registry& registry) {
    registry.Add<Material>("Material")
        .Field<&Material::Shader>("Shader")
        .Field<&Material::ColorNames>("ColorNames")
        .Field<&Material::Colors>("Colors")
        .Field<&Material::FloatNames>("FloatNames")
        .Field<&Material::Floats>("Floats");
}

int Material::PropertyId(std::string_view name) {
    std::vector<std::string>& names = PropertyNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

int Material::MainColorId() {
    static const int id = PropertyId("_Color");
    return id;
}

void Material::OnLoaded(const FileSource&, const std::string& assetFile) {
    _colorIds = IdsOf(ColorNames, Colors.size(), assetFile, "ColorNames", "Colors");
    _floatIds = IdsOf(FloatNames, Floats.size(), assetFile, "FloatNames", "Floats");
}

Color Material::GetColor(int id) const {
    const int index = ColorIndex(id);
    return index < 0 ? Color{} : Colors[static_cast<std::size_t>(index)];
}

void Material::SetColor(int id, const Color& color) {
    assert(id >= 0 && id < static_cast<int>(PropertyNames().size()) && "not a property id");
    _stamp.Renew();
    const int index = ColorIndex(id);
    if (index >= 0) {
        Colors[static_cast<std::size_t>(index)] = color;
        return;
    }
    _colorIds.push_back(id);
    ColorNames.push_back(PropertyNames()[static_cast<std::size_t>(id)]);
    Colors.push_back(color);
}

float Material::GetFloat(int id) const {
    const int index = FloatIndex(id);
    return index < 0 ? 0.0f : Floats[static_cast<std::size_t>(index)];
}

void Material::SetFloat(int id, float value) {
    assert(id >= 0 && id < static_cast<int>(PropertyNames().size()) && "not a property id");
    _stamp.Renew();
    const int index = FloatIndex(id);
    if (index >= 0) {
        Floats[static_cast<std::size_t>(index)] = value;
        return;
    }
    _floatIds.push_back(id);
    FloatNames.push_back(PropertyNames()[static_cast<std::size_t>(id)]);
    Floats.push_back(value);
}

}  // namespace holdout
