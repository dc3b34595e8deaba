// Profile pictures from the picture host (a loopback server here): a PNG or
// JPEG arrives scaled to 100x100 and raises the picture event; anything else
// (a picture that lies about its data among them) leaves the row without a
// picture, marked failed, and raises nothing.
#include "engine/net/Http.h"
#include "services/social/FBManager.h"
#include "services/social/WWWTextureDownload.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFiles.h"

#include "ServicesFixture.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace services_test {
namespace {

using namespace testing_support;

// Serves one canned reply per user id from a loopback server and points the "pictures" address of
// Http at it. Load() starts a download on a fresh row, and Settle() runs frames until no row is
// loading.
class ProfilePictures : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The handlers run on the server's thread, so they own copies of the bytes and take the
        // mutex before noting the path and size asked for.
        auto serve = [this](const std::string& id, std::string bytes, const char* type, int status = 200) {
            server.server().Get("/" + id + "/picture", [this, bytes, type, status](const httplib::Request& req,
                                                                                    httplib::Response& res) {
                std::lock_guard<std::mutex> lock(mutex);
                asked.push_back(req.path + "?" + req.params.find("width")->second + "x" +
                                req.params.find("height")->second);
                res.status = status;
                res.set_content(bytes, type);
            });
        };
        serve("1", PngBytes(Pattern(400, 300)), "image/png");
        serve("2", SdlBytes(Pattern(50, 50), true), "image/jpeg");
        serve("3", SdlBytes(Pattern(50, 50), false), "image/bmp");
        // The data is 20 x 20, but the declared size is 30000 x 30000.
        serve("4", PngDeclaring(Pattern(20, 20), 30000, 30000), "image/png");
        serve("5", "<html>no such user</html>", "text/html", 404);
        // A sound PNG that is too wide: the cap is 1024 pixels a side.
        serve("6", PngBytes(Pattern(2000, 10)), "image/png");
        // Its image data chunk declares 553 MB in 591 bytes.
        serve("7", ReadFile(std::string(GRUMBOLD_FIXTURES) + "/pictures/profile-picture-stall.png"), "image/png");
        // Started once every handler is in place, and before its address is handed to Http.
        server.Start();
        StartGame();
        auto* http = world->AddSubsystem<engine::Http>();
        http->SetAddress("pictures", server.Url());
    }
    // The picture comes later, through the shared row. An id that is refused has already left the
    // row Failed on return.
    FBManager::UserScore Load(const std::string& id) {
        auto row = std::make_shared<FBUserScore>();
        row->UserID = id;
        row->LoadImage();
        return row;
    }
    // Gives up after 600 rounds of at least 5 ms, about three seconds, and returns false if a row
    // is still loading.
    bool Settle(const std::vector<FBManager::UserScore>& rows) {
        for (int i = 0; i < 600; ++i) {
            bool pending = false;
            for (auto& r : rows) pending |= r->pictureState == FBUserScore::PictureState::Loading;
            if (!pending) return true;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Declared before the server, so they are destroyed after it and its handlers never outlive
    // what they write to.
    std::mutex mutex;
    std::vector<std::string> asked;  // by the server's thread, under the mutex
    LoopbackServer server;
};

TEST_F(ProfilePictures, OnlyPngAndJpegWithinTheCapArriveScaledToTheSlot) {
    std::vector<std::string> arrived;
    FBManager::OnUserImageLoaded().Add([&](const FBManager::UserScore& u) { arrived.push_back(u->UserID); });
    std::vector<FBManager::UserScore> rows;
    // Row i carries id i + 1, so indexes 0 and 1 below are the good pictures and 2 to 6 the
    // refused ones.
    for (const char* id : {"1", "2", "3", "4", "5", "6", "7"}) rows.push_back(Load(id));
    ASSERT_TRUE(Settle(rows));
    // The answers come back in whatever order the server sends them.
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::string>{"1", "2"}));
    for (int i : {0, 1}) {
        ASSERT_NE(rows[i]->image, nullptr);
        EXPECT_EQ(rows[i]->image->width(), FBUserScore::imgWidth);
        EXPECT_EQ(rows[i]->image->height(), FBUserScore::imgHeight);
        EXPECT_EQ(rows[i]->pictureState, FBUserScore::PictureState::Loaded);
    }
    for (int i : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(rows[i]->UserID);
        EXPECT_EQ(rows[i]->image, nullptr);
        EXPECT_EQ(rows[i]->pictureState, FBUserScore::PictureState::Failed);
        EXPECT_FALSE(rows[i]->PictureAwaited());
    }
    // The bound is 240 and not 255 because scaling and blending may shift the colour a little.
    const auto& top = rows[0]->image->GetPixel(99, 99);
    EXPECT_GT(top.r, 240) << "the pattern's corner survives the scaling";
    EXPECT_GT(top.g, 240);
    auto traced = Traced("social");
    // Two successes and five errors account for all seven downloads.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "Picture true"), 2);
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "Picture error"), 5);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_NE(std::find(asked.begin(), asked.end(), "/1/picture?100x100"), asked.end());
    }
    EXPECT_EQ(world->Find(WWWTextureDownload::kObjectName), nullptr) << "every downloader has gone";
}

TEST_F(ProfilePictures, AnIdThatIsNotPlainIsNeverAskedFor) {
    auto row = Load("../1");
    // Already failed before any frame has run; no download was started.
    EXPECT_EQ(row->pictureState, FBUserScore::PictureState::Failed);
    // Gives a request sent by mistake the time to reach the server before the list is checked.
    RunFrames(5);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(asked.empty());
}

TEST_F(ProfilePictures, TheDecoderKeepsTheSameRulesForBytesAtHand) {
    // The cap is inclusive: 1024 pixels wide decodes, 1025 does not.
    EXPECT_TRUE(FBUserScore::DecodeProfilePicture(PngBytes(Pattern(1024, 8))));
    EXPECT_FALSE(FBUserScore::DecodeProfilePicture(PngBytes(Pattern(1025, 8))));
    // A 3 x 500 picture is stretched to 100 x 100; its proportions are not kept.
    auto picture = FBUserScore::DecodeProfilePicture(SdlBytes(Pattern(3, 500), true));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 100);
    EXPECT_EQ(picture->height(), 100);
}

}  // namespace
}  // namespace services_test
