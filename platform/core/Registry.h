#pragma once

// The registry: one entry per component or data-asset class, written next to the class, declaring
// its level-data fields, the methods that level data may bind as event listeners, and the methods that
// animation events may call by name. The level loader, the event binder, the animation-event
// dispatcher, error messages and the schema dump all read it; no class parses its own data.
//
//     void Spinner::Register(Registry& registry) {
//         registry.Add<Spinner>("Spinner")
//             .Field<&Spinner::Speed>("Speed")
//             .Listener<&Spinner::SetSpeed>("SetSpeed");
//     }

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/TemplateRef.h"
#include "platform/core/ValueType.h"

namespace holdout {

class ClassInfo;
class Content;
class ControllerRef;

// What a class's own rule found wrong with a component's level data: the field at fault (or "" for
// the component as a whole) and what was expected.
struct DataProblem {
    std::string field;
    std::string message;
};
// A rule on a component's level data that its field types cannot say (a range that depends on the
// build, say), run when the component is read. Returns a problem, or an empty message when all is well.
// An object check has the same form but runs once the component's whole object is read (its other
// components and its children too), for rules that depend on them. A reference check runs once the
// file's references are resolved, for rules on the objects that the component's fields point at.
using DataCheck = DataProblem (*)(const Component& component, const Content& content);

// Type-erased access to a std::vector field.
struct ListOps {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t count);
    void* (*at)(void* list, std::size_t index);
};

struct FieldInfo {
    std::string name;
    ValueType type = ValueType::None;
    // Set when the field is a list of values of `type`.
    const ListOps* list = nullptr;
    // ComponentRef and AssetRef: the class the target must be or derive from.
    const ClassInfo* target = nullptr;
    // Event: the type of the event's argument.
    ValueType eventArgument = ValueType::None;
    // Returns the field's storage inside an object of the class (a Component* or DataAsset* as void*);
    // for an event, its EventBase. Handles are read and written as their HandleId.
    void* (*access)(void* self) = nullptr;

    bool IsReference() const {
        return type == ValueType::ObjectRef || type == ValueType::ComponentRef || type == ValueType::Event;
    }
    // The field's type as level data sees it, for messages and the schema ("list of int", ...).
    std::string Describe() const;
};

class ClassInfo {
public:
    enum class Kind : std::uint8_t { Component, Asset };
    enum Hook : std::uint8_t { FrameHook = 1, LateFrameHook = 2, GuiHook = 4 };

    // The class information of T, made on first use; Registry::Add names it and fills it in.
    template <typename T>
    static ClassInfo& Of();

    const std::string& Name() const { return _name; }
    bool IsRegistered() const { return !_name.empty(); }
    Kind GetKind() const { return _kind; }
    std::uint8_t HookMask() const { return _hooks; }

