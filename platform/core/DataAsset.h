#pragma once

// Data assets are named records of level data shared by every scene that refers to them. They live
// as long as the content they were loaded from.

#include <string>
#include <string_view>

#include "platform/core/InternedText.h"

namespace holdout {

class ClassInfo;
class FileSource;

class DataAsset {
public:
    virtual ~DataAsset() = default;

    const std::string& AssetName() const { return _assetName.text ? *_assetName.text : EmptyText(); }

    // Called once the asset's fields are read from assetFile, to read what they name (a sound file,
    // say) from the same content. Throws LoadError, naming the file and the field, when that fails.
    virtual void OnLoaded(const FileSource& files, const std::string& assetFile) {
        (void)files;
        (void)assetFile;
    }

private:
    friend class Content;
    // Interned, so that copies of an asset (a renderer's own material) share the text.
    struct Name {
        Name& operator=(std::string_view name) {
            text = InternText(name);
            return *this;
        }
        const std::string* text = nullptr;
    };
    Name _assetName;
};

template <typename T>
class AssetRef {
public:
    AssetRef() = default;
    T* Get() const { return static_cast<T*>(_asset); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return _asset != nullptr; }

private:
    DataAsset* _asset = nullptr;
};

}  // namespace holdout
