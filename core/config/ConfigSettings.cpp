/*
 * Loads the process-wide settings once and turns them into prepared libcurl FTP requests.
 * Instance() fills one static slot in layers: the shipped asset gives useCache, then a data-folder
 * file gives the address and account, and the environment has the last word. CreateRequest()
 * builds a request from these values with the options that hold for its whole life, while
 * Perform() adds those that point into the request or its result. For an upload, SetUploadData()
 * must come before Perform(), which reads the size from the stored data.
 */
#include "core/config/ConfigSettings.h"

#include "core/xml/XML.h"
#include "engine/log/Log.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/Resources.h"

#include <curl/curl.h>

#include <cstdlib>

namespace ConfigSettingsDetail {
// Owns one easy handle, so every early return in CreateRequest() and the end of an FtpRequest free
// it. The pointer stays null until curl_easy_init() has succeeded.
struct CurlHandle {
    CURL* curl = nullptr;
    ~CurlHandle() {
        if (curl) curl_easy_cleanup(curl);
    }
};
}  // namespace ConfigSettingsDetail

namespace {

// An empty slot means "not loaded yet". The function-local static is built on the first call, so
// it does not depend on the order in which other statics are set up.
std::unique_ptr<ConfigSettings>& Slot() {
    static std::unique_ptr<ConfigSettings> slot;
    return slot;
}

// An unset variable and an empty one both come back as an empty string, so an empty variable
// cannot blank out a value from the file. The null test is needed because a std::string must not
// be built from a null pointer.
std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

ConfigSettings LoadSettings() {
    ConfigSettings settings;
    if (auto text = engine::Resources::LoadText(ConfigSettings::kAssetName)) {
        std::vector<std::string> problems;
        if (auto read = XML::Deserialize<ConfigSettings>(*text, &problems)) {
            // Only this field is copied out of the asset; an address or account found there is
            // reported without its value.
            settings.useCache = read->useCache;
            if (!read->httpAddress.empty() || !read->username.empty() || !read->password.empty())
                engine::Log::Warning("ConfigSettings: the shipped settings carry upload settings; they are ignored");
        } else {
            engine::Log::Warning("ConfigSettings: the asset is not a ConfigSettings; defaults are used");
        }
        for (auto& p : problems) engine::Log::Warning("ConfigSettings: " + p);
    }
    // The upload account: a file the deployer places, then the environment.
    auto& folder = engine::DataFolder::Current();
    if (!folder.root().empty() && folder.Exists(ConfigSettings::kUserFile)) {
        if (auto text = folder.ReadText(ConfigSettings::kUserFile)) {
            if (auto user = XML::Deserialize<ConfigSettings>(*text)) {
                // The three values are replaced together, even by empty ones, and useCache in this
                // file has no effect.
                settings.httpAddress = user->httpAddress;
                settings.username = user->username;
                settings.password = user->password;
            } else {
                engine::Log::Warning(std::string("ConfigSettings: ") + ConfigSettings::kUserFile +
                                     " is not a ConfigSettings; ignored");
            }
        }
    }
    if (auto v = Environment("GRUMBOLD_UPLOAD_ADDRESS"); !v.empty()) settings.httpAddress = v;
    if (auto v = Environment("GRUMBOLD_UPLOAD_USER"); !v.empty()) settings.username = v;
    if (auto v = Environment("GRUMBOLD_UPLOAD_PASSWORD"); !v.empty()) settings.password = v;
    return settings;
}

// Serves as both the body and the header callback. The data has no terminating zero, hence the
// explicit length, and returning fewer bytes than were given would make libcurl abort the
// transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

const XML::Record<ConfigSettings>& ConfigSettings::Fields() {
    static const XML::Record<ConfigSettings> table{"ConfigSettings", {
        {"httpAddress", &ConfigSettings::httpAddress},
        {"username", &ConfigSettings::username},
        {"password", &ConfigSettings::password},
        {"useCache", &ConfigSettings::useCache},
    }};
    return table;
}

// The reference is to the stored object, so changes made through it last until Reset(), after
// which it must no longer be used.
ConfigSettings& ConfigSettings::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ConfigSettings>(LoadSettings());
    return *slot;
}

