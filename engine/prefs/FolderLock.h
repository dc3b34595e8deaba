#pragma once
#include <filesystem>

namespace engine {

/// An advisory, exclusive lock on a folder, held until destroyed. Two
/// processes writing one preferences store would each replace the other's
/// saves; the second to start finds the folder taken. The system drops the
/// lock when the holder dies, however it dies.
class FolderLock {
public:
    /// Creates the folder when missing; never waits for another holder.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
