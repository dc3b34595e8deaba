/*
 * Writes a text to a file and returns success only once the data has been synced and the file
 * closed. Both writers open a descriptor their own way and pass it to FinishDurably, which removes
 * the file on failure. Neither syncs the folder that holds the new name; FsyncFolder does that as
 * a separate call.
 */
#include "engine/resources/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;
namespace {

// write() may take only part of the text, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes, syncs and closes fd; on failure removes the file and says why.
bool FinishDurably(int fd, const fs::path& file, const std::string& text, std::string& error) {
    bool ok = WriteAll(fd, text);
    if (ok && ::fsync(fd) != 0) ok = false;
    // Saved before close(), which may overwrite errno and hide the first failure.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        error = std::strerror(err);
        std::error_code ec;
        fs::remove(file, ec);
    }
    return ok;
}

std::atomic<FolderSync> folderSyncForTests{nullptr};

}  // namespace

void SetFolderSyncForTests(FolderSync sync) { folderSyncForTests = sync; }

bool FsyncFolder(const fs::path& folder) {
    if (FolderSync sync = folderSyncForTests.load()) return sync(folder);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteDurably(const fs::path& file, const std::string& text, std::string& error) {
    // O_TRUNC empties an existing file at once, so its old contents are gone even if the write
    // then fails.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create ") + file.filename().string() + ": " + std::strerror(errno);
        return false;
    }
    return FinishDurably(fd, file, text, error);
}

bool WriteDurablyToNewFile(const fs::path& prefix, const std::string& text, fs::path& written, std::string& error) {
    std::string name = prefix.string() + "-XXXXXX";
    // mkostemp writes the chosen letters into `name` itself and creates the file readable by its
    // owner alone, hence the fchmod below.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot create ") + prefix.filename().string() + "-*: " + std::strerror(errno);
        return false;
    }
    written = name;
    ::fchmod(fd, 0644);
    return FinishDurably(fd, written, text, error);
}

}  // namespace engine
