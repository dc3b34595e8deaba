/*
 * Turns the XML text of a race layout into a RaceLayout, or refuses it with a reason.
 * LoadRaceLayout fetches the text by scene name and logs failures, ReadRaceLayout parses it, and
 * Read walks the elements under the root in whatever order they come. The small helpers throw a
 * Refusal at the first bad value, and ReadRaceLayout catches it, so a caller gets either a
 * complete layout or none. Checks that need the whole layout, such as ground under the start, wait
 * until the walk is done.
 */
#include "race/scenes/RaceLayoutReader.h"

#include "engine/log/Log.h"
#include "engine/resources/DataRange.h"
#include "engine/resources/Resources.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

namespace grumbold {

namespace {

// What a layout's numbers are held to; a layout outside them is refused whole.
constexpr float kFar = 100000;              ///< no coordinate lies farther out
// Counted over all segments together, not for each one.
constexpr std::size_t kMaxPoints = 200000;  ///< ground points in one layout
constexpr std::size_t kMaxItems = 20000;    ///< spawns or decor in one layout
constexpr float kMinCameraSize = 1, kMaxCameraSize = 100;  ///< half the view's height, metres
constexpr float kMinDecorScale = 0.01f, kMaxDecorScale = 100;

// Carries the reason from any depth of the reading up to ReadRaceLayout, the one place that
// catches it. Code that calls these helpers from elsewhere has to catch it as well.
struct Refusal {
    std::string why;
};

// Accepts a text only if the whole of it is one number: "12" passes, "12m" and "12 " do not. On a
// false result out may already hold the refused value, as with 200000, which parses but lies
// beyond kFar.
bool ParseFloat(std::string_view text, float& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    // std::from_chars takes neither leading blanks nor a plus sign, so both are removed by hand.
    // In return it reads a point as the decimal mark whatever the locale.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    // std::from_chars also reads "inf" and "nan"; without the finite test a nan could slip through
    // later comparisons.
    return std::isfinite(out) && std::fabs(out) <= kFar;
}

// The fallback stands in only for an absent attribute. One that is present but empty or malformed
// is refused, so a typing slip does not quietly turn into the default.
float Number(const pugi::xml_node& node, const char* name, std::optional<float> fallback = std::nullopt) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        if (fallback) return *fallback;
        throw Refusal{"<" + std::string(node.name()) + "> has no " + name};
    }
    float v = 0;
    if (!ParseFloat(attr.value(), v))
        throw Refusal{"<" + std::string(node.name()) + "> " + name + "=\"" + attr.value() + "\" is not a number in range"};
    return v;
}

engine::Vec2 Point(const pugi::xml_node& node) { return {Number(node, "x"), Number(node, "y")}; }

// Only these four lower-case spellings count; "True" or "yes" is refused even though a fallback
// exists.
bool Flag(const pugi::xml_node& node, const char* name, bool fallback) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fallback;
    std::string v = attr.value();
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    throw Refusal{"<" + std::string(node.name()) + "> " + name + "=\"" + v + "\" is neither true nor false"};
}

// An absent attribute leaves out as it was, which keeps the default colour from LayoutLook.
void ReadColor(const pugi::xml_node& node, const char* name, engine::Color& out) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return;
    auto c = engine::Color::Parse(attr.value());
    if (!c) throw Refusal{"<look> " + std::string(name) + "=\"" + attr.value() + "\" is not a colour"};
    out = *c;
}

// Reads pairs separated by blanks, so "0,0 10,2.5" gives two points. A pair may not contain a
// blank itself: in "0, 5" the first piece is "0," and is refused for its empty y. The budget is
// the caller's and shrinks with each point kept.
std::vector<engine::Vec2> ReadPoints(std::string_view text, std::size_t& budget) {
    std::vector<engine::Vec2> points;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i >= text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !blank(text[end])) ++end;
        std::string_view pair = text.substr(i, end - i);
        i = end;
        auto comma = pair.find(',');
        engine::Vec2 p;
        // The message quotes at most 40 characters, since a text without blanks would otherwise be
        // copied into it whole.
        if (comma == std::string_view::npos || !ParseFloat(pair.substr(0, comma), p.x) ||
            !ParseFloat(pair.substr(comma + 1), p.y))
            throw Refusal{"ground point \"" + std::string(pair.substr(0, 40)) + "\" is not x,y"};
        // The order must be strict: "5,1 5,3" is refused, so a segment has no vertical edge in its
        // top. Covers relies on this order when it looks only at the first and last point.
        if (!points.empty() && !(p.x > points.back().x))
            throw Refusal{"ground points must run left to right (x " + std::to_string(p.x) + " after " +
                          std::to_string(points.back().x) + ")"};
        // Tested before the decrement, because the budget is unsigned and would wrap round at
        // zero.
        if (budget == 0) throw Refusal{"more than " + std::to_string(kMaxPoints) + " ground points"};
        --budget;
        points.push_back(p);
    }
    return points;
}

