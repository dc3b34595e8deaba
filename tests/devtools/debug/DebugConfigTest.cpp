// The config-cache tool's lists and downloads: which files it offers, what
// it keeps of a server's answers (and what it refuses), where the account
// goes, and what clearing the cache deletes.
#include "core/config/Config.h"
#include "core/config/ConfigSettings.h"
#include "core/data/GameData.h"
#include "engine/log/Trace.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/scene/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "devtools/debug/DebugConfig.h"
#include "devtools/debug/DebugSceneConfigNode.h"
#include "devtools/debug/DebugSceneView.h"
#include "tests/support/DataSandbox.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

using engine::DateTime;
using testing_support::DataSandbox;
using testing_support::LogCapture;
using Config = DebugConfig::Config;

DateTime Date(const char* iso) {
    DateTime t;
    EXPECT_TRUE(DateTime::ParseIso(iso, t)) << iso;
    return t;
}

std::string List(std::initializer_list<std::pair<const char*, const char*>> entries) {
    DebugConfig::AllConfigs list;
    for (auto [name, date] : entries) list.allConfigs.emplace_back(name, Date(date));
    return DebugConfig::Serialize(list);
}

// The shipped table with the first level's base level set: a copy the
// loads take whole (one that fails its checks is refused).
std::string LevelTable(int baseLevel) {
    std::string text = testing_support::ReadFile(std::string(GRUMBOLD_DATA) + "/LevelData.xml");
    const std::string first = "<baseLevel>1</baseLevel>";
    return text.replace(text.find(first), first.size(), "<baseLevel>" + std::to_string(baseLevel) + "</baseLevel>");
}

int FirstBaseLevel(const SerializableClasses::GameData& g) {
    return g.packs.empty() || g.packs[0].levels.empty() ? -1 : g.packs[0].levels[0].baseLevel;
}

// -- text forms --

TEST(DebugConfigText, AVersionListReadsBackWithoutItsRunTimeFlag) {
    DebugConfig::AllConfigs list;
    list.allConfigs.emplace_back("LevelData.xml", Date("2026-03-01T10:20:30"));
    list.allConfigs.back().cached = true;
    const std::string text = DebugConfig::Serialize(list);
    EXPECT_EQ(text.find("cached"), std::string::npos) << "the cached flag is never stored";
    auto back = DebugConfig::Deserialize(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->allConfigs.size(), 1u);
    EXPECT_EQ(back->allConfigs[0].fileName, "LevelData.xml");
    EXPECT_EQ(back->allConfigs[0].lastModified, Date("2026-03-01T10:20:30"));
    EXPECT_FALSE(back->allConfigs[0].cached);
}

TEST(DebugConfigText, UnusableEntriesAreLeftOutAndAListThatIsNoListIsNothing) {
    std::vector<std::string> problems;
    auto list = DebugConfig::Deserialize(
        "<AllConfigs><allConfigs>"
        "<Config><fileName>LevelData.xml</fileName><lastModified>yesterday</lastModified><cached>true</cached></Config>"
        "<Config><lastModified>2026-01-01T00:00:00</lastModified></Config>"
        "</allConfigs></AllConfigs>",
        &problems);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->allConfigs.size(), 1u) << "the entry without a name is left out";
    EXPECT_EQ(list->allConfigs[0].lastModified, DateTime{}) << "an unreadable date is the smallest date";
    EXPECT_FALSE(list->allConfigs[0].cached) << "a stored cached flag is not believed";
    EXPECT_EQ(problems.size(), 2u);
    for (const char* text : {"", "<html><body>502 Bad Gateway</body></html>", "<AllConfigs><allConfigs>"})
        EXPECT_FALSE(DebugConfig::Deserialize(text).has_value()) << text;
}

