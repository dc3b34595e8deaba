// The picture wipes: where a band's pixels land, that every wipe ends on the
// picture it wiped in without writing past the edges, and what too few
// pictures give.
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/RawImage.h"
#include "devtools/samples/testkit/testImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Type = testImages::AnimType;

// Green comes from the column and blue from the row, so a misplaced pixel differs even inside one
// picture. The casts wrap past 255 (column 13 gives 260, stored as 4), but columns repeat only
// after 64 and rows after 128, so the 64 by 64 picture still has no two pixels alike.
std::shared_ptr<engine::Picture> Solid(int w, int h, engine::Color32 c) {
    auto p = std::make_shared<engine::Picture>(w, h);
    // Each pixel its own shade, so a pixel copied to the wrong place shows.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->SetPixel(x, y, {c.r, static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 255});
    return p;
}

// Sizes are compared first, so the loops read both pictures within the same bounds.
bool Same(const engine::Picture& a, const engine::Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
    return true;
}

// A world with one object that carries both the wipes and the image they draw on. The image and
// the pictures must be set before the first frame, because that frame starts the component, which
// uses them. Its own routines are then stopped, or they would change the picture while a test's
// wipe runs.
struct Wipes {
    engine::World world;
    testImages* wipes = nullptr;

    explicit Wipes(std::vector<std::shared_ptr<engine::Picture>> pictures) {
        engine::Log::SetConsoleEnabled(false);
        auto* o = world.CreateObject("testImages");
        wipes = o->AddComponent<testImages>();
        wipes->image = o->AddComponent<engine::RawImage>();
        wipes->textures = std::move(pictures);
        world.RunFrame(1.0 / 60.0);
        wipes->StopAllRoutines();  // the endless random wipes; the tests choose their own
    }
    ~Wipes() { engine::Log::SetConsoleEnabled(true); }
    // Steps the world until the routine ends, for at most 2000 frames, about 33 seconds of game
    // time. A wipe that never finishes thus fails the assertion instead of hanging the test.
    void Run(engine::Routine routine) {
        auto id = wipes->StartRoutine(std::move(routine));
        for (int i = 0; i < 2000 && wipes->IsRoutineRunning(id); ++i) world.RunFrame(1.0 / 60.0);
        ASSERT_FALSE(wipes->IsRoutineRunning(id));
    }
};

TEST(PictureWipes, TheMirroredHalfReachesOnePastTheLastRowAndColumn) {
    struct Case {
        Type type;
        int mirror, c, r;
        int x, y;
    };
    // On a 7 by 5 picture, BottomLeft keeps (2, 1) as it is, and its mirror turns (0, 0) into (7 -
    // 0, 5 - 0). TopLeft swaps the two, so (2, 1) gives (1, 2) and its mirror gives (5, 7). Valid
    // columns end at 6 and rows at 4, so a caller has to check the bounds before it writes at a
    // mapped point.
    const Case cases[] = {
        {Type::BottomLeft, 0, 2, 1, 2, 1},  {Type::BottomLeft, 1, 0, 0, 7, 5},
        {Type::BottomRight, 0, 0, 1, 7, 1}, {Type::BottomRight, 1, 2, 0, 2, 5},
        {Type::TopLeft, 0, 2, 1, 1, 2},     {Type::TopLeft, 1, 0, 0, 5, 7},
        {Type::TopRight, 0, 0, 3, 3, 7},    {Type::TopRight, 1, 2, 0, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(testImages::Name(c.type)) + " mirror " + std::to_string(c.mirror));
        const auto p = testImages::Map(c.type, c.mirror, c.c, c.r, 7, 5);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(PictureWipes, EveryCornersWipeEndsOnTheNextPictureWhole) {
    // Square, as the wipes are written for: the top corners swap rows and columns.
    auto first = Solid(7, 7, {200, 0, 0, 255}), second = Solid(7, 7, {10, 0, 0, 255});
    // A new world for each corner, so no wipe starts from the picture a previous one left.
    for (Type type : {Type::BottomLeft, Type::BottomRight, Type::TopLeft, Type::TopRight}) {
        SCOPED_TRACE(testImages::Name(type));
        Wipes w({first, second});
        const int before = w.wipes->currentImage;
        w.Run(w.wipes->Diagonalic(type));
        const auto& shown = *w.wipes->textures[static_cast<std::size_t>(w.wipes->currentImage)];
        EXPECT_NE(w.wipes->currentImage, before);
        EXPECT_TRUE(Same(*w.wipes->text, shown));
        EXPECT_EQ(w.wipes->image->texture, w.wipes->text) << "the image shows the working picture";
    }
}

TEST(PictureWipes, WithOnePictureEveryWipeRedrawsItAndWithNoneNothingStarts) {
    auto only = Solid(6, 6, {90, 0, 0, 255});
    Wipes one({only});
    // The pick can only give the picture already shown, so the wipe runs from it to itself and the
    // index stays 0.
    one.Run(one.wipes->Diagonalic(Type::TopRight));
    one.Run(one.wipes->Diagonalic(Type::BottomLeft));
    EXPECT_EQ(one.wipes->currentImage, 0);
    EXPECT_TRUE(Same(*one.wipes->text, *only));

    Wipes none({});
    EXPECT_EQ(none.wipes->text, nullptr);
    // Without pictures there is no working picture either, so the routine has to end without
    // touching it; Run fails if it does not end.
    none.Run(none.wipes->Diagonalic(Type::TopLeft));
    EXPECT_EQ(none.wipes->currentImage, -1) << "a pick from an empty list gives nothing";
}

TEST(PictureWipes, TheWipesNothingStartsTakeTheShownPictureAndStayInsideIt) {
    auto next = Solid(64, 64, {30, 0, 0, 255});
    Wipes w({next});
    // Pointers to member functions, each run on the same object. With a single picture the result
    // must equal it after every wipe, so one wrongly placed pixel is enough to fail.
    for (auto make : {&testImages::TopDown, &testImages::BottomUp, &testImages::ChangeImage1, &testImages::ChangeImage2}) {
        w.Run((w.wipes->*make)());
        EXPECT_TRUE(Same(*w.wipes->text, *next));
    }
}

}  // namespace
