#pragma once
// The real game binary in the background, for tests that watch a run as it
// goes: its stdout and stderr in files of a folder (with its pid in "game",
// as VirtualDisplay reads it), when a line first came, and when and how the
// process ended. The game never outlives the test.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testing_support {

class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    struct Exit {
        bool ended = false;  ///< false: still running when the wait gave up
        int code = -1;       ///< the exit code, or -1 when a signal ended it
        Clock::time_point at;
    };

    /// `env`: "NAME=VALUE" set for the game, "-NAME" taken out; the rest of
    /// the test's environment goes along.
    GameProcess(const std::filesystem::path& dir, const std::vector<std::string>& args,
                const std::vector<std::string>& env = {})
        : dir_(dir) {
        std::filesystem::create_directories(dir_);
        std::vector<std::string> argv = {GRUMBOLD_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> envp;
        for (char** e = environ; *e; ++e) envp.emplace_back(*e);
        for (const auto& change : env) {
            const bool unset = change[0] == '-';
            const std::string name = unset ? change.substr(1) : change.substr(0, change.find('='));
            std::erase_if(envp, [&name](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
            if (!unset) envp.push_back(change);
        }
        std::vector<char*> cargs, cenv;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        for (auto& e : envp) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        const std::string out = (dir_ / "out").string(), err = (dir_ / "err").string();
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, cargs[0], &files, nullptr, cargs.data(), cenv.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        if (pid_ > 0) std::ofstream(dir_ / "game") << pid_;
    }
    ~GameProcess() {
        if (pid_ <= 0 || exit_.ended) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    std::string Out() const { return ReadFile(dir_ / "out"); }
    std::string Err() const { return ReadFile(dir_ / "err"); }

    /// When stdout (or stderr) first held `text`; nothing when the game
    /// ended without it or `giveUpSeconds` passed.
    std::optional<Clock::time_point> WaitForOut(const std::string& text, double giveUpSeconds) {
        return WaitFor([this, &text] { return Out().find(text) != std::string::npos; }, giveUpSeconds);
    }
    std::optional<Clock::time_point> WaitForErr(const std::string& text, double giveUpSeconds) {
        return WaitFor([this, &text] { return Err().find(text) != std::string::npos; }, giveUpSeconds);
    }

    /// Waits for the process to end, at most `giveUpSeconds`.
    Exit WaitForExit(double giveUpSeconds) {
        const auto giveUp = Clock::now() + std::chrono::duration<double>(giveUpSeconds);
        while (!Ended() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return exit_;
    }

private:
    template <class Done>
    std::optional<Clock::time_point> WaitFor(Done done, double giveUpSeconds) {
        const auto giveUp = Clock::now() + std::chrono::duration<double>(giveUpSeconds);
        for (;;) {
            const auto now = Clock::now();
            if (done()) return now;
            if (Ended() || now > giveUp) return done() ? std::optional(now) : std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool Ended() {
        if (exit_.ended || pid_ <= 0) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        exit_.ended = true;
        exit_.at = Clock::now();
        exit_.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    Exit exit_;
};

}  // namespace testing_support
