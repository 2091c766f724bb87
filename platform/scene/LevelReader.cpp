#include "platform/scene/LevelReader.h"

// Sections:
//   Parsing and JSON pointers   Parse, FindPointer
//   JsonReader                  typed values with errors that name the file and the place
//   DocumentReader              scenes, templates and data assets through the registry
//   ControllerReader            animation controllers
//   Entry points                ReadBuildList, ReadScene, ReadTemplate, ReadAsset, ReadController

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ControllerRef.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TreeCloner.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace holdout::level_reader {

namespace {

using Json = nlohmann::json;

const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// "an int", "a float": a value type named for a message.
std::string WithArticle(ValueType type) {
    const std::string name = ValueTypeName(type);
    const bool vowel = name.find_first_of("aeiou") == 0;
    return (vowel ? "an " : "a ") + name;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Line and column of a byte offset, both from 1.
std::string LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Json Parse(const FileSource& files, const std::string& path) {
    const std::string shown = files.Describe(path);
    std::optional<std::string> text = files.Read(path);
    if (!text) throw LoadError(shown, "", "no such file");
    try {
        return Json::parse(*text, nullptr, true, true);
    } catch (const Json::parse_error& error) {
        std::string reason = error.what();
        // Keep the parser's own reason, after its "parse error at line L, column C: " lead-in.
        const std::size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw LoadError(shown, LineAndColumn(*text, error.byte), "malformed JSON: " + reason);
    }
}

// The JSON pointer of a node inside a document, found by address; only called on the way to an error.
bool FindPointer(const Json& current, const Json* target, std::string& pointer) {
    if (&current == target) return true;
    const std::size_t length = pointer.size();
    if (current.is_object()) {
        for (auto it = current.begin(); it != current.end(); ++it) {
            std::string key = it.key();
            std::string escaped;
            for (char c : key) {
                if (c == '~')
                    escaped += "~0";
                else if (c == '/')
                    escaped += "~1";
                else
                    escaped += c;
            }
            pointer += "/" + escaped;
            if (FindPointer(*it, target, pointer)) return true;
            pointer.resize(length);
        }
    } else if (current.is_array()) {
        for (std::size_t i = 0; i < current.size(); ++i) {
            pointer += "/" + std::to_string(i);
            if (FindPointer(current[i], target, pointer)) return true;
            pointer.resize(length);
        }
    }
    return false;
}

std::vector<std::string_view> ComponentClassNames() {
    std::vector<std::string_view> names;
    for (const ClassInfo* info : Registry::Get().Classes()) {
        if (info->GetKind() == ClassInfo::Kind::Component) names.push_back(info->Name());
    }
    return names;
}

// Reads values out of one parsed file; every failure names the file and the JSON pointer of the value.
class JsonReader {
public:
    JsonReader(std::string file, const Json& document) : _file(std::move(file)), _document(document) {}

    [[noreturn]] void Fail(const Json& node, const std::string& message) const {
        std::string pointer;
        if (!FindPointer(_document, &node, pointer) || pointer.empty()) pointer = "/";
        throw LoadError(_file, pointer, message);
    }

    const Json& Member(const Json& object, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(object, std::string("expected a \"") + key + "\" entry");
        return *it;
    }

    void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
            Fail(*it, "unknown entry " + Quoted(it.key()) + DidYouMean(it.key(), std::vector(allowed)));
        }
    }

    const Json& ReadList(const Json& value) const {
        if (!value.is_array()) Fail(value, std::string("expected a list, got ") + JsonTypeName(value));
        return value;
    }

    int ReadInt(const Json& value) const {
        if (!value.is_number_integer())
            Fail(value, std::string("expected an integer, got ") + JsonTypeName(value));
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                Fail(value, "expected an integer that fits in 32 bits");
            }
            return static_cast<int>(value.get<std::uint64_t>());
        }
        const std::int64_t v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Fail(value, "expected an integer that fits in 32 bits");
        }
        return static_cast<int>(v);
    }
    float ReadFloat(const Json& value) const {
        if (!value.is_number()) Fail(value, std::string("expected a number, got ") + JsonTypeName(value));
        return value.get<float>();
    }
    bool ReadBool(const Json& value) const {
        if (!value.is_boolean())
            Fail(value, std::string("expected true or false, got ") + JsonTypeName(value));
        return value.get<bool>();
    }
    std::string ReadString(const Json& value) const {
        if (!value.is_string()) Fail(value, std::string("expected a string, got ") + JsonTypeName(value));
        return value.get<std::string>();
    }
    template <std::size_t N>
    std::array<float, N> ReadFloats(const Json& value, const char* what) const {
        if (!value.is_array() || value.size() != N)
            Fail(value, std::string("expected ") + what + ", got " + JsonTypeName(value));
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = ReadFloat(value[i]);
        return out;
    }
    glm::vec3 ReadVec3(const Json& value) const {
        const auto v = ReadFloats<3>(value, "a vec3 [x, y, z]");
        return glm::vec3(v[0], v[1], v[2]);
    }
    Color ReadColor(const Json& value) const {
        if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
            Fail(value,
                 std::string("expected a colour [r, g, b] or [r, g, b, a], got ") + JsonTypeName(value));
        }
        Color color;
        color.r = ReadFloat(value[0]);
        color.g = ReadFloat(value[1]);
        color.b = ReadFloat(value[2]);
        if (value.size() == 4) color.a = ReadFloat(value[3]);
        return color;
    }

