#include "engine/render/FontFile.h"

#include "engine/log/Log.h"
#include "engine/render/RenderThreads.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

std::string FindFontFile(const std::string& family, bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::string file;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

namespace {

// The files being found ahead: regular and bold.
struct Ahead {
    std::mutex mutex;
    std::string family;
    std::shared_future<std::pair<std::string, std::string>> files;
    std::thread finder;
    ~Ahead() {
        if (finder.joinable()) finder.join();
    }
};
Ahead& TheAhead() {
    static Ahead ahead;
    return ahead;
}

}  // namespace

void FindFontFilesAhead(const std::string& family) {
    Ahead& a = TheAhead();
    std::lock_guard lock(a.mutex);
    if (a.files.valid() && a.family == family) return;
    if (a.finder.joinable()) a.finder.join();
    a.files = {};
    auto task = std::make_shared<std::packaged_task<std::pair<std::string, std::string>()>>(
        [family] { return std::make_pair(FindFontFile(family, false), FindFontFile(family, true)); });
    a.files = task->get_future().share();
    a.family = family;
    try {
        a.finder = StartRenderThread([task] { (*task)(); });
    } catch (const std::system_error& e) {
        // Nothing found ahead: each is found at its first use.
        a.files = {};
        Log::Warning(std::string("fonts: cannot start a thread to find the font files ahead: ") + e.what() +
                     "; they are found at their first use");
    }
}

std::string FontFileFoundAhead(const std::string& family, bool bold) {
    std::shared_future<std::pair<std::string, std::string>> files;
    {
        Ahead& a = TheAhead();
        std::lock_guard lock(a.mutex);
        if (a.family == family) files = a.files;
    }
    if (!files.valid()) return FindFontFile(family, bold);
    const auto& found = files.get();
    return bold ? found.second : found.first;
}

}  // namespace engine
