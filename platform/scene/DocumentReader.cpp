/*
 * Builds scene objects and data assets from JSON, using the Registry's class descriptions to find
 * the type and storage of each field. Objects take two stages. ReadObject builds the tree with its
 * plain values and queues object and component references, listener targets and the checks that
 * depend on them, as pointers into the new components and the JSON document. ResolveReferences
 * then looks up the paths from the given roots, fills in the handles and runs those checks, so
 * document and components must stay alive until it is done. ReadAsset needs no second stage, since
 * an asset cannot hold such references.
 */
#include "platform/scene/DocumentReader.h"

// Sections:
//   Objects and components   ReadObject, ReadTemplateInstance, ReadComponent, RunChecks
//   Data assets              ReadAsset
//   Field values             ReadFields, ReadValue, file names, data-asset references
//   Event listeners          ReadListeners, ReadConstant
//   References               ResolveReferences and the paths they name

#include <utility>

#include "platform/animation/ControllerRef.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TreeCloner.h"
#include "platform/scene/Content.h"
#include "platform/scene/Template.h"

namespace holdout::level_reader {

namespace {

// "an int", "a float": a value type named for a message.
std::string WithArticle(ValueType type) {
    // Goes by the first letter: "int" has a vowel at 0 and gets "an", while the first vowel of
    // "float" is at 2, so it gets "a".
    const std::string name = ValueTypeName(type);
    const bool vowel = name.find_first_of("aeiou") == 0;
    return (vowel ? "an " : "a ") + name;
}

std::vector<std::string_view> ClassNames(ClassInfo::Kind kind) {
    std::vector<std::string_view> names;
    for (const ClassInfo* info : Registry::Get().Classes()) {
        if (info->GetKind() == kind) names.push_back(info->Name());
    }
    return names;
}

const Component* FindComponent(const SceneObject& object, const ClassInfo& info) {
    for (const auto& component : object.Components()) {
        if (info.IsInstance(*component)) return component.get();
    }
    return nullptr;
}

}  // namespace

DocumentReader::DocumentReader(const Content& content, const std::string& path, const Json& document)
    : JsonReader(content.Files().Describe(path), document), _content(content) {}

// Objects and components

std::unique_ptr<SceneObject> DocumentReader::ReadObject(const Json& node) {
    // Reads one object and, by calling itself for each child, the tree below it. An entry with
    // "template" branches off before CheckKeys because an instance allows a different set of keys.
    if (!node.is_object()) Fail(node, std::string("expected an object, got ") + JsonTypeName(node));
    if (node.contains("template")) return ReadTemplateInstance(node);
    CheckKeys(node,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    auto object = std::make_unique<SceneObject>(node.contains("name") ? ReadString(node["name"]) : "Object");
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
        // Component i goes with JSON entry i because ReadComponent attaches one component per
        // entry, in order; one attached in another way would shift the pairs. The entry is passed
        // on so that a failed check can point at the field concerned.
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Component& component = *object->Components()[i];
            RunChecks(component, component.Class(), component.Class().ObjectChecks(), (*it)[i]);
        }
    }
    if (auto it = node.find("active"); it != node.end()) object->SetActive(ReadBool(*it));
    return object;
}

// An instance may change the name, pose and active flag of the template's root. "components",
// "children", "tag" and "layer" are refused.
std::unique_ptr<SceneObject> DocumentReader::ReadTemplateInstance(const Json& node) {
    CheckKeys(node, {"template", "name", "position", "rotation", "scale", "active"});
    const Json& nameNode = node["template"];
    const std::string name = ReadFileName(nameNode, "template", &Content::TemplatePath);
    // Has to come before GetTemplate, since a template still being read is not complete enough to
    // copy. If A includes B and B includes A, the entry for A inside B stops here with "A -> B ->
    // A".
    if (_content.IsTemplateBeingRead(name)) {
        Fail(nameNode, "the template includes itself: " + _content.TemplateChain(name));
    }
    const Template& included = _content.GetTemplate(name);
    // Content keeps the template for later instances, so the changes below are made to a copy.
    std::unique_ptr<SceneObject> copy = TreeCloner().Clone(included.Root());
    if (auto it = node.find("name"); it != node.end()) copy->SetName(ReadString(*it));
    ReadPose(*copy, node);
    if (auto it = node.find("active"); it != node.end()) copy->SetActive(ReadBool(*it));
    return copy;
}