protected:
    std::string _file;
    const Json& _document;
};

class DocumentReader : public JsonReader {
public:
    DocumentReader(const Content& content, const std::string& path, const Json& document)
        : JsonReader(content.Files().Describe(path), document), _content(content) {}

    std::unique_ptr<SceneObject> ReadObject(const Json& node) {
        if (!node.is_object()) Fail(node, std::string("expected an object, got ") + JsonTypeName(node));
        if (node.contains("template")) return ReadTemplateInstance(node);
        CheckKeys(node, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                         "children"});
        auto object =
            std::make_unique<SceneObject>(node.contains("name") ? ReadString(node["name"]) : "Object");
        ReadPose(*object, node);
        if (auto it = node.find("tag"); it != node.end()) object->SetTag(ReadString(*it));
        if (auto it = node.find("layer"); it != node.end()) {
            const int layer = ReadInt(*it);
            if (layer < 0 || layer > 31)
                Fail(*it, "expected a physics layer from 0 to 31, got " + std::to_string(layer));
            object->SetLayer(layer);
        }
        if (auto it = node.find("components"); it != node.end()) {
            for (const Json& component : ReadList(*it)) ReadComponent(*object, component);
        }
        if (auto it = node.find("children"); it != node.end()) {
            for (const Json& child : ReadList(*it)) object->AddChild(ReadObject(child));
        }
        // The rules that need the whole object, now that its components and children are read.
        if (auto it = node.find("components"); it != node.end()) {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Component& component = *object->Components()[i];
                RunChecks(component, component.Class(), component.Class().ObjectChecks(), (*it)[i]);
            }
        }
        if (auto it = node.find("active"); it != node.end()) object->SetActive(ReadBool(*it));
        return object;
    }

    void ReadAssetFields(DataAsset& asset, const ClassInfo& info, const Json& node) {
        _isAsset = true;
        ReadFields(static_cast<void*>(&asset), info, node);
    }

    // Resolves the object and component references of the document's objects, once all are read.
    void ResolveReferences(const std::vector<const SceneObject*>& roots) {
        for (const PendingReference& pending : _references) {
            const SceneObject& target = ResolvePath(roots, *pending.node);
            if (pending.field->type == ValueType::ObjectRef) {
                *static_cast<HandleId*>(pending.storage) = target.Id();
                continue;
            }
            const Component* component = FindComponent(target, *pending.field->target);
            if (!component) {
                Fail(*pending.node, "object " + Quoted(pending.node->get<std::string>()) + " has no " +
                                        pending.field->target->Name() + " component");
            }
            *static_cast<HandleId*>(pending.storage) = component->Id();
        }
        for (const PendingListener& pending : _listeners) {
            const SceneObject& target = ResolvePath(roots, *pending.node);
            const Component* component = FindComponent(target, *pending.listenerClass);
            if (!component) {
                Fail(*pending.node, "object " + Quoted(pending.node->get<std::string>()) + " has no " +
                                        pending.listenerClass->Name() + " component");
            }
            pending.event->MutableListeners()[pending.index].target =
                Handle<Component>::FromId(component->Id());
        }
    }

