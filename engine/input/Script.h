#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Subsystem.h"

#include <string>
#include <vector>

namespace engine {

class Input;

/// One line of a `--script` file: `at T VERB ARGS`.
struct ScriptEvent {
    double at = 0;
    std::string verb;       ///< tap, down, move, up, drag, key, tilt, back, focus
    std::vector<double> numbers;
    std::string word;       ///< key down|up, focus lost|back
    std::string name;       ///< the key's name
    int id = 0;
    int line = 0;
    std::string text;       ///< "VERB ARGS" as written
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;
    std::string error;  ///< "line N: ..." when the script is refused
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(const std::string& text);

/// Plays a parsed script into the world's input, each event on the first
/// frame that starts at or after its time; traces `input VERB ARGS`.
class ScriptPlayer : public Subsystem {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events);
    /// Called by Input at the start of each frame.
    void Feed(Input& input, World& world);
    bool finished() const { return next_ >= events_.size() && drags_.empty(); }

private:
    struct ActiveDrag {
        Vec2 from, to;
        double start, duration;
    };
    Vec2 ToPixels(World& world, double fx, double fy) const;

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::vector<ActiveDrag> drags_;
    std::vector<int> pendingUps_;
    bool pendingBackUp_ = false;
};

}  // namespace engine
