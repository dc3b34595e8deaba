#include "services/sdk/AtomicFile.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sdk {
namespace fs = std::filesystem;


bool WriteFileAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // The error is not looked at here: without the folder the write below fails and is logged
    // there.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    std::string error;
    if (!engine::WriteDurably(tmp, text, error)) {
        engine::Log::Error("write of " + file.string() + " failed (" + error + "); the old file is kept");
        return false;
    }
    // Both names lie in one folder, hence on one file system, where rename replaces the target in
    // a single step.
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        engine::Log::Error("cannot replace " + file.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    if (file.has_parent_path()) engine::FsyncFolder(file.parent_path());
    return true;
}

std::string SetAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        // symlink_status does not follow links, so even a dangling link counts as a taken name.
        // With -1 and -2 present, the file becomes -3.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file, aside, ec);
        if (ec) return "; it cannot be set aside (" + ec.message() + ")";
        if (file.has_parent_path()) engine::FsyncFolder(file.parent_path());
        return "; kept aside as " + aside.filename().string();
    }
    return "; too many copies are set aside already to keep it";
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    auto read = engine::ReadRegularFile(file, engine::FileCaps::kStandIn);
    if (!read && !read.missing)
        engine::Log::WriteOnceARun(engine::LogLevel::Warning, file.string(),
                                   file.string() + " cannot be read (it " + read.why + "); the stand-in starts without it");
    return std::move(read.text);
}

}  // namespace sdk