private:
    struct PendingReference {
        void* storage;
        const FieldInfo* field;
        const Json* node;
    };
    struct PendingListener {
        EventBase* event;
        std::size_t index;
        const ClassInfo* listenerClass;
        const Json* node;
    };

    static const Component* FindComponent(const SceneObject& object, const ClassInfo& info) {
        for (const auto& component : object.Components()) {
            if (info.IsInstance(*component)) return component.get();
        }
        return nullptr;
    }

    // The objects of one level of the document's trees (its roots, or one object's children) by name;
    // a name that two of them share maps to nullptr. Made on the first reference through that level,
    // so resolving every reference of a document costs one pass over each level it goes through.
    using NameIndex = std::unordered_map<std::string_view, const SceneObject*>;

    const NameIndex& IndexOf(const SceneObject* parent, const std::vector<const SceneObject*>& roots) {
        auto [entry, made] = _nameIndexes.try_emplace(parent);
        NameIndex& index = entry->second;
        if (made) {
            auto add = [&index](const SceneObject* object) {
                auto [it, fresh] = index.try_emplace(object->GetName(), object);
                if (!fresh) it->second = nullptr;
            };
            if (parent) {
                for (const auto& child : parent->Children()) add(child.get());
            } else {
                for (const SceneObject* root : roots) add(root);
            }
        }
        return index;
    }

    // Reference nodes were checked to be strings when they were read.
    const SceneObject& ResolvePath(const std::vector<const SceneObject*>& roots, const Json& node) {
        const std::string& path = node.get_ref<const std::string&>();
        std::string_view rest = path;
        const SceneObject* current = nullptr;
        while (true) {
            const std::size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            const NameIndex& level = IndexOf(current, roots);
            const auto found = level.find(name);
            if (found == level.end()) Fail(node, "no object at the path " + Quoted(path));
            if (!found->second)
                Fail(node,
                     "the path " + Quoted(path) + " is ambiguous: two objects are named " + Quoted(name));
            current = found->second;
            if (slash == std::string_view::npos) return *current;
            rest = rest.substr(slash + 1);
        }
    }

    std::unique_ptr<SceneObject> ReadTemplateInstance(const Json& node) {
        CheckKeys(node, {"template", "name", "position", "rotation", "scale", "active"});
        const Json& nameNode = node["template"];
        const std::string name = ReadString(nameNode);
        if (!_content.Files().Exists(Content::TemplatePath(name))) {
            Fail(nameNode, "no template named " + Quoted(name) + " (expected the file " +
                               Content::TemplatePath(name) + ")");
        }
        if (_content.IsTemplateBeingRead(name)) {
            Fail(nameNode, "the template includes itself: " + _content.TemplateChain(name));
        }
        const Template& included = _content.GetTemplate(name);
        std::unique_ptr<SceneObject> copy = TreeCloner().Clone(included.Root());
        if (auto it = node.find("name"); it != node.end()) copy->SetName(ReadString(*it));
        ReadPose(*copy, node);
        if (auto it = node.find("active"); it != node.end()) copy->SetActive(ReadBool(*it));
        return copy;
    }

    void ReadPose(SceneObject& object, const Json& node) {
        Transform& transform = object.GetTransform();
        if (auto it = node.find("position"); it != node.end()) transform.SetLocalPosition(ReadVec3(*it));
        if (auto it = node.find("rotation"); it != node.end()) transform.SetLocalEulerAngles(ReadVec3(*it));
        if (auto it = node.find("scale"); it != node.end()) transform.SetLocalScale(ReadVec3(*it));
    }

    void ReadComponent(SceneObject& object, const Json& node) {
        if (!node.is_object())
            Fail(node, std::string("expected a component object, got ") + JsonTypeName(node));
        const Json& classNode = Member(node, "class");
        const std::string className = ReadString(classNode);
        const ClassInfo* info = Registry::Get().Find(className);
        if (!info || info->GetKind() != ClassInfo::Kind::Component) {
            Fail(classNode, "unknown component class " + Quoted(className) +
                                DidYouMean(className, ComponentClassNames()));
        }
        if (!info->CanCreate())
            Fail(classNode, "the class " + Quoted(className) + " cannot be created from level data");
        std::unique_ptr<Component> component = info->NewComponent();
        if (auto it = node.find("enabled"); it != node.end()) component->SetEnabled(ReadBool(*it));
        ReadFields(static_cast<void*>(component.get()), *info, node);
        RunChecks(*component, *info, info->Checks(), node);
        object.AttachComponent(std::move(component), *info);
    }

    // A class's own rules on a component read from `node`; a problem is reported at the field it names.
    void RunChecks(const Component& component, const ClassInfo& info, const std::vector<DataCheck>& checks,
                   const Json& node) const {
        for (DataCheck check : checks) {
            const DataProblem problem = check(component, _content);
            if (problem.message.empty()) continue;
            const auto field = problem.field.empty() ? node.end() : node.find(problem.field);
            Fail(field == node.end() ? node : *field, info.Name() + ": " + problem.message);
        }
    }

    void ReadFields(void* self, const ClassInfo& info, const Json& node) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            if (key == "class" || (!_isAsset && key == "enabled")) continue;
            const FieldInfo* field = info.FindField(key);
            if (!field) {
                std::vector<std::string_view> names;
                for (const FieldInfo& f : info.Fields()) names.push_back(f.name);
                Fail(*it, info.Name() + " has no field " + Quoted(key) + DidYouMean(key, names));
            }
            void* storage = field->access(self);
            if (!field->list) {
                ReadValue(storage, *field, *it);
                continue;
            }
            if (!it->is_array()) Fail(*it, "expected a " + field->Describe() + ", got " + JsonTypeName(*it));
            field->list->resize(storage, it->size());
            for (std::size_t i = 0; i < it->size(); ++i)
                ReadValue(field->list->at(storage, i), *field, (*it)[i]);
        }
    }

    void ReadValue(void* storage, const FieldInfo& field, const Json& value) {
        switch (field.type) {
            case ValueType::Int:
                *static_cast<int*>(storage) = ReadInt(value);
                return;
            case ValueType::Float:
                *static_cast<float*>(storage) = ReadFloat(value);
                return;
            case ValueType::Bool:
                *static_cast<bool*>(storage) = ReadBool(value);
                return;
            case ValueType::String:
                *static_cast<std::string*>(storage) = ReadString(value);
                return;
            case ValueType::Vec2: {
                const auto v = ReadFloats<2>(value, "a vec2 [x, y]");
                *static_cast<glm::vec2*>(storage) = glm::vec2(v[0], v[1]);
                return;
            }
            case ValueType::Vec3:
                *static_cast<glm::vec3*>(storage) = ReadVec3(value);
                return;
            case ValueType::Vec4: {
                const auto v = ReadFloats<4>(value, "a vec4 [x, y, z, w]");
                *static_cast<glm::vec4*>(storage) = glm::vec4(v[0], v[1], v[2], v[3]);
                return;
            }
            case ValueType::Color:
                *static_cast<Color*>(storage) = ReadColor(value);
                return;
            case ValueType::TemplateRef: {
                if (value.is_null()) return;
                const std::string name = ReadTemplateName(value);
                *static_cast<TemplateRef*>(storage) = TemplateRef(&_content.TemplateForReference(name));
                return;
            }
            case ValueType::AssetRef:
                ReadAssetRef(storage, field, value);
                return;
            case ValueType::ControllerRef:
                ReadControllerRef(storage, value);
                return;
            case ValueType::ObjectRef:
            case ValueType::ComponentRef:
                if (_isAsset) Fail(value, "a data asset cannot refer to scene objects");
                if (value.is_null()) return;
                if (!value.is_string()) {
                    Fail(value, std::string("expected an object path (a string) or null, got ") +
                                    JsonTypeName(value));
                }
                _references.push_back(PendingReference{storage, &field, &value});
                return;
            case ValueType::Event:
                ReadListeners(*static_cast<EventBase*>(storage), field, value);
                return;
            case ValueType::None:
                break;
        }
        Fail(value, "a field of no known type");
    }

    std::string ReadTemplateName(const Json& value) const {
        const std::string name = ReadString(value);
        if (!_content.Files().Exists(Content::TemplatePath(name))) {
            Fail(value, "no template named " + Quoted(name) + " (expected the file " +
                            Content::TemplatePath(name) + ")");
        }
        return name;
    }

    void ReadAssetRef(void* storage, const FieldInfo& field, const Json& value) {
        if (value.is_null()) return;
        const std::string name = ReadString(value);
        if (!_content.Files().Exists(Content::AssetPath(name))) {
            Fail(value, "no data asset named " + Quoted(name) + " (expected the file " +
                            Content::AssetPath(name) + ")");
        }
        DataAsset& asset = _content.GetAsset(name);
        if (!field.target->IsInstance(asset)) {
            Fail(value, "the data asset " + Quoted(name) + " is not a " + field.target->Name());
        }
        *static_cast<DataAsset**>(storage) = &asset;
    }

    void ReadControllerRef(void* storage, const Json& value) {
        if (value.is_null()) return;
        const std::string name = ReadString(value);
        if (!_content.Files().Exists(Content::ControllerPath(name))) {
            Fail(value, "no animation controller named " + Quoted(name) + " (expected the file " +
                            Content::ControllerPath(name) + ")");
        }
        *static_cast<ControllerRef*>(storage) = ControllerRef(&_content.GetController(name));
    }

    void ReadListeners(EventBase& event, const FieldInfo& field, const Json& value) {
        if (_isAsset) Fail(value, "a data asset cannot hold event listeners");
        if (!value.is_array())
            Fail(value, std::string("expected a list of listeners, got ") + JsonTypeName(value));
        for (const Json& node : value) {
            if (!node.is_object())
                Fail(node, std::string("expected a listener object, got ") + JsonTypeName(node));
            CheckKeys(node, {"target", "class", "method", "argument"});
            const Json& targetNode = Member(node, "target");
            if (!targetNode.is_string())
                Fail(targetNode, std::string("expected an object path, got ") + JsonTypeName(targetNode));
            const Json& classNode = Member(node, "class");
            const std::string className = ReadString(classNode);
            const ClassInfo* info = Registry::Get().Find(className);
            if (!info || info->GetKind() != ClassInfo::Kind::Component) {
                Fail(classNode, "unknown component class " + Quoted(className) +
                                    DidYouMean(className, ComponentClassNames()));
            }
            const Json& methodNode = Member(node, "method");
            const std::string methodName = ReadString(methodNode);
            const MethodInfo* method = info->FindListener(methodName);
            if (!method) {
                std::vector<std::string_view> names;
                for (const MethodInfo& m : info->Listeners()) names.push_back(m.name);
                Fail(methodNode, className + " has no listener method " + Quoted(methodName) +
                                     DidYouMean(methodName, names));
            }
            WiredListener listener;
            listener.method = method;
            const std::string qualified = className + "." + methodName;
            if (auto it = node.find("argument"); it != node.end()) {
                listener.constant = ReadConstant(*it, *method, qualified);
            } else if (method->arg != ValueType::None && method->arg != field.eventArgument) {
                const std::string carried = field.eventArgument == ValueType::None
                                                ? std::string("nothing")
                                                : WithArticle(field.eventArgument);
                Fail(methodNode, qualified + " takes " + WithArticle(method->arg) +
                                     " but the event carries " + carried +
                                     "; give the listener an \"argument\"");
            }
            event.AddWiredListener(std::move(listener));
            _listeners.push_back(PendingListener{&event, event.Listeners().size() - 1, info, &targetNode});
        }
    }

    ListenerConstant ReadConstant(const Json& value, const MethodInfo& method,
                                  const std::string& qualified) const {
        switch (method.arg) {
            case ValueType::None:
                Fail(value, qualified + " takes no argument");
            case ValueType::Int:
                return ReadInt(value);
            case ValueType::Float:
                return ReadFloat(value);
            case ValueType::Bool:
                return ReadBool(value);
            case ValueType::String:
                return ReadString(value);
            default:
                break;
        }
        Fail(value,
             qualified + " takes " + WithArticle(method.arg) + ", which cannot be given as a constant");
    }

    const Content& _content;
    bool _isAsset = false;
    std::vector<PendingReference> _references;
    std::vector<PendingListener> _listeners;
    std::unordered_map<const SceneObject*, NameIndex> _nameIndexes;
};

