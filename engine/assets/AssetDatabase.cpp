/*
 * Turns resource paths into files under the data folder, and those into text or typed assets.
 * Resolve checks a path and tries extensions in order, and both the text loads and LoadErased go
 * through it. Typed assets travel as void pointers keyed by type and path, which the header's
 * templates cast back. LoadErased asks the cache before the disk, and LoadAllErased calls it for
 * the paths that ListAll finds. A type's loader has to be registered before the first load of that
 * type.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {

constexpr std::string_view LogTag = "Assets";
// The order decides which file wins when several share a path: with Thing.json and Thing.png side
// by side, a lookup without extensions gives Thing.json.
const std::vector<std::string> BaseExtensions = {".json", ".csv", ".txt", ".png", ".wav", ".ogg"};
// Not the order of BaseExtensions: for a path with both a .txt and a .json file, LoadText reads
// the .txt while a plain Resolve gives the .json.
const std::vector<std::string> TextExtensions = {".txt", ".csv", ".json"};

bool IsRegularFile(const std::filesystem::path& file)
{
    // With an error_code, a missing or unreachable file is simply false and does not throw.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    // For an empty file this sets the fail bit on text, not on stream, so the result is an empty
    // string and not nullopt.
    text << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    std::string result = std::move(text).str();
    if (result.starts_with("\xEF\xBB\xBF"))
        result.erase(0, 3);
    return result;
}

} // namespace

std::optional<std::string> AssetFile::ReadText() const
{
    return ReadFile(file);
}

AssetDatabase::AssetDatabase(std::filesystem::path dataFolder)
    : _dataFolder(std::move(dataFolder))
{
}

bool AssetDatabase::IsValidPath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    // Backslashes and colons can act as separators and drive names on some platforms, and a null
    // character would cut the name short in a system call.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos
        || path.find(':') != std::string_view::npos)
        return false;
    // Checks the parts between slashes: "UI/Icons/Coin" gives three good ones, while
    // "Text//Greeting" gives an empty one and is refused. Only a whole part of "." or ".." is
    // refused, so dots within a name are allowed.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part
            = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::vector<std::string> AssetDatabase::KnownExtensions() const
{
    std::vector<std::string> extensions = BaseExtensions;
    // Loader extensions follow in the map's type order, which need not be the order of
    // registration.
    for (const auto& [type, entry] : _loaders) {
        for (const std::string& extension : entry.extensions) {
            if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
                extensions.push_back(extension);
        }
    }
    return extensions;
}

std::optional<std::filesystem::path> AssetDatabase::Resolve(
    std::string_view path, const std::vector<std::string>& extensions) const
{
    if (!IsValidPath(path)) {
        Log::Warning(LogTag, "refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    const std::vector<std::string> candidates = extensions.empty() ? KnownExtensions() : extensions;
    const std::filesystem::path base = _dataFolder / std::filesystem::path(std::string(path));
    for (const std::string& extension : candidates) {
        std::filesystem::path file = base;
        // Appended, because replace_extension would turn a resource named "Car.v2" into
        // "Car.json".
        file += extension;
        if (IsRegularFile(file))
            return file;
    }
    return std::nullopt;
}

bool AssetDatabase::Exists(std::string_view path) const
{
    // Checking first keeps this query silent, as Resolve logs the paths it refuses.
    return IsValidPath(path) && Resolve(path).has_value();
}

std::vector<std::string> AssetDatabase::ListAll(std::string_view folderPath) const
{
    std::filesystem::path folder = _dataFolder;
    if (!folderPath.empty()) {
        if (!IsValidPath(folderPath)) {
            Log::Warning(LogTag, "refused resource folder '" + std::string(folderPath) + "'");
            return {};
        }
        folder /= std::filesystem::path(std::string(folderPath));
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return {};
    const std::vector<std::string> extensions = KnownExtensions();
    std::set<std::string> paths; // sorted by byte order, each once
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::filesystem::path& file = it->path();
        if (std::find(extensions.begin(), extensions.end(), file.extension().string()) == extensions.end())
            continue;
        // Relative to the data folder and not to the listed one, so a result can go straight back
        // into Load: listing "Records" gives "Records/Nested/Deep".
        std::filesystem::path relative = file.lexically_relative(_dataFolder);
        relative.replace_extension();
        paths.insert(relative.generic_string());
    }
    // An error ends the walk, but the paths gathered up to then are still returned.
    if (error)
        Log::Warning(LogTag, "listing '" + std::string(folderPath) + "' stopped early: " + error.message());
    return {paths.begin(), paths.end()};
}

std::optional<std::string> AssetDatabase::LoadText(std::string_view path) const
{
    const auto file = Resolve(path, TextExtensions);
    if (!file)
        return std::nullopt;
    auto text = ReadFile(*file);
    if (!text)
        Log::Error(LogTag, "cannot read '" + file->string() + "'");
    return text;
}

std::optional<std::string> AssetDatabase::LoadJsonText(std::string_view path) const
{
    const auto file = Resolve(path, {".json"});
    if (!file)
        return std::nullopt;
    auto text = ReadFile(*file);
    if (!text)
        Log::Error(LogTag, "cannot read '" + file->string() + "'");
    return text;
}

const AssetDatabase::LoaderEntry& AssetDatabase::EntryFor(std::type_index type, const char* typeName) const
{
    auto it = _loaders.find(type);
    if (it == _loaders.end())
        throw std::logic_error(std::string("AssetDatabase: no loader is registered for ") + typeName);
    return it->second;
}

std::shared_ptr<void> AssetDatabase::LoadErased(std::type_index type, const char* typeName, std::string_view path)
{
    const LoaderEntry& entry = EntryFor(type, typeName);
    // The type is part of the key, so one path can hold a separate asset for each type.
    auto key = std::make_pair(type, std::string(path));
    if (auto it = _cache.find(key); it != _cache.end())
        return it->second;
    const auto file = Resolve(path, entry.extensions);
    if (!file)
        return nullptr;
    AssetFile asset{std::string(path), *file, file->extension().string(), this};
    std::shared_ptr<void> loaded = entry.load(asset);
    // Only successes are cached. After a null result or an AssetError, the next call reads the
    // file again.
    if (loaded)
        _cache.emplace(std::move(key), loaded);
    return loaded;
}

std::vector<std::shared_ptr<void>> AssetDatabase::LoadAllErased(
    std::type_index type, const char* typeName, std::string_view folderPath)
{
    // Looked up before the listing, so an unregistered type throws even when the folder is empty.
    const LoaderEntry& entry = EntryFor(type, typeName);
    std::vector<std::shared_ptr<void>> result;
    for (const std::string& path : ListAll(folderPath)) {
        if (!Resolve(path, entry.extensions))
            continue; // another kind of asset
        // Only AssetError is contained here; another exception from a loader ends the whole call.
        try {
            if (auto asset = LoadErased(type, typeName, path))
                result.push_back(std::move(asset));
        } catch (const AssetError& error) {
            Log::Error(LogTag, error.what());
        }
    }
    return result;
}

} // namespace Engine
