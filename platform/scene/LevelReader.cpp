#include "platform/scene/LevelReader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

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

class DocumentReader {
public:
    DocumentReader(const Content& content, const std::string& path, const Json& document)
        : _content(content), _file(content.Files().Describe(path)), _document(document) {}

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
        for (DataCheck check : info->Checks()) {
            const DataProblem problem = check(*component, _content);
            if (problem.message.empty()) continue;
            const auto field = problem.field.empty() ? node.end() : node.find(problem.field);
            Fail(field == node.end() ? node : *field, className + ": " + problem.message);
        }
        object.AttachComponent(std::move(component), *info);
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

    const Content& _content;
    std::string _file;
    const Json& _document;
    bool _isAsset = false;
    std::vector<PendingReference> _references;
    std::vector<PendingListener> _listeners;
    std::unordered_map<const SceneObject*, NameIndex> _nameIndexes;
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

}  // namespace holdout::level_reader