// Reads an animation controller file. Names are resolved to indices here, once: states to their clips,
// transitions to their target states, conditions to their parameters.
class ControllerReader : public JsonReader {
public:
    ControllerReader(std::string file, const Json& document) : JsonReader(std::move(file), document) {}

    std::unique_ptr<AnimatorController> Read(std::string name) {
        if (!_document.is_object()) Fail(_document, "expected an animation controller object");
        CheckKeys(_document, {"parameters", "clips", "layers"});
        if (auto it = _document.find("parameters"); it != _document.end()) {
            for (const Json& node : ReadList(*it)) ReadParameter(node);
        }
        if (auto it = _document.find("clips"); it != _document.end()) {
            const Json& clips = ReadList(*it);
            for (std::size_t i = 0; i < clips.size(); ++i) ReadClip(clips[i], "/clips/" + std::to_string(i));
        }
        if (auto it = _document.find("layers"); it != _document.end()) {
            for (const Json& node : ReadList(*it)) ReadLayer(node);
        }
        return std::make_unique<AnimatorController>(std::move(name), _file, std::move(_parameters),
                                                    std::move(_clips), std::move(_bindings),
                                                    std::move(_layers));
    }

private:
    void RequireObject(const Json& node, const char* what) const {
        if (!node.is_object())
            Fail(node, std::string("expected ") + what + " object, got " + JsonTypeName(node));
    }

