/*
 * Reads scenes, templates, data assets and animator controllers when first asked for and keeps
 * them, so later requests get the same object. Templates and assets are read in passes: the
 * outermost GetTemplate or GetAsset opens one and nested calls join it. A template that is only
 * referred to is handed out empty and queued, then filled before the pass ends, so templates may
 * refer to each other in a circle; one asked for through GetTemplate is wanted whole, and a circle
 * there is an error. A pass that fails takes out every template and asset it added.
 */
#include "platform/scene/Content.h"

#include <algorithm>

#include "platform/animation/AnimatorController.h"
#include "platform/core/DataAsset.h"
#include "platform/scene/LevelReader.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace holdout {

namespace {
constexpr const char* BuildList = "build.json";

// The file name without its folder and last extension: "templates/a.b.json" gives "a.b".
std::string StemOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}
}  // namespace

Content::Content(std::unique_ptr<FileSource> files) : _files(std::move(files)) {
    _scenePaths = level_reader::ReadBuildList(*_files, BuildList);
    // One empty slot for each path; the two lists share their indexes, so they must grow together.
    _scenes.resize(_scenePaths.size());
}

Content::~Content() = default;

std::string Content::BuildListFile() const {
    return _files->Describe(BuildList);
}

// Nothing is caught here, so the first reader that throws ends the walk; what was read before it
// stays kept.
void Content::LoadAll() const {
    for (int i = 0; i < SceneCount(); ++i) Scene(i);
    for (const std::string& path : _files->List("templates", ".json")) GetTemplate(StemOf(path));
    for (const std::string& path : _files->List("assets", ".json")) GetAsset(StemOf(path));
    for (const std::string& path : _files->List("animation", ".json")) GetController(StemOf(path));
}

int Content::SceneNamed(std::string_view name) {
    const std::string path = ScenePath(name);
    auto listed = std::find(_scenePaths.begin(), _scenePaths.end(), path);
    if (listed != _scenePaths.end()) return static_cast<int>(listed - _scenePaths.begin());
    // A scene outside the build list is added at the end, which leaves the indexes already given
    // out unchanged: after three scenes it becomes number 3.
    if (!_files->IsInside(path) || !_files->Exists(path)) return -1;
    _scenePaths.push_back(path);
    _scenes.emplace_back();
    return SceneCount() - 1;
}

const Template& Content::Scene(int index) const {
    std::unique_ptr<Template>& slot = _scenes.at(static_cast<std::size_t>(index));
    // The slot is set only once the read succeeds, so a scene that failed is read again on the
    // next call.
    if (!slot) slot = level_reader::ReadScene(*this, _scenePaths[static_cast<std::size_t>(index)]);
    return *slot;
}

bool Content::IsTemplateBeingRead(std::string_view name) const {
    return std::find(_templatesBeingRead.begin(), _templatesBeingRead.end(), name) !=
           _templatesBeingRead.end();
}

// Starts at the first mention of the name, leaving out what led there: with x, a and b being read
// and a asked for again, it gives "a -> b -> a".
std::string Content::TemplateChain(std::string_view name) const {
    std::string chain;
    auto first = std::find(_templatesBeingRead.begin(), _templatesBeingRead.end(), name);
    for (auto it = first; it != _templatesBeingRead.end(); ++it) chain += *it + " -> ";
    return chain + std::string(name);
}

template <typename Read>
void Content::InPass(Read read) const {
    // Only the call that finds no pass running may drain the queue, roll back or end the pass;
    // nested ones just read and let exceptions through.
    const bool outermost = !_inPass;
    _inPass = true;
    try {
        read();
        // Read now, when everything they may include is complete.
        while (outermost && !_templatesToRead.empty()) {
            // Copied and taken off before reading, since the read may queue more templates and so
            // move the list's strings.
            const std::string name = _templatesToRead.back();
            _templatesToRead.pop_back();
            ReadTemplateInto(name, *_templates.find(name)->second);
        }
    } catch (...) {
        if (outermost) {
            // Whatever the pass added may refer to something left half read, so all of it goes,
            // and a later request starts afresh.
            for (const std::string& name : _templatesReadInPass) _templates.erase(name);
            for (const std::string& name : _assetsReadInPass) _assets.erase(name);
            _templatesReadInPass.clear();
            _assetsReadInPass.clear();
            _templatesToRead.clear();
            _inPass = false;
        }
        throw;
    }
    if (outermost) {
        _templatesReadInPass.clear();
        _assetsReadInPass.clear();
        _inPass = false;
    }
}

