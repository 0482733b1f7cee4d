/*
 * Keeps string and integer preferences in a map in memory and stores them as one JSON file. Open
 * sets the folder, deletes stale temporary files and has Load parse and check the file, which goes
 * to MoveAside when it cannot be used. Getters and setters touch only the map, and a change sets
 * _dirty, which Flush tests before it turns the map into text and hands it to WriteAtomically. The
 * file system steps of that write go through the replaceable functions in _calls, and their errors
 * end in Fail, which uses _failuresLogged to drop repeats. Open must come before Flush, while the
 * getters and setters work without it.
 */
#include "engine/prefs/FilePreferenceStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace Engine {
namespace {

constexpr const char* Tag = "Prefs";
// TempPath builds names with this suffix, and the two functions that look for leftovers match on
// it, so the three must agree.
constexpr const char* TempSuffix = ".tmp";

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

// Whether a temp file's name (prefs.json.tmp-<process id>) names a process
// other than this one that is still running.
bool WrittenByAnotherLiveProcess(const std::string& tempName)
{
    const std::string prefix = std::string(FilePreferenceStore::FileName) + TempSuffix + "-";
    // At least one and at most nine characters may follow the prefix. Nine digits reach 999999999,
    // which fits a 32-bit integer, so neither std::stol nor the cast below can overflow.
    if (tempName.size() <= prefix.size() || tempName.size() > prefix.size() + 9 || tempName.rfind(prefix, 0) != 0)
        return false;
    const std::string digits = tempName.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does but
    // belongs to another user. This process's own id gives false, so a file left by an earlier
    // process with the same id counts as a leftover.
    return pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
}

// Turns the parsed file into values, or says why it cannot be one.
bool ToValues(const nlohmann::json& document, PreferenceMap& values, std::string& why)
{
    // On failure, values may already hold the entries read before the bad one, so a caller must
    // drop the map when this returns false.
    if (!document.is_object()) {
        why = "is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        // The stored type decides: 5 becomes an int and "5" stays a string, while 5.0, true, null
        // and nested values reach the last branch and make the whole file unusable.
        if (value.is_string()) {
            values.insert_or_assign(key, PreferenceValue(value.get<std::string>()));
        } else if (value.is_number_integer()) {
            // Unsigned numbers above INT_MAX and signed ones outside int
            // would wrap silently; treat them as damage, not as data.
            const bool fits = value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                : (value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX);
            // For example, 2147483647 passes and 2147483648 is refused. A value that passes
            // survives the cast to int below unchanged.
            if (!fits) {
                why = "holds \"" + key + "\" outside the 32-bit integer range";
                return false;
            }
            values.insert_or_assign(key, PreferenceValue(static_cast<int>(value.get<std::int64_t>())));
        } else {
            why = "holds \"" + key + "\" as " + value.type_name() + ", neither a string nor an integer";
            return false;
        }
    }
    return true;
}

std::string ToText(const PreferenceMap& values)
{
    // Starting from an explicit object makes an empty map come out as {}. A default-constructed
    // document would be written as null, which ToValues refuses on the next load.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int>(&value))
            document[key] = *number;
        else
            document[key] = std::get<std::string>(value);
    }
    try {
        return document.dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // A key or value that is not valid UTF-8 cannot be stored as JSON
        // text; keep everything else rather than fail every later flush.
        Log::Warning(Tag, "a key or value is not valid UTF-8; its invalid bytes are saved as U+FFFD");
        return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
}

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The result has 15 characters, such as 20300102-030405, and sorts by time as plain text. It
    // resolves only to the second, so two calls can give the same stamp.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

PreferenceFileCalls PreferenceFileCalls::System()
{
    PreferenceFileCalls calls;
    calls.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    calls.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
    calls.fsync = [](int fd) { return ::fsync(fd); };
    calls.close = [](int fd) { return ::close(fd); };
    calls.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    return calls;
}

void FilePreferenceStore::SetFileCalls(PreferenceFileCalls calls)
{
    // An empty member falls back to the real system call, not to the one set before, so each call
    // of SetFileCalls starts afresh and _calls has no empty function to trip over.
    const PreferenceFileCalls system = PreferenceFileCalls::System();
    _calls.open = calls.open ? std::move(calls.open) : system.open;
    _calls.write = calls.write ? std::move(calls.write) : system.write;
    _calls.fsync = calls.fsync ? std::move(calls.fsync) : system.fsync;
    _calls.close = calls.close ? std::move(calls.close) : system.close;
    _calls.rename = calls.rename ? std::move(calls.rename) : system.rename;
}

bool FilePreferenceStore::WriteAll(int fd, const std::string& text, int& error)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take only part of the data. With 20 bytes left and 7 taken, data moves on by
        // 7 and the next round offers the remaining 13.
        const ssize_t written = _calls.write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Copied at once, because the caller closes the file before it reports, and that call
            // may change errno.
            error = errno;
            return false;
        }
        if (written == 0) { // a device that takes nothing would loop for ever
            error = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool FilePreferenceStore::Fail(const std::string& kind, const std::string& message)
{
    // insert reports true only for a kind not yet in the set. The result is false either way, so
    // callers can return Fail(...) directly.
    if (_failuresLogged.insert(kind).second)
        Log::Error(Tag, message);
    return false;
}

std::filesystem::path FilePreferenceStore::DefaultFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') // relative values are invalid by the XDG rules
        return std::filesystem::path(dataHome) / "skyport";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / "skyport";
    // A service or a desktop launcher may start the game without $HOME.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means there is no entry for this user. The strings in
    // entry point into buffer, so the path is built while buffer is alive.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir) / ".local" / "share" / "skyport";
    std::error_code error;
    const auto here = std::filesystem::current_path(error);
    // Using the absolute folder keeps the path fixed if the process changes its working folder
    // later; "." is left for when that folder cannot be determined.
    return (error ? std::filesystem::path(".") : here) / "skyport-data";
}

