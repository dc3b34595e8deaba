#pragma once
// Folders of a test's own in the temporary folder ($TMPDIR): a test's
// prefs folders, data copies, screenshots and the game's output go in them,
// and none outlives the test that passed. A folder of a test that failed is
// kept for a look (the screenshot, the store, what the game wrote), and its
// path is printed beside the failure. A whole gtest run that passes leaves
// the temporary folder as it found it; scripts/test-shuffled checks that.
//
//   ScratchFolder dir("lock");   // goes when `dir` does
//   auto dir = TempDir("lock");  // goes when the running test ends
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class ScratchFolder {
public:
    /// A new empty folder, "grumbold-TAG-XXXXXX" in the temporary folder.
    explicit ScratchFolder(const std::string& tag) : owner_(::getpid()) {
        std::string safe = tag;
        for (char& c : safe)
            if (c == '/') c = '-';
        // Either throws (the test fails with the reason): a folder that is
        // not there must not become a relative path the test writes beside it.
        std::string name = (std::filesystem::temp_directory_path() / ("grumbold-" + safe + "-XXXXXX")).string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a scratch folder", name,
                                                    std::error_code(errno, std::generic_category()));
        path_ = name;
        std::error_code ec;
        // As a folder made with the usual mode: the game and its helpers may
        // run with other rights than the test's own 0700 would let them.
        std::filesystem::permissions(path_,
                                     std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec,
                                     ec);
    }
    ~ScratchFolder() {
        if (!path_.empty()) Close(::testing::Test::HasFailure());
    }

    ScratchFolder(ScratchFolder&& other) noexcept
        : path_(std::exchange(other.path_, {})), owner_(other.owner_) {}
    ScratchFolder& operator=(ScratchFolder&& other) noexcept {
        if (this != &other) {
            if (!path_.empty()) Close(::testing::Test::HasFailure());
            path_ = std::exchange(other.path_, {});
            owner_ = other.owner_;
        }
        return *this;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }

    /// Removes the folder now, or, with `keep`, leaves it and says where it
    /// is. Nothing more happens to it after.
    void Close(bool keep) {
        if (path_.empty()) return;
        const std::filesystem::path folder = std::exchange(path_, {});
        // A child forked from the test (and ending through exit) must not
        // take its parent's folders with it.
        if (::getpid() != owner_) return;
        std::error_code ec;
        if (!std::filesystem::exists(folder, ec)) return;
        if (keep) {
            std::printf("[   KEPT   ] %s (the test failed; look in it, then remove it)\n", folder.c_str());
            std::fflush(stdout);
            return;
        }
        if (const std::error_code why = RemoveAll(folder))
            std::printf("[   LEFT   ] %s could not be removed: %s\n", folder.c_str(), why.message().c_str());
    }

private:
    /// A game still ending may write its store for a moment yet, and a test
    /// may have left a folder read-only: a few tries, each with every folder
    /// inside made writable again.
    static std::error_code RemoveAll(const std::filesystem::path& folder) {
        std::error_code why;
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::filesystem::remove_all(folder, why);
            std::error_code ec;
            if (!why || !std::filesystem::exists(folder, ec)) return {};
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
            for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                if (it->is_directory(ec))
                    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                                 std::filesystem::perm_options::add, ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * (attempt + 1)));
        }
        return why;
    }

    std::filesystem::path path_;
    pid_t owner_ = 0;
};

namespace scratch_detail {

/// The folders TempDir made, each held until what it was made in ends: the
/// running test, else the running test suite (its SetUpTestSuite), else the
/// program. Made once, never destroyed: it outlives gtest's own objects.
class Holder {
public:
    static Holder& Instance() {
        static Holder* const holder = new Holder;
        return *holder;
    }

    std::filesystem::path Hold(ScratchFolder folder) {
        const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
        const Scope scope =
            unit->current_test_info() ? Scope::Test : (unit->current_test_suite() ? Scope::Suite : Scope::Program);
        std::filesystem::path path = folder.path();
        std::lock_guard<std::mutex> lock(mutex_);
        held_[static_cast<int>(scope)].push_back(std::make_unique<ScratchFolder>(std::move(folder)));
        return path;
    }

private:
    enum class Scope { Test, Suite, Program };

    class Listener : public ::testing::EmptyTestEventListener {
    public:
        explicit Listener(Holder& holder) : holder_(holder) {}
        void OnTestEnd(const ::testing::TestInfo& test) override {
            holder_.Close(Scope::Test, test.result()->Failed());
        }
        void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
            holder_.Close(Scope::Suite, suite.Failed());
        }
        void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
            holder_.Close(Scope::Program, unit.Failed());
        }

    private:
        Holder& holder_;
    };

    Holder() {
        // gtest owns and deletes the listener; this holder stays.
        ::testing::UnitTest::GetInstance()->listeners().Append(new Listener(*this));
        // A program that lists its tests and runs none still removes what it
        // made (ScratchFolder skips a forked child's exit).
        std::atexit([] { Instance().Close(Scope::Program, false); });
    }

    void Close(Scope scope, bool keep) {
        std::vector<std::unique_ptr<ScratchFolder>> ending;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending.swap(held_[static_cast<int>(scope)]);
        }
        for (auto& folder : ending) folder->Close(keep);
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<ScratchFolder>> held_[3];
};

}  // namespace scratch_detail

/// A new empty folder, "grumbold-TAG-XXXXXX" in the temporary folder, that
/// goes when the running test ends (kept when it failed). Made outside a
/// test, it lasts until its test suite or the program ends.
inline std::filesystem::path TempDir(const std::string& tag) {
    return scratch_detail::Holder::Instance().Hold(ScratchFolder(tag));
}

}  // namespace testing_support
