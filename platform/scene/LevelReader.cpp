/*
 * Turns level-data files into the build list, scene and object templates, data assets and animator
 * controllers. Each reader parses its whole file into a local JSON document, then either checks it
 * here or hands it to DocumentReader or ControllerReader, and returns or fills the result. All of
 * this runs inside Guarded, so JSON library errors leave as LoadErrors of the same file. Scenes
 * and templates take two passes: first the object trees are built and added as roots, then
 * references are resolved over those roots.
 */
#include "platform/scene/LevelReader.h"

#include "platform/animation/AnimatorController.h"
#include "platform/core/DataAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Content.h"
#include "platform/scene/ControllerReader.h"
#include "platform/scene/DocumentReader.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace holdout::level_reader {

namespace {

// Runs a read of the file `shown`; an error of the JSON library that no check caught is still a load
// error of that file, never an exception that ends the game.
template <typename Read>
auto Guarded(const std::string& shown, Read read) {
    // Only the JSON library's exceptions are translated. A LoadError thrown inside `read` passes
    // through unchanged and keeps its more exact place.
    try {
        return read();
    } catch (const Json::exception& error) {
        throw LoadError(shown, "", std::string("unreadable JSON: ") + error.what());
    }
}

// The pointers are borrowed from the template, in root order, and stay valid only while it keeps
// its roots.
std::vector<const SceneObject*> RootsOf(const Template& target) {
    std::vector<const SceneObject*> roots;
    for (const auto& root : target.Roots()) roots.push_back(root.get());
    return roots;
}

}  // namespace

// Returns the scene paths in file order, duplicates included. The scene files are only checked to
// exist, not parsed, so a malformed one passes here.
std::vector<std::string> ReadBuildList(const FileSource& files, const std::string& path) {
    return Guarded(files.Describe(path), [&] {
        const Json document = Parse(files, path);
        const std::string shown = files.Describe(path);
        // The key must be known to exist before the lookup below: operator[] on a const Json does
        // not insert a missing key, and its behaviour is then undefined.
        if (!document.is_object() || !document.contains("scenes")) {
            throw LoadError(shown, "/", "expected an object with a \"scenes\" list");
        }
        const Json& scenes = document["scenes"];
        // An empty list is refused too, so a caller that gets a result has at least one scene.
        if (!scenes.is_array() || scenes.empty()) {
            throw LoadError(shown, "/scenes", "expected a list of at least one scene file");
        }
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // JSON pointers count from zero: a bad second entry is reported at /scenes/1.
            const std::string place = "/scenes/" + std::to_string(i);
            if (!scenes[i].is_string())
                throw LoadError(shown, place, "expected a scene file path (a string)");
            const std::string scene = scenes[i].get<std::string>();
            // Tested before existence, so a path leading out of the data directory gets this
            // message whether or not a file is there.
            if (!files.IsInside(scene))
                throw LoadError(shown, place,
                                "the scene file " + Quoted(scene) + " lies outside the data directory");
            if (!files.Exists(scene)) throw LoadError(shown, place, "no such scene file: " + Quoted(scene));
            paths.push_back(scene);
        }
        return paths;
    });
}

std::unique_ptr<Template> ReadScene(const Content& content, const std::string& path) {
    return Guarded(content.Files().Describe(path), [&] {
        const Json document = Parse(content.Files(), path);
        // JsonReader keeps a reference to the document rather than a copy, so the document has to
        // be declared first and outlive the reader.
        DocumentReader reader(content, path, document);
        if (!document.is_object()) reader.Fail(document, "expected an object with an \"objects\" list");
        reader.CheckKeys(document, {"objects"});
        auto scene = std::make_unique<Template>(path, content.Files().Describe(path));
        const Json& objects = reader.Member(document, "objects");
        if (!objects.is_array()) reader.Fail(objects, "expected a list of objects");
        for (const Json& object : objects) scene->AddRoot(reader.ReadObject(object));
        // Waits until the loop has added every root, so that the full set is passed, including
        // objects listed late in the file.
        reader.ResolveReferences(RootsOf(*scene));
        return scene;
    });
}

// Appends to `target` instead of replacing its contents, so it should arrive without roots:
// Template::Root() asserts that there is exactly one.
void ReadTemplate(const Content& content, std::string_view name, Template& target) {
    return Guarded(content.Files().Describe(Content::TemplatePath(name)), [&] {
        const std::string path = Content::TemplatePath(name);
        const Json document = Parse(content.Files(), path);
        DocumentReader reader(content, path, document);
        if (!document.is_object()) reader.Fail(document, "expected an object with a \"root\" object");
        reader.CheckKeys(document, {"root"});
        target.AddRoot(reader.ReadObject(reader.Member(document, "root")));
        reader.ResolveReferences(RootsOf(target));
    });
}

std::unique_ptr<DataAsset> ReadAsset(const Content& content, std::string_view name) {
    return Guarded(content.Files().Describe(Content::AssetPath(name)), [&] {
        const std::string path = Content::AssetPath(name);
        const Json document = Parse(content.Files(), path);
        std::unique_ptr<DataAsset> asset = DocumentReader(content, path, document).ReadAsset();
        // Called once the asset has been read, and still inside Guarded, so a JSON exception
        // escaping from it is also reported against this file.
        asset->OnLoaded(content.Files(), path);
        return asset;
    });
}

std::unique_ptr<AnimatorController> ReadController(const Content& content, std::string_view name) {
    return Guarded(content.Files().Describe(Content::ControllerPath(name)), [&] {
        const std::string path = Content::ControllerPath(name);
        const Json document = Parse(content.Files(), path);
        return ControllerReader(content.Files().Describe(path), document).Read(std::string(name));
    });
}

}  // namespace holdout::level_reader