// A key left out changes nothing, so a template copy given only a "position" keeps the rotation
// and scale of the template's root.
void DocumentReader::ReadPose(SceneObject& object, const Json& node) {
    Transform& transform = object.GetTransform();
    if (auto it = node.find("position"); it != node.end()) transform.SetLocalPosition(ReadVec3(*it));
    if (auto it = node.find("rotation"); it != node.end()) transform.SetLocalEulerAngles(ReadVec3(*it));
    if (auto it = node.find("scale"); it != node.end()) transform.SetLocalScale(ReadVec3(*it));
}

// Checks come in three rounds: Checks here, once the component's own fields are filled;
// ObjectChecks in ReadObject, once the object is whole; and ReferenceChecks in ResolveReferences,
// once the handles are set. A check that looks at a reference belongs in the last round, because
// earlier the path is only queued.
void DocumentReader::ReadComponent(SceneObject& object, const Json& node) {
    if (!node.is_object()) Fail(node, std::string("expected a component object, got ") + JsonTypeName(node));
    const Json& classNode = Member(node, "class");
    const ClassInfo& info = ReadComponentClass(classNode);
    if (!info.CanCreate())
        Fail(classNode, "the class " + Quoted(info.Name()) + " cannot be created from level data");
    std::unique_ptr<Component> component = info.NewComponent();
    if (auto it = node.find("enabled"); it != node.end()) component->SetEnabled(ReadBool(*it));
    ReadFields(static_cast<void*>(component.get()), info, node);
    RunChecks(*component, info, info.Checks(), node);
    // The raw pointer stays valid after the move below, which hands over ownership but leaves the
    // component where it is.
    if (!info.ReferenceChecks().empty()) _referenceChecks.push_back(PendingCheck{component.get(), &node});
    object.AttachComponent(std::move(component), info);
}

// Does not ask whether the class can be created; ReadComponent does so itself. A listener may
// therefore name a class that level data cannot create.
const ClassInfo& DocumentReader::ReadComponentClass(const Json& node) const {
    const std::string name = ReadString(node);
    const ClassInfo* info = Registry::Get().Find(name);
    if (!info || info->GetKind() != ClassInfo::Kind::Component) {
        Fail(node, "unknown component class " + Quoted(name) +
                       DidYouMean(name, ClassNames(ClassInfo::Kind::Component)));
    }
    return *info;
}

// An empty message means the check passed, and the first one with a message ends the read. It is
// reported at the named field's node, or at the whole component when no field is named or the file
// leaves that field out.
void DocumentReader::RunChecks(const Component& component, const ClassInfo& info,
                               const std::vector<DataCheck>& checks, const Json& node) const {
    for (DataCheck check : checks) {
        const DataProblem problem = check(component, _content);
        if (problem.message.empty()) continue;
        const auto field = problem.field.empty() ? node.end() : node.find(problem.field);
        Fail(field == node.end() ? node : *field, info.Name() + ": " + problem.message);
    }
}

// Data assets

std::unique_ptr<DataAsset> DocumentReader::ReadAsset() {
    if (!_document.is_object()) Fail(_document, "expected an object with a \"class\" entry");
    const Json& classNode = Member(_document, "class");
    if (!classNode.is_string()) Fail(classNode, "expected a class name (a string)");
    const std::string className = classNode.get<std::string>();
    const ClassInfo* info = Registry::Get().Find(className);
    if (!info || info->GetKind() != ClassInfo::Kind::Asset) {
        Fail(classNode, "unknown data-asset class " + Quoted(className) +
                            DidYouMean(className, ClassNames(ClassInfo::Kind::Asset)));
    }
    std::unique_ptr<DataAsset> asset = info->NewAsset();
    // Must be set before ReadFields: for an asset, "enabled" is an ordinary field name, and object
    // references and listeners are refused.
    _isAsset = true;
    ReadFields(static_cast<void*>(asset.get()), *info, _document);
    return asset;
}

// Field values

