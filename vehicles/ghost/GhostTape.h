#pragma once
#include "engine/scene/Handle.h"
#include "vehicles/Multicast.h"
#include "vehicles/ghost/GhostRecord.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// What both generations of the ghost recorder keep and do alike: the
/// record key, the header, the frames recorded so far (up to a cap) or the
/// record being replayed and where the replay stands, and the rules by
/// which the level's record is found, read and saved in the store. A record
/// saved by one generation replays on the other.
struct GhostTape {
    using GhostSkin = Multicast<int, int, int, int, int, const std::vector<int>&, int, int>;

    /// A recording stops here (five minutes at 60 frames a second), so a
    /// record stays a size the store can carry; a stored record longer than
    /// this is not replayed.
    static constexpr std::size_t kMaxFrames = 18000;
    /// The replay stops this many elements short of the record's end.
    static constexpr std::size_t kUnshownElements = 10;

    std::vector<engine::Handle<engine::Object>> Wheels;
    char _separator = ' ';
    char _separatorS = '|';
    std::string _recordName;
    std::string tempShadowCar;  ///< the header
    engine::Handle<engine::Object> Body;
    /// The recorded frames, in order: the body's poses as they were taken.
    /// Their texts are made when the record is stored (each once), rather
    /// than one a frame while driving.
    std::vector<GhostRecord::Frame> shadowList;
    /// The replayed record's frames.
    std::vector<GhostRecord::Frame> replay;
    std::size_t i = 0;
    float rotZ = -10;
    std::size_t maxFrames = kMaxFrames;
    GhostSkin GhostSkinEvent;

    /// The record key of car d of this level.
    std::string KeyFor(int d) const;
    /// Keeps the wheels, the body and the key, and writes the header.
    void SetUp(const std::vector<engine::Object*>& wheels, engine::Object& body, const std::string& recordName,
               const GhostRecord& look);
    /// Stores the recording under the record key, after removing the level's
    /// records of the cars a ghost is made of when this is one of them (a
    /// record of another car is kept beside them). Nothing happens when
    /// nothing was recorded. Returns the value written.
    std::string Store();
    /// Finds the level's record of the first car 0 to 9 that has one, makes
    /// its key the record key, reads it and offers car 0's look to
    /// GhostSkinEvent; the replay index is kept, so a first replay starts at
    /// the first frame and a second goes on where the first stopped. A damaged or
    /// oversized record is left alone with a log line. Returns whether there
    /// is a record to replay.
    bool Load();
    /// Appends the body's pose as a frame; once the recording is full, says
    /// so once and adds nothing more.
    void RecordFrame(const engine::Object& body);
    /// The text of the last frame recorded (empty before the first).
    std::string tempShadow() const;
    /// Shows the present element on the body and turns the wheels, then
    /// moves on, standing still kUnshownElements short of the end.
    void ReplayFrame(engine::Object& body);

private:
    bool full_ = false;
    std::string frameTexts_;      // the texts of the first textsMade_ frames of shadowList, joined
    std::size_t textsMade_ = 0;
};

}  // namespace grumbold
