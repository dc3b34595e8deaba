#pragma once
// Runs the real game binary headless and captures what it prints.
#include "tests/support/BuildPaths.h"
#include "tests/support/ScratchFolder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct GameRun {
    int exitCode = -1;
    std::string out;  ///< stdout
    std::string err;  ///< stderr
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::string text;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) text.append(buf.data(), n);
        std::fclose(f);
    }
    return text;
}

/// A key's value in what `--print-prefs` printed; a record's XML text runs
/// over several lines. Empty when the key is not there.
inline std::string PrintedEntry(const std::string& printed, const std::string& key) {
    std::string all, line;
    bool inside = false;
    std::size_t at = 0;
    while (at <= printed.size()) {
        const std::size_t end = std::min(printed.find('\n', at), printed.size());
        line = printed.substr(at, end - at);
        at = end + 1;
        if (line.rfind(key + " = ", 0) == 0) {
            inside = true;
            all = line.substr(key.size() + 3);
            continue;
        }
        if (inside && line.find(" = ") != std::string::npos && line[0] != ' ' && line[0] != '<') break;
        if (inside) all += "\n" + line;
    }
    return all;
}
struct RunLimits {
    int seconds = 0;      ///< killed after this long (exit code 137); 0: no limit
    int memoryMiB = 0;    ///< address space of the game (heap size under AddressSanitizer); 0: no limit
};

/// args: already split; each is quoted for the shell.
inline GameRun RunGame(const std::vector<std::string>& args, RunLimits limits = {}) {
    // Read back at once: the folder goes here whatever the test makes of it.
    ScratchFolder errDir("stderr");
    const auto errFile = errDir / "err.txt";
    std::string cmd;
    if (limits.memoryMiB > 0) {
#if defined(__SANITIZE_ADDRESS__)
        // Its shadow memory leaves no room for an address space limit.
        const std::string mb = std::to_string(limits.memoryMiB);
        cmd += "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:hard_rss_limit_mb=" + mb + ":max_allocation_size_mb=" + mb + "\" ";
#else
        cmd += "ulimit -v " + std::to_string(limits.memoryMiB * 1024) + " && ";
#endif
    }
    if (limits.seconds > 0) cmd += "timeout -s KILL " + std::to_string(limits.seconds) + " ";
    cmd += "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + ShellQuote(GRUMBOLD_BINARY);
    for (auto& a : args) cmd += " " + ShellQuote(a);
    cmd += " 2>" + ShellQuote(errFile.string()) + " </dev/null";
    GameRun run;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) run.out.append(buf.data(), n);
        int status = pclose(p);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.err = ReadFile(errFile);
    errDir.Close(false);
    return run;
}

}  // namespace testing_support
