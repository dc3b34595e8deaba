// Reading race layouts: a good file gives the scene as written; anything
// malformed refuses the whole file with a reason, never half a scene.
#include "race/scenes/RaceLayoutReader.h"

#include <gtest/gtest.h>

namespace {

using grumbold::ReadRaceLayout;
using grumbold::SpawnKind;

// Feeds layout XML built in memory to ReadRaceLayout and checks either the scene that comes back
// or the reason for refusing it. Layout wraps a body in the raceLayout root, while kMarkers and
// kGround supply a valid start, finish and ground, so a case can add or spoil a single thing. A
// refusal must give no layout and leave a telling word in the error string. The names of the
// marker kinds are also taken through SpawnKindName and back, as writer and reader must agree on
// them.
std::string Layout(const std::string& body, const std::string& root = "scene=\"2_5\" location=\"2\" kind=\"arena\"") {
    return "<?xml version=\"1.0\"?><raceLayout " + root + ">" + body + "</raceLayout>";
}

// Two segments that meet at 100,5 and together run from x = -60 to 400, so there is ground under
// the start at 0 and the finish at 300. Only the first gives a bottom; leaving it out must be
// accepted too.
const std::string kGround = "<segment bottom=\"-50\">-60,0 0,0 100,5</segment><segment>100,5 400,-2</segment>";
const std::string kMarkers = "<start x=\"0\" y=\"0\"/><finish x=\"300\" y=\"0.3\"/>";

TEST(RaceLayoutReader, ReadsEveryPartOfAGoodLayout) {
    std::string error;
    auto layout = ReadRaceLayout(
        Layout("<look skyTop=\"#102030\" earth=\"earth_2\" cameraSize=\"14\"/>" + kMarkers + kGround +
               "<spawns><spawn kind=\"Rival\" x=\"10\" y=\"1\"/><spawn kind=\"Coin\" x=\"20\" y=\"1.5\"/></spawns>"
               "<spawns tag=\"Objects_Hard\"><spawn kind=\"Obstacle\" x=\"50\" y=\"3\"/></spawns>"
               "<decor sprite=\"cactus\" x=\"30\" y=\"-0.2\" scale=\"1.2\" front=\"true\"/>"),
        &error);
    ASSERT_TRUE(layout.has_value()) << error;
    EXPECT_EQ(layout->scene, "2_5");
    EXPECT_EQ(layout->location, 2);
    EXPECT_TRUE(layout->arena);
    // Two hex digits a channel: #102030 is red 0x10, green 0x20, blue 0x30.
    EXPECT_EQ(layout->look.skyTop, engine::Color::Bytes(0x10, 0x20, 0x30));
    EXPECT_EQ(layout->look.earth, "earth_2");
    EXPECT_FLOAT_EQ(layout->look.cameraSize, 14);
    EXPECT_FLOAT_EQ(layout->finish.x, 300);
    ASSERT_EQ(layout->segments.size(), 2u);
    EXPECT_FLOAT_EQ(layout->segments[0].bottom, -50);
    EXPECT_EQ(layout->segments[0].points.size(), 3u);
    EXPECT_FLOAT_EQ(layout->segments[1].points[1].y, -2);
    // Groups and their spawns keep the order of the file, so index 0 is the untagged group and
    // index 1 is "Objects_Hard".
    ASSERT_EQ(layout->groups.size(), 2u);
    EXPECT_EQ(layout->groups[0].spawns[1].kind, SpawnKind::Coin);
    EXPECT_EQ(layout->groups[1].tag, "Objects_Hard");
    EXPECT_EQ(layout->groups[1].spawns[0].kind, SpawnKind::Obstacle);
    ASSERT_EQ(layout->decor.size(), 1u);
    EXPECT_TRUE(layout->decor[0].front);
    EXPECT_FLOAT_EQ(layout->decor[0].scale, 1.2f);
}

TEST(RaceLayoutReader, ReadsTheGroundHazardsSpawnsAndTheirNamesBackAlike) {
    auto layout = ReadRaceLayout(Layout(kMarkers + kGround +
                                        "<spawns><spawn kind=\"Zombie\" x=\"40\" y=\"1\"/>"
                                        "<spawn kind=\"Spike\" x=\"60\" y=\"2\"/></spawns>"));
    ASSERT_TRUE(layout.has_value());
    ASSERT_EQ(layout->groups[0].spawns.size(), 2u);
    EXPECT_EQ(layout->groups[0].spawns[0].kind, SpawnKind::Zombie);
    EXPECT_EQ(layout->groups[0].spawns[1].kind, SpawnKind::Spike);
    for (SpawnKind k : {SpawnKind::Zombie, SpawnKind::Spike}) {
        // Starts as a kind that is not under test, so a parse that returns true without writing
        // its result is caught.
        SpawnKind back = SpawnKind::Coin;
        EXPECT_TRUE(grumbold::ParseSpawnKind(grumbold::SpawnKindName(k), back));
        EXPECT_EQ(back, k);
    }
    EXPECT_FALSE(ReadRaceLayout(Layout(kMarkers + kGround + "<spawns><spawn kind=\"Zombi\" x=\"1\" y=\"1\"/></spawns>")))
        << "a misspelt kind refuses the file";
}

struct BadCase {
    const char* name;
    // The whole file and not just a body, so that a case can also break the root or the XML
    // itself.
    std::string text;
    const char* reason;  ///< a part of the error
};

TEST(RaceLayoutReader, RefusesMalformedLayoutsWithAReason) {
    // Several cases turn on their numbers. A finish at 900 lies past the ground, which ends at
    // 400. The segment marked solid="false" spans -60 to 400 yet does not count as ground under
    // the start. "x running back" goes from 10 to 5, and a bottom of 3 is above ground at height
    // 0. The last two cases expect the value and its allowed range in the message, so a change of
    // those limits has to be made here as well.
    const BadCase cases[] = {
        {"not XML", "<raceLayout scene=", "not XML"},
        {"another root", "<layout/>", "root"},
        {"no scene name", Layout(kMarkers + kGround, "location=\"1\" kind=\"track\""), "scene"},
        {"location 6", Layout(kMarkers + kGround, "scene=\"6_1\" location=\"6\" kind=\"track\""), "location"},
        {"unknown kind", Layout(kMarkers + kGround, "scene=\"1_1\" location=\"1\" kind=\"loop\""), "kind"},
        {"no start", Layout("<finish x=\"300\" y=\"0\"/>" + kGround), "<start>"},
        {"two finishes", Layout(kMarkers + "<finish x=\"310\" y=\"0\"/>" + kGround), "<finish>"},
        {"finish behind the start", Layout("<start x=\"50\" y=\"0\"/><finish x=\"20\" y=\"0\"/>" + kGround), "ahead"},
        {"no ground under the finish", Layout("<start x=\"0\" y=\"0\"/><finish x=\"900\" y=\"0\"/>" + kGround), "under"},
        {"only decoration under the start",
         Layout(kMarkers + "<segment solid=\"false\">-60,0 400,0</segment>"), "under"},
        {"x running back", Layout(kMarkers + "<segment>-60,0 10,0 5,1 400,0</segment>"), "left to right"},
        {"a single point", Layout(kMarkers + kGround + "<segment>500,0</segment>"), "two points"},
        {"a point that is not x,y", Layout(kMarkers + "<segment>-60,0 10;0 400,0</segment>"), "x,y"},
        {"not a number", Layout("<start x=\"zero\" y=\"0\"/><finish x=\"300\" y=\"0\"/>" + kGround), "number"},
        {"infinite", Layout("<start x=\"0\" y=\"inf\"/><finish x=\"300\" y=\"0\"/>" + kGround), "number"},
        {"far out", Layout(kMarkers + "<segment>-60,0 1e9,0</segment>"), "x,y"},
        {"bottom over the ground", Layout(kMarkers + "<segment bottom=\"3\">-60,0 400,0</segment>"), "bottom"},
        {"unknown spawn", Layout(kMarkers + kGround + "<spawns><spawn kind=\"Ufo\" x=\"1\" y=\"1\"/></spawns>"),
         "Ufo"},
        {"unknown group tag",
         Layout(kMarkers + kGround + "<spawns tag=\"Objects_Easy\"><spawn kind=\"Coin\" x=\"1\" y=\"1\"/></spawns>"),
         "Objects_Easy"},
        {"decor without a sprite", Layout(kMarkers + kGround + "<decor x=\"1\" y=\"1\"/>"), "sprite"},
        {"bad colour", Layout("<look skyTop=\"blue-ish\"/>" + kMarkers + kGround), "colour"},
        {"bad flag", Layout(kMarkers + "<segment solid=\"maybe\">-60,0 400,0</segment>"), "true nor false"},
        {"unknown element", Layout(kMarkers + kGround + "<loop/>"), "<loop>"},
        {"a camera that sees nothing", Layout("<look cameraSize=\"0.5\"/>" + kMarkers + kGround),
         "cameraSize 0.5 is outside 1..100"},
        {"decor a thousand times its size", Layout(kMarkers + kGround + "<decor sprite=\"cactus\" x=\"1\" y=\"1\" scale=\"1000\"/>"),
         "decor scale 1000 is outside 0.01..100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new string for each case, so a reason left over from the one before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ReadRaceLayout(c.text, &error).has_value());
        // Looks for a part of the message only, which leaves the rest of its wording free to
        // change. On a failure the whole message is printed.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace

namespace {

TEST(RaceLayoutReader, EveryKindOfMarkerReadsBackUnderTheNameItIsWrittenWith) {
    // The enum is not walked, so a new kind is covered only once it is listed here. Zombie and
    // Spike are left to their own test above.
    const SpawnKind kinds[] = {SpawnKind::Rival,           SpawnKind::Coin,          SpawnKind::Pickup,
                               SpawnKind::Obstacle,        SpawnKind::TutorialBalance, SpawnKind::TutorialNitro,
                               SpawnKind::TutorialRocket,  SpawnKind::Bird,          SpawnKind::Volcano,
                               SpawnKind::Explosion,       SpawnKind::StartShip,     SpawnKind::FinishShip};
    std::string spawns = "<spawns>";
    // Writes each marker under the name the code itself gives its kind. They all stand at 5,1,
    // because the check below matches them by order and not by place.
    for (SpawnKind k : kinds) spawns += "<spawn kind=\"" + std::string(grumbold::SpawnKindName(k)) + "\" x=\"5\" y=\"1\"/>";
    std::string error;
    auto layout = ReadRaceLayout(Layout(kMarkers + kGround + spawns + "</spawns>"), &error);
    ASSERT_TRUE(layout.has_value()) << error;
    // Has to stop the test on a mismatch, or the loop below could index past the end of a shorter
    // list.
    ASSERT_EQ(layout->groups[0].spawns.size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(layout->groups[0].spawns[i].kind, kinds[i]) << i;
    // The round trip would still pass if a name changed for writing and reading alike, though
    // layouts already using the old name would then be refused. Spelling two names out guards
    // against that.
    EXPECT_STREQ(grumbold::SpawnKindName(SpawnKind::FinishShip), "FinishShip");
    EXPECT_STREQ(grumbold::SpawnKindName(SpawnKind::Bird), "Bird");
}

}  // namespace