TEST(DebugConfigText, XmlDatesWithTheirZonesBecomeUtc) {
    struct Case {
        const char* text;
        const char* utc;  // nullptr: not a date
    };
    const Case cases[] = {
        {"2026-03-01T10:20:30", "2026-03-01T10:20:30"},
        {"2026-03-01T10:20:30Z", "2026-03-01T10:20:30"},
        {" 2026-03-01T10:20:30.1234567Z ", "2026-03-01T10:20:30"},
        {"2026-03-01T01:20:30+02:00", "2026-02-28T23:20:30"},
        {"2026-12-31T23:00:00-01:30", "2027-01-01T00:30:00"},
        {"2026-02-30T10:00:00", nullptr},
        {"2026-03-01T10:20:30+2", nullptr},
        {"2026-03-01", nullptr},
        {"2026-03-01T10:20:30.Z", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = DebugConfig::ReadXmlDateTime(c.text);
        ASSERT_EQ(t.has_value(), c.utc != nullptr);
        if (!t) continue;
        DateTime expected = Date(c.utc);
        expected.millisecond = t->millisecond;
        EXPECT_EQ(*t, expected);
    }
}

TEST(DebugConfigText, TheScreenShowsTheStoredTimePlusTwoHours) {
    EXPECT_EQ(Config("a.xml", Date("2026-03-01T10:20:30")).ToString(), "01.03 12:20");
    EXPECT_EQ(Config("a.xml", Date("2026-12-31T23:05:00")).ToString(), "01.01 01:05") << "across the new year";
    EXPECT_EQ(Config("a.xml", DateTime{}).ToString(), "01.01 02:00") << "the smallest date";
    const Config early("a.xml", Date("2026-01-01T00:00:00")), late("a.xml", Date("2026-01-01T00:00:01"));
    EXPECT_EQ(late.CompareTo(early), 1);
    EXPECT_EQ(early.CompareTo(late), -1);
    EXPECT_EQ(early.CompareTo(early), 0);
}

TEST(DebugConfigText, TheServersMdtmAnswerGivesTheFileTime) {
    struct Case {
        const char* replies;
        const char* utc;
    };
    const Case cases[] = {
        {"220 ready\r\n230 logged in\r\n213 20260301102030\r\n", "2026-03-01T10:20:30"},
        {"213 20260301102030.250\r\n", "2026-03-01T10:20:30"},
        {"550 No such file\r\n", nullptr},
        {"213 2026030110203\r\n", nullptr},
        {"213 20261301102030\r\n", nullptr},
        {"213 2026030110203X\r\n", nullptr},
        {"213 20260301102030.\r\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replies);
        auto t = DebugConfig::ReadMdtmAnswer(c.replies);
        ASSERT_EQ(t.has_value(), c.utc != nullptr);
        if (t) {
            EXPECT_EQ(*t, Date(c.utc));
        }
    }
}

TEST(DebugConfigText, OnlyTheCachedDataFilesMayBeFetchedAndOnlyAsTheirRecords) {
    for (const char* name : {"LevelData.xml", "CarSettings0.xml", "CarStartValue_4.xml", "ShopPricesCar12.xml"})
        EXPECT_TRUE(DebugConfig::IsCachedDataFile(name)) << name;
    for (const char* name : {"", "../LevelData.xml", "a\\LevelData.xml", "race/LevelData.xml", "LevelData",
                             "LevelData.xml.bak", "PriceConfigSettings.xml", "CarSettings.xml", "CarSettings01.xml",
                             "CarSettings-1.xml", "upload_settings.xml", "../x.xml"})
        EXPECT_FALSE(DebugConfig::IsCachedDataFile(name)) << name;
    EXPECT_EQ(DebugConfig::CheckDownload("LevelData.xml", LevelTable(7)), "");
    EXPECT_NE(DebugConfig::CheckDownload("LevelData.xml", "<html>404 Not Found</html>"), "");
    EXPECT_NE(DebugConfig::CheckDownload("CarSettings0.xml", LevelTable(7)), "") << "another record is not it";
    EXPECT_NE(DebugConfig::CheckDownload("../x.xml", LevelTable(7)), "");
    // A table the loads would refuse whole is not stored either.
    std::string unpayable = LevelTable(7);
    const std::string reward = "<reward>";
    unpayable.insert(unpayable.find(reward) + reward.size(), "-");
    EXPECT_NE(DebugConfig::CheckDownload("LevelData.xml", unpayable), "");
    std::string unreadable = LevelTable(7);
    unreadable.insert(unreadable.find(reward) + reward.size(), "abc");
    EXPECT_NE(DebugConfig::CheckDownload("LevelData.xml", unreadable), "");
}

TEST(DebugConfigText, AnAccountTravelsOnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://config.example.com/files/", true},   {"HTTPS://config.example.com/", true},
        {"http://127.0.0.1:8080/files/", true},          {"http://127.1.2.3/", true},
        {"http://localhost:9000/", true},                {"http://[::1]:9000/", true},
        {"http://config.example.com/files/", false},     {"http://127.0.0.1.example.com/", false},
        {"http://128.0.0.1/", false},                    {"ftp://127.0.0.1/", false},
        {"not an address", false},                       {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::MayCarryAccount(c.url), c.allowed) << c.url;
}

// -- the lists against each other --

struct Listing {
    const char* name;
    const char* local;
    bool cached;
    const char* server;
    bool listed;
};

TEST(DebugConfigLists, AServerFileIsOfferedWhenItIsNewerOrAlreadyCached) {
    const Listing cases[] = {
        {"newer on the server", "2026-01-01T00:00:00", false, "2026-02-01T00:00:00", true},
        {"the same dates, no cached copy", "2026-01-01T00:00:00", false, "2026-01-01T00:00:00", false},
        {"the same dates, cached", "2026-01-01T00:00:00", true, "2026-01-01T00:00:00", true},
        {"older on the server, cached", "2026-02-01T00:00:00", true, "2026-01-01T00:00:00", true},
        {"older on the server, not cached", "2026-02-01T00:00:00", false, "2026-01-01T00:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DebugConfig config;
        config.localConfigs.allConfigs.emplace_back("LevelData.xml", Date(c.local));
        config.localConfigs.allConfigs.back().cached = c.cached;
        config.serverConfigs.allConfigs.emplace_back("LevelData.xml", Date(c.server));
        auto available = config.GetAvailableConfigs();
        ASSERT_EQ(available.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(available[0].first, "LevelData.xml");
            EXPECT_EQ(available[0].second.local.cached, c.cached);
        }
    }
}

TEST(DebugConfigLists, NamesTheGameDoesNotListAndRepeatsAreLeftOut) {
    LogCapture log;
    DebugConfig config;
    config.localConfigs.allConfigs.emplace_back("LevelData.xml", Date("2026-01-01T00:00:00"));
    config.localConfigs.allConfigs.emplace_back("../x.xml", Date("2026-01-01T00:00:00"));
    for (const char* name : {"../x.xml", "LevelData.xml", "LevelData.xml", "CarSettings0.xml"})
        config.serverConfigs.allConfigs.emplace_back(name, Date("2026-06-01T00:00:00"));
    auto available = config.GetAvailableConfigs();
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0].first, "LevelData.xml");
    EXPECT_TRUE(log.Has("../x.xml")) << "a name that is not a data file is left out with a log line";
}

// -- downloads against a loopback server --

class DebugConfigServer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        server.server().Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            {
                std::lock_guard<std::mutex> lock(mutex);
                requested.push_back(name);
                authorization = req.get_header_value("Authorization");
            }
            if (name == "DebugVersions.txt") return res.set_content(serverList, "text/plain");
            if (name == "LevelData.xml") return res.set_content(LevelTable(7), "text/xml");
            if (name == "ShopPricesCar0.xml") return res.set_content("<html>maintenance</html>", "text/html");
            res.status = 404;
            res.set_content("<html>404 Not Found</html>", "text/html");
        });
        server.Start();
        sandbox.Write("DebugVersions.xml", List({{"LevelData.xml", "2026-01-01T00:00:00"},
                                                 {"CarSettings0.xml", "2026-01-01T00:00:00"},
                                                 {"ShopPricesCar0.xml", "2026-01-01T00:00:00"}}));
        sandbox.WriteAppData("upload_settings.xml", "<ConfigSettings><httpAddress>" + server.Url() +
                                                        "/files/</httpAddress><username>tester</username>"
                                                        "<password>s3cret</password></ConfigSettings>");
        http = world.AddSubsystem<engine::Http>();
        http->SetReachable(true);
        owner = world.CreateObject("owner")->AddComponent<engine::Component>();
    }
    void TearDown() override {
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
    }

    /// Runs frames until the routine has ended (the server answers on its own thread).
    void Run(engine::Routine routine) {
        auto id = owner->StartRoutine(std::move(routine));
        for (int i = 0; i < 2000 && owner->IsRoutineRunning(id); ++i) {
            world.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(owner->IsRoutineRunning(id)) << "no answer came";
    }
    bool Download(DebugConfig& config, const std::string& name) {
        bool stored = false, answered = false;
        Run(config.UpdateFile([&](bool ok) { stored = ok, answered = true; }, name));
        EXPECT_TRUE(answered);
        return stored;
    }
    std::vector<std::string> Traced(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (auto at = l.find(" " + kind + " "); at != std::string::npos) out.push_back(l.substr(at + kind.size() + 2));
        return out;
    }
    std::vector<std::string> Requested() {
        std::lock_guard<std::mutex> lock(mutex);
        return requested;
    }

    DataSandbox sandbox;
    testing_support::LoopbackServer server;
    engine::World world;
    engine::Http* http = nullptr;
    engine::Component* owner = nullptr;
    std::vector<std::string> trace;
    std::mutex mutex;
    std::vector<std::string> requested;
    std::string authorization;
    std::string serverList = List({{"LevelData.xml", "2026-06-01T00:00:00"},
                                   {"CarSettings0.xml", "2026-06-01T00:00:00"},
                                   {"../x.xml", "2026-06-01T00:00:00"}});
};