    // The "name" of an entry, which no earlier entry of its kind has.
    template <typename Entry>
    std::string ReadName(const Json& node, const std::vector<Entry>& earlier, const char* what) const {
        const Json& nameNode = Member(node, "name");
        std::string name = ReadString(nameNode);
        if (name.empty())
            Fail(nameNode, std::string("expected the ") + what + "'s name, got an empty string");
        for (const Entry& entry : earlier) {
            if (entry.name == name)
                Fail(nameNode, std::string("a second ") + what + " named " + Quoted(name));
        }
        return name;
    }

    template <typename Entry>
    static std::vector<std::string_view> NamesOf(const std::vector<Entry>& entries) {
        std::vector<std::string_view> names;
        for (const Entry& entry : entries) names.push_back(entry.name);
        return names;
    }

    float ReadAtLeastZero(const Json& value) const {
        const float number = ReadFloat(value);
        if (number < 0.0f) Fail(value, "expected a number of 0 or more, got " + value.dump());
        return number;
    }

    // A time into a clip: from 0 to its length.
    float ReadClipTime(const Json& value, float length) const {
        const float time = ReadFloat(value);
        if (time < 0.0f || time > length)
            Fail(value, "expected a time from 0 to the clip's length (" + fmt::format("{}", length) + ")");
        return time;
    }