    const std::deque<FieldInfo>& Fields() const { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<const FieldInfo*>& ReferenceFields() const { return _referenceFields; }
    const std::deque<MethodInfo>& Listeners() const { return _listeners; }
    const MethodInfo* FindListener(std::string_view name) const;
    const std::deque<MethodInfo>& AnimationEvents() const { return _animationEvents; }
    const MethodInfo* FindAnimationEvent(std::string_view name) const;

    const std::vector<DataCheck>& Checks() const { return _checks; }
    const std::vector<DataCheck>& ObjectChecks() const { return _objectChecks; }
    const std::vector<DataCheck>& ReferenceChecks() const { return _referenceChecks; }

    bool CanCreate() const { return _create != nullptr; }
    std::unique_ptr<Component> NewComponent() const { return _create(); }
    bool CanClone() const { return _clone != nullptr; }
    std::unique_ptr<Component> CloneComponent(const Component& source) const { return _clone(source); }
    std::unique_ptr<DataAsset> NewAsset() const { return _createAsset(); }
    bool IsInstance(const Component& component) const { return _isComponent && _isComponent(component); }
    bool IsInstance(const DataAsset& asset) const { return _isAsset && _isAsset(asset); }

private:
    template <typename T>
    friend class ClassBuilder;
    friend class Registry;

    void AddField(FieldInfo field);

    std::string _name;
    Kind _kind = Kind::Component;
    std::uint8_t _hooks = 0;
    std::deque<FieldInfo> _fields;
    std::vector<const FieldInfo*> _referenceFields;
    std::deque<MethodInfo> _listeners;
    std::deque<MethodInfo> _animationEvents;
    std::vector<DataCheck> _checks;
    std::vector<DataCheck> _objectChecks;
    std::vector<DataCheck> _referenceChecks;
    std::unique_ptr<Component> (*_create)() = nullptr;
    std::unique_ptr<Component> (*_clone)(const Component&) = nullptr;
    std::unique_ptr<DataAsset> (*_createAsset)() = nullptr;
    bool (*_isComponent)(const Component&) = nullptr;
    bool (*_isAsset)(const DataAsset&) = nullptr;
};

namespace registry_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
struct EventTraits : std::false_type {};
template <typename... Args>
struct EventTraits<Event<Args...>> : std::true_type {};

template <typename T>
struct HandleTraits : std::false_type {};
template <typename T>
struct HandleTraits<Handle<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct AssetRefTraits : std::false_type {};
template <typename T>
struct AssetRefTraits<AssetRef<T>> : std::true_type {
    using Target = T;
};

// Fills type, target and eventArgument for a field of type M (not a list).
template <typename M>
void DescribeValue(FieldInfo& field) {
    if constexpr (std::is_same_v<M, int>)
        field.type = ValueType::Int;
    else if constexpr (std::is_enum_v<M>) {
        static_assert(std::is_same_v<std::underlying_type_t<M>, int>, "enum fields are stored as int");
        field.type = ValueType::Int;
    } else if constexpr (std::is_same_v<M, float>)
        field.type = ValueType::Float;
    else if constexpr (std::is_same_v<M, bool>)
        field.type = ValueType::Bool;
    else if constexpr (std::is_same_v<M, std::string>)
        field.type = ValueType::String;
    else if constexpr (std::is_same_v<M, glm::vec2>)
        field.type = ValueType::Vec2;
    else if constexpr (std::is_same_v<M, glm::vec3>)
        field.type = ValueType::Vec3;
    else if constexpr (std::is_same_v<M, glm::vec4>)
        field.type = ValueType::Vec4;
    else if constexpr (std::is_same_v<M, Color>)
        field.type = ValueType::Color;
    else if constexpr (std::is_same_v<M, TemplateRef>)
        field.type = ValueType::TemplateRef;
    else if constexpr (std::is_same_v<M, ControllerRef>)
        field.type = ValueType::ControllerRef;
    else if constexpr (std::is_same_v<M, Handle<SceneObject>>)
        field.type = ValueType::ObjectRef;
    else if constexpr (HandleTraits<M>::value) {
        static_assert(std::is_standard_layout_v<M>, "handles are read as their id");
        field.type = ValueType::ComponentRef;
        field.target = &ClassInfo::Of<typename HandleTraits<M>::Target>();
    } else if constexpr (AssetRefTraits<M>::value) {
        field.type = ValueType::AssetRef;
        field.target = &ClassInfo::Of<typename AssetRefTraits<M>::Target>();
    } else if constexpr (EventTraits<M>::value) {
        field.type = ValueType::Event;
        field.eventArgument = M::ArgType;
    } else {
        static_assert(sizeof(M) == 0, "unsupported field type");
    }
}

template <typename V>
const ListOps* ListOpsOf() {
    using E = typename V::value_type;
    static_assert(!std::is_same_v<E, bool>, "use a list of int instead of a list of bool");
    static const ListOps ops{
        [](const void* list) { return static_cast<const V*>(list)->size(); },
        [](void* list, std::size_t count) { static_cast<V*>(list)->resize(count); },
        [](void* list, std::size_t index) -> void* { return &(*static_cast<V*>(list))[index]; },
    };
    return &ops;
}

template <typename F>
struct MemberTraits;
template <typename C, typename M>
struct MemberTraits<M C::*> {
    using Class = C;
    using Member = M;
};

template <typename F>
struct MethodTraits;
template <typename C>
struct MethodTraits<void (C::*)()> {
    using Class = C;
    using Arg = void;
    static constexpr ValueType arg = ValueType::None;
};
template <typename C, typename A>
struct MethodTraits<void (C::*)(A)> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
    static constexpr ValueType arg = ArgumentTypeOf<A>();
};

template <auto Method>
void CallMethod(Component& target, const void* argument) {
    using Traits = MethodTraits<decltype(Method)>;
    auto& self = static_cast<typename Traits::Class&>(target);
    if constexpr (Traits::arg == ValueType::None)
        (self.*Method)();
    else
        (self.*Method)(*static_cast<const typename Traits::Arg*>(argument));
}

template <typename T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>)
        hooks |= ClassInfo::FrameHook;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>)
        hooks |= ClassInfo::LateFrameHook;
    if constexpr (!std::is_same_v<decltype(&T::OnGui), void (Component::*)()>) hooks |= ClassInfo::GuiHook;
    return hooks;
}

}  // namespace registry_detail

template <typename T>
ClassInfo& ClassInfo::Of() {
    static ClassInfo info = [] {
        ClassInfo made;
        if constexpr (std::is_base_of_v<Component, T>) {
            made._kind = Kind::Component;
            made._hooks = registry_detail::HooksOf<T>();
            made._isComponent = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                made._create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
                made._clone = [](const Component& source) {
                    return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(source)));
                };
        } else {
            static_assert(std::is_base_of_v<DataAsset, T>,
                          "registered classes are components or data assets");
            made._kind = Kind::Asset;
            made._isAsset = [](const DataAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
            if constexpr (!std::is_abstract_v<T>)
                made._createAsset = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
        }
        return made;
    }();
    return info;
}

