#pragma once

// Reads the objects of a scene or template file, and the fields of a data-asset file, through the
// registry. Object and component references are kept until the whole document is read, then resolved
// by path (ResolveReferences), so they may point at objects written further down.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/scene/JsonReader.h"

namespace holdout {

class Content;
class SceneObject;

namespace level_reader {

class DocumentReader : public JsonReader {
public:
    DocumentReader(const Content& content, const std::string& path, const Json& document);

    // An object, or a copy of a template, with everything under it.
    std::unique_ptr<SceneObject> ReadObject(const Json& node);
    // The data asset a data-asset file describes: {"class": "Name", field: value, ...}.
    std::unique_ptr<DataAsset> ReadAsset();
    // Resolves the object and component references of the document's objects, once all are read, then
    // applies the classes' reference checks.
    void ResolveReferences(const std::vector<const SceneObject*>& roots);

private:
    struct PendingReference {
        void* storage;
        const FieldInfo* field;
        const Json* node;
    };
    struct PendingCheck {
        const Component* component;
        const Json* node;
    };
    struct PendingListener {
        EventBase* event;
        std::size_t index;
        const ClassInfo* listenerClass;
        const Json* node;
    };
    // The objects of one level of the document's trees (its roots, or one object's children) by name;
    // a name that two of them share maps to nullptr. Made on the first reference through that level,
    // so resolving every reference of a document costs one pass over each level it goes through.
    using NameIndex = std::unordered_map<std::string_view, const SceneObject*>;

    std::unique_ptr<SceneObject> ReadTemplateInstance(const Json& node);
    void ReadPose(SceneObject& object, const Json& node);
    void ReadComponent(SceneObject& object, const Json& node);
    // A registered component class named by `node`.
    const ClassInfo& ReadComponentClass(const Json& node) const;
    // A class's own rules on a component read from `node`; a problem is reported at the field it names.
    void RunChecks(const Component& component, const ClassInfo& info, const std::vector<DataCheck>& checks,
                   const Json& node) const;

    void ReadFields(void* self, const ClassInfo& info, const Json& node);
    void ReadValue(void* storage, const FieldInfo& field, const Json& value);
    // The name of a template, data asset or controller (`what`), whose file `pathOf(name)` must exist.
    std::string ReadFileName(const Json& value, const char* what,
                             std::string (*pathOf)(std::string_view)) const;
    void ReadAssetRef(void* storage, const FieldInfo& field, const Json& value);
    void ReadListeners(EventBase& event, const FieldInfo& field, const Json& value);
    ListenerConstant ReadConstant(const Json& value, const MethodInfo& method,
                                  const std::string& qualified) const;

    const NameIndex& IndexOf(const SceneObject* parent, const std::vector<const SceneObject*>& roots);
    const SceneObject& ResolvePath(const std::vector<const SceneObject*>& roots, const Json& node);
    // The first component of `info`'s class on the object at the reference `node`.
    const Component& ResolveComponent(const std::vector<const SceneObject*>& roots, const Json& node,
                                      const ClassInfo& info);

    const Content& _content;
    bool _isAsset = false;
    std::vector<PendingReference> _references;
    std::vector<PendingListener> _listeners;
    std::vector<PendingCheck> _referenceChecks;
    std::unordered_map<const SceneObject*, NameIndex> _nameIndexes;
};

}  // namespace level_reader
}  // namespace holdout
