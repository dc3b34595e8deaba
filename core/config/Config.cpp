/*
 * Reads the text of shipped and cached data files and words the log lines about what is wrong with
 * them. The loading templates in Config.h call the readers, parse the text and pass the collected
 * problems to the Log functions here. Those lines are written once a run under a subject, so the
 * first problem logged for a file is the one that shows.
 */
#include "core/config/Config.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

#include <utility>

namespace Config {

namespace {

/// Entries of a report written out in full in its one line.
constexpr std::size_t kEntriesShown = 3;


}  // namespace

// Splits at "/" only; a backslash stays in the result, and CachedFileName refuses it.
std::string removeFolderNames(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> CachedFileName(std::string_view resourceName) {
    std::string stem = removeFolderNames(resourceName);
    // Tested after the folders are cut, so "a/.." is refused as "..". The length 3 is needed
    // because the set holds a NUL, at which a plain literal would end.
    if (stem.empty() || stem == "." || stem == ".." ||
        stem.find_first_of(std::string_view("\\:\0", 3)) != std::string::npos)
        return std::nullopt;
    std::string file = stem + ".xml";
    if (!engine::Resources::IsSafeRelativeName(file)) return std::nullopt;
    return file;
}

std::optional<std::string> ReadShipped(std::string_view name, std::string_view then) {
    const std::string file = DataFileSubject(name);
    std::string refused;
    const auto path = engine::Resources::Find(name, &refused);
    if (!path) {
        // Something that is not a file under its name (a FIFO, a device) is
        // what is wrong, not a missing file: said so in the one line.
        engine::Log::WriteOnceARun(engine::LogLevel::Error, file,
                                   file + (refused.empty() ? " is missing" : " cannot be read (" + refused + ")") +
                                       std::string(then));
        return std::nullopt;
    }
    auto read = engine::ReadRegularFile(*path, engine::FileCaps::kData);
    if (!read)
        engine::Log::WriteOnceARun(engine::LogLevel::Error, file,
                                   file + " cannot be read (it " + read.why + ")" + std::string(then));
    return std::move(read.text);
}

std::optional<std::string> ReadCachedCopy(std::string_view name) {
    auto file = CachedFileName(name);
    if (!file) {
        engine::Log::Warning("data file \"" + std::string(name) + "\" has no plain file name for a cached copy");
        return std::nullopt;
    }
    auto& folder = engine::DataFolder::Current();
    // Having no copy is an ordinary case, so it returns nothing without a log line.
    if (folder.root().empty() || !folder.Exists(*file)) return std::nullopt;
    return folder.ReadText(*file);
}


// Five entries give the first three joined by "; " and then "; and 2 more problems".
std::string ReportText(const SerializableClasses::LoadReport& report) {
    std::string text;
    for (std::size_t i = 0; i < report.size() && i < kEntriesShown; ++i) text += (i ? "; " : "") + report[i];
    if (report.size() > kEntriesShown)
        text += "; and " + std::to_string(report.size() - kEntriesShown) + " more problems";
    return text;
}

// Needs at least one problem, since front() is read in both cases; the callers check this first.
std::string UnreadValues(const std::vector<std::string>& problems, bool shipped) {
    if (problems.size() == 1)
        return problems.front() + (shipped ? "; its field takes the shipped value" : "; its field keeps its default");
    return std::to_string(problems.size()) + " values cannot be read and their fields " +
           (shipped ? "take the shipped values" : "keep their defaults") + " (the first: " + problems.front() + ")";
}

void LogReport(std::string_view where, const SerializableClasses::LoadReport& report) {
    // An empty report must write nothing, or it would use up the one line its subject gets in a
    // run.
    if (report.empty()) return;
    engine::Log::WriteOnceARun(engine::LogLevel::Warning, where, std::string(where) + ": " + ReportText(report));
}

// The caller's subject, "cached copy X.xml", differs from the shipped file's, so this line does
// not silence a later one about the shipped file.
void LogCachedCopyRefused(std::string_view where, const SerializableClasses::LoadReport& report) {
    engine::Log::WriteOnceARun(engine::LogLevel::Warning, where,
                               std::string(where) + " is refused whole (" + ReportText(report) +
                                   "); the shipped data file is used");
}

// The text in then is appended as it stands and must bring its own "; ". The brackets are left out
// when the report gives no reason.
void LogNotARecord(std::string_view where, const std::string& kind, const SerializableClasses::LoadReport& report,
                   std::string_view then, engine::LogLevel level) {
    std::string line = std::string(where) + " is not a " + kind;
    if (!report.empty()) line += " (" + ReportText(report) + ")";
    engine::Log::WriteOnceARun(level, where, line + std::string(then));
}

}  // namespace Config