template <typename T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}

    // Takes over the fields and methods registered for a base class.
    template <typename Base>
    ClassBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>, "Inherit takes a base class");
        const ClassInfo& base = ClassInfo::Of<Base>();
        for (const FieldInfo& field : base._fields) _info.AddField(field);
        for (const MethodInfo& method : base._listeners) _info._listeners.push_back(method);
        for (const MethodInfo& method : base._animationEvents) _info._animationEvents.push_back(method);
        for (DataCheck check : base._checks) _info._checks.push_back(check);
        for (DataCheck check : base._objectChecks) _info._objectChecks.push_back(check);
        for (DataCheck check : base._referenceChecks) _info._referenceChecks.push_back(check);
        return *this;
    }

    // Adds a rule that the loader applies to every component of this class it reads.
    ClassBuilder& Check(DataCheck check) {
        static_assert(std::is_base_of_v<Component, T>, "only components have data checks");
        _info._checks.push_back(check);
        return *this;
    }

    // Adds a rule that the loader applies to every component of this class once its whole object is read.
    ClassBuilder& ObjectCheck(DataCheck check) {
        static_assert(std::is_base_of_v<Component, T>, "only components have data checks");
        _info._objectChecks.push_back(check);
        return *this;
    }

    // Adds a rule that the loader applies to every component of this class once the references of its
    // file are resolved.
    ClassBuilder& ReferenceCheck(DataCheck check) {
        static_assert(std::is_base_of_v<Component, T>, "only components have data checks");
        _info._referenceChecks.push_back(check);
        return *this;
    }

    template <auto Member>
    ClassBuilder& Field(std::string name) {
        using Traits = registry_detail::MemberTraits<decltype(Member)>;
        using Owner = typename Traits::Class;
        using M = typename Traits::Member;
        static_assert(std::is_base_of_v<Owner, T>, "the field belongs to another class");
        FieldInfo field;
        field.name = std::move(name);
        if constexpr (registry_detail::IsVector<M>::value) {
            static_assert(!registry_detail::EventTraits<typename M::value_type>::value, "no lists of events");
            registry_detail::DescribeValue<typename M::value_type>(field);
            field.list = registry_detail::ListOpsOf<M>();
        } else {
            registry_detail::DescribeValue<M>(field);
        }
        using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, DataAsset>;
        if constexpr (registry_detail::EventTraits<M>::value) {
            // Events are reached through their common base, whatever their argument.
            field.access = [](void* self) -> void* {
                return static_cast<EventBase*>(&(static_cast<Owner*>(static_cast<Base*>(self))->*Member));
            };
        } else {
            field.access = [](void* self) -> void* {
                return &(static_cast<Owner*>(static_cast<Base*>(self))->*Member);
            };
        }
        _info.AddField(std::move(field));
        return *this;
    }

    // A field of a plain record that the class holds as a member (`Record`), named like "record.field" in
    // level data: the record's own fields are read as if they were the class's.
    template <auto Record, auto Member>
    ClassBuilder& RecordField(std::string name) {
        using Traits = registry_detail::MemberTraits<decltype(Record)>;
        using Owner = typename Traits::Class;
        using M = typename registry_detail::MemberTraits<decltype(Member)>::Member;
        static_assert(std::is_base_of_v<Owner, T>, "the record belongs to another class");
        static_assert(std::is_base_of_v<Component, T>, "records are fields of components");
        static_assert(!registry_detail::IsVector<M>::value && !registry_detail::EventTraits<M>::value,
                      "a record field is a plain value");
        FieldInfo field;
        field.name = std::move(name);
        registry_detail::DescribeValue<M>(field);
        field.access = [](void* self) -> void* {
            return &((static_cast<Owner*>(static_cast<Component*>(self))->*Record).*Member);
        };
        _info.AddField(std::move(field));
        return *this;
    }

    template <auto Method>
    ClassBuilder& Listener(std::string name) {
        _info._listeners.push_back(MakeMethod<Method>(std::move(name)));
        return *this;
    }

    template <auto Method>
    ClassBuilder& AnimationEvent(std::string name) {
        _info._animationEvents.push_back(MakeMethod<Method>(std::move(name)));
        return *this;
    }

private:
    template <auto Method>
    static MethodInfo MakeMethod(std::string name) {
        using Traits = registry_detail::MethodTraits<decltype(Method)>;
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method belongs to another class");
        static_assert(std::is_base_of_v<Component, T>, "only components have callable methods");
        return MethodInfo{std::move(name), Traits::arg, &registry_detail::CallMethod<Method>};
    }

    ClassInfo& _info;
};

class Registry {
public:
    // The one registry of the process, filled once at start-up.
    static Registry& Get();

    template <typename T>
    ClassBuilder<T> Add(std::string name) {
        ClassInfo& info = ClassInfo::Of<T>();
        Name(info, std::move(name));
        return ClassBuilder<T>(info);
    }

    const ClassInfo* Find(std::string_view name) const;
    const std::vector<const ClassInfo*>& Classes() const { return _classes; }

    // Every registered class as JSON text: name, kind, fields with their types, listeners, animation events.
    std::string SchemaJson() const;

private:
    void Name(ClassInfo& info, std::string name);

    std::vector<const ClassInfo*> _classes;
};

// " (did you mean "X"?)" for the candidate closest to name, or "" when none is close.
std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& candidates);

}  // namespace holdout
