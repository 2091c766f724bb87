#include "platform/render/Material.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <utility>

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

Material::Material(const Material& other)
    : DataAsset(other),
      Shader(other.Shader),
      _colors(other._colors),
      _floats(other._floats),
      _ids(other._ids) {}

Material::Material(Material&& other) noexcept
    : DataAsset(other),
      Shader(std::move(other.Shader)),
      _colorNames(std::move(other._colorNames)),
      _readColors(std::move(other._readColors)),
      _floatNames(std::move(other._floatNames)),
      _readFloats(std::move(other._readFloats)),
      _colors(std::move(other._colors)),
      _floats(std::move(other._floats)),
      _ids(std::exchange(other._ids, nullptr)) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    DataAsset::operator=(other);
    Shader = other.Shader;
    _colorNames.clear();
    _readColors.clear();
    _floatNames.clear();
    _readFloats.clear();
    _colors = other._colors;
    _floats = other._floats;
    _ids = other._ids;
    _stamp.Renew();
    return *this;
}

Material& Material::operator=(Material&& other) noexcept {
    if (this == &other) return *this;
    DataAsset::operator=(other);
    Shader = std::move(other.Shader);
    _colorNames = std::move(other._colorNames);
    _readColors = std::move(other._readColors);
    _floatNames = std::move(other._floatNames);
    _readFloats = std::move(other._readFloats);
    _colors = std::move(other._colors);
    _floats = std::move(other._floats);
    _ids = std::exchange(other._ids, nullptr);
    _stamp.Renew();
    return *this;
}

Material::~Material() = default;

// The lists live in a deque, which never moves what it holds, and are never removed: a pointer to one
// stays good for the rest of the process, whichever materials come and go. There are only as many as
// there are distinct lists in the content, plus the few that code makes by adding properties.
const Material::PropertyIds* Material::Interned(PropertyIds ids) {
    static std::deque<PropertyIds> lists;
    for (const PropertyIds& list : lists) {
        if (list.colors == ids.colors && list.floats == ids.floats) return &list;
    }
    return &lists.emplace_back(std::move(ids));
}

void Material::Register(Registry& registry) {
    registry.Add<Material>("Material")
        .Field<&Material::Shader>("Shader")
        .Field<&Material::_colorNames>("ColorNames")
        .Field<&Material::_readColors>("Colors")
        .Field<&Material::_floatNames>("FloatNames")
        .Field<&Material::_readFloats>("Floats");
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
    _ids = Interned({IdsOf(_colorNames, _readColors.size(), assetFile, "ColorNames", "Colors"),
                     IdsOf(_floatNames, _readFloats.size(), assetFile, "FloatNames", "Floats")});
    _colors.Assign(_readColors);
    _floats.Assign(_readFloats);
    _colorNames = {};
    _readColors = {};
    _floatNames = {};
    _readFloats = {};
}

void Material::AddProperty(int id, bool color) {
    PropertyIds grown = _ids ? *_ids : PropertyIds{};
    (color ? grown.colors : grown.floats).push_back(id);
    _ids = Interned(std::move(grown));
}

Color Material::GetColor(int id) const {
    const int index = ColorIndex(id);
    return index < 0 ? Color{} : _colors[static_cast<std::size_t>(index)];
}

void Material::SetColor(int id, const Color& color) {
    assert(id >= 0 && id < static_cast<int>(PropertyNames().size()) && "not a property id");
    _stamp.Renew();
    const int index = ColorIndex(id);
    if (index >= 0) {
        _colors[static_cast<std::size_t>(index)] = color;
        return;
    }
    AddProperty(id, true);
    _colors.Add(color);
}

float Material::GetFloat(int id) const {
    const int index = FloatIndex(id);
    return index < 0 ? 0.0f : _floats[static_cast<std::size_t>(index)];
}

void Material::SetFloat(int id, float value) {
    assert(id >= 0 && id < static_cast<int>(PropertyNames().size()) && "not a property id");
    _stamp.Renew();
    const int index = FloatIndex(id);
    if (index >= 0) {
        _floats[static_cast<std::size_t>(index)] = value;
        return;
    }
    AddProperty(id, false);
    _floats.Add(value);
}

}  // namespace holdout
