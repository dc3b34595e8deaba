#pragma once
#include <filesystem>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// The persistent key-value preferences store: integers, floats and strings.
///
/// One file in the prefs folder. Save() is atomic and durable: the new text is
/// written to a temporary file of its own name and fsynced, the store it
/// replaces becomes the backup (the previous good copy), the new file is
/// renamed over the store and the folder fsynced. A crash at any instant
/// leaves the old or the new store readable.
/// Load() sets an unreadable store aside (renamed, one log line), tries the
/// backup, and only then starts empty. One process writes a folder's store
/// at a time (see FolderLock).
class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kBackupName = "prefs.json.bak";

    /// An empty folder gives a store that lives in memory only.
    explicit PrefsStore(std::filesystem::path folder = {});

    /// Reads the store from its folder. Returns false when it started empty
    /// because neither the store nor its backup could be read.
    bool Load();
    /// The same for a reader beside the folder's writer: sets nothing aside
    /// and removes nothing.
    bool LoadReadOnly();
    /// Writes the store to disk. Returns false (and logs) when the write failed;
    /// the last good file stays in place and the values stay in memory. When
    /// only the folder's sync failed, the new file stays in place.
    bool Save();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::map<std::string, Value>& Entries() const { return entries_; }
    const std::filesystem::path& Folder() const { return folder_; }
    bool Dirty() const { return dirty_; }
    /// Saves that failed since the store was made: the store on disk left as
    /// it was (a full disk, a folder that cannot be written, a file-size
    /// limit), or the new one in place but its folder not synced.
    int FailedSaves() const { return failedSaves_; }

    /// The file text for the given entries; the inverse of Parse.
    static std::string Serialize(const std::map<std::string, Value>& entries);
    /// The checksum a store file gives for the compact text of its entries.
    static std::string Checksum(const std::string& compactEntries);
    /// Returns false when the text is not a whole, intact store.
    static bool Parse(const std::string& text, std::map<std::string, Value>& out);

    /// A value as `--print-prefs` shows it: one line, `\n` and `\\` escaped.
    static std::string Printable(const Value& value);

private:
    enum class LoadMode { Owner, ReadOnly };
    bool LoadFrom(LoadMode mode);
    static bool ParseDocument(const std::string& text, std::map<std::string, Value>& out);
    void RemoveStaleTemporaries() const;
    void KeepAsBackup(const std::filesystem::path& store, const std::filesystem::path& backup) const;
    /// False, with `why` ("is a FIFO, not a regular file", ...), when the
    /// file cannot be read or is not a whole store.
    bool ReadFile(const std::filesystem::path& file, std::map<std::string, Value>& out, std::string& why) const;
    void SetAside(const std::filesystem::path& file, const std::string& why) const;

    std::filesystem::path folder_;
    std::map<std::string, Value> entries_;
    bool dirty_ = false;
    int failedSaves_ = 0;
    bool storeGood_ = false;  ///< the store on disk was read or written whole by us
};

/// The process's one preferences store, as the game reaches it. The
/// application installs it at start-up; tests install their own.
namespace Prefs {
PrefsStore& Current();
void Install(PrefsStore* store);
/// Grows with every Install, so that what was loaded from an earlier store
/// can tell it is stale.
std::uint64_t Installs();
}  // namespace Prefs

/// Shortest text that reads back as the same float, in the invariant culture.
std::string FloatToText(float value);
std::string DoubleToText(double value);

}  // namespace engine
