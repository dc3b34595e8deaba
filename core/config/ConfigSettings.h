#pragma once
#include "core/xml/Record.h"
#include "engine/time/WallClock.h"

#include <memory>
#include <optional>
#include <string>

namespace ConfigSettingsDetail {
struct CurlHandle;
}

/// Where data files come from, and the settings of the settings-upload tool.
/// The shipped asset "ConfigSettings" carries only `useCache`: the upload
/// address and account are deployment settings, read from the environment
/// (GRUMBOLD_UPLOAD_ADDRESS, GRUMBOLD_UPLOAD_USER, GRUMBOLD_UPLOAD_PASSWORD)
/// or from the file "upload_settings.xml" in the application's data folder,
/// and never written to the log.
class ConfigSettings {
public:
    static constexpr const char* kAssetName = "ConfigSettings";
    static constexpr const char* kUserFile = "upload_settings.xml";

    std::string httpAddress;
    std::string username;
    std::string password;
    bool useCache = false;

    /// The process's settings, loaded on first use (the defaults when the
    /// asset is missing or not a ConfigSettings).
    static ConfigSettings& Instance();
    /// Forgets the loaded settings; the next Instance() loads them again.
    static void Reset();

    /// A prepared upload-tool request: libcurl, FTP with TLS required for the
    /// whole session (so the account never crosses the network in the clear),
    /// passive mode, binary transfers, no connection reuse.
    class FtpRequest {
    public:
        FtpRequest(FtpRequest&&) noexcept;
        FtpRequest& operator=(FtpRequest&&) noexcept;
        ~FtpRequest();

        const std::string& url() const { return url_; }
        const std::string& method() const { return method_; }
        /// Data sent by a "STOR" request.
        void SetUploadData(std::string data);

        struct Result {
            bool ok = false;
            std::string body;   ///< what the server sent (a listing, a file; for "MDTM" its replies)
            std::string error;  ///< why it failed
        };
        /// Runs the request to its end (blocking; a tool's call, not the game's).
        Result Perform(long timeoutSeconds = 30);

    private:
        friend class ConfigSettings;
        FtpRequest() = default;
        std::unique_ptr<ConfigSettingsDetail::CurlHandle> curl_;
        std::string url_, method_, upload_;
        std::size_t uploadPos_ = 0;
    };

    /// A request `method` ("LIST", "RETR", "STOR", "DELE", ...) for
    /// `fileName` under `httpAddress`, whose scheme becomes ftp. Nothing (and
    /// a log line) without an address or an account.
    std::optional<FtpRequest> CreateRequest(const std::string& method, const std::string& fileName) const;

    /// One line of a Unix-style long FTP listing.
    class FTPListDetail {
    public:
        FTPListDetail() = default;
        explicit FTPListDetail(const std::string& line);

        std::string Dir, Permission, Filecode, Owner, Group;
        int Size = 0;
        std::string Name, FullPath, Month, Day, YearTime;

        /// Whether the line matched the listing form at all.
        bool parsed() const { return parsed_; }
        bool IsDirectory() const { return Dir == "d" || Dir == "D"; }
        /// The entry's date: with a time of day, in `currentYear`; with a
        /// year, at midnight. Nothing for a month, day or year that make no date.
        std::optional<engine::DateTime> DateIn(int currentYear) const;
        /// DateIn the year of the game's wall clock.
        std::optional<engine::DateTime> Date() const;
        /// "Dir Permission Filecode Owner Group Size MM/dd/yyyy Name".
        std::string ToString() const;

    private:
        bool parsed_ = false;
    };

    static const XML::Record<ConfigSettings>& Fields();
    bool operator==(const ConfigSettings& o) const {
        return httpAddress == o.httpAddress && username == o.username && password == o.password &&
               useCache == o.useCache;
    }
};
