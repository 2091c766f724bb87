#pragma once

// Reads level-data files (JSON with comments) into templates and data assets, through the registry.
// Every failure is a LoadError naming the file, the JSON pointer of the bad value and what was expected.
// The work is done by DocumentReader (scenes, templates, data assets) and ControllerReader, both on
// JsonReader.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class AnimatorController;
class Content;
class DataAsset;
class FileSource;
class Template;

namespace level_reader {

std::vector<std::string> ReadBuildList(const FileSource& files, const std::string& path);
// A scene file: {"objects": [object, ...]}.
std::unique_ptr<Template> ReadScene(const Content& content, const std::string& path);
// A template file: {"root": object}. `target` receives the objects; it is already known to the content
// so that references to the template from inside itself resolve.
void ReadTemplate(const Content& content, std::string_view name, Template& target);
// A data-asset file: {"class": "Name", field: value, ...}.
std::unique_ptr<DataAsset> ReadAsset(const Content& content, std::string_view name);
// An animation controller file: {"parameters": [...], "clips": [...], "layers": [...]}.
std::unique_ptr<AnimatorController> ReadController(const Content& content, std::string_view name);

}  // namespace level_reader
}  // namespace holdout
