/*
 * Stores and looks up what classes declare about themselves, and turns it into text for messages
 * and the schema. Registration names a ClassInfo through Registry::Name, which lists it, and the
 * builder then appends fields and methods to it. Lookups by name scan in registration order and
 * give null when nothing matches. The registry keeps pointers to the ClassInfo objects and does
 * not own them.
 */
#include "platform/core/Registry.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

namespace holdout {

const char* ValueTypeName(ValueType type) {
    switch (type) {
        case ValueType::None:
            return "nothing";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::Bool:
            return "bool";
        case ValueType::String:
            return "string";
        case ValueType::Vec2:
            return "vec2";
        case ValueType::Vec3:
            return "vec3";
        case ValueType::Vec4:
            return "vec4";
        case ValueType::Color:
            return "color";
        case ValueType::ObjectRef:
            return "object";
        case ValueType::ComponentRef:
            return "component";
        case ValueType::TemplateRef:
            return "template";
        case ValueType::AssetRef:
            return "asset";
        case ValueType::ControllerRef:
            return "controller";
        case ValueType::Event:
            return "event";
    }
    return "?";
}

// Builds the text from the inside out, so a list of component references whose target is named
// Door reads "list of component Door". The target's name is read at call time, so a class
// registered later still shows up.
std::string FieldInfo::Describe() const {
    std::string text = ValueTypeName(type);
    if ((type == ValueType::ComponentRef || type == ValueType::AssetRef) && target) {
        text += " ";
        text += target->Name();
    }
    if (type == ValueType::Event && eventArgument != ValueType::None) {
        text += "(";
        text += ValueTypeName(eventArgument);
        text += ")";
    }
    return list ? "list of " + text : text;
}

void ClassInfo::AddField(FieldInfo field) {
    assert(!FindField(field.name) && "a class declares a field twice");
    _fields.push_back(std::move(field));
    // Pointing into _fields is sound because a deque's push_back leaves existing elements where
    // they are; a vector could move them and leave these pointers dangling.
    if (_fields.back().IsReference()) _referenceFields.push_back(&_fields.back());
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : _fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

namespace {
// If two entries share a name, the one added first is returned.
const MethodInfo* FindMethod(const std::deque<MethodInfo>& methods, std::string_view name) {
    for (const MethodInfo& method : methods) {
        if (method.name == name) return &method;
    }
    return nullptr;
}
}  // namespace

const MethodInfo* ClassInfo::FindListener(std::string_view name) const {
    return FindMethod(_listeners, name);
}

const MethodInfo* ClassInfo::FindAnimationEvent(std::string_view name) const {
    return FindMethod(_animationEvents, name);
}

Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

void Registry::Name(ClassInfo& info, std::string name) {
    // Registering a class again under its own name is harmless here and does not list it twice.
    // Its fields must not be added again, though, as AddField asserts on duplicates.
    if (info.IsRegistered()) {
        assert(info._name == name && "a class is registered under two names");
        return;
    }
    assert(!Find(name) && "two classes are registered under one name");
    info._name = std::move(name);
    _classes.push_back(&info);
}

const ClassInfo* Registry::Find(std::string_view name) const {
    for (const ClassInfo* info : _classes) {
        if (info->Name() == name) return info;
    }
    return nullptr;
}

std::string Registry::SchemaJson() const {
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    // Sorting a copy makes the output independent of registration order and leaves _classes as it
    // was. Within a class, ordered_json keeps fields and methods in the order they were declared.
    std::vector<const ClassInfo*> sorted = _classes;
    std::sort(sorted.begin(), sorted.end(),
              [](const ClassInfo* a, const ClassInfo* b) { return a->Name() < b->Name(); });
    for (const ClassInfo* info : sorted) {
        nlohmann::ordered_json entry;
        entry["class"] = info->Name();
        entry["kind"] = info->GetKind() == ClassInfo::Kind::Component ? "component" : "asset";
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        for (const FieldInfo& field : info->Fields()) fields[field.name] = field.Describe();
        entry["fields"] = fields;
        auto methods = [](const std::deque<MethodInfo>& list) {
            nlohmann::ordered_json out = nlohmann::ordered_json::object();
            for (const MethodInfo& m : list) out[m.name] = ValueTypeName(m.arg);
            return out;
        };
        entry["listeners"] = methods(info->Listeners());
        entry["animationEvents"] = methods(info->AnimationEvents());
        classes.push_back(entry);
    }
    return classes.dump(2);
}

namespace {
// Counts the single-character insertions, deletions and substitutions that turn a into b, ignoring
// case: "Sped" and "speed" are 1 apart. One row is enough: after pass i, row[j] is the distance
// between the first i characters of a and the first j of b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, because the next column needs it as its
            // diagonal.
            const std::size_t above = row[j];
            // The casts matter because tolower is undefined for negative char values.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
}  // namespace

std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& candidates) {
    // Longer names tolerate more typing errors: 5 characters allow 2 edits, 12 allow 4. Starting
    // bestDistance one above the limit makes the loop reject anything further away, and the strict
    // comparison keeps the earliest candidate on a tie.
    const std::size_t limit = std::max<std::size_t>(2, name.size() / 3);
    std::string_view best;
    std::size_t bestDistance = limit + 1;
    for (std::string_view candidate : candidates) {
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    if (best.empty()) return "";
    return " (did you mean \"" + std::string(best) + "\"?)";
}

}  // namespace holdout
