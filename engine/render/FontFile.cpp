/*
 * Finds font files through fontconfig, either at the call or ahead of need on a thread.
 * FindFontFilesAhead leaves two futures in one shared object guarded by a mutex;
 * FontFileFoundAhead takes its answer from them when the family matches and otherwise searches
 * itself.
 */
#include "engine/render/FontFile.h"

#include "engine/log/Log.h"
#include "engine/render/RenderThreads.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

std::string FindFontFile(const std::string& family, bool bold) {
    // Each call loads a configuration of its own and destroys it at the end, so a search on the
    // finder thread shares none with one elsewhere.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::string file;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to match, so it is copied before match is destroyed.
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
    std::shared_future<std::string> files[2];  // regular, bold
    std::thread finder;
    ~Ahead() {
        // Destroying a joinable std::thread would end the process.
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
    if (a.files[0].valid() && a.family == family) return;
    // Assigning over a joinable thread would also terminate. Changing family therefore waits, with
    // the lock held, for the earlier search to end.
    if (a.finder.joinable()) a.finder.join();
    // The regular one first: most texts wait for it alone.
    auto regular = std::make_shared<std::packaged_task<std::string()>>([family] { return FindFontFile(family, false); });
    // Held by shared_ptr because a packaged_task cannot be copied, while the lambda below then
    // can.
    auto bold = std::make_shared<std::packaged_task<std::string()>>([family] { return FindFontFile(family, true); });
    a.files[0] = regular->get_future().share();
    a.files[1] = bold->get_future().share();
    a.family = family;
    try {
        a.finder = StartRenderThread([regular, bold] {
            (*regular)();
            (*bold)();
        });
    } catch (const std::system_error& e) {
        // Nothing found ahead: each is found at its first use.
        a.files[0] = a.files[1] = {};
        Log::Warning(std::string("fonts: cannot start a thread to find the font files ahead: ") + e.what() +
                     "; they are found at their first use");
    }
}

std::string FontFileFoundAhead(const std::string& family, bool bold) {
    std::shared_future<std::string> file;
    {
        // Only the future is copied under the lock; waiting for its result happens after release,
        // so others are not held up. The regular file is ready while the bold one is still being
        // sought.
        Ahead& a = TheAhead();
        std::lock_guard lock(a.mutex);
        if (a.family == family) file = a.files[bold ? 1 : 0];
    }
    if (!file.valid()) return FindFontFile(family, bold);
    return file.get();
}

}  // namespace engine