TEST_F(DebugConfigServer, ANewerFileIsListedStoredAndReadByTheNextLoadWithTheCacheOn) {
    DebugConfig config;
    ASSERT_TRUE(config.GetLocalConfigs());
    bool ok = false;
    Run(config.GetServerConfigs(&ok));
    ASSERT_TRUE(ok);
    EXPECT_EQ(authorization, "Basic dGVzdGVyOnMzY3JldA==") << "the account goes to this machine";
    auto available = config.GetAvailableConfigs();
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0].first, "LevelData.xml");
    EXPECT_EQ(available[1].first, "CarSettings0.xml");

    EXPECT_TRUE(Download(config, "LevelData.xml"));
    EXPECT_EQ(Traced("cache"), std::vector<std::string>{"LevelData.xml stored"});
    EXPECT_EQ(testing_support::ReadFile(sandbox.appData / "LevelData.xml"), LevelTable(7));
    EXPECT_TRUE(config.localConfigs.allConfigs[0].cached);
    EXPECT_GT(config.localConfigs.allConfigs[0].lastModified, Date("2026-01-01T00:00:00"));

    sandbox.Write("LevelData.xml", LevelTable(1));
    ConfigSettings::Instance().useCache = false;
    EXPECT_EQ(FirstBaseLevel(::Config::Load<SerializableClasses::GameData>("LevelData")), 1);
    ConfigSettings::Instance().useCache = true;
    EXPECT_EQ(FirstBaseLevel(::Config::Load<SerializableClasses::GameData>("LevelData")), 7);
}

