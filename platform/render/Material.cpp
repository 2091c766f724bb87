/*
 * Stores a material's colours and floats as plain arrays beside a shared list of property ids,
 * where a value's position matches its id's position. Names become process-wide ids, and materials
 * with equal id lists point to one interned list. OnLoaded turns the names and values read from
 * level data into this form. Setting a property the material has overwrites its value; setting a
 * new one appends the value and then switches to a longer list. The name table, the id lists and
 * the stamp counter have no lock, so code that reaches them must not run on several threads at
 * once.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <iterator>
#include <utility>

#include "platform/core/Registry.h"
#include "platform/scene/LoadError.h"

namespace holdout {

namespace {

// A name's position is its id, so names are only ever appended: removing or moving one would
// change what ids already handed out mean.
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
        // Lookups stop at the first match, so the value of a repeated name could never be read.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            throw LoadError(file, std::string("/") + namesField + "/" + std::to_string(i),
                            "the property \"" + names[i] + "\" is given twice");
        }
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

// The level data fields start empty and the stamp draws a new number, as neither is taken from the
// other material.
Material::Material(const Material& other) : DataAsset(other), Shader(other.Shader), _ids(other._ids) {
    CopyValues(other);
}

// Taking the ids away leaves the source with counts of 0, so the values still lying in its
// in-place arrays can no longer be reached.
Material::Material(Material&& other) noexcept
    : DataAsset(other),
      Shader(std::move(other.Shader)),
      _colorNames(std::move(other._colorNames)),
      _readColors(std::move(other._readColors)),
      _floatNames(std::move(other._floatNames)),
      _readFloats(std::move(other._readFloats)),
      _spilled(std::move(other._spilled)),
      _ids(std::exchange(other._ids, nullptr)) {
    std::copy(std::begin(other._colors), std::end(other._colors), _colors);
    std::copy(std::begin(other._floats), std::end(other._floats), _floats);
}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    DataAsset::operator=(other);
    Shader = other.Shader;
    _colorNames.clear();
    _readColors.clear();
    _floatNames.clear();
    _readFloats.clear();
    _ids = other._ids;
    CopyValues(other);
    // A renderer may have read the values just replaced, so the stamp has to move. Assigning a
    // material to itself returns earlier and leaves the stamp alone.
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
    std::copy(std::begin(other._colors), std::end(other._colors), _colors);
    std::copy(std::begin(other._floats), std::end(other._floats), _floats);
    _spilled = std::move(other._spilled);
    _ids = std::exchange(other._ids, nullptr);
    _stamp.Renew();
    return *this;
}

void Material::CopyValues(const Material& other) {
    std::copy(std::begin(other._colors), std::end(other._colors), _colors);
    std::copy(std::begin(other._floats), std::end(other._floats), _floats);
    // The block is duplicated, not shared, so later changes to one material do not show in the
    // other. A source without a block also drops the one held here.
    _spilled = other._spilled ? std::make_unique<SpilledValues>(*other._spilled) : nullptr;
}

// Both kinds move together, because Colors and Floats switch to the block as soon as it exists.
// The counts come from the id list, so this must run before AddProperty grows it; otherwise it
// would copy a value that is not there yet.
void Material::Spill() {
    if (_spilled) return;
    _spilled = std::make_unique<SpilledValues>(
        SpilledValues{{_colors, _colors + ColorCount()}, {_floats, _floats + FloatCount()}});
}

Material::~Material() = default;

// The lists live in a deque, which never moves what it holds, and are never removed: a pointer to one
// stays good for the rest of the process, whichever materials come and go. There are only as many as
// there are distinct lists in the content, plus the few that code makes by adding properties.
const Material::PropertyIds* Material::Interned(PropertyIds ids) {
    static std::deque<PropertyIds> lists;
    for (const PropertyIds& list : lists) {
        // Order counts: the same ids in another order make a separate list, because each position
        // also names a value's place.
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

// Ids count up from 0 in the order names are first asked for. The search goes through the names
// one by one, which is why callers in a hot path should keep the id.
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
    // The ids are made before the values are moved out, since the check needs the number of values
    // read. A mismatch or a repeated name throws here, before the material's ids or values change.
    _ids = Interned({IdsOf(_colorNames, _readColors.size(), assetFile, "ColorNames", "Colors"),
                     IdsOf(_floatNames, _readFloats.size(), assetFile, "FloatNames", "Floats")});
    // One kind over the limit sends both to the block: three colours and one float all go to
    // _spilled.
    if (_readColors.size() > InPlace || _readFloats.size() > InPlace) {
        _spilled =
            std::make_unique<SpilledValues>(SpilledValues{std::move(_readColors), std::move(_readFloats)});
    } else {
        std::copy(_readColors.begin(), _readColors.end(), _colors);
        std::copy(_readFloats.begin(), _readFloats.end(), _floats);
    }
    _colorNames = {};
    _readColors = {};
    _floatNames = {};
    _readFloats = {};
}

void Material::AddProperty(int id, bool color) {
    // Works on a copy because other materials may point to the same interned list; growing that
    // one would give them an id without a value.
    PropertyIds grown = _ids ? *_ids : PropertyIds{};
    (color ? grown.colors : grown.floats).push_back(id);
    _ids = Interned(std::move(grown));
}

template <typename T>
void Material::AppendValue(T (&inPlace)[InPlace], std::vector<T> SpilledValues::*spilled, std::size_t count,
                           const T& value) {
    // Once a block exists it takes every new value, even of a kind with fewer than InPlace values,
    // as the in-place arrays are no longer read.
    if (!_spilled && count < InPlace) {
        inPlace[count] = value;
        return;
    }
    // Adding a third colour to two in place moves those two to the block first, then appends the
    // new one at index 2.
    Spill();
    ((*_spilled).*spilled).push_back(value);
}

Color Material::GetColor(int id) const {
    const int index = ColorIndex(id);
    return index < 0 ? Color{} : Colors()[index];
}

void Material::SetColor(int id, const Color& color) {
    assert(id >= 0 && id < static_cast<int>(PropertyNames().size()) && "not a property id");
    // The stamp moves even when the new value equals the old one.
    _stamp.Renew();
    const int index = ColorIndex(id);
    if (index >= 0) {
        Colors()[index] = color;
        return;
    }
    // The value goes in before the id: ColorCount still gives the old number, which is the new
    // value's index.
    AppendValue(_colors, &SpilledValues::colors, ColorCount(), color);
    AddProperty(id, true);
}

float Material::GetFloat(int id) const {
    const int index = FloatIndex(id);
    return index < 0 ? 0.0f : Floats()[index];
}

void Material::SetFloat(int id, float value) {
    assert(id >= 0 && id < static_cast<int>(PropertyNames().size()) && "not a property id");
    _stamp.Renew();
    const int index = FloatIndex(id);
    if (index >= 0) {
        Floats()[index] = value;
        return;
    }
    // Value first and id second, for the same reason as in SetColor.
    AppendValue(_floats, &SpilledValues::floats, FloatCount(), value);
    AddProperty(id, false);
}

}  // namespace holdout
