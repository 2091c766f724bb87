#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace holdout {

// The kinds of values that level data can hold in a field, pass to a listener or to an animation event.
enum class ValueType : std::uint8_t {
    None,
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    ObjectRef,
    ComponentRef,
    TemplateRef,
    AssetRef,
    ControllerRef,
    Event,
};

const char* ValueTypeName(ValueType type);

// The value type of a listener's or animation event's argument.
template <typename T>
constexpr ValueType ArgumentTypeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int>)
        return ValueType::Int;
    else if constexpr (std::is_same_v<U, float>)
        return ValueType::Float;
    else if constexpr (std::is_same_v<U, bool>)
        return ValueType::Bool;
    else if constexpr (std::is_same_v<U, std::string>)
        return ValueType::String;
    else if constexpr (std::is_same_v<U, glm::vec2>)
        return ValueType::Vec2;
    else if constexpr (std::is_same_v<U, glm::vec3>)
        return ValueType::Vec3;
    else
        static_assert(sizeof(T) == 0, "unsupported argument type");
}

}  // namespace holdout