// Stores the template before it is read, so that references met during the read, even to itself,
// find it.
Template& Content::NewTemplate(std::string_view name) const {
    const std::string key(name);
    auto made = std::make_unique<Template>(key, _files->Describe(TemplatePath(name)));
    Template& target = *made;
    _templates.emplace(key, std::move(made));
    _templatesReadInPass.push_back(key);
    return target;
}

void Content::ReadTemplateInto(const std::string& name, Template& target) const {
    _templatesBeingRead.push_back(name);
    try {
        level_reader::ReadTemplate(*this, name, target);
    } catch (...) {
        _templatesBeingRead.pop_back();
        throw;
    }
    _templatesBeingRead.pop_back();
}

const Template& Content::TemplateForReference(std::string_view name) const {
    if (auto it = _templates.find(name); it != _templates.end()) return *it->second;
    // With no pass running nothing would drain the queue, so the template is read at once.
    if (!_inPass) return GetTemplate(name);
    Template& target = NewTemplate(name);
    _templatesToRead.emplace_back(name);
    return target;
}

const Template& Content::GetTemplate(std::string_view name) const {
    if (auto it = _templates.find(name); it != _templates.end()) {
        // Found but still being read means that the request came from within its own read, so it
        // can't be given whole.
        if (IsTemplateBeingRead(name)) {
            throw LoadError(_files->Describe(TemplatePath(name)), "",
                            "the template includes itself: " + TemplateChain(name));
        }
        auto waiting = std::find(_templatesToRead.begin(), _templatesToRead.end(), name);
        if (waiting != _templatesToRead.end()) {
            // Referred to earlier in this pass and wanted whole now.
            _templatesToRead.erase(waiting);
            ReadTemplateInto(it->first, *it->second);
        }
        return *it->second;
    }
    Template* target = nullptr;
    InPass([&] {
        target = &NewTemplate(name);
        ReadTemplateInto(std::string(name), *target);
    });
    return *target;
}

DataAsset& Content::GetAsset(std::string_view name) const {
    if (auto it = _assets.find(name); it != _assets.end()) return *it->second;
    const std::string key(name);
    // Unlike a template, an asset is stored only when complete, so a circle shows up in this list
    // and not in _assets.
    if (std::find(_assetsBeingRead.begin(), _assetsBeingRead.end(), key) != _assetsBeingRead.end()) {
        throw LoadError(_files->Describe(AssetPath(name)), "",
                        "the data asset refers to itself through other assets");
    }
    DataAsset* stored = nullptr;
    InPass([&] {
        _assetsBeingRead.push_back(key);
        std::unique_ptr<DataAsset> asset;
        try {
            asset = level_reader::ReadAsset(*this, name);
        } catch (...) {
            _assetsBeingRead.pop_back();
            throw;
        }
        // Taken off on both paths, or a later request for this asset would be mistaken for a
        // circle.
        _assetsBeingRead.pop_back();
        asset->_assetName = key;
        stored = asset.get();
        _assets.emplace(key, std::move(asset));
        _assetsReadInPass.push_back(key);
    });
    return *stored;
}

const AnimatorController& Content::GetController(std::string_view name) const {
    if (auto it = _controllers.find(name); it != _controllers.end()) return *it->second;
    // Read outside InPass and stored only on success, so a failure leaves nothing to undo.
    std::unique_ptr<AnimatorController> controller = level_reader::ReadController(*this, name);
    const AnimatorController& stored = *controller;
    _controllers.emplace(std::string(name), std::move(controller));
    return stored;
}

}  // namespace holdout
