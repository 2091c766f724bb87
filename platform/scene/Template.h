#pragma once

// A template: object trees read once from level data and copied on demand, with no level-data work
// per copy. An object template has one root; a scene is kept the same way, with all its roots. The
// objects of a template are detached prototypes: they never run.

#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace holdout {

class Template {
public:
    Template(std::string name, std::string file) : _name(std::move(name)), _file(std::move(file)) {}
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Name() const { return _name; }
    // The file it was read from, as shown in messages.
    const std::string& File() const { return _file; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    const SceneObject& Root() const {
        assert(_roots.size() == 1 && "an object template has exactly one root");
        return *_roots.front();
    }

    void AddRoot(std::unique_ptr<SceneObject> root) { _roots.push_back(std::move(root)); }

private:
    std::string _name;
    std::string _file;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace holdout