void ConfigSettings::Reset() { Slot().reset(); }

// The move operations and the destructor are defined here because CurlHandle is only declared in
// the header, and deleting it through unique_ptr needs the complete type.
ConfigSettings::FtpRequest::FtpRequest(FtpRequest&&) noexcept = default;
ConfigSettings::FtpRequest& ConfigSettings::FtpRequest::operator=(FtpRequest&&) noexcept = default;
ConfigSettings::FtpRequest::~FtpRequest() = default;

// Rewinds the read position too, so the new data is sent from its first byte.
void ConfigSettings::FtpRequest::SetUploadData(std::string data) {
    upload_ = std::move(data);
    uploadPos_ = 0;
}

// Pointers to this object and to the local result are set here and not in CreateRequest(), because
// a request is moved on its way to the caller and an earlier pointer would go stale. A moved-from
// request has no handle and must not be run.
ConfigSettings::FtpRequest::Result ConfigSettings::FtpRequest::Perform(long timeoutSeconds) {
    Result result;
    CURL* c = curl_->curl;
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &result.body);
    if (method_ == "MDTM") {
        // The answer is on the control connection: the server's replies are the body.
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, CollectBody);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &result.body);
    }
    if (method_ == "STOR") {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        // curl_easy_setopt() is variadic and converts nothing, so the size must be passed as
        // exactly curl_off_t.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
        curl_easy_setopt(c, CURLOPT_READDATA, this);
        // The plus sign turns the lambda into a plain function pointer, which a variadic C
        // function can take.
        curl_easy_setopt(c, CURLOPT_READFUNCTION, +[](char* buf, size_t size, size_t count, void* user) -> size_t {
            auto* self = static_cast<FtpRequest*>(user);
            // Copies what fits or what is left, whichever is less. With 40000 bytes and a
            // 16384-byte buffer the calls return 16384, 16384, 7232 and then 0, which ends the
            // upload.
            size_t n = std::min(size * count, self->upload_.size() - self->uploadPos_);
            std::copy_n(self->upload_.data() + self->uploadPos_, n, buf);
            self->uploadPos_ += n;
            return n;
        });
    }
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    CURLcode code = curl_easy_perform(c);
    // The handle outlives the local buffer, so it must let go of it before the function returns.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    result.ok = code == CURLE_OK;
    // libcurl may fail without writing a detailed message; the zeroed buffer then still starts
    // with 0 and the general text for the code is used.
    if (!result.ok) result.error = error[0] ? error : curl_easy_strerror(code);
    return result;
}

std::optional<ConfigSettings::FtpRequest> ConfigSettings::CreateRequest(const std::string& method,
                                                                       const std::string& fileName) const {
    // An empty password is allowed through; only the address and the user name are required.
    if (httpAddress.empty() || username.empty()) {
        engine::Log::Warning("ConfigSettings: no upload address or account is set; no request made");
        return std::nullopt;
    }
    std::string rest = httpAddress;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    if (!rest.empty() && rest.back() != '/' && !fileName.empty()) rest += '/';
    FtpRequest request;
    request.url_ = "ftp://" + rest + fileName;
    request.method_ = method;
    request.curl_ = std::make_unique<ConfigSettingsDetail::CurlHandle>();
    CURL* c = request.curl_->curl = curl_easy_init();
    if (!c) {
        engine::Log::Error("ConfigSettings: libcurl could not make a request");
        return std::nullopt;
    }
    // libcurl keeps its own copies of string options, so neither moving the request nor changing
    // the settings later affects them.
    curl_easy_setopt(c, CURLOPT_URL, request.url_.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_USERNAME, username.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);  // passive
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);  // image (binary) type
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);  // no keep-alive
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (method == "MDTM") {
        // libcurl asks "MDTM <file>" itself when told to fetch only the file's time.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(c, CURLOPT_FILETIME, 1L);
    } else if (method != "RETR" && method != "STOR" && !method.empty()) {
        // Other commands replace the one libcurl would choose. "RETR" and an empty method keep its
        // normal fetch, and "STOR" is switched to an upload in Perform().
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    return request;
}
