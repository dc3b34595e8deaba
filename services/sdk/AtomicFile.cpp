#include "services/sdk/AtomicFile.h"

#include "engine/log/Log.h"
#include "engine/resources/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sdk {
namespace fs = std::filesystem;


bool WriteFileAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    std::string error;
    if (!engine::WriteDurably(tmp, text, error)) {
        engine::Log::Error("write of " + file.string() + " failed (" + error + "); the old file is kept");
        return false;
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        engine::Log::Error("cannot replace " + file.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    if (file.has_parent_path()) engine::FsyncFolder(file.parent_path());
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace sdk