// Both ends count as covered. Taking front and back needs segments with points in them, which Read
// ensures by refusing any with fewer than two before storing it.
bool Covers(const std::vector<LayoutSegment>& segments, float x) {
    for (const auto& s : segments)
        if (s.solid && s.points.front().x <= x && x <= s.points.back().x) return true;
    return false;
}

RaceLayout Read(const pugi::xml_node& root) {
    RaceLayout layout;
    layout.scene = root.attribute("scene").value();
    if (layout.scene.empty()) throw Refusal{"<raceLayout> names no scene"};
    float location = Number(root, "location");
    // Read as a float and then held to whole numbers: "3" passes, while "2.5" differs from its
    // floor of 2 and is refused. The range test comes first, so the cast below always fits.
    if (location < 1 || location > 5 || location != std::floor(location))
        throw Refusal{"location " + std::string(root.attribute("location").value()) + " is not 1 to 5"};
    layout.location = static_cast<int>(location);
    std::string kind = root.attribute("kind").value();
    if (kind != "track" && kind != "arena") throw Refusal{"kind \"" + kind + "\" is neither track nor arena"};
    layout.arena = kind == "arena";

    int starts = 0, finishes = 0;
    std::size_t pointBudget = kMaxPoints, items = 0;
    for (pugi::xml_node node : root.children()) {
        // Nodes that are not elements, such as stray text between them, are passed over.
        if (node.type() != pugi::node_element) continue;
        std::string_view name = node.name();
        if (name == "look") {
            LayoutLook& look = layout.look;
            ReadColor(node, "skyTop", look.skyTop);
            ReadColor(node, "skyBottom", look.skyBottom);
            ReadColor(node, "deep", look.deep);
            ReadColor(node, "hills", look.hills);
            // An attribute that is present but empty still replaces the default name.
            if (node.attribute("earth")) look.earth = node.attribute("earth").value();
            if (node.attribute("edge")) look.edge = node.attribute("edge").value();
            // The present value is the fallback, so a second look element changes only what it
            // names.
            look.cameraSize = Number(node, "cameraSize", look.cameraSize);
            if (!(look.cameraSize >= kMinCameraSize && look.cameraSize <= kMaxCameraSize))
                throw Refusal{"cameraSize " + engine::DataNumberText(look.cameraSize) + " is outside " +
                              engine::DataNumberText(kMinCameraSize) + ".." + engine::DataNumberText(kMaxCameraSize)};
        } else if (name == "start") {
            layout.start = Point(node);
            // Only counted here; a repeated start overwrites the point, and the count after the
            // loop then refuses the layout.
            ++starts;
        } else if (name == "finish") {
            layout.finish = Point(node);
            ++finishes;
        } else if (name == "segment") {
            LayoutSegment segment;
            segment.bottom = Number(node, "bottom", segment.bottom);
            segment.solid = Flag(node, "solid", true);
            segment.points = ReadPoints(node.text().get(), pointBudget);
            if (segment.points.size() < 2) throw Refusal{"a segment needs two points or more"};
            // Equal height is refused too, as the ground would have no thickness there. With the
            // default bottom of -60, a point at y -60 or lower needs a lower bottom given in the
            // file.
            for (auto p : segment.points)
                if (p.y <= segment.bottom) throw Refusal{"a segment's bottom must lie under all its points"};
            layout.segments.push_back(std::move(segment));
        } else if (name == "spawns") {
            LayoutGroup group;
            group.tag = node.attribute("tag").value();
            // A group without a tag attribute reads as the empty tag and so belongs to every
            // difficulty.
            if (!group.tag.empty() && group.tag != "Objects_Medium" && group.tag != "Objects_Hard")
                throw Refusal{"spawn group tag \"" + group.tag + "\" is not Objects_Medium or Objects_Hard"};
            for (pugi::xml_node spawn : node.children("spawn")) {
                LayoutSpawn s;
                // A missing kind reads as an empty name, which matches no kind and is refused
                // here.
                if (!ParseSpawnKind(spawn.attribute("kind").value(), s.kind))
                    throw Refusal{"spawn kind \"" + std::string(spawn.attribute("kind").value()) + "\" is unknown"};
                s.at = Point(spawn);
                // One counter serves spawns and decor together: item 20000 is still taken, item
                // 20001 refuses the layout.
                if (++items > kMaxItems) throw Refusal{"too many spawns and decor"};
                group.spawns.push_back(s);
            }
            layout.groups.push_back(std::move(group));
        } else if (name == "decor") {
            LayoutDecor d;
            d.sprite = node.attribute("sprite").value();
            if (d.sprite.empty()) throw Refusal{"<decor> names no sprite"};
            d.at = Point(node);
            d.scale = Number(node, "scale", 1.0f);
            if (!(d.scale >= kMinDecorScale && d.scale <= kMaxDecorScale))
                throw Refusal{"decor scale " + engine::DataNumberText(d.scale) + " is outside " +
                              engine::DataNumberText(kMinDecorScale) + ".." + engine::DataNumberText(kMaxDecorScale)};
            d.front = Flag(node, "front", false);
            if (++items > kMaxItems) throw Refusal{"too many spawns and decor"};
            layout.decor.push_back(std::move(d));
        } else {
            // A misspelt element stops the reading instead of leaving a piece of the scene out
            // unnoticed.
            throw Refusal{"unknown element <" + std::string(name) + ">"};
        }
    }
    if (starts != 1) throw Refusal{"needs exactly one <start>, has " + std::to_string(starts)};
    if (finishes != 1) throw Refusal{"needs exactly one <finish>, has " + std::to_string(finishes)};
    // Only x is compared, so the finish may lie higher or lower than the start.
    if (!(layout.finish.x > layout.start.x)) throw Refusal{"the finish must lie ahead of the start"};
    // Start and finish may stand on different segments; gaps between them are allowed. Segments
    // with solid="false" do not count.
    if (!Covers(layout.segments, layout.start.x) || !Covers(layout.segments, layout.finish.x))
        throw Refusal{"solid ground must run under the start and the finish"};
    return layout;
}

}  // namespace