TEST_F(DebugConfigServer, AnErrorPageOrATextThatIsNotTheRecordLeavesTheOldCopy) {
    LogCapture log;
    sandbox.WriteAppData("CarSettings0.xml", "the old copy");
    sandbox.WriteAppData("ShopPricesCar0.xml", "the old copy");
    DebugConfig config;
    config.GetLocalConfigs();
    EXPECT_FALSE(Download(config, "CarSettings0.xml")) << "404";
    EXPECT_FALSE(Download(config, "ShopPricesCar0.xml")) << "200, but not a ShopData";
    EXPECT_EQ((Traced("cache")), (std::vector<std::string>{"CarSettings0.xml refused", "ShopPricesCar0.xml refused"}));
    EXPECT_EQ(testing_support::ReadFile(sandbox.appData / "CarSettings0.xml"), "the old copy");
    EXPECT_EQ(testing_support::ReadFile(sandbox.appData / "ShopPricesCar0.xml"), "the old copy");
    EXPECT_EQ(log.Count("the copy before stays"), 2);
}

TEST_F(DebugConfigServer, AHostileNameIsNeitherFetchedNorWritten) {
    LogCapture log;
    DebugConfig config;
    config.GetLocalConfigs();
    config.localConfigs.allConfigs.emplace_back("../x.xml", Date("2026-01-01T00:00:00"));
    EXPECT_FALSE(Download(config, "../x.xml"));
    EXPECT_FALSE(Download(config, "PriceConfigSettings.xml")) << "a data file the list does not hold";
    EXPECT_TRUE(Requested().empty());
    EXPECT_TRUE(Traced("cache").empty());
    EXPECT_FALSE(std::filesystem::exists(sandbox.appData.parent_path() / "x.xml"));
    EXPECT_EQ(log.Count("was refused"), 2);
}

