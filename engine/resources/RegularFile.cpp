#include "engine/resources/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string Size(std::size_t bytes) {
    if (bytes % FileCaps::kMiB == 0) return std::to_string(bytes / FileCaps::kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

/// The open file, or -1 with `out` saying why. O_NONBLOCK: opening a FIFO for
/// reading would otherwise wait for a writer; it changes nothing for a
/// regular file.
int OpenRegular(const std::filesystem::path& file, FileText& out, struct stat& st) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.missing = errno == ENOENT;
        out.why = out.missing ? "does not exist" : std::string("cannot be opened: ") + std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        out.why = std::string("cannot be looked at: ") + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        out.why = "is " + KindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileText out;
    struct stat st {};
    int fd = OpenRegular(file, out, st);
    if (fd < 0) return out;
    const std::string tooLarge = "is larger than " + Size(maxBytes);
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        out.why = tooLarge;
        return out;
    }
    // The size is a hint only (files under /proc say 0): read until the end,
    // one byte past the cap at most. A byte more than the size leaves room
    // for the read that finds the end, so a file of the size it says is read
    // without growing (and clearing) the buffer a second time.
    std::string text;
    text.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : std::size_t{4096});
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd, text.data() + have, text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.why = std::string("cannot be read through: ") + std::strerror(errno);
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (have > maxBytes) {
        out.why = tooLarge;
        return out;
    }
    text.resize(have);
    out.text = std::move(text);
    return out;
}

int OpenRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t& size, FileText& why) {
    struct stat st {};
    int fd = OpenRegular(file, why, st);
    if (fd < 0) return -1;
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        why.why = "is larger than " + Size(maxBytes);
        return -1;
    }
    size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    return fd;
}

std::string RegularFileProblem(const std::filesystem::path& file) {
    FileText out;
    struct stat st {};
    int fd = OpenRegular(file, out, st);
    if (fd < 0) return out.why;
    ::close(fd);
    return "";
}

}  // namespace engine
