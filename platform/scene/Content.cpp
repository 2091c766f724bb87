#include "platform/scene/Content.h"

#include <algorithm>

#include "platform/core/DataAsset.h"
#include "platform/scene/LevelReader.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace holdout {

namespace {
constexpr const char* BuildList = "build.json";

std::string StemOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}
}  // namespace

Content::Content(std::unique_ptr<FileSource> files) : _files(std::move(files)) {
    _scenePaths = level_reader::ReadBuildList(*_files, BuildList);
    _scenes.resize(_scenePaths.size());
}

Content::~Content() = default;

std::string Content::BuildListFile() const {
    return _files->Describe(BuildList);
}

void Content::LoadAll() const {
    for (int i = 0; i < SceneCount(); ++i) Scene(i);
    for (const std::string& path : _files->List("templates", ".json")) GetTemplate(StemOf(path));
    for (const std::string& path : _files->List("assets", ".json")) GetAsset(StemOf(path));
}

const Template& Content::Scene(int index) const {
    std::unique_ptr<Template>& slot = _scenes.at(static_cast<std::size_t>(index));
    if (!slot) slot = level_reader::ReadScene(*this, _scenePaths[static_cast<std::size_t>(index)]);
    return *slot;
}

bool Content::IsTemplateBeingRead(std::string_view name) const {
    return std::find(_templatesBeingRead.begin(), _templatesBeingRead.end(), name) !=
           _templatesBeingRead.end();
}

std::string Content::TemplateChain(std::string_view name) const {
    std::string chain;
    auto first = std::find(_templatesBeingRead.begin(), _templatesBeingRead.end(), name);
    for (auto it = first; it != _templatesBeingRead.end(); ++it) chain += *it + " -> ";
    return chain + std::string(name);
}

const Template& Content::TemplateForReference(std::string_view name) const {
    if (auto it = _templates.find(name); it != _templates.end()) return *it->second;
    return GetTemplate(name);
}

const Template& Content::GetTemplate(std::string_view name) const {
    if (auto it = _templates.find(name); it != _templates.end()) {
        if (IsTemplateBeingRead(name)) {
            throw LoadError(_files->Describe(TemplatePath(name)), "",
                            "the template includes itself: " + TemplateChain(name));
        }
        return *it->second;
    }
    const std::string key(name);
    auto made = std::make_unique<Template>(key, _files->Describe(TemplatePath(name)));
    Template& target = *made;
    _templates.emplace(key, std::move(made));
    const bool outermost = _templatesBeingRead.empty();
    _templatesBeingRead.push_back(key);
    _templatesReadInPass.push_back(key);
    try {
        level_reader::ReadTemplate(*this, name, target);
    } catch (...) {
        _templatesBeingRead.pop_back();
        if (outermost) {
            for (const std::string& read : _templatesReadInPass) _templates.erase(read);
            _templatesReadInPass.clear();
        }
        throw;
    }
    _templatesBeingRead.pop_back();
    if (outermost) _templatesReadInPass.clear();
    return target;
}

DataAsset& Content::GetAsset(std::string_view name) const {
    if (auto it = _assets.find(name); it != _assets.end()) return *it->second;
    const std::string key(name);
    if (std::find(_assetsBeingRead.begin(), _assetsBeingRead.end(), key) != _assetsBeingRead.end()) {
        throw LoadError(_files->Describe(AssetPath(name)), "",
                        "the data asset refers to itself through other assets");
    }
    _assetsBeingRead.push_back(key);
    std::unique_ptr<DataAsset> asset;
    try {
        asset = level_reader::ReadAsset(*this, name);
    } catch (...) {
        _assetsBeingRead.pop_back();
        throw;
    }
    _assetsBeingRead.pop_back();
    asset->_assetName = key;
    DataAsset& stored = *asset;
    _assets.emplace(key, std::move(asset));
    return stored;
}

}  // namespace holdout