    void ReadParameter(const Json& node) {
        RequireObject(node, "a parameter");
        CheckKeys(node, {"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = ReadName(node, _parameters, "parameter");
        const Json& typeNode = Member(node, "type");
        const std::string type = ReadString(typeNode);
        static const std::vector<std::string_view> types{"bool", "trigger", "float", "int"};
        const auto found = std::find(types.begin(), types.end(), type);
        if (found == types.end()) {
            Fail(typeNode, "unknown parameter type " + Quoted(type) +
                               " (expected bool, trigger, float or int)" + DidYouMean(type, types));
        }
        parameter.type = static_cast<ParameterType>(found - types.begin());
        if (auto it = node.find("default"); it != node.end()) {
            switch (parameter.type) {
                case ParameterType::Bool:
                    parameter.defaultValue.b = ReadBool(*it);
                    break;
                case ParameterType::Trigger:
                    Fail(*it, "a trigger has no default: it starts unset");
                case ParameterType::Float:
                    parameter.defaultValue.f = ReadFloat(*it);
                    break;
                case ParameterType::Int:
                    parameter.defaultValue.i = ReadInt(*it);
                    break;
            }
        }
        _parameters.push_back(std::move(parameter));
    }

    void ReadClip(const Json& node, const std::string& place) {
        RequireObject(node, "a clip");
        CheckKeys(node, {"name", "length", "loop", "events", "curves"});
        AnimationClip clip;
        clip.name = ReadName(node, _clips, "clip");
        const Json& lengthNode = Member(node, "length");
        clip.length = ReadFloat(lengthNode);
        if (clip.length <= 0.0f)
            Fail(lengthNode, "expected a clip length greater than 0, got " + lengthNode.dump());
        if (auto it = node.find("loop"); it != node.end()) clip.loop = ReadBool(*it);
        if (auto it = node.find("events"); it != node.end()) {
            const Json& events = ReadList(*it);
            for (std::size_t i = 0; i < events.size(); ++i)
                clip.events.push_back(
                    ReadEvent(events[i], clip.length, place + "/events/" + std::to_string(i)));
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        if (auto it = node.find("curves"); it != node.end()) {
            const Json& curves = ReadList(*it);
            for (std::size_t i = 0; i < curves.size(); ++i)
                clip.curves.push_back(ReadCurve(curves[i], clip, place + "/curves/" + std::to_string(i)));
        }
        _clips.push_back(std::move(clip));
    }

    ClipEvent ReadEvent(const Json& node, float length, std::string place) const {
        RequireObject(node, "an event");
        CheckKeys(node, {"time", "method", "argument"});
        ClipEvent event;
        event.place = std::move(place);
        event.time = ReadClipTime(Member(node, "time"), length);
        const Json& methodNode = Member(node, "method");
        event.method = ReadString(methodNode);
        if (event.method.empty()) Fail(methodNode, "expected a method name, got an empty string");
        if (auto it = node.find("argument"); it != node.end()) {
            ClipEventArgument& argument = event.argument;
            if (it->is_number_integer()) {
                argument.type = ValueType::Int;
                argument.intValue = ReadInt(*it);
                argument.floatValue = static_cast<float>(argument.intValue);
            } else if (it->is_number()) {
                argument.type = ValueType::Float;
                argument.floatValue = it->get<float>();
            } else if (it->is_string()) {
                argument.type = ValueType::String;
                argument.stringValue = it->get<std::string>();
            } else {
                Fail(*it, std::string("expected an int, float or string argument, got ") + JsonTypeName(*it));
            }
        }
        return event;
    }

    ClipCurve ReadCurve(const Json& node, const AnimationClip& clip, std::string place) {
        RequireObject(node, "a curve");
        CheckKeys(node, {"path", "property", "keys"});
        CurveBinding binding;
        binding.path = node.contains("path") ? ReadString(node["path"]) : "";
        const Json& propertyNode = Member(node, "property");
        const std::string property = ReadString(propertyNode);
        static const std::vector<std::string_view> properties{"position", "rotation", "scale"};
        const auto found = std::find(properties.begin(), properties.end(), property);
        if (found == properties.end()) {
            Fail(propertyNode, "unknown curve property " + Quoted(property) +
                                   " (expected position, rotation or scale)" +
                                   DidYouMean(property, properties));
        }
        binding.property = static_cast<CurveProperty>(found - properties.begin());
        ClipCurve curve;
        curve.binding = Bind(std::move(binding), std::move(place));
        for (const ClipCurve& other : clip.curves) {
            if (other.binding == curve.binding)
                Fail(propertyNode, "the clip already has a curve for the " + property + " of this object");
        }
        const Json& keys = ReadList(Member(node, "keys"));
        if (keys.empty()) Fail(keys, "expected at least one key");
        for (const Json& keyNode : keys) {
            RequireObject(keyNode, "a key");
            CheckKeys(keyNode, {"time", "value"});
            CurveKey key;
            const Json& timeNode = Member(keyNode, "time");
            key.time = ReadClipTime(timeNode, clip.length);
            if (!curve.keys.empty() && key.time <= curve.keys.back().time)
                Fail(timeNode, "expected keys in increasing time");
            key.value = ReadVec3(Member(keyNode, "value"));
            curve.keys.push_back(key);
        }
        return curve;
    }

    // The index of the animated property, shared by every clip that animates it.
    int Bind(CurveBinding binding, std::string place) {
        for (std::size_t i = 0; i < _bindings.size(); ++i) {
            if (_bindings[i].path == binding.path && _bindings[i].property == binding.property)
                return static_cast<int>(i);
        }
        binding.place = std::move(place);
        _bindings.push_back(std::move(binding));
        return static_cast<int>(_bindings.size()) - 1;
    }

    void ReadLayer(const Json& node) {
        RequireObject(node, "a layer");
        CheckKeys(node, {"name", "weight", "default", "states", "anyState"});
        AnimatorLayer layer;
        layer.name = ReadName(node, _layers, "layer");
        if (auto it = node.find("weight"); it != node.end()) {
            layer.weight = ReadFloat(*it);
            if (layer.weight < 0.0f || layer.weight > 1.0f)
                Fail(*it, "expected a weight from 0 to 1, got " + it->dump());
        }
        const Json& states = ReadList(Member(node, "states"));
        if (states.empty()) Fail(states, "expected at least one state");
        // Every name first: transitions may lead to states written further down.
        for (const Json& stateNode : states) {
            RequireObject(stateNode, "a state");
            AnimatorState state;
            state.name = ReadName(stateNode, layer.states, "state");
            layer.states.push_back(std::move(state));
        }
        for (std::size_t i = 0; i < states.size(); ++i) ReadState(states[i], layer, layer.states[i]);
        if (auto it = node.find("default"); it != node.end()) layer.defaultState = FindState(*it, layer);
        if (auto it = node.find("anyState"); it != node.end()) {
            for (const Json& transition : ReadList(*it))
                layer.fromAnyState.push_back(ReadTransition(transition, layer, true));
        }
        _layers.push_back(std::move(layer));
    }

    void ReadState(const Json& node, const AnimatorLayer& layer, AnimatorState& state) {
        CheckKeys(node, {"name", "clip", "speed", "transitions"});
        if (auto it = node.find("clip"); it != node.end() && !it->is_null()) {
            const std::string clip = ReadString(*it);
            const auto found = std::find_if(_clips.begin(), _clips.end(),
                                            [&](const AnimationClip& c) { return c.name == clip; });
            if (found == _clips.end())
                Fail(*it, "no clip named " + Quoted(clip) + DidYouMean(clip, NamesOf(_clips)));
            state.clip = static_cast<int>(found - _clips.begin());
        }
        if (auto it = node.find("speed"); it != node.end()) state.speed = ReadAtLeastZero(*it);
        if (auto it = node.find("transitions"); it != node.end()) {
            for (const Json& transition : ReadList(*it))
                state.transitions.push_back(ReadTransition(transition, layer, false));
        }
    }

    int FindState(const Json& value, const AnimatorLayer& layer) const {
        const std::string name = ReadString(value);
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int>(i);
        }
        Fail(value, "no state named " + Quoted(name) + " in the layer " + Quoted(layer.name) +
                        DidYouMean(name, NamesOf(layer.states)));
    }

    AnimatorTransition ReadTransition(const Json& node, const AnimatorLayer& layer, bool fromAnyState) const {
        RequireObject(node, "a transition");
        if (fromAnyState)
            CheckKeys(node, {"to", "conditions", "exitTime", "duration", "toSelf"});
        else
            CheckKeys(node, {"to", "conditions", "exitTime", "duration"});
        AnimatorTransition transition;
        transition.target = FindState(Member(node, "to"), layer);
        if (auto it = node.find("conditions"); it != node.end()) {
            for (const Json& condition : ReadList(*it))
                transition.conditions.push_back(ReadCondition(condition));
        }
        if (auto it = node.find("exitTime"); it != node.end()) {
            transition.hasExitTime = true;
            transition.exitTime = ReadAtLeastZero(*it);
        }
        if (auto it = node.find("duration"); it != node.end()) transition.duration = ReadAtLeastZero(*it);
        if (auto it = node.find("toSelf"); it != node.end()) transition.toSelf = ReadBool(*it);
        if (transition.conditions.empty() && !transition.hasExitTime)
            Fail(node, "a transition needs conditions or an exit time, or it would be taken every frame");
        return transition;
    }

    AnimatorCondition ReadCondition(const Json& node) const {
        RequireObject(node, "a condition");
        CheckKeys(node, {"parameter", "mode", "value"});
        const Json& parameterNode = Member(node, "parameter");
        const std::string name = ReadString(parameterNode);
        const auto found = std::find_if(_parameters.begin(), _parameters.end(),
                                        [&](const AnimatorParameter& p) { return p.name == name; });
        if (found == _parameters.end())
            Fail(parameterNode,
                 "no parameter named " + Quoted(name) + DidYouMean(name, NamesOf(_parameters)));
        AnimatorCondition condition;
        condition.parameter = static_cast<int>(found - _parameters.begin());
        const ParameterType type = found->type;
        const std::string kind =
            std::string("a condition on the ") + ParameterTypeName(type) + " " + Quoted(name);
        // The modes each kind of parameter takes, and the tests they stand for.
        std::vector<std::pair<std::string_view, ConditionTest>> modes;
        switch (type) {
            case ParameterType::Bool:
                modes = {{"true", ConditionTest::BoolTrue}, {"false", ConditionTest::BoolFalse}};
                break;
            case ParameterType::Trigger:
                break;
            case ParameterType::Float:
                modes = {{"greater", ConditionTest::FloatGreater}, {"less", ConditionTest::FloatLess}};
                break;
            case ParameterType::Int:
                modes = {{"equals", ConditionTest::IntEquals},
                         {"notEquals", ConditionTest::IntNotEquals},
                         {"greater", ConditionTest::IntGreater},
                         {"less", ConditionTest::IntLess}};
                break;
        }
        const auto modeNode = node.find("mode");
        if (modes.empty()) {
            if (modeNode != node.end())
                Fail(*modeNode, kind + " takes no mode: it holds while the trigger is set");
            condition.test = ConditionTest::TriggerSet;
        } else {
            std::vector<std::string_view> names;
            for (const auto& mode : modes) names.push_back(mode.first);
            std::string listed;
            for (std::size_t i = 0; i < names.size(); ++i)
                listed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + Quoted(names[i]);
            if (modeNode == node.end()) Fail(node, kind + " needs a \"mode\": " + listed);
            const std::string mode = ReadString(*modeNode);
            const auto match =
                std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return m.first == mode; });
            if (match == modes.end())
                Fail(*modeNode,
                     kind + " takes the mode " + listed + ", not " + Quoted(mode) + DidYouMean(mode, names));
            condition.test = match->second;
        }
        const auto valueNode = node.find("value");
        const bool takesValue = type == ParameterType::Float || type == ParameterType::Int;
        if (!takesValue && valueNode != node.end()) Fail(*valueNode, kind + " takes no value");
        if (takesValue && valueNode == node.end()) Fail(node, kind + " needs a \"value\" to compare with");
        if (type == ParameterType::Float) condition.floatThreshold = ReadFloat(*valueNode);
        if (type == ParameterType::Int) condition.intThreshold = ReadInt(*valueNode);
        return condition;
    }

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<CurveBinding> _bindings;
    std::vector<AnimatorLayer> _layers;
};

