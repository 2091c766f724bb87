#pragma once

// Data assets are named records of level data shared by every scene that refers to them. They live
// as long as the content they were loaded from.

#include <string>

namespace holdout {

class ClassInfo;

class DataAsset {
public:
    virtual ~DataAsset() = default;

    const std::string& AssetName() const { return _assetName; }

private:
    friend class Content;
    std::string _assetName;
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