FilePreferenceStore::FilePreferenceStore(const std::filesystem::path& folder)
{
    // The result of Open is dropped here, so a caller who must know whether the folder could be
    // created should use the default constructor and call Open.
    Open(folder);
}

std::filesystem::path FilePreferenceStore::TempPath() const
{
    // One per process: two copies of the game saving into one folder at once
    // (two windows racing each other) must never write into the same file,
    // or one could rename the other's half-written bytes over prefs.json.
    return _folder / (std::string(FileName) + TempSuffix + "-" + std::to_string(::getpid()));
}

bool FilePreferenceStore::Open(const std::filesystem::path& folder)
{
    _folder = folder;
    _values.clear();
    _dirty = false;
    // Set before the folder is created, so that after a failed Open a later Flush gets past its
    // check and can try again.
    _opened = true;

    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Log::Error(Tag, "cannot create the save folder " + _folder.string() + ": " + error.message());
        return false;
    }
    RemoveStrayTempFiles();
    Load();
    // True means the folder is there, not that values were loaded: a damaged file that Load moved
    // aside also ends here.
    return true;
}

void FilePreferenceStore::RemoveStrayTempFiles()
{
    // A temp file whose writer is gone comes from a flush that was cut short.
    // One of another live process (a second copy of the game on this folder)
    // is its flush in progress and stays.
    const std::string prefix = std::string(FileName) + TempSuffix;
    std::error_code error;
    // If the folder cannot be listed, the iterator starts at its end and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        const std::string name = entry.path().filename().string();
        // The prefix has no dash, so prefs.json.tmp and prefs.json.tmp-abc are removed too, since
        // neither names a live process. Folders with such a name stay.
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(error) || WrittenByAnotherLiveProcess(name))
            continue;
        std::error_code removeError;
        std::filesystem::remove(entry.path(), removeError);
        if (removeError)
            Log::Warning(Tag, "cannot remove the leftover " + name + ": " + removeError.message());
        else
            Log::Info(Tag, "removed " + name + " left by an interrupted save");
    }
}

void FilePreferenceStore::Load()
{
    const std::filesystem::path path = FilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // exists gives false both for a missing file and for a failed check; only the second sets
        // error. A missing file is the normal first start and leaves the store empty.
        if (error)
            MoveAside("cannot be examined: " + error.message());
        return;
    }

    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened has failed without reaching its end. An empty file gets past
    // this test and is refused below as invalid JSON.
    if (!in.good() && !in.eof()) {
        MoveAside("cannot be read");
        return;
    }

    // The last argument turns exceptions off, so bad text gives a discarded document instead of a
    // throw.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        MoveAside("is not valid JSON");
        return;
    }
    PreferenceMap values;
    std::string why;
    if (!ToValues(document, values, why)) {
        MoveAside(why);
        return;
    }
    // Assigned only after the whole file has passed, so a file with one bad entry contributes
    // nothing. _dirty stays false because memory now matches the disk.
    _values = std::move(values);
}