TEST_F(DebugConfigServer, WithoutNetworkTheListIsEmptyWithOneLineAndADownloadEndsAtOnce) {
    LogCapture log;
    http->SetReachable(false);
    DebugConfig config;
    config.GetLocalConfigs();
    bool ok = true;
    Run(config.GetServerConfigs(&ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(config.serverConfigs.allConfigs.empty());
    EXPECT_EQ(log.Count("warning: Network is not reachable"), 1) << "offline is expected: a warning, no error";
    EXPECT_FALSE(Download(config, "LevelData.xml"));
    EXPECT_EQ(log.Count("error: "), 0) << log.All();
    EXPECT_TRUE(Requested().empty());
}

TEST_F(DebugConfigServer, AServerListThatCannotBeHadOrReadIsAnEmptyList) {
    for (const char* answer : {"", "<html>maintenance</html>"}) {
        SCOPED_TRACE(answer);
        serverList = answer;
        LogCapture log;
        DebugConfig config;
        bool ok = true;
        Run(config.GetServerConfigs(&ok));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(config.serverConfigs.allConfigs.empty());
        EXPECT_EQ(log.Count("nothing is listed"), 1);
    }
}

TEST_F(DebugConfigServer, TheAccountIsNotSentToAPlainAddressElsewhere) {
    // The same server, named so that it is not this machine by its address:
    // the request fails to connect, but the point is what it would carry.
    ConfigSettings::Instance().httpAddress = "http://config.invalid/files/";
    LogCapture log;
    DebugConfig config;
    Run(config.GetServerConfigs());
    EXPECT_TRUE(log.Has("the request goes without the account"));
    EXPECT_FALSE(log.Has("s3cret"));
}

TEST_F(DebugConfigServer, ClearingDeletesOnlyTheListedCopies) {
    for (const char* name : {"LevelData.xml", "CarSettings0.xml", "upload_settings.xml", "notes.xml", "Other.xml"})
        if (std::string(name) != "upload_settings.xml") sandbox.WriteAppData(name, "x");
    DebugConfig::ClearCache();
    EXPECT_FALSE(std::filesystem::exists(sandbox.appData / "LevelData.xml"));
    EXPECT_FALSE(std::filesystem::exists(sandbox.appData / "CarSettings0.xml"));
    for (const char* kept : {"upload_settings.xml", "notes.xml", "Other.xml"})
        EXPECT_TRUE(std::filesystem::exists(sandbox.appData / kept)) << kept;
    EXPECT_EQ((Traced("cache")), (std::vector<std::string>{"LevelData.xml cleared", "CarSettings0.xml cleared"}));
}

TEST_F(DebugConfigServer, TheLocalListMarksTheCachedCopiesWithTheirWriteTimes) {
    sandbox.WriteAppData("CarSettings0.xml", "x");
    DebugConfig config;
    ASSERT_TRUE(config.GetLocalConfigs());
    ASSERT_EQ(config.localConfigs.allConfigs.size(), 3u);
    EXPECT_FALSE(config.localConfigs.allConfigs[0].cached);
    EXPECT_TRUE(config.localConfigs.allConfigs[1].cached);
    EXPECT_GT(config.localConfigs.allConfigs[1].lastModified, Date("2026-01-01T00:00:00"));
    sandbox.Write("DebugVersions.xml", "<html>");
    LogCapture log;
    EXPECT_FALSE(config.GetLocalConfigs());
    EXPECT_TRUE(config.localConfigs.allConfigs.empty());
    EXPECT_TRUE(log.Has("is not a version list"));
}


// -- the screen --

class DebugSceneScreen : public DebugConfigServer {
protected:
    void Open() {
        world.scenes().Register("DebugSceneView", BuildDebugSceneView);
        world.scenes().LoadScene("DebugSceneView");
        world.RunFrame(1.0 / 60.0);
        view = world.FindObjectOfType<DebugSceneView>();
        ASSERT_NE(view, nullptr);
        Settle();
    }
    /// Frames until the veil is down.
    void Settle() {
        for (int i = 0; i < 2000 && Busy(); ++i) {
            world.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(Busy());
    }
    bool Busy() {
        world.RunFrame(1.0 / 60.0);
        auto* v = world.FindObjectOfType<DebugSceneView>();
        return !v || !v->config || (v->loader.Get() && v->loader->activeSelf());
    }
    struct Row {
        std::string name, cacheDate, button;
        bool enabled;
        std::size_t listeners;
    };
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (const auto& h : view->allNodes) {
            auto* n = h.Get();
            if (!n) continue;
            rows.push_back({n->nameText->text, n->cacheDateText->text, n->loadButtonText->text,
                            n->loadButton->enabled(), n->loadButton->onClick.listenerCount()});
        }
        return rows;
    }
    DebugSceneView* view = nullptr;
};

TEST_F(DebugSceneScreen, RowsShowTheDatesAndOnlyNewerServerCopiesTakeAPress) {
    sandbox.Write("DebugVersions.xml", List({{"LevelData.xml", "2026-01-01T00:00:00"},
                                             {"CarSettings0.xml", "2026-01-01T00:00:00"},
                                             {"CarStartValue_0.xml", "2026-01-01T00:00:00"}}));
    sandbox.WriteAppData("CarSettings0.xml", "a copy");
    sandbox.WriteAppData("CarStartValue_0.xml", "a copy");
    // The cached copies' dates are their write times: now.
    serverList = List({{"LevelData.xml", "2026-01-02T08:00:00"},
                       {"CarSettings0.xml", "2099-01-01T00:00:00"},
                       {"CarStartValue_0.xml", "2026-01-01T00:00:00"}});
    Open();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "LevelData.xml");
    EXPECT_EQ(rows[0].cacheDate, "");
    EXPECT_EQ(rows[0].button, "02.01 10:00");
    EXPECT_TRUE(rows[0].enabled);
    EXPECT_EQ(rows[1].button, "01.01 02:00");
    EXPECT_NE(rows[1].cacheDate, "") << "cached: its copy's date";
    EXPECT_EQ(rows[2].button, "") << "an older server copy";
    EXPECT_FALSE(rows[2].enabled);
    EXPECT_EQ(rows[2].listeners, 0u) << "nothing, not even load all, fetches an older server copy";

    view->loadAllButton->onClick.Invoke();
    Settle();
    for (int i = 0; i < 20; ++i) world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"DebugVersions.txt", "LevelData.xml", "CarSettings0.xml"}));
    rows = Rows();
    EXPECT_EQ(rows[0].cacheDate, "02.01 10:00") << "a loaded row shows the server's date as its cache date";
    EXPECT_FALSE(rows[0].enabled);
}

