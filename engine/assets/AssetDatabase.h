#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetsFwd.h"

namespace Engine {

// One file found for a resource path, as handed to a loader.
struct AssetFile {
    std::string path; // the resource path, "UI/Icons/Coin"
    std::filesystem::path file; // the file on disk
    std::string extension; // ".png"
    AssetDatabase* database = nullptr;

    // The file's bytes (a UTF-8 byte-order mark removed); nullopt if unreadable.
    std::optional<std::string> ReadText() const;
};

// The authored content under the data folder, addressed by resource paths:
// "StaticData/CarModels" names <data>/StaticData/CarModels.json (or .csv,
// .txt, .png, .wav, .ogg: the file of that name whatever its extension).
// Paths use '/', are relative, and have no "." or ".." parts; other paths are
// refused with a log line, as if nothing were there.
//
// Text assets come back as strings; typed assets (textures, sounds, records)
// through loaders that the facilities register per C++ type, with a cache.
class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path dataFolder);

    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    // --- paths ------------------------------------------------------------------
    static bool IsValidPath(std::string_view path);
    // True when some file has this resource path.
    bool Exists(std::string_view path) const;
    // The file of the path with the first of extensions (".json", ...) that
    // exists; with no extensions, any known one (.json .csv .txt .png .wav
    // .ogg, then those of the registered loaders).
    std::optional<std::filesystem::path> Resolve(
        std::string_view path, const std::vector<std::string>& extensions = {}) const;
    // The resource paths of every asset under folderPath (recursively; "" is
    // everything), sorted by byte order, each once.
    std::vector<std::string> ListAll(std::string_view folderPath) const;

    // --- text assets ------------------------------------------------------------
    // A .txt, .csv or .json file's text; nullopt (and a log line if it exists
    // but cannot be read) otherwise.
    std::optional<std::string> LoadText(std::string_view path) const;
    // The text of the .json file of the path only.
    std::optional<std::string> LoadJsonText(std::string_view path) const;

    // --- typed assets -------------------------------------------------------
    // A loader turns one file into an asset; it returns nullptr when it does
    // not take that file and may throw AssetError when the file is broken.
    template <typename T> using Loader = std::function<std::shared_ptr<T>(const AssetFile&)>;
    // Registers the loader of type T for files with these extensions
    // ({".png"}). Throws std::logic_error when T already has one.
    template <typename T> void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader);
    template <typename T> bool HasLoader() const { return _loaders.contains(std::type_index(typeid(T))); }

    // The asset at the path, loaded once and cached; nullptr when there is
    // none. A broken file's AssetError reaches the caller. Throws
    // std::logic_error when no loader is registered for T.
    template <typename T> std::shared_ptr<T> Load(std::string_view path);
    // Every asset of type T under the folder, in ListAll order. Broken ones are
    // logged and left out.
    template <typename T> std::vector<std::shared_ptr<T>> LoadAll(std::string_view folderPath);
    // Forgets every cached asset (those still held elsewhere stay alive).
    void ClearCache() { _cache.clear(); }

private:
    struct LoaderEntry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const AssetFile&)> load;
    };
    const LoaderEntry& EntryFor(std::type_index type, const char* typeName) const;
    std::shared_ptr<void> LoadErased(std::type_index type, const char* typeName, std::string_view path);
    std::vector<std::shared_ptr<void>> LoadAllErased(
        std::type_index type, const char* typeName, std::string_view folderPath);
    std::vector<std::string> KnownExtensions() const;

    std::filesystem::path _dataFolder;
    std::map<std::type_index, LoaderEntry> _loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _cache;
};

// --- template definitions ------------------------------------------------------

template <typename T> void AssetDatabase::RegisterLoader(std::vector<std::string> extensions, Loader<T> loader)
{
    const std::type_index key(typeid(T));
    if (_loaders.contains(key))
        throw std::logic_error(std::string("AssetDatabase: a loader for ") + typeid(T).name() + " exists already");
    _loaders.emplace(key,
        LoaderEntry{std::move(extensions),
            [loader = std::move(loader)](const AssetFile& file) -> std::shared_ptr<void> { return loader(file); }});
}

template <typename T> std::shared_ptr<T> AssetDatabase::Load(std::string_view path)
{
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), typeid(T).name(), path));
}

template <typename T> std::vector<std::shared_ptr<T>> AssetDatabase::LoadAll(std::string_view folderPath)
{
    std::vector<std::shared_ptr<T>> result;
    for (auto& asset : LoadAllErased(std::type_index(typeid(T)), typeid(T).name(), folderPath))
        result.push_back(std::static_pointer_cast<T>(std::move(asset)));
    return result;
}

} // namespace Engine