std::vector<const SceneObject*> RootsOf(const Template& target) {
    std::vector<const SceneObject*> roots;
    for (const auto& root : target.Roots()) roots.push_back(root.get());
    return roots;
}

}  // namespace

std::vector<std::string> ReadBuildList(const FileSource& files, const std::string& path) {
    const Json document = Parse(files, path);
    const std::string shown = files.Describe(path);
    if (!document.is_object() || !document.contains("scenes")) {
        throw LoadError(shown, "/", "expected an object with a \"scenes\" list");
    }
    const Json& scenes = document["scenes"];
    if (!scenes.is_array() || scenes.empty()) {
        throw LoadError(shown, "/scenes", "expected a list of at least one scene file");
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string place = "/scenes/" + std::to_string(i);
        if (!scenes[i].is_string()) throw LoadError(shown, place, "expected a scene file path (a string)");
        const std::string scene = scenes[i].get<std::string>();
        if (!files.Exists(scene)) throw LoadError(shown, place, "no such scene file: " + Quoted(scene));
        paths.push_back(scene);
    }
    return paths;
}

std::unique_ptr<Template> ReadScene(const Content& content, const std::string& path) {
    const Json document = Parse(content.Files(), path);
    DocumentReader reader(content, path, document);
    if (!document.is_object()) reader.Fail(document, "expected an object with an \"objects\" list");
    reader.CheckKeys(document, {"objects"});
    auto scene = std::make_unique<Template>(path, content.Files().Describe(path));
    const Json& objects = reader.Member(document, "objects");
    if (!objects.is_array()) reader.Fail(objects, "expected a list of objects");
    for (const Json& object : objects) scene->AddRoot(reader.ReadObject(object));
    reader.ResolveReferences(RootsOf(*scene));
    return scene;
}