void DocumentReader::ReadFields(void* self, const ClassInfo& info, const Json& node) {
    // Goes through the keys of the file, not the fields of the class. A field the file leaves out
    // keeps the value it had in the new instance, and a misspelt key fails instead of being passed
    // over.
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
        // The list gets its final size before an element is read, because ReadValue may queue an
        // element's address for ResolveReferences, and growing the list step by step could move
        // it. Three references mean one resize to 3, then slots 0, 1 and 2 are filled. An empty
        // array empties the list.
        field->list->resize(storage, it->size());
        for (std::size_t i = 0; i < it->size(); ++i) ReadValue(field->list->at(storage, i), *field, (*it)[i]);
    }
}

// The casts are unchecked, so field.type has to match the real type behind `storage`. For a list
// field, `storage` is one element and `field` still describes the list.
void DocumentReader::ReadValue(void* storage, const FieldInfo& field, const Json& value) {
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
            // A null leaves the reference as it was. Otherwise only the template's address is
            // taken; it may not be read yet, so nothing here may look inside it.
            if (value.is_null()) return;
            const std::string name = ReadFileName(value, "template", &Content::TemplatePath);
            *static_cast<TemplateRef*>(storage) = TemplateRef(&_content.TemplateForReference(name));
            return;
        }
        case ValueType::AssetRef:
            ReadAssetRef(storage, field, value);
            return;
        case ValueType::ControllerRef: {
            if (value.is_null()) return;
            const std::string name = ReadFileName(value, "animation controller", &Content::ControllerPath);
            *static_cast<ControllerRef*>(storage) = ControllerRef(&_content.GetController(name));
            return;
        }
        case ValueType::ObjectRef:
        case ValueType::ComponentRef:
            if (_isAsset) Fail(value, "a data asset cannot refer to scene objects");
            if (value.is_null()) return;
            if (!value.is_string()) {
                Fail(value,
                     std::string("expected an object path (a string) or null, got ") + JsonTypeName(value));
            }
            // The path may name an object further down the file, so it is only queued here. A null
            // is never queued and leaves the handle as it was.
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

std::string DocumentReader::ReadFileName(const Json& value, const char* what,
                                         std::string (*pathOf)(std::string_view)) const {
    // Tests only that the file exists, so a wrong name is reported at the entry that uses it. The
    // template name "Door" is looked for as templates/Door.json, but the bare name is returned, as
    // Content's lookups take that.
    const std::string name = ReadString(value);
    const std::string path = pathOf(name);
    if (!_content.Files().Exists(path))
        Fail(value,
             std::string("no ") + what + " named " + Quoted(name) + " (expected the file " + path + ")");
    return name;
}

void DocumentReader::ReadAssetRef(void* storage, const FieldInfo& field, const Json& value) {
    if (value.is_null()) return;
    const std::string name = ReadFileName(value, "data asset", &Content::AssetPath);
    DataAsset& asset = _content.GetAsset(name);
    // Must precede the store, which goes through a plain DataAsset pointer and would take an asset
    // of a class the field does not accept.
    if (!field.target->IsInstance(asset)) {
        Fail(value, "the data asset " + Quoted(name) + " is not a " + field.target->Name());
    }
    *static_cast<DataAsset**>(storage) = &asset;
}

// Event listeners

void DocumentReader::ReadListeners(EventBase& event, const FieldInfo& field, const Json& value) {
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
        const ClassInfo& info = ReadComponentClass(Member(node, "class"));
        const Json& methodNode = Member(node, "method");
        const std::string methodName = ReadString(methodNode);
        const MethodInfo* method = info.FindListener(methodName);
        if (!method) {
            std::vector<std::string_view> names;
            for (const MethodInfo& m : info.Listeners()) names.push_back(m.name);
            Fail(methodNode, info.Name() + " has no listener method " + Quoted(methodName) +
                                 DidYouMean(methodName, names));
        }
        WiredListener listener;
        listener.method = method;
        const std::string qualified = info.Name() + "." + methodName;
        // With an "argument" the type the event carries plays no part. Without one, the method
        // must take nothing or exactly the carried type. Nothing is converted: a method taking a
        // float cannot be wired to an event carrying an int unless it is given a constant.
        if (auto it = node.find("argument"); it != node.end()) {
            listener.constant = ReadConstant(*it, *method, qualified);
        } else if (method->arg != ValueType::None && method->arg != field.eventArgument) {
            const std::string carried = field.eventArgument == ValueType::None
                                            ? std::string("nothing")
                                            : WithArticle(field.eventArgument);
            Fail(methodNode, qualified + " takes " + WithArticle(method->arg) + " but the event carries " +
                                 carried + "; give the listener an \"argument\"");
        }
        event.AddWiredListener(std::move(listener));
        // Queued by index, not by address, since adding more listeners to this event may move the
        // earlier ones. After the third is added, the index is 2. The target itself stays unset
        // until ResolveReferences.
        _listeners.push_back(PendingListener{&event, event.Listeners().size() - 1, &info, &targetNode});
    }
}

