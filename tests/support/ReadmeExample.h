#pragma once
// An example of the README as a test runs it: the `printf '...' > FILE` line
// that writes a script, and the game's command on the next line that plays
// it. The test then runs what the README says, so an example that stops
// doing what its words claim fails.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ReadmeExample {
    std::string script;             ///< what the printf line writes
    std::vector<std::string> args;  ///< the game's arguments, as written
};

/// The arguments of a command line split at spaces; none when a word is
/// quoted or expanded by the shell (an example this reader cannot follow).
inline std::optional<std::vector<std::string>> PlainWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        if (w.find_first_of("'\"$`\\") != std::string::npos) return std::nullopt;
        words.push_back(w);
    }
    return words;
}

/// The README's example whose printf line writes `scriptFile`, with the game
/// command that follows it; none when there is no such pair of lines.
inline std::optional<ReadmeExample> FindReadmeExample(const std::string& scriptFile) {
    const auto readme = std::filesystem::path(GRUMBOLD_DATA).parent_path() / "README.md";
    std::istringstream in(ReadFile(readme));
    const std::string writes = "' > " + scriptFile;
    const std::string game = "build/app/grumbold ";
    for (std::string line; std::getline(in, line);) {
        const auto end = line.find(writes);
        if (line.rfind("printf '", 0) != 0 || end == std::string::npos) continue;
        ReadmeExample example;
        const std::string text = line.substr(8, end - 8);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "\\n") == 0) {
                example.script += '\n';
                ++i;
            } else {
                example.script += text[i];
            }
        }
        std::string command;
        if (!std::getline(in, command) || command.rfind(game, 0) != 0) return std::nullopt;
        auto words = PlainWords(command.substr(game.size()));
        if (!words) return std::nullopt;
        example.args = *words;
        return example;
    }
    return std::nullopt;
}

/// The value that follows `flag` in `args`; empty when the flag is not there.
inline std::string ValueOf(const std::vector<std::string>& args, const std::string& flag) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag) return args[i + 1];
    return "";
}

/// The value that follows `flag` in `args`, replaced by `value`; false when
/// the flag is not there.
inline bool ReplaceValue(std::vector<std::string>& args, const std::string& flag, const std::string& value) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag) {
            args[i + 1] = value;
            return true;
        }
    return false;
}

}  // namespace testing_support