void ReadTemplate(const Content& content, std::string_view name, Template& target) {
    const std::string path = Content::TemplatePath(name);
    const Json document = Parse(content.Files(), path);
    DocumentReader reader(content, path, document);
    if (!document.is_object()) reader.Fail(document, "expected an object with a \"root\" object");
    reader.CheckKeys(document, {"root"});
    target.AddRoot(reader.ReadObject(reader.Member(document, "root")));
    reader.ResolveReferences(RootsOf(target));
}

std::unique_ptr<DataAsset> ReadAsset(const Content& content, std::string_view name) {
    const std::string path = Content::AssetPath(name);
    const Json document = Parse(content.Files(), path);
    DocumentReader reader(content, path, document);
    if (!document.is_object()) reader.Fail(document, "expected an object with a \"class\" entry");
    const Json& classNode = reader.Member(document, "class");
    if (!classNode.is_string()) reader.Fail(classNode, "expected a class name (a string)");
    const std::string className = classNode.get<std::string>();
    const ClassInfo* info = Registry::Get().Find(className);
    if (!info || info->GetKind() != ClassInfo::Kind::Asset) {
        std::vector<std::string_view> names;
        for (const ClassInfo* c : Registry::Get().Classes()) {
            if (c->GetKind() == ClassInfo::Kind::Asset) names.push_back(c->Name());
        }
        reader.Fail(classNode,
                    "unknown data-asset class " + Quoted(className) + DidYouMean(className, names));
    }
    std::unique_ptr<DataAsset> asset = info->NewAsset();
    reader.ReadAssetFields(*asset, *info, document);
    asset->OnLoaded(content.Files(), path);
    return asset;
}

std::unique_ptr<AnimatorController> ReadController(const Content& content, std::string_view name) {
    const std::string path = Content::ControllerPath(name);
    const Json document = Parse(content.Files(), path);
    return ControllerReader(content.Files().Describe(path), document).Read(std::string(name));
}

}  // namespace holdout::level_reader
