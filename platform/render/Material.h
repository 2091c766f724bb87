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

#include <algorithm>
#include <cstddef>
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

    // Values kept in place up to N, the most the shipped materials have, and in a block of their own
    // beyond that; a copy of a material is then one flat record.
    template <typename T, std::size_t N>
    class Values {
    public:
        Values() = default;
        Values(const Values& other) { CopyFrom(other); }
        Values(Values&& other) noexcept { TakeFrom(other); }
        Values& operator=(const Values& other) {
            if (this != &other) {
                Free();
                CopyFrom(other);
            }
            return *this;
        }
        Values& operator=(Values&& other) noexcept {
            if (this != &other) {
                Free();
                TakeFrom(other);
            }
            return *this;
        }
        ~Values() { Free(); }

        T* Data() { return OnHeap() ? _heap : _inline; }
        const T* Data() const { return OnHeap() ? _heap : _inline; }
        T& operator[](std::size_t index) { return Data()[index]; }
        const T& operator[](std::size_t index) const { return Data()[index]; }
        void Add(const T& value) {
            if (_size == _capacity) Grow();
            Data()[_size++] = value;
        }
        void Assign(const std::vector<T>& values) {
            Free();
            for (const T& value : values) Add(value);
        }

    private:
        bool OnHeap() const { return _capacity > N; }
        void Grow() {
            T* grown = new T[2 * _capacity];
            std::copy(Data(), Data() + _size, grown);
            if (OnHeap()) delete[] _heap;
            _heap = grown;
            _capacity *= 2;
        }
        void Free() {
            if (OnHeap()) delete[] _heap;
            _size = 0;
            _capacity = N;
        }
        void CopyFrom(const Values& other) {
            if (other._size > N) {
                _heap = new T[other._size];
                _capacity = other._size;
            }
            std::copy(other.Data(), other.Data() + other._size, Data());
            _size = other._size;
        }
        void TakeFrom(Values& other) {
            if (other.OnHeap()) {
                _heap = other._heap;
                _capacity = other._capacity;
            } else {
                std::copy(other._inline, other._inline + other._size, _inline);
            }
            _size = other._size;
            other._size = 0;
            other._capacity = N;
        }

        T _inline[N];
        T* _heap = nullptr;
        std::uint32_t _size = 0;
        std::uint32_t _capacity = N;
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

    // Level data as read: "ColorNames", "Colors", "FloatNames" and "Floats", which OnLoaded turns into
    // ids and values and then empties; in use only while the asset loads.
    std::vector<std::string> _colorNames;
    std::vector<Color> _readColors;
    std::vector<std::string> _floatNames;
    std::vector<float> _readFloats;
    // The values, one for each id.
    Values<Color, 3> _colors;
    Values<float, 2> _floats;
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
