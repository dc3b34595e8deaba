/*
 * Loads sprite descriptions from XML, finds the one a name stands for and paints it at any scale.
 * Files are parsed on several threads but adopted one by one in name order, each sprite filed as
 * an exact name or a numbered family. Painting resolves the name into a Binding, which carries
 * variables, transform and opacity while PaintChildren and PaintNode walk the XML. Large pictures
 * are painted in bands on several threads, so cacheLock_ guards the info cache and the warnings
 * already given. The lookup tables have no such guard: loading must not overlap painting.
 */
#include "engine/render/sprites/SpriteCatalogue.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/math/ClampedInt.h"
#include "engine/resources/DataRange.h"
#include "engine/render/Affine2D.h"
#include "engine/render/sprites/ArtExpression.h"
#include "engine/render/RenderThreads.h"
#include "engine/render/raster/RowBands.h"
#include "engine/resources/FolderWalk.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <future>
#include <sstream>
#include <system_error>
#include <thread>

namespace engine {
namespace {

/// What every line about one catalogue file goes under, and begins with.
std::string Subject(std::string_view origin) { return "sprite catalogue " + std::string(origin); }

// Seeds a sprite's random draws from its name, so a name looks the same in every run and every
// band. Changing the function changes the look of each sprite that uses such draws.
std::uint32_t Hash(std::string_view s, std::uint32_t h = 2166136261u) {
    for (char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    return h;
}

// A repeatable value in [0, 1) for the k-th pseudo-random draw of a sprite.
double HashUnit(std::uint32_t seed, double k) {
    // Draws are told apart to three decimals: 1.5 becomes 1500, while 1.0004 and 1 both become
    // 1000 and share a value.
    const double step = std::floor(k * 1000.0);
    // Casting a double beyond the range of the integer is undefined, so such a k is treated as
    // draw 0.
    const std::int64_t n = std::fabs(step) < 9.0e18 ? static_cast<std::int64_t>(step) : 0;  // NaN too
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(n) * 2654435761u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Only the low 24 bits are used and divided by 2 to the 24th, so the result stays below 1.
    return (h & 0xffffff) / double(0x1000000);
}

struct PatternPiece {
    bool isVar = false;
    std::string text;  // the literal, or the variable's name
    // The range of a number written without one: "{D}" takes 0 to 9.
    int lo = 0, hi = 9;
};

// "lo-hi" as sscanf's "%d-%d" reads it. The plain form ("0-5", as the data
// writes it) is read directly; anything else goes through sscanf itself.
bool ReadRange(std::string_view text, int& lo, int& hi) {
    // Nine digits fit an int, so the results of from_chars below need no check for overflow.
    auto digits = [](std::string_view t) {
        return !t.empty() && t.size() <= 9 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto dash = text.find('-');
    if (dash != std::string_view::npos && digits(text.substr(0, dash)) && digits(text.substr(dash + 1))) {
        std::from_chars(text.data(), text.data() + dash, lo);
        std::from_chars(text.data() + dash + 1, text.data() + text.size(), hi);
        return true;
    }
    return std::sscanf(std::string(text).c_str(), "%d-%d", &lo, &hi) == 2;
}

// "truck_body{L:0-5}.{D:0-2}" -> literal and numbered pieces.
bool SplitPattern(const std::string& pattern, std::vector<PatternPiece>& out, std::string& error) {
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        std::size_t open = pattern.find('{', pos);
        if (open == std::string::npos) {
            out.push_back({false, pattern.substr(pos)});
            break;
        }
        if (open > pos) out.push_back({false, pattern.substr(pos, open - pos)});
        std::size_t close = pattern.find('}', open);
        if (close == std::string::npos) {
            error = "unclosed { in \"" + pattern + "\"";
            return false;
        }
        std::string body = pattern.substr(open + 1, close - open - 1);
        PatternPiece p;
        p.isVar = true;
        auto colon = body.find(':');
        p.text = body.substr(0, colon);
        if (colon != std::string::npos) {
            if (!ReadRange(std::string_view(body).substr(colon + 1), p.lo, p.hi) || p.lo > p.hi) {
                error = "bad range in \"" + pattern + "\"";
                return false;
            }
        }
        if (p.text.empty()) {
            error = "unnamed number in \"" + pattern + "\"";
            return false;
        }
        // Neighbouring numbers could be split in several ways: "{A}{B}" against "123" might be 1
        // and 23 or 12 and 3.
        if (!out.empty() && out.back().isVar) {
            error = "two numbers without a separator in \"" + pattern + "\"";
            return false;
        }
        out.push_back(p);
        pos = close + 1;
    }
    return true;
}

// Matches the pieces from i on against the rest of the name, which must be used up exactly. On
// success vars has gained one entry for each number, in pattern order; on failure it is as it was
// at the call.
bool Match(const std::vector<PatternPiece>& pieces, std::size_t i, std::string_view name,
           std::vector<std::pair<std::string, double>>& vars) {
    if (i == pieces.size()) return name.empty();
    const auto& p = pieces[i];
    if (!p.isVar) {
        if (name.substr(0, p.text.size()) != p.text) return false;
        return Match(pieces, i + 1, name.substr(p.text.size()), vars);
    }
    // The limit of six digits also keeps atoi within an int.
    std::size_t digits = 0;
    while (digits < name.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    // Tries the longest number first and backs off. For "a{N:0-99}5" and the name "a125", 125 is
    // out of range, then 12 leaves "5" for the literal, so N is 12.
    for (std::size_t n = digits; n >= 1; --n) {
        // Numbers are written plainly: "05" is not 5.
        if (n > 1 && name[0] == '0') continue;
        int v = std::atoi(std::string(name.substr(0, n)).c_str());
        if (v < p.lo || v > p.hi) continue;
        vars.push_back({p.text, double(v)});
        if (Match(pieces, i + 1, name.substr(n), vars)) return true;
        vars.pop_back();
    }
    return false;
}

std::vector<Vec2> ParsePoints(const char* text) {
    std::vector<Vec2> pts;
    std::string s = text;
    // Commas and spaces count alike, so "1,2 3,4" and "1 2 3 4" are the same two points. Reading
    // stops at the first thing that is not a number, and an odd last number is dropped.
    for (char& c : s)
        if (c == ',') c = ' ';
    std::istringstream in(s);
    float x, y;
    while (in >> x >> y) pts.push_back({x, y});
    return pts;
}

std::vector<std::string> SplitArgs(std::string_view inner) {
    std::vector<std::string> out;
    int depth = 0;
    std::string cur;
    for (char c : inner) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // Only commas outside parentheses separate: "min(1,2),red" gives two arguments. The result
        // holds at least one entry, even for empty input, so callers may look at the first without
        // a check.
        if (c == ',' && depth == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

}  // namespace

struct SpriteCatalogue::Def {
    std::string pattern;
    std::vector<PatternPiece> pieces;
    // A handle into a document kept in docs_, not a copy: the document has to live as long as this
    // Def.
    pugi::xml_node node;
    std::string collection;
    float ppu = 100;
    std::string origin;
};

// The state of one painting of one sprite. PaintNode changes it as it goes, so each band and each
// used sprite gets its own.
struct SpriteCatalogue::Binding {
    const Def* def = nullptr;
    std::string name;
    // Used as a stack: entries pushed later hide earlier ones of the same name.
    std::vector<std::pair<std::string, double>> vars;
    Affine2D xf;
    float opacity = 1;
    std::uint32_t seed = 0;
    int depth = 0;
    /// The shapes this painting may still brush (shared with the sprites it
    /// uses): repeats inside repeats multiply.
    int* shapesLeft = nullptr;

    std::optional<double> Var(std::string_view id) const {
        // Searched from the newest back, so inside nested repeats "i" is the innermost counter,
        // and "w" and "h" pushed before painting win over pattern numbers of those names.
        for (auto it = vars.rbegin(); it != vars.rend(); ++it)
            if (it->first == id) return it->second;
        return std::nullopt;
    }
};

SpriteCatalogue::SpriteCatalogue() {
    placeholder_.name = "(placeholder)";
    placeholder_.width = placeholder_.height = 32;
    placeholder_.pixelsPerUnit = 32;
    placeholder_.placeholder = true;
}

SpriteCatalogue::~SpriteCatalogue() = default;
SpriteCatalogue::SpriteCatalogue(SpriteCatalogue&&) noexcept = default;
SpriteCatalogue& SpriteCatalogue::operator=(SpriteCatalogue&&) noexcept = default;

namespace {

// A folder's description files read and parsed, not yet taken in.
struct ParsedFile {
    std::filesystem::path file;
    std::string why;  // could not be read
    // Null when the file could not be read, and then why tells the reason. A file that was read
    // but is not valid XML still has a document, with the error in result.
    std::unique_ptr<pugi::xml_document> doc;
    pugi::xml_parse_result result;
};
}  // namespace

struct SpriteCatalogue::ParsedFolder {
    std::filesystem::path dir;
    bool isFolder = false;
    std::vector<std::string> skipped;  ///< entries the walk could not tell the kind of
    std::vector<ParsedFile> files;  // in name order
    std::string threadRefused;  ///< why a reading thread could not start, if one could not
};

namespace {
using ParsedFolder = SpriteCatalogue::ParsedFolder;

// Reads and parses every .xml file of the folder, side by side on up to four
// threads; logs nothing (that is for taking them in).
ParsedFolder ParseFolder(const std::filesystem::path& dir) {
    ParsedFolder out;
    out.dir = dir;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    out.isFolder = true;
    auto found = RegularFilesIn(dir);
    std::vector<std::filesystem::path> files;
    for (auto& file : found.files)
        if (file.extension() == ".xml") files.push_back(file);
    // The order decides more than the log: where two files describe the same name, Resolve takes
    // the one adopted first.
    std::sort(files.begin(), files.end());
    out.skipped = std::move(found.skipped);
    // Sized before any thread starts, so each file has its own slot to write and no lock is
    // needed.
    out.files.resize(files.size());
    std::atomic<std::size_t> next{0};
    auto parse = [&] {
        // The shared counter hands each index to one thread only, and whoever finishes early takes
        // the next file.
        for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
            ParsedFile& f = out.files[i];
            f.file = files[i];
            auto read = ReadRegularFile(files[i], FileCaps::kData);
            if (!read) {
                f.why = read.why;
                continue;
            }
            f.doc = std::make_unique<pugi::xml_document>();
            f.result = f.doc->load_buffer(read.text->data(), read.text->size());
        }
    };
    // One helper for four files, up to three: 20 files on 8 cores give min(5, 3) = 3 helpers
    // besides this thread, and 3 files give none. An unknown core count is reported as 0 and is
    // treated as one core.
    const std::size_t helpers =
        std::min<std::size_t>(files.size() / 4, std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1);
    std::vector<std::thread> threads;
    // At the system's thread limit the threads that started, this one at
    // least, read the rest.
    try {
        for (std::size_t i = 0; i < helpers; ++i) threads.push_back(StartRenderThread(parse));
    } catch (const std::system_error& e) {
        out.threadRefused = std::string(e.what()) + "; " + std::to_string(threads.size() + 1) + " of " +
                            std::to_string(helpers + 1) + " threads read the files";
    }
    parse();
    // The threads work on this function's own variables, so all have to be finished before it
    // returns.
    for (auto& t : threads) t.join();
    return out;
}

// The shared catalogue's folder being read ahead of its first use.
struct Preloading {
    std::filesystem::path dir;
    std::future<ParsedFolder> parsed;
    std::thread reader;
    void Join() {
        if (reader.joinable()) reader.join();
    }
    // Destroying a thread object that is still joinable would end the program.
    ~Preloading() { Join(); }
};
Preloading& ThePreload() {
    static Preloading preload;
    return preload;
}

SpriteCatalogue& TheCatalogue() {
    static SpriteCatalogue catalogue;
    return catalogue;
}

}  // namespace

void SpriteCatalogue::LoadFolder(const std::filesystem::path& dir) {
    ParsedFolder parsed = ParseFolder(dir);
    TakeIn(parsed);
}

void SpriteCatalogue::TakeIn(ParsedFolder& folder) {
    // The files are taken in, logged and numbered in their order, as if
    // loaded one after another.
    if (!folder.isFolder) {
        Log::Warning("sprite catalogue: no folder " + folder.dir.string() + "; every sprite is a placeholder");
        return;
    }
    if (!folder.threadRefused.empty())
        Log::Warning("sprite catalogue: cannot start a thread to read " + folder.dir.string() + ": " +
                     folder.threadRefused);
    for (const std::string& why : folder.skipped) Log::Warning("sprite catalogue: " + why + "; skipped");
    for (ParsedFile& f : folder.files) {
        if (!f.doc) {
            Log::WriteOnceARun(LogLevel::Warning, Subject(f.file.filename().string()),
                               "sprite catalogue: " + f.file.string() + " cannot be read: it " + f.why);
            continue;
        }
        // Counted before the file is judged, so a file that Adopt rejects raises the count too.
        ++loads_;
        Adopt(std::move(f.doc), f.result, f.file.filename().string());
    }
}

void SpriteCatalogue::Preload() {
    auto dir = Resources::DataDir() / "sprites";
    const SpriteCatalogue& catalogue = TheCatalogue();
    if (catalogue.loads_ > 0 && catalogue.loadedFrom_ == dir) return;
    Preloading& preload = ThePreload();
    // The future stays valid until LoadShared takes its result, so calling again while reading, or
    // before the first use, starts nothing new.
    if (preload.parsed.valid()) return;
    // A finished thread still has to be joined before another can be assigned over it.
    preload.Join();
    preload.dir = dir;
    // A packaged_task can only be moved; the shared pointer makes the lambda copyable and keeps
    // the task alive on its thread. An exception in ParseFolder is stored and comes out where the
    // future is read.
    auto task = std::make_shared<std::packaged_task<ParsedFolder()>>([dir] { return ParseFolder(dir); });
    preload.parsed = task->get_future();
    try {
        preload.reader = StartRenderThread([task] { (*task)(); });
    } catch (const std::system_error& e) {
        // Nothing read ahead: the first use reads the folder where it is.
        preload.parsed = {};
        Log::Warning("sprite catalogue: cannot start a thread to read " + dir.string() + " ahead: " + e.what() +
                     "; it is read at its first use");
    }
}

bool SpriteCatalogue::LoadText(std::string_view xml, std::string_view origin) {
    ++loads_;
    auto doc = std::make_unique<pugi::xml_document>();
    const auto res = doc->load_buffer(xml.data(), xml.size());
    return Adopt(std::move(doc), res, origin);
}

// Takes ownership of a parsed document and files its sprites. False means the whole file was
// refused, for broken XML or a missing <sprites> element; single bad sprites are left out and the
// answer is still true.
bool SpriteCatalogue::Adopt(std::unique_ptr<pugi::xml_document> doc, const pugi::xml_parse_result& res,
                            std::string_view origin) {
    if (!res) {
        Log::WriteOnceARun(LogLevel::Error, Subject(origin),
                           Subject(origin) + ": " + res.description() + " at offset " + std::to_string(res.offset) +
                               "; file skipped");
        return false;
    }
    auto root = doc->child("sprites");
    if (!root) {
        Log::WriteOnceARun(LogLevel::Error, Subject(origin), Subject(origin) + ": no <sprites> element; file skipped");
        return false;
    }
    std::string collection = root.attribute("collection").as_string(std::string(origin).c_str());
    // Pixels a world unit: a sprite's size in the world is its pixels over these.
    // Whatever is wrong in the file is one line, however many sprites it hits.
    std::vector<std::string> report;
    std::vector<std::string> skipped;
    float ppu = root.attribute("ppu").as_float(100);
    HoldToRange("ppu", ppu, kMinPixelsPerUnit, kMaxPixelsPerUnit, report);
    std::vector<std::unique_ptr<Def>> defs;
    for (auto s : root.children("sprite")) {
        auto d = std::make_unique<Def>();
        d->pattern = s.attribute("name").as_string();
        d->node = s;
        d->collection = collection;
        // A sprite's own value comes first, then the file's, then 100. Each is held to the allowed
        // range separately.
        d->ppu = s.attribute("ppu").as_float(ppu);
        HoldToRange("sprite \"" + d->pattern + "\" ppu", d->ppu, kMinPixelsPerUnit, kMaxPixelsPerUnit, report);
        d->origin = std::string(origin);
        std::string err;
        if (d->pattern.empty()) err = "a sprite without a name";
        else SplitPattern(d->pattern, d->pieces, err);
        int w = s.attribute("w").as_int(0), h = s.attribute("h").as_int(0);
        if (err.empty() && (w <= 0 || h <= 0 || w > 4096 || h > 4096)) err = "sprite \"" + d->pattern + "\" needs w and h of 1..4096";
        if (!err.empty()) {
            skipped.push_back(err);
            // A name the skipped sprite would have drawn is drawn as a
            // placeholder without a line of its own: the file's line told it.
            skippedPrefixes_.emplace(d->pattern.substr(0, d->pattern.find('{')), Subject(origin));
            continue;
        }
        defs.push_back(std::move(d));
    }
    if (!skipped.empty() || !report.empty()) {
        Log::FileFaults faults{Subject(origin), {}};
        for (auto& why : skipped) faults.Add(std::move(why));
        for (auto& line : report) faults.Add(std::move(line));
        const std::string then = skipped.empty() ? std::string()
                                 : "; " + std::to_string(skipped.size()) + (skipped.size() == 1 ? " sprite" : " sprites") +
                                       " skipped";
        faults.Tell(skipped.empty() ? LogLevel::Warning : LogLevel::Error, then);
    }
    for (auto& d : defs) {
        // A pattern that is one plain literal is looked up directly by name; anything with a
        // number in it has to be tried in turn by Match.
        if (d->pieces.size() == 1 && !d->pieces[0].isVar) exact_[d->pattern].push_back(d.get());
        else families_.push_back(d.get());
        // Moving the pointer does not move the Def, so the raw pointers just stored in exact_ and
        // families_ stay good.
        defs_.push_back(std::move(d));
    }
    docs_.push_back(std::move(doc));
    // A newly loaded exact name can take over one that a family answered before, so cached answers
    // are dropped. References that Info returned from the cache are invalid from here on.
    infoCache_.clear();
    return true;
}

// Finds a skipped sprite by the literal start of its pattern: "truck{L:0-5}" is kept as "truck"
// and covers "truck3". An empty prefix is passed over, as it would match any name.
const std::string* SpriteCatalogue::SkippedFileOf(std::string_view name) const {
    for (const auto& [prefix, subject] : skippedPrefixes_)
        if (!prefix.empty() && name.substr(0, prefix.size()) == prefix) return &subject;
    return nullptr;
}

// Exact names win over families, and within each the first adopted wins. An empty collection
// accepts any. When nothing fits, the result is null and out is left untouched.
const SpriteCatalogue::Def* SpriteCatalogue::Resolve(std::string_view name, std::string_view collection,
                                                    Binding* out) const {
    auto fits = [&](const Def* d) { return collection.empty() || d->collection == collection; };
    if (auto it = exact_.find(name); it != exact_.end()) {
        for (const Def* d : it->second)
            if (fits(d)) {
                if (out) {
                    out->def = d;
                    out->name = std::string(name);
                }
                return d;
            }
    }
    for (const Def* d : families_) {
        if (!fits(d)) continue;
        // Fresh for each family, so out receives only the numbers of the one that matched.
        std::vector<std::pair<std::string, double>> vars;
        if (Match(d->pieces, 0, name, vars)) {
            if (out) {
                out->def = d;
                out->name = std::string(name);
                out->vars = std::move(vars);
            }
            return d;
        }
    }
    return nullptr;
}

bool SpriteCatalogue::Has(std::string_view name) const { return Resolve(name, {}, nullptr) != nullptr; }
bool SpriteCatalogue::Has(std::string_view collection, std::string_view name) const {
    return Resolve(name, collection, nullptr) != nullptr;
}

const SpriteInfo& SpriteCatalogue::Info(std::string_view name) const {
    // The map's entries stay where they are as others are added, so the
    // reference handed out stays good once the lock is let go.
    std::lock_guard<std::mutex> hold(cacheLock_.m);
    if (auto it = infoCache_.find(name); it != infoCache_.end()) return it->second;
    Binding b;
    const Def* d = Resolve(name, {}, &b);
    if (!d) {
        // One line for each missing name. The placeholder is not cached under the name, so a file
        // loaded later can still supply it.
        if (warned_.insert(std::string(name)).second) {
            const std::string line =
                "sprite \"" + std::string(name) + "\" is not in the sprite catalogue; drawing a placeholder";
            if (const std::string* file = SkippedFileOf(name)) Log::WriteOnceARun(LogLevel::Warning, *file, line);
            else Log::Warning(line);
        }
        return placeholder_;
    }
    SpriteInfo info;
    info.name = std::string(name);
    info.collection = d->collection;
    info.width = d->node.attribute("w").as_int();
    info.height = d->node.attribute("h").as_int();
    info.pixelsPerUnit = d->ppu;
    if (auto p = d->node.attribute("pivot")) {
        auto pts = ParsePoints(p.as_string());
        if (!pts.empty()) info.pivot = pts[0];
    }
    if (auto bo = d->node.attribute("border")) {
        std::string s = bo.as_string();
        for (char& c : s)
            if (c == ',') c = ' ';
        std::istringstream in(s);
        // A short list is filled up with zeros: "4 8" leaves the remaining entries 0. Negative
        // widths become 0.
        for (float& v : info.border) {
            if (!(in >> v)) v = 0;
            v = std::max(0.0f, v);
        }
    }
    return infoCache_.emplace(std::string(name), info).first->second;
}

std::vector<std::string> SpriteCatalogue::Names() const {
    std::vector<std::string> out;
    for (auto& d : defs_) out.push_back(d->pattern);
    return out;
}

std::vector<std::string> SpriteCatalogue::Collections() const {
    std::set<std::string> s;
    for (auto& d : defs_) s.insert(d->collection);
    return {s.begin(), s.end()};
}

RasterImage SpriteCatalogue::Paint(std::string_view name, float scale) const {
    // Written this way round so that NaN is replaced as well, which scale <= 0 would let through.
    if (!(scale > 0)) scale = 1;
    Binding b;
    const Def* d = Resolve(name, {}, &b);
    if (!d) {
        Info(name);  // logs once
        // At scale 1 this is 32 pixels, so the checker of four by four has cells of 8.
        const int n = std::max(2, static_cast<int>(32 * scale));
        RasterImage img(n, n);
        const float cell = n / 4.0f;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                Brush p;
                p.from = (x + y) % 2 ? Color(0.1f, 0.1f, 0.1f) : Color(1, 0, 1);
                img.Fill({RectContour(x * cell, y * cell, cell, cell)}, p);
            }
        return img;
    }
    const SpriteInfo& info = Info(name);
    RasterImage img(std::max(1, static_cast<int>(std::lround(info.width * scale))),
                    std::max(1, static_cast<int>(std::lround(info.height * scale))));
    // One budget for the whole painting, used sprites included. It lives on this stack frame,
    // which is enough because the binding is not kept afterwards.
    int shapes = kMaxShapes;
    b.shapesLeft = &shapes;
    // Hashed from the full name, not the pattern, so the members of one family get different
    // random details.
    b.seed = Hash(name);
    b.vars.push_back({"w", double(info.width)});
    b.vars.push_back({"h", double(info.height)});
    PaintChildren(img, d->node, b, scale, 0);
    return img;
}

std::vector<std::uint32_t> SpriteCatalogue::PaintPixels(std::string_view name, float scale, int& width,
                                                         int& height) const {
    if (!(scale > 0)) scale = 1;
    std::vector<std::uint32_t> out;
    const Def* d = Resolve(name, {}, nullptr);
    PaintedSize(name, scale, width, height);
    // Small pictures and placeholders are painted in one go, where sharing them out would gain
    // little.
    if (!d || std::size_t(width) * height <= kSpreadPixels) {
        const RasterImage img = Paint(name, scale);
        // Read back from the image because the placeholder is cut to whole pixels, not rounded: at
        // scale 1.3 PaintedSize says 42 and Paint makes 41.
        width = img.width();
        height = img.height();
        out.resize(std::size_t(width) * height);
        img.WriteRgba8(reinterpret_cast<std::uint8_t*>(out.data()));
        return out;
    }
    out.resize(std::size_t(width) * height);
    // Shared out among the painting threads, a picture the window waits for
    // comes sooner than from one thread. Four bands a thread: a band of
    // sky is done long before one of ground, and the threads that finish
    // early take the bands left.
    // Painted where it is (within a band of some other work, or with no
    // thread to share with), it is painted in the fewest bands.
    RowBands& painters = RowBands::Painters();
    // With 8 threads and 1000 rows this is 32 bands of 32 rows at most. PaintBands may cut them
    // smaller to stay within kBandPixels.
    const int bands = painters.threads() * 4;
    const bool shared = !RowBands::InBand() && painters.threads() > 1;
    PaintBands(name, scale, 0, height, out.data(), shared ? std::max(8, (height + bands - 1) / bands) : INT_MAX,
               painters);
    return out;
}

void SpriteCatalogue::PaintedSize(std::string_view name, float scale, int& width, int& height) const {
    if (!(scale > 0)) scale = 1;
    const SpriteInfo& info = Info(name);
    // Must round just as Paint does, since callers size their buffers by this.
    width = std::max(1, static_cast<int>(std::lround(info.width * scale)));
    height = std::max(1, static_cast<int>(std::lround(info.height * scale)));
}

// The first row written to out is row top of the picture, and each row is as wide as PaintedSize
// says.
void SpriteCatalogue::PaintRows(std::string_view name, float scale, int top, int rows, std::uint32_t* out) const {
    PaintBands(name, scale, top, rows, out, INT_MAX, RowBands::Shared());
}

void SpriteCatalogue::PaintBands(std::string_view name, float scale, int top, int rows, std::uint32_t* out,
                                 int mostRows, RowBands& threads) const {
    if (!(scale > 0)) scale = 1;
    int width = 0, height = 0;
    PaintedSize(name, scale, width, height);
    top = std::clamp(top, 0, height);
    // Rows outside the picture are cut off, not cleared: the part of out meant for them is left as
    // it was.
    rows = std::clamp(rows, 0, height - top);
    if (rows == 0) return;
    Binding probe;
    const Def* d = Resolve(name, {}, &probe);
    if (!d) {
        // The placeholder's checker is small: painted whole, its rows copied.
        const RasterImage img = Paint(name, scale);
        const auto bytes = img.ToRgba8();
        // The checker can be a pixel narrower or shorter than the painted size, so each row is
        // cleared first and only what exists is copied.
        const int w = std::min(width, img.width());
        for (int y = top; y < top + rows; ++y) {
            std::uint32_t* row = out + std::size_t(y - top) * width;
            std::fill(row, row + width, 0u);
            if (y < img.height()) std::memcpy(row, bytes.data() + std::size_t(y) * img.width() * 4, std::size_t(w) * 4);
        }
        return;
    }
    const SpriteInfo& info = Info(name);
    // At least one row, even when a single row holds more than kBandPixels and the division gives
    // 0.
    const int bandRows = std::max(1, std::min(mostRows, static_cast<int>(kBandPixels / std::size_t(width))));
    // Rounded up: 100 rows in bands of 32 make four, the last with 4 rows.
    const int bands = (rows + bandRows - 1) / bandRows;
    // Each band runs the whole description with the rows outside it cut
    // away, so it gets the very pixels of the whole picture, on whichever
    // thread paints it.
    auto paintBand = [&](int i) {
        const int at = top + i * bandRows;
        // Each thread keeps its band's working memory from one band to the
        // next: fresh, every band's megabytes would be faulted in anew.
        thread_local RasterImage band;
        band.Reset(width, height, at, std::min(bandRows, top + rows - at));
        // Bands may run at the same time and PaintNode alters its binding, so each resolves its
        // own. The same seed gives the same random details, and a full shape budget for each makes
        // all of them stop at the same element.
        Binding b;
        Resolve(name, {}, &b);
        int shapes = kMaxShapes;
        b.shapesLeft = &shapes;
        b.seed = Hash(name);
        b.vars.push_back({"w", double(info.width)});
        b.vars.push_back({"h", double(info.height)});
        PaintChildren(band, d->node, b, scale, 0);
        // Bands cover separate rows of out, so they write without a lock.
        band.WriteRgba8(reinterpret_cast<std::uint8_t*>(out + std::size_t(at - top) * width));
    };
    // Work already inside a band is done on the spot instead of being handed to the pool again.
    if (bands > 1 && !RowBands::InBand()) {
        threads.Run(bands, paintBand);
    } else {
        for (int i = 0; i < bands; ++i) paintBand(i);
    }
}

namespace {

// Damage and tint act on everything painted before them: a sprite that has
// either is painted on a layer of its own wherever another one uses it.
bool ActsOnItsWholePicture(const pugi::xml_node& node) {
    for (auto child : node.children()) {
        const std::string_view tag = child.name();
        // Groups are searched because they paint straight onto the same image. A nested use is
        // not, since that sprite is given its own layer when it needs one.
        if (tag == "damage" || tag == "tint" || (tag == "group" && ActsOnItsWholePicture(child))) return true;
    }
    return false;
}

}  // namespace

void SpriteCatalogue::PaintChildren(RasterImage& img, const pugi::xml_node& node, Binding& b, float scale,
                                    int depth) const {
    for (auto child : node.children())
        if (child.type() == pugi::node_element) PaintNode(img, child, b, scale, depth);
}

void SpriteCatalogue::PaintNode(RasterImage& img, const pugi::xml_node& node, Binding& b, float scale,
                                int depth) const {
    auto report = [&](const std::string& what) {
        // Keyed by pattern, not by name, so a whole family reports the same fault once. This takes
        // cacheLock_, so it must not be called with that lock held.
        std::string key = b.def->pattern + "|" + what;
        std::lock_guard<std::mutex> hold(cacheLock_.m);
        // Found as the sprite is painted, long after its file's load: the
        // file's first fault is its one line a run.
        if (warned_.insert(key).second)
            Log::WriteOnceARun(LogLevel::Warning, Subject(b.def->origin),
                               Subject(b.def->origin) + ", sprite \"" + b.def->pattern + "\": " + what);
    };
    const ArtExpression::Random rnd = [&](double k) { return HashUnit(b.seed, k); };
    auto lookup = [&](std::string_view id) { return b.Var(id); };
    // A missing attribute quietly gives the fallback and a malformed one is reported first. The
    // value can be of any size, so counts are clamped where they are used.
    auto num = [&](const char* attr, double fallback) -> double {
        auto a = node.attribute(attr);
        if (!a) return fallback;
        auto v = ArtExpression::Evaluate(a.as_string(), lookup, rnd);
        if (!v) {
            report(std::string("bad number ") + attr + "=\"" + a.as_string() + "\"");
            return fallback;
        }
        return *v;
    };

    // Each element visited costs one, including groups, elements whose "when" turns out false, and
    // a repeated element on top of its copies. The one that brings the budget to 0 is still
    // painted; the next returns at once.
    if (b.shapesLeft) {
        if (*b.shapesLeft <= 0) return;
        if (--*b.shapesLeft == 0)
            report("more than " + std::to_string(kMaxShapes) + " shapes to paint; the rest are left out");
    }
    if (auto rep = node.attribute("repeat")) {
        const double asked = num("repeat", 0);
        const int count = ClampedInt(asked, 0, kMaxRepeat);
        // Put as a negation so that NaN is reported too.
        if (!(asked >= 0 && asked <= kMaxRepeat))
            report("repeat " + DataNumberText(asked) + " is outside 0.." + std::to_string(kMaxRepeat) + "; " +
                   std::to_string(count) + " is used");
        for (int i = 0; i < count; ++i) {
            // Visible to all attributes of the copy and to its children. It has to be popped
            // again, or elements painted later would still see a counter.
            b.vars.push_back({"i", double(i)});
            // Brush this node once per counter value, as if it had no repeat.
            pugi::xml_document tmp;
            auto copy = tmp.append_copy(node);
            copy.remove_attribute("repeat");
            PaintNode(img, copy, b, scale, depth);
            b.vars.pop_back();
        }
        return;
    }
    // Reached only after a repeat has been unrolled, so "i % 2 == 0" is asked for each copy and
    // paints the even ones. A malformed condition falls back to 1 and the element is painted.
    if (node.attribute("when") && num("when", 1) == 0) return;

    const std::string tag = node.name();
    Affine2D saved = b.xf;
    float savedOpacity = b.opacity;
    {
        float dx = static_cast<float>(num("dx", 0)), dy = static_cast<float>(num("dy", 0));
        float rot = static_cast<float>(num("rot", 0));
        float ox = static_cast<float>(num("ox", 0)), oy = static_cast<float>(num("oy", 0));
        float sc = static_cast<float>(num("scale", 1));
        // Applied right to left: the point ox, oy goes to the origin, then comes scale, turn, and
        // the way back with dx, dy added. With ox 10 and scale 2, x 12 becomes 2, 4 and then 14.
        Affine2D local = Affine2D::Translation({dx + ox, dy + oy}) * Affine2D::Rotation(rot) *
                         Affine2D::Scale({sc, sc}) * Affine2D::Translation({-ox, -oy});
        // The element's own transform acts first and its parents' after it. Opacity multiplies the
        // same way: 0.5 inside 0.5 paints at 0.25.
        b.xf = b.xf * local;
        b.opacity *= static_cast<float>(std::clamp(num("opacity", 1), 0.0, 1.0));
    }
    // Undoes the transform and opacity on whichever return is taken, so the next sibling starts
    // from the parent's state.
    struct Restore {
        Binding& b;
        Affine2D xf;
        float op;
        ~Restore() {
            b.xf = xf;
            b.opacity = op;
        }
    } restore{b, saved, savedOpacity};

    const Affine2D toImage = Affine2D::Scale({scale, scale}) * b.xf;
    auto transform = [&](Contour c) {
        for (auto& p : c) p = toImage.Apply(p);
        return c;
    };
    // Reads a paint attribute into a brush; false means nothing is to be painted, either by "none"
    // or after a report. The box is in sprite units and is converted here, because brush points
    // are in image pixels.
    auto parsePaint = [&](const char* attr, const char* fallback, float bx0, float by0, float bx1, float by1,
                          Brush& out) -> bool {
        std::string text = node.attribute(attr).as_string(fallback);
        if (text.empty() || text == "none") return false;
        auto colour = [&](const std::string& t) -> Color {
            auto c = Color::Parse(t);
            if (!c) {
                report(std::string("bad colour \"") + t + "\"");
                return Color(1, 0, 1);
            }
            return *c;
        };
        // Drops the opening word with its parenthesis, skip characters long, and the closing
        // parenthesis.
        auto inner = [&](std::size_t skip) { return SplitArgs(std::string_view(text).substr(skip, text.size() - skip - 1)); };
        Vec2 p0 = toImage.Apply({bx0, by0}), p1 = toImage.Apply({bx1, by1});
        if (text.rfind("pick(", 0) == 0 && text.back() == ')') {
            auto args = inner(5);
            auto idx = ArtExpression::Evaluate(args[0], lookup, rnd);
            if (!idx || args.size() < 2) {
                report("bad pick \"" + text + "\"");
                return false;
            }
            // The index counts colours from 0, and they begin at args[1]. In "pick(L,red,blue)"
            // with L = 5 the index is held to 1, so blue is used.
            int k = ClampedInt(*idx, 0, static_cast<int>(args.size()) - 2);
            std::string chosen = args[k + 1];
            out = Brush{};
            out.from = colour(chosen);
        } else if (text.rfind("linear(", 0) == 0 && text.back() == ')') {
            auto args = inner(7);
            if (args.size() < 2) {
                report("bad gradient \"" + text + "\"");
                return false;
            }
            out.kind = Brush::Kind::Linear;
            out.from = colour(args[0]);
            out.to = colour(args[1]);
            float deg = args.size() > 2 ? static_cast<float>(std::atof(args[2].c_str())) : 90.0f;
            // degrees: 90 runs top to bottom, 0 left to right.
            Vec2 c = (p0 + p1) * 0.5f, half = (p1 - p0) * 0.5f;
            Vec2 dir{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)};
            // Half the box's extent along the gradient's direction, so the end colours fall on its
            // edges: a box of 100 by 40 gives 20 at 90 degrees and 50 at 0.
            float ext = std::fabs(dir.x * half.x) + std::fabs(dir.y * half.y);
            out.p0 = c - dir * ext;
            out.p1 = c + dir * ext;
        } else if (text.rfind("radial(", 0) == 0 && text.back() == ')') {
            auto args = inner(7);
            if (args.size() < 2) {
                report("bad gradient \"" + text + "\"");
                return false;
            }
            out.kind = Brush::Kind::Radial;
            out.from = colour(args[0]);
            out.to = colour(args[1]);
            out.p0 = (p0 + p1) * 0.5f;
            out.radius = std::max(std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)) * 0.5f;
        } else {
            out = Brush{};
            out.from = colour(text);
        }
        // Brushes know nothing of the binding, so its opacity has to be folded into both colours
        // here.
        out.from.a *= b.opacity;
        out.to.a *= b.opacity;
        return true;
    };
    const BlendMode blend = std::strcmp(node.attribute("blend").as_string(), "atop") == 0 ? BlendMode::Atop : BlendMode::Over;
    auto fillAndStroke = [&](const Contour& shape, bool closed, const char* defaultFill) {
        if (shape.empty()) return;
        // Starts inside out, so the first point sets all four sides.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& p : shape) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        Brush paint;
        if (closed && parsePaint("fill", defaultFill, x0, y0, x1, y1, paint)) img.Fill({transform(shape)}, paint, blend);
        Brush stroke;
        if (parsePaint("stroke", "none", x0, y0, x1, y1, stroke)) {
            // The outline handed on is already in pixels, so the width has to be scaled by hand;
            // the horizontal scale factor stands for both directions.
            float width = static_cast<float>(num("stroke-width", 1)) * scale * b.xf.ScaleFactors().x;
            img.Fill(StrokeContours(transform(shape), closed, width), stroke, blend);
        }
    };
    auto f = [&](const char* a, double fb = 0) { return static_cast<float>(num(a, fb)); };

