#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/prefs/IPreferenceStore.h"
#include "engine/prefs/PreferenceFileCalls.h"
#include "engine/prefs/PreferenceValue.h"

namespace Engine {

// The player's preference store on disk: one file, prefs.json, in a folder of
// its own. The file is one JSON object mapping each key to its string or
// integer value, keys sorted.
//
// Reads and writes work on memory; Flush writes the whole store atomically
// (a temporary file in the same folder, fsync, rename over prefs.json, fsync
// of the folder), so a crash or power cut leaves either the old file or the
// new one, never a mix. A failed flush logs, returns false and leaves the old
// file as it was; the store keeps its changes and the next Flush tries again.
// A failure is logged once per kind (the step and the system's reason: "cannot
// write ...: No space left on device") until a flush succeeds again, which is
// logged too, so a game that saves after every race does not fill its log
// while the disk is full.
//
// Opening repairs what a bad end left behind: a temporary file from an
// interrupted flush is deleted (each process writes its own, so two copies of
// the game saving into one folder at once never mix their bytes; the last
// save wins), and a file that is not such a JSON object
// (unreadable, not JSON, not an object, a value neither string nor 32-bit
// integer) is renamed to prefs.json.corrupt-<UTC time> and logged, and the
// store starts empty. Nothing is ever written until Flush.
//
// Not thread-safe: the main thread owns it.
class FilePreferenceStore : public IPreferenceStore {
public:
    static constexpr const char* FileName = "prefs.json";

    // The default folder: $XDG_DATA_HOME/skyport, else ~/.local/share/skyport
    // (the home folder from $HOME, else the password database), else
    // skyport-data in the current folder. A relative $XDG_DATA_HOME or $HOME
    // is ignored, as the XDG base directory rules say, so the saves never
    // follow the folder the game was started from.
    static std::filesystem::path DefaultFolder();

    // A store that is not yet open: it works in memory and Flush fails until
    // Open is called.
    FilePreferenceStore() = default;
    // Opens folder/prefs.json (see Open).
    explicit FilePreferenceStore(const std::filesystem::path& folder);
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    // Creates the folder when missing, clears leftovers and loads the file,
    // replacing whatever the store held. Returns false (and logs) when the
    // folder cannot be created; the store is then empty and Flush will try to
    // create the folder again.
    bool Open(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path FilePath() const { return _folder / FileName; }
    // The temporary file a flush writes before renaming it over the store:
    // prefs.json.tmp-<process id>.
    std::filesystem::path TempPath() const;
    // True when there are changes that Flush has not yet written.
    bool HasUnflushedChanges() const { return _dirty; }

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Writes the store when it changed since the last successful flush.
    bool Flush() override;

    // Replaces the system calls flushes make (tests inject failures through
    // it; see PreferenceFileCalls). Calls left empty keep the real ones.
    void SetFileCalls(PreferenceFileCalls calls);

private:
    void RemoveStrayTempFiles();
    void Load();
    void MoveAside(const std::string& reason);
    bool WriteAtomically(const std::string& text);
    bool WriteAll(int fd, const std::string& text, int& error);
    bool Fail(const std::string& kind, const std::string& message);

    PreferenceFileCalls _calls = PreferenceFileCalls::System();
    // The kinds of failure logged since the last successful flush.
    std::set<std::string> _failuresLogged;
    std::filesystem::path _folder;
    PreferenceMap _values;
    bool _opened = false;
    bool _dirty = false;
};

} // namespace Engine