// These names are also the spellings accepted in layout files, since ParseSpawnKind compares
// against them. Renaming one makes existing layouts that use it unreadable.
const char* SpawnKindName(SpawnKind kind) {
    switch (kind) {
        case SpawnKind::Rival: return "Rival";
        case SpawnKind::Coin: return "Coin";
        case SpawnKind::Pickup: return "Pickup";
        case SpawnKind::Obstacle: return "Obstacle";
        case SpawnKind::TutorialBalance: return "TutorialBalance";
        case SpawnKind::TutorialNitro: return "TutorialNitro";
        case SpawnKind::TutorialRocket: return "TutorialRocket";
        case SpawnKind::Bird: return "Bird";
        case SpawnKind::Volcano: return "Volcano";
        case SpawnKind::Explosion: return "Explosion";
        case SpawnKind::StartShip: return "StartShip";
        case SpawnKind::FinishShip: return "FinishShip";
        case SpawnKind::Zombie: return "Zombie";
        case SpawnKind::Spike: return "Spike";
    }
    return "Coin";
}

// Compares exactly, including case, and leaves out untouched when nothing matches. A new kind
// needs an entry in this list as well as a case in SpawnKindName, or its name is refused in
// layouts.
bool ParseSpawnKind(const std::string& name, SpawnKind& out) {
    for (SpawnKind k : {SpawnKind::Rival, SpawnKind::Coin, SpawnKind::Pickup, SpawnKind::Obstacle,
                        SpawnKind::TutorialBalance, SpawnKind::TutorialNitro, SpawnKind::TutorialRocket,
                        SpawnKind::Bird, SpawnKind::Volcano, SpawnKind::Explosion, SpawnKind::StartShip,
                        SpawnKind::FinishShip, SpawnKind::Zombie, SpawnKind::Spike})
        if (name == SpawnKindName(k)) {
            out = k;
            return true;
        }
    return false;
}

// The error text is written only on refusal and may be null if the caller does not want it. The
// result holds its own copies of all strings, so neither the text nor the XML document has to
// outlive the call.
std::optional<RaceLayout> ReadRaceLayout(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(text.data(), text.size());
    try {
        // Thrown inside the try, so a text that is not XML is reported the same way as a bad
        // value.
        if (!parsed) throw Refusal{std::string("not XML: ") + parsed.description()};
        pugi::xml_node root = doc.document_element();
        if (std::strcmp(root.name(), "raceLayout") != 0) throw Refusal{"the root element is not <raceLayout>"};
        return Read(root);
    } catch (const Refusal& r) {
        if (error) *error = r.why;
        return std::nullopt;
    }
}

// For scene "2_7" this reads race/2_7.xml. Every failure is logged here, so a caller needs only to
// handle the empty result.
std::optional<RaceLayout> LoadRaceLayout(const std::string& scene) {
    std::string notRead;
    auto text = engine::Resources::LoadText("race/" + scene + ".xml", &notRead);
    if (!text) {
        // An empty notRead is taken to mean that there is no such file; otherwise it holds the
        // reason why an existing one could not be read.
        engine::Log::Error("race scene " + scene + ": " +
                           (notRead.empty() ? "no layout file race/" + scene + ".xml"
                                            : "its layout file cannot be read (" + notRead + ")"));
        return std::nullopt;
    }
    std::string why;
    auto layout = ReadRaceLayout(*text, &why);
    if (!layout) {
        engine::Log::Error("race scene " + scene + ": layout refused: " + why);
    } else if (layout->scene != scene) {
        // A valid layout stored under another scene's file name is refused too, since it would
        // load the wrong race.
        engine::Log::Error("race scene " + scene + ": its layout file is for scene " + layout->scene);
        return std::nullopt;
    }
    // A refused layout also comes through here, as an empty value.
    return layout;
}

}  // namespace grumbold
