#pragma once

// The game's level data: the build list, its scenes, the templates, the data assets and the animation
// controllers, read from a file source. Everything is read on first use and kept; LoadAll reads it all at
// once so that bad data shows up at start-up.
//
// Layout under the data root:
//   build.json            {"scenes": ["scenes/start.json", ...]}   index 0 is the start scene
//   scenes/*.json         scenes
//   templates/NAME.json   templates, referred to by NAME
//   assets/NAME.json      data assets, referred to by NAME
//   animation/NAME.json   animation controllers, referred to by NAME

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FileSource.h"

namespace holdout {

class AnimatorController;
class DataAsset;
class Template;

class Content {
public:
    // Reads the build list; throws LoadError when it is missing or bad.
    explicit Content(std::unique_ptr<FileSource> files);
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    ~Content();

    // Reads every scene of the build, every template, every data asset and every animation controller;
    // throws the first LoadError.
    void LoadAll() const;

    int SceneCount() const { return static_cast<int>(_scenePaths.size()); }
    // The index of scenes/NAME.json: its build index when the build lists it; else the scene is added
    // after the build's scenes, for as long as this content lives, and the new index is returned. -1
    // when there is no such file.
    int SceneNamed(std::string_view name);
    const std::string& ScenePath(int index) const { return _scenePaths.at(static_cast<std::size_t>(index)); }
    std::string BuildListFile() const;

    // These read on first use and throw LoadError for bad or missing data.
    const Template& Scene(int index) const;
    const Template& GetTemplate(std::string_view name) const;
    DataAsset& GetAsset(std::string_view name) const;
    // Controllers refer to nothing else, so one that reads well is kept whatever fails around it.
    const AnimatorController& GetController(std::string_view name) const;

    // For references to a template from level data: the template, even while it is still being read
    // (a template may refer to itself). Asked for during another read, it may not be read yet: only its
    // address is needed then, and it is read before the outermost read returns.
    const Template& TemplateForReference(std::string_view name) const;
    bool IsTemplateBeingRead(std::string_view name) const;
    // "A -> B -> A": the chain of templates being read, closed by name.
    std::string TemplateChain(std::string_view name) const;

    const FileSource& Files() const { return *_files; }
    static std::string TemplatePath(std::string_view name) {
        return "templates/" + std::string(name) + ".json";
    }
    static std::string ScenePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }
    static std::string AssetPath(std::string_view name) { return "assets/" + std::string(name) + ".json"; }
    static std::string ControllerPath(std::string_view name) {
        return "animation/" + std::string(name) + ".json";
    }

private:
    std::unique_ptr<FileSource> _files;
    std::vector<std::string> _scenePaths;
    mutable std::vector<std::unique_ptr<Template>> _scenes;
    mutable std::map<std::string, std::unique_ptr<Template>, std::less<>> _templates;
    mutable std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> _assets;
    mutable std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> _controllers;

    // Runs a read of a template or data asset. The outermost one starts a pass, which ends by reading the
    // templates referred to meanwhile; if any read of the pass fails, everything read in it is dropped,
    // since what was read may refer to what failed.
    template <typename Read>
    void InPass(Read read) const;
    Template& NewTemplate(std::string_view name) const;
    void ReadTemplateInto(const std::string& name, Template& target) const;

    mutable bool _inPass = false;
    // Templates being read, outermost first: a template that includes itself shows up here again.
    mutable std::vector<std::string> _templatesBeingRead;
    // Templates referred to during the pass but not read yet: only their address was needed.
    mutable std::vector<std::string> _templatesToRead;
    mutable std::vector<std::string> _templatesReadInPass;
    mutable std::vector<std::string> _assetsReadInPass;
    mutable std::vector<std::string> _assetsBeingRead;
};

}  // namespace holdout