void FilePreferenceStore::MoveAside(const std::string& reason)
{
    const std::filesystem::path path = FilePath();
    const std::string base = std::string(FileName) + ".corrupt-" + UtcStamp();
    std::filesystem::path target = _folder / base;
    std::error_code error;
    // rename would replace an existing file, so a second damaged file within the same second gets
    // -2, the next -3, and so on up to -999.
    for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n)
        target = _folder / (base + "-" + std::to_string(n));

    std::filesystem::rename(path, target, error);
    if (error) {
        // The damaged file stays where it is; the first flush will replace
        // it, which is the best left to do with an unusable store.
        Log::Error(Tag,
            path.string() + " " + reason + " and cannot be moved aside (" + error.message()
                + "); starting with empty preferences");
        return;
    }
    Log::Error(Tag,
        path.string() + " " + reason + "; kept as " + target.filename().string() + ", starting with empty preferences");
}

bool FilePreferenceStore::HasKey(std::string_view key) const
{
    return _values.find(key) != _values.end();
}

std::string FilePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = _values.find(key);
    if (it != _values.end())
        if (const auto* text = std::get_if<std::string>(&it->second))
            return *text;
    return std::string(defaultValue);
}

int FilePreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto it = _values.find(key);
    if (it != _values.end())
        if (const auto* number = std::get_if<int>(&it->second))
            return *number;
    return defaultValue;
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value)
{
    // Replaces an earlier value even if it was an integer. Setting an equal value also marks the
    // store as changed, so the next Flush writes the file again.
    _values.insert_or_assign(std::string(key), PreferenceValue(std::string(value)));
    _dirty = true;
}

void FilePreferenceStore::SetInt(std::string_view key, int value)
{
    _values.insert_or_assign(std::string(key), PreferenceValue(value));
    _dirty = true;
}

void FilePreferenceStore::DeleteKey(std::string_view key)
{
    const auto it = _values.find(key);
    // Deleting an absent key changes nothing and so must not cause a write.
    if (it == _values.end())
        return;
    _values.erase(it);
    _dirty = true;
}

void FilePreferenceStore::DeleteAll()
{
    _values.clear();
    _dirty = true;
}

bool FilePreferenceStore::Flush()
{
    // Without a folder the file paths would be relative, and the save would land in the current
    // working folder.
    if (!_opened) {
        Log::Error(Tag, "flush before the store was opened; nothing written");
        return false;
    }
    if (!_dirty)
        return true;
    std::error_code error;
    // Repeated at each write because the folder may have been deleted since Open, or Open may have
    // failed to create it; an existing folder is no error.
    std::filesystem::create_directories(_folder, error);
    if (error) {
        return Fail("create folder: " + error.message(),
            "cannot create the save folder " + _folder.string() + ": " + error.message());
    }
    if (!WriteAtomically(ToText(_values)))
        return false;
    // Reached only after a successful write, so a failed one leaves the flag set for the next
    // attempt.
    _dirty = false;
    if (!_failuresLogged.empty()) {
        Log::Info(Tag, "preferences saved again after " + std::to_string(_failuresLogged.size()) + " kind(s) of failure");
        _failuresLogged.clear();
    }
    return true;
}

bool FilePreferenceStore::WriteAtomically(const std::string& text)
{
    const std::string temp = TempPath().string();
    const std::string target = FilePath().string();
    // code is passed by value, so the unlink here cannot alter the reported reason. removeTemp is
    // false only when open failed and this flush has no file of its own to delete.
    auto fail = [&](const std::string& what, int code, bool removeTemp) {
        if (removeTemp)
            ::unlink(temp.c_str());
        return Fail(what + ": " + ErrnoText(code),
            "saving preferences failed: " + what + " " + temp + ": " + ErrnoText(code)
                + "; the previous file is unchanged");
    };

    const int fd = _calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot create", errno, false);
    int code = 0;
    if (!WriteAll(fd, text, code)) {
        _calls.close(fd);
        return fail("cannot write", code, true);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name pointing at incomplete contents.
    if (_calls.fsync(fd) != 0) {
        code = errno;
        _calls.close(fd);
        return fail("cannot sync", code, true);
    }
    // Some file systems report a write error only at close, so the result counts. The close is not
    // retried, since Linux releases the descriptor even when it fails and the number may already
    // be reused.
    if (_calls.close(fd) != 0)
        return fail("cannot close", errno, true);
    // Both paths lie in the same folder, which lets rename swap the file in one step; readers see
    // either the old contents or the new.
    if (_calls.rename(temp.c_str(), target.c_str()) != 0)
        return fail("cannot rename", errno, true);

    // The rename is only durable once the folder's entry is on disk. The new
    // file is already in place at this point, so a failure here is a warning.
    const int folder = _calls.open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder < 0 || _calls.fsync(folder) != 0)
        Log::Warning(Tag, "cannot sync the save folder " + _folder.string() + ": " + ErrnoText(errno));
    if (folder >= 0)
        _calls.close(folder);
    // Also true when only the folder sync failed, so Flush clears _dirty and does not write the
    // same data again.
    return true;
}

} // namespace Engine