    if (tag == "rect") {
        fillAndStroke(RectContour(f("x"), f("y"), f("w"), f("h"), f("r")), true, "#ffffff");
    } else if (tag == "circle") {
        fillAndStroke(EllipseContour(f("cx"), f("cy"), f("r", 1), f("r", 1), 0), true, "#ffffff");
    } else if (tag == "ellipse") {
        fillAndStroke(EllipseContour(f("cx"), f("cy"), f("rx", 1), f("ry", 1), 0), true, "#ffffff");
    } else if (tag == "star") {
        float r = f("r", 8);
        fillAndStroke(StarContour(f("cx"), f("cy"), r, f("r2", r * 0.45f), ClampedInt(f("n", 5), 0, 256), f("rot")), true,
                      "#ffffff");
    } else if (tag == "polygon") {
        // Points are read as plain numbers, not expressions, so variables do not work in them; dx,
        // dy, rot and scale can still move the shape.
        fillAndStroke(ParsePoints(node.attribute("points").as_string()), true, "#ffffff");
    } else if (tag == "polyline") {
        fillAndStroke(ParsePoints(node.attribute("points").as_string()), false, "none");
    } else if (tag == "line") {
        fillAndStroke({{f("x1"), f("y1")}, {f("x2"), f("y2")}}, false, "none");
    } else if (tag == "group") {
        // Children inherit this element's transform and opacity through b. The depth stays the
        // same, as it counts only nested uses.
        PaintChildren(img, node, b, scale, depth);
    } else if (tag == "use") {
        std::string other = node.attribute("sprite").as_string();
        Binding ob;
        const Def* od = Resolve(other, {}, &ob);
        // The depth limit ends sprites that use themselves or each other; it gives the same
        // message as an unknown name.
        if (!od || depth > 8) {
            report("use of unknown sprite \"" + other + "\"");
            return;
        }
        // The used sprite inherits place, opacity and the remaining shape budget, but none of the
        // user's variables: it sees the numbers in its own name and its own size. Seeded by its
        // own name, it looks the same wherever it is used.
        ob.xf = b.xf;
        ob.opacity = b.opacity;
        ob.shapesLeft = b.shapesLeft;
        ob.seed = Hash(other);
        ob.vars.push_back({"w", double(od->node.attribute("w").as_int())});
        ob.vars.push_back({"h", double(od->node.attribute("h").as_int())});
        if (ActsOnItsWholePicture(od->node)) {
            // Its damage or tint is for it alone, not for what it is drawn over.
            RasterImage layer(img.width(), img.height(), img.top(), img.rows());
            PaintChildren(layer, od->node, ob, scale, depth + 1);
            img.DrawOver(layer);
        } else {
            PaintChildren(img, od->node, ob, scale, depth + 1);
        }
    } else if (tag == "tint") {
        auto c = Color::Parse(node.attribute("color").as_string("#ffffff"));
        if (!c) report("bad tint colour");
        else img.Tint(*c);
    } else if (tag == "damage") {
        int level = ClampedInt(f("level"), 0, 100);
        if (level <= 0) return;
        // Laid out over the box of the sprite it is in (w x h), and painted
        // where that sprite is drawn.
        const float w = static_cast<float>(b.Var("w").value_or(img.width() / scale));
        const float h = static_cast<float>(b.Var("h").value_or(img.height() / scale));
        const float s = scale * b.xf.ScaleFactors().x;
        // The product can leave the range of an int, so it is clamped before the cast.
        std::uint32_t seed = b.seed ^ static_cast<std::uint32_t>(ClampedInt(f("seed", 1) * 977, INT_MIN, INT_MAX));
        // Draws are looked up by number, not taken in sequence, so adding or dropping one leaves
        // the others as they were.
        auto r = [&](int k) { return static_cast<float>(HashUnit(seed, k)); };
        // Soot first, then cracks over it; both only where the body is drawn.
        for (int i = 0; i < level * 2; ++i) {
            Brush soot;
            soot.kind = Brush::Kind::Radial;
            soot.from = Color(0.08f, 0.06f, 0.05f, 0.55f);
            soot.to = Color(0.08f, 0.06f, 0.05f, 0);
            soot.p0 = toImage.Apply({r(100 + i) * w, (0.25f + 0.6f * r(200 + i)) * h});
            // Comes to between 0.192 and 0.352 of the sprite's shorter side, scaled to pixels by
            // s.
            soot.radius = (0.12f + 0.1f * r(300 + i)) * std::min(w, h) * 1.6f * s;
            img.Fill({EllipseContour(soot.p0.x, soot.p0.y, soot.radius, soot.radius)}, soot, BlendMode::Atop);
        }
        Brush crack;
        crack.from = Color(0.12f, 0.08f, 0.06f, 0.9f);
        for (int c = 0; c < level * 3; ++c) {
            std::vector<Vec2> pts;
            Vec2 p{(0.1f + 0.8f * r(400 + c)) * w, (0.2f + 0.6f * r(500 + c)) * h};
            float heading = r(600 + c) * 2 * kPi;
            // Five points make four segments. Each turns by at most 0.8 radians either way and is
            // 0.04 to 0.09 of the longer side long, which keeps a crack jagged but running onward.
            for (int k = 0; k < 5; ++k) {
                pts.push_back(toImage.Apply(p));
                heading += (r(700 + c * 10 + k) - 0.5f) * 1.6f;
                float len = (0.04f + 0.05f * r(800 + c * 10 + k)) * std::max(w, h);
                p = p + Vec2{std::cos(heading), std::sin(heading)} * len;
            }
            img.Fill(StrokeContours(pts, false, std::max(1.0f, std::min(w, h) * 0.03f * s)), crack, BlendMode::Atop);
        }
        // Darkens by 0.13 a level: 0.87 at level 1 and 0.48 at level 4, where it stops, while soot
        // and cracks go on growing in number.
        float k = 1.0f - 0.13f * std::min(level, 4);
        img.Tint(Color(k, k, k, 1));
    } else if (tag == "levelmarks") {
        int value = ClampedInt(f("value"), 0, 12);
        float size = f("size", 8), x = f("x", size), y = f("y", size);
        for (int i = 0; i < std::min(value, 12); ++i) {
            // Stars stand 2.1 sizes apart: at size 8 that is 16.8 for a star 16 across, so
            // neighbours do not touch.
            Contour star = StarContour(x + i * size * 2.1f, y, size, size * 0.45f, 5);
            Brush gold;
            gold.kind = Brush::Kind::Linear;
            gold.from = Color::Bytes(255, 236, 120);
            gold.to = Color::Bytes(220, 140, 20);
            // The gradient's ends are transformed by hand, since the contour goes through
            // transform but the brush does not.
            Vec2 a = toImage.Apply({x + i * size * 2.1f, y - size}), c = toImage.Apply({x + i * size * 2.1f, y + size});
            gold.p0 = a;
            gold.p1 = c;
            img.Fill({transform(star)}, gold, BlendMode::Over);
            Brush edge;
            edge.from = Color::Bytes(110, 60, 10);
            img.Fill(StrokeContours(transform(star), true, std::max(1.0f, size * scale * 0.18f)), edge, BlendMode::Over);
        }
    } else {
        report("unknown element <" + tag + ">");
    }
}

SpriteCatalogue& SpriteCatalogue::LoadShared() {
    SpriteCatalogue& catalogue = TheCatalogue();
    // The folder's path is only looked at when it may have changed.
    const std::uint64_t changes = Resources::DataDirChanges();
    // The quick way out of a call made often: no path is built while the change count stands
    // still.
    if (catalogue.loads_ > 0 && catalogue.dirChangesSeen_ == changes) return catalogue;
    auto dir = Resources::DataDir() / "sprites";
    if (catalogue.loads_ == 0 || catalogue.loadedFrom_ != dir) {
        const std::uint64_t loads = catalogue.loads_;
        catalogue = SpriteCatalogue();
        catalogue.loadedFrom_ = dir;
        // Carried on from the old catalogue so that a count someone remembered does not come back
        // with other contents. Being above 0, it also keeps a missing folder from being tried
        // again on each call.
        catalogue.loads_ = loads + 1;
        // The folder read ahead is taken when it is this one.
        Preloading& preload = ThePreload();
        if (preload.parsed.valid() && preload.dir == dir) {
            // Waits here if the reading thread is not done yet.
            ParsedFolder parsed = preload.parsed.get();
            preload.Join();
            catalogue.TakeIn(parsed);
        } else {
            // Read ahead for another folder: the result is waited for and dropped, which leaves
            // the future empty so that Preload can be used again.
            if (preload.parsed.valid()) preload.parsed.get();
            preload.Join();
            catalogue.LoadFolder(dir);
        }
    }
    // The count was taken before the folder was read, so a change made meanwhile is noticed at the
    // next call.
    catalogue.dirChangesSeen_ = changes;
    s_shared_ = &catalogue;
    return catalogue;
}

}  // namespace engine