TEST_F(DebugSceneScreen, ARefusedDownloadLeavesItsRowAsItWasAndPressableAgain) {
    sandbox.WriteAppData("CarSettings0.xml", "a copy");  // the server answers 404 for it
    serverList = List({{"LevelData.xml", "2026-06-01T00:00:00"}, {"CarSettings0.xml", "2099-01-01T00:00:00"}});
    Open();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].name, "CarSettings0.xml");
    const std::string copyDate = rows[1].cacheDate;
    ASSERT_NE(copyDate, "");
    view->allNodes[1]->loadButton->onClick.Invoke();
    Settle();
    rows = Rows();
    EXPECT_EQ(rows[1].cacheDate, copyDate) << "the copy before stays, and so does its date";
    EXPECT_EQ(rows[1].button, "01.01 02:00");
    EXPECT_TRUE(rows[1].enabled);

    view->allNodes[0]->loadButton->onClick.Invoke();  // LevelData.xml is stored
    Settle();
    rows = Rows();
    EXPECT_EQ(rows[0].cacheDate, "01.06 02:00");
    EXPECT_FALSE(rows[0].enabled);
}

TEST_F(DebugSceneScreen, AnEmptyListSaysWhetherTheServerWasReached) {
    struct Case {
        const char* name;
        bool reachable;
        const char* note;
    };
    for (const Case c : {Case{"offline", false, DebugSceneView::kNotReached},
                         Case{"nothing newer", true, DebugSceneView::kNothingNewer}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        http->SetReachable(c.reachable);
        serverList = List({{"LevelData.xml", "2020-01-01T00:00:00"}});
        Open();
        EXPECT_TRUE(view->allNodes.empty());
        ASSERT_TRUE(view->emptyNote->activeSelf());
        EXPECT_EQ(view->emptyNote->GetComponent<engine::Text>()->text, c.note);
        EXPECT_EQ(log.Count("error: "), 0) << log.All();
    }
}

TEST_F(DebugSceneScreen, AtEqualDatesOnlyACachedCopyIsListedAndLoadAllStillFetchesIt) {
    sandbox.WriteAppData("CarSettings0.xml", "a copy");
    // The cached copy written on a whole second, so that the server can carry its very date.
    const auto copy = sandbox.appData / "CarSettings0.xml";
    std::filesystem::last_write_time(
        copy, std::chrono::time_point_cast<std::chrono::seconds>(std::filesystem::last_write_time(copy)));
    DebugConfig probe;
    ASSERT_TRUE(probe.GetLocalConfigs());
    std::string cachedAt;
    for (const auto& c : probe.localConfigs.allConfigs)
        if (c.fileName == "CarSettings0.xml") cachedAt = c.lastModified.ToIso();
    ASSERT_FALSE(cachedAt.empty());
    serverList = List({{"LevelData.xml", "2026-01-01T00:00:00"}, {"CarSettings0.xml", cachedAt.c_str()}});
    Open();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u) << "the uncached file of the same date is not listed";
    EXPECT_EQ(rows[0].name, "CarSettings0.xml");
    EXPECT_NE(rows[0].cacheDate, "");
    EXPECT_EQ(rows[0].button, "");
    EXPECT_FALSE(rows[0].enabled) << "grey";
    EXPECT_EQ(rows[0].listeners, 1u);
    view->loadAllButton->onClick.Invoke();
    Settle();
    for (int i = 0; i < 20; ++i) world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"DebugVersions.txt", "CarSettings0.xml"}));
}

TEST_F(DebugSceneScreen, TheToggleSetsTheCacheForTheRunAndBackClosesTheScreenWithAWayBack) {
    Open();
    EXPECT_EQ(Rows().size(), 2u) << "LevelData.xml and CarSettings0.xml are newer on the server";
    ASSERT_FALSE(ConfigSettings::Instance().useCache);
    view->toggle->SetIsOn(true);
    EXPECT_TRUE(ConfigSettings::Instance().useCache);
    view->backButton->onClick.Invoke();
    for (int i = 0; i < 3; ++i) world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(world.FindObjectOfType<DebugSceneView>(), nullptr);
    engine::Object* reopen = world.Find("ClosedScreen/reopenButton");
    ASSERT_NE(reopen, nullptr) << "the closed screen offers to open it again";
}

}  // namespace