ListenerConstant DocumentReader::ReadConstant(const Json& value, const MethodInfo& method,
                                              const std::string& qualified) const {
    // The method's type decides how the constant is read, not the look of the JSON value. Types
    // without a case here, such as vectors and references, reach the Fail at the end.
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
    Fail(value, qualified + " takes " + WithArticle(method.arg) + ", which cannot be given as a constant");
}

// References

void DocumentReader::ResolveReferences(const std::vector<const SceneObject*>& roots) {
    // Reference checks run last because they may look at handles that the first two loops fill in.
    // Paths start at `roots`, so these must be the top-level objects of the finished tree.
    for (const PendingReference& pending : _references) {
        *static_cast<HandleId*>(pending.storage) =
            pending.field->type == ValueType::ObjectRef
                ? ResolvePath(roots, *pending.node).Id()
                : ResolveComponent(roots, *pending.node, *pending.field->target).Id();
    }
    for (const PendingListener& pending : _listeners) {
        const Component& component = ResolveComponent(roots, *pending.node, *pending.listenerClass);
        pending.event->MutableListeners()[pending.index].target = Handle<Component>::FromId(component.Id());
    }
    for (const PendingCheck& pending : _referenceChecks) {
        const ClassInfo& info = pending.component->Class();
        RunChecks(*pending.component, info, info.ReferenceChecks(), *pending.node);
    }
}

const DocumentReader::NameIndex& DocumentReader::IndexOf(const SceneObject* parent,
                                                         const std::vector<const SceneObject*>& roots) {
    // The names under a parent are indexed on the first lookup and kept, with a null parent
    // standing for the roots. Objects renamed or added later would go unnoticed, and each call has
    // to pass the same roots.
    auto [entry, made] = _nameIndexes.try_emplace(parent);
    NameIndex& index = entry->second;
    if (made) {
        auto add = [&index](const SceneObject* object) {
            auto [it, fresh] = index.try_emplace(object->GetName(), object);
            // A repeated name is marked with null so that ResolvePath can tell an ambiguous name
            // from a missing one. Children Door, Door and Lamp give null for Door and the object
            // for Lamp. Repeated names are allowed until a path uses one.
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
const SceneObject& DocumentReader::ResolvePath(const std::vector<const SceneObject*>& roots,
                                               const Json& node) {
    const std::string& path = node.get_ref<const std::string&>();
    std::string_view rest = path;
    const SceneObject* current = nullptr;
    // Goes down one level per name. In "House/Door" the slash is at 5, so "House" is looked up
    // among the roots; then "Door" has no slash left, and the child of that name is returned. An
    // object with a slash in its own name cannot be reached, and a trailing slash asks for a child
    // with an empty name.
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        const NameIndex& level = IndexOf(current, roots);
        const auto found = level.find(name);
        if (found == level.end()) Fail(node, "no object at the path " + Quoted(path));
        if (!found->second)
            Fail(node, "the path " + Quoted(path) + " is ambiguous: two objects are named " + Quoted(name));
        current = found->second;
        if (slash == std::string_view::npos) return *current;
        rest = rest.substr(slash + 1);
    }
}

// A path leads to an object; the class of the field or listener then picks the component on it. If
// several fit, the first in the object's list is taken.
const Component& DocumentReader::ResolveComponent(const std::vector<const SceneObject*>& roots,
                                                  const Json& node, const ClassInfo& info) {
    const Component* component = FindComponent(ResolvePath(roots, node), info);
    if (!component)
        Fail(node, "object " + Quoted(node.get<std::string>()) + " has no " + info.Name() + " component");
    return *component;
}

}  // namespace holdout::level_reader
