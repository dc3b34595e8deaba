#pragma once
#include "engine/net/OwnedRequests.h"
#include "engine/routine/Routine.h"
#include "engine/time/WallClock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The config-cache tool's two lists: the data files the game ships (the
/// list "DebugVersions" in the game's data, made with it) and the versions a
/// config server holds (its "DebugVersions.txt" under
/// `ConfigSettings::httpAddress`), and the downloads that put a server's copy
/// where `Config::Load` reads it while `ConfigSettings::useCache` is set.
///
/// Nothing from the server is kept unchecked: a copy is written (whole, into
/// the application's data folder) only when its answer is good and its text
/// is the record it replaces; only bare file names of the local list are
/// fetched, written or deleted; the server account goes only over HTTPS or
/// to this machine. Each outcome is traced as `cache FILE stored|refused|cleared`.
class DebugConfig {
public:
    static constexpr const char* kLocalList = "DebugVersions";
    static constexpr const char* kServerList = "DebugVersions.txt";

    /// One data file.
    struct Config {
        std::string fileName;           ///< with its extension: "LevelData.xml"
        engine::DateTime lastModified;  ///< UTC; the smallest date unless known
        bool cached = false;            ///< a copy is in the cache; never stored

        Config() = default;
        Config(std::string name, engine::DateTime date) : fileName(std::move(name)), lastModified(date) {}
        /// The other's name and date, not cached.
        static Config CopyOf(const Config& other) { return {other.fileName, other.lastModified}; }

        /// lastModified plus 2 hours as "dd.MM HH:mm", as the screen shows it.
        std::string ToString() const;
        /// 1 when this one is later, -1 when earlier, 0 when the dates are equal.
        int CompareTo(const Config& other) const;
    };

    struct AllConfigs {
        std::vector<Config> allConfigs;
        AllConfigs() = default;
        explicit AllConfigs(std::vector<Config> list) : allConfigs(std::move(list)) {}
    };

    struct ConfigPair {
        std::string name;
        Config server;
        Config local;
    };
    /// The files worth showing, by name, in the server list's order.
    using AvailableConfigs = std::vector<std::pair<std::string, ConfigPair>>;

    AllConfigs localConfigs;
    AllConfigs serverConfigs;

    /// The shipped list, its entries marked with their cached copies. False
    /// (and a log line) when the list is unreadable: it is then empty.
    bool GetLocalConfigs();
    /// A routine: downloads the server's list into `serverConfigs`. Without
    /// network, or when the list cannot be had or read, the list is empty,
    /// with one log line; `*ok` (when given) says whether it was read.
    engine::Routine GetServerConfigs(bool* ok = nullptr);
    /// GetLocalConfigs, then the routine GetServerConfigs.
    engine::Routine Init();
    /// For each server entry, the first local entry of its name that is
    /// cached or older; server entries with no such local entry are left out.
    AvailableConfigs GetAvailableConfigs() const;
    /// A routine: downloads one file into the cache and marks its local
    /// entry; the callback (when given) hears whether the copy was stored.
    engine::Routine UpdateFile(std::function<void(bool)> callback, std::string fileName);

    /// Deletes the cached copies of the files the shipped list names, and
    /// nothing else in the folder.
    static void ClearCache();
    /// A list of the shipped data files read through the cache, each with its
    /// file's last-write time; made in memory, nothing is written.
    static AllConfigs CreateDebugVersions();

    static bool HasLocalVersion(const std::string& fileName);
    /// The cached copy's last-write time; the smallest date without one.
    static engine::DateTime LastModifiedLocal(const std::string& fileName);
    /// The server copy's time by an FTP "MDTM" request (TLS for the whole
    /// session, blocking: a tool's call); the smallest date when unknown.
    static engine::DateTime LastModifiedOnServer(const std::string& fileName);
    static bool HasNewVersion(const std::string& fileName);
    static bool HasNewVersion(const std::string& fileName, engine::DateTime& local, engine::DateTime& server);

    static std::string Serialize(const AllConfigs& list);
    /// Nothing for text that is not a version list; entries that cannot be
    /// used are left out, each with a line in `problems`.
    static std::optional<AllConfigs> Deserialize(std::string_view text, std::vector<std::string>* problems = nullptr);

    /// The time in an FTP server's answer to "MDTM": "213 YYYYMMDDhhmmss[.f]".
    static std::optional<engine::DateTime> ReadMdtmAnswer(std::string_view replies);
    /// XML date-time text: "YYYY-MM-DDThh:mm:ss", a fraction, "Z" or an offset.
    static std::optional<engine::DateTime> ReadXmlDateTime(std::string_view text);
    static std::string WriteXmlDateTime(const engine::DateTime& t);

    /// A bare file name of a data file the game reads through the cache.
    static bool IsCachedDataFile(std::string_view fileName);
    /// Why a downloaded text may not replace that file's cached copy; "" when it may.
    static std::string CheckDownload(std::string_view fileName, std::string_view text);

private:
    Config* LocalEntry(const std::string& fileName);
    engine::OwnedRequests requests_;
};
