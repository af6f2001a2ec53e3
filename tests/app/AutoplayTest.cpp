#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Autoplay.h"
#include "app/SceneCatalog.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/ModeScript.h"
#include "platform/ads/RecordingAdverts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/UiSystem.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using app::Autoplay;

// What a stream receives while this lives.
class CapturedOutput {
public:
    explicit CapturedOutput(std::ostream& stream) : stream_(stream), kept_(stream.rdbuf()) {
        stream_.rdbuf(captured_.rdbuf());
    }
    ~CapturedOutput() { stream_.rdbuf(kept_); }
    std::string text() const { return captured_.str(); }

private:
    std::ostream& stream_;
    std::streambuf* kept_;
    std::ostringstream captured_;
};

const fs::path kContent = fs::path(CITYGAME_SOURCE_DIR) / "content";

struct Action {
    double time;  // unscaled seconds
    std::string text;
};

// The bot on one of the game's own screens, loaded from the content folder, with the UI in
// the frame and the bot's log lines kept with their times.
class BotWorld {
public:
    explicit BotWorld(Autoplay::Settings settings = {}) {
        engine::Engine& engine = world.engine();
        catalog.registerScenes(engine.scenes(), kContent);
        bot = std::make_unique<Autoplay>(engine, settings);
        engine.addFrameListener(*bot);
        ui = std::make_unique<engine::UiSystem>(engine, world.input());
        bot->watch(*ui);
        token = engine.log().addListener([this](const engine::LogMessage& message) {
            const std::string prefix = "autoplay: ";
            if (message.text.rfind(prefix, 0) == 0)
                actions.push_back({this->world.engine().time().unscaledTimeExact(),
                                   message.text.substr(prefix.size())});
        });
    }
    ~BotWorld() {
        world.engine().log().removeListener(token);
        ui.reset();
        world.engine().removeFrameListener(*bot);
    }

    void show(const std::string& scene) { world.engine().scenes().loadImmediately(scene); }
    // Frames until the bot has taken this many actions, or until `seconds` of unscaled time.
    void runUntil(std::size_t count, double seconds) {
        while (actions.size() < count && world.engine().time().unscaledTimeExact() < seconds)
            world.frame();
    }
    double now() { return world.engine().time().unscaledTimeExact(); }

    testing_support::TestWorld world;
    app::SceneCatalog catalog;
    std::unique_ptr<Autoplay> bot;
    std::unique_ptr<engine::UiSystem> ui;
    std::vector<Action> actions;
    int token = 0;
};

// Lenient by two looks: the bot glances at the screen, it does not read every frame.
constexpr double kLookSlack = 2 * Autoplay::kLookInterval;

// The menu's entry panel covers it until its advert is done.
constexpr double kMenuCoverGoes = MainMenu::kEntryAdvertDelay + MainMenu::kEntryPanelAfterAdvert;

TEST(AutoplayScreenTest, PressesAButtonAPauseAfterTheCoverOverItGoes) {
    BotWorld bot;
    bot.show("Mainmenu");
    bot.runUntil(1, kMenuCoverGoes + 3);
    ASSERT_EQ(bot.actions.size(), 1u);
    EXPECT_EQ(bot.actions[0].text, "clicks MainMenu.play");
    EXPECT_GE(bot.actions[0].time, kMenuCoverGoes + Autoplay::kPause);
    EXPECT_LE(bot.actions[0].time, kMenuCoverGoes + Autoplay::kPause + kLookSlack);
    bot.world.frame();
    EXPECT_EQ(bot.world.scene().name(), "Garage");
}

TEST(AutoplayScreenTest, NeverPressesAButtonAPlayerCouldNotReach) {
    struct Case {
        const char* name;
        void (*spoil)(engine::Button& play, MainMenu& menu, bool on);
    };
    const Case cases[] = {
        {"not interactable",
         [](engine::Button& play, MainMenu&, bool on) { play.interactable = !on; }},
        {"inactive",
         [](engine::Button& play, MainMenu&, bool on) { play.gameObject().SetActive(!on); }},
        {"under the settings panel",
         [](engine::Button&, MainMenu& menu, bool on) { menu.seting_panel->SetActive(on); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        BotWorld bot;
        bot.show("Mainmenu");
        engine::Button* play = engine::findButtonBoundTo(bot.world.scene(), "MainMenu.play");
        auto* menu = bot.world.scene().FindObjectOfType<MainMenu>();
        ASSERT_TRUE(play && menu && menu->seting_panel);
        each.spoil(*play, *menu, true);
        bot.runUntil(1, kMenuCoverGoes + 5);
        ASSERT_TRUE(bot.actions.empty()) << bot.actions.front().text;  // still on the menu

        each.spoil(*play, *menu, false);
        const double restored = bot.now();
        bot.runUntil(1, restored + 3);
        ASSERT_EQ(bot.actions.size(), 1u);
        EXPECT_EQ(bot.actions[0].text, "clicks MainMenu.play");
        EXPECT_GE(bot.actions[0].time, restored + Autoplay::kPause);
    }
}

TEST(AutoplayScreenTest, PlaysTheAskedLevelWhenOpenElseTheLastOpenOneBeforeIt) {
    struct Case {
        std::vector<std::string> savedKeys;  // set to 1
        int wanted;
        int played;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{}, 1, 0},                    // a fresh install has only the first level open
        {{"Level0"}, 1, 1},            // completing a level opens the next
        {{"Level0"}, 2, 1},            // the one whose completion opens the way on
        {{"dayunlock4"}, 3, 3},        // opened for a video
        {{"dayunlock4"}, 2, 0},        // an open level after the asked one is no way to it
        {{"Level0", "Level1"}, 9, 2},  // no such level: as far as the levels go
    };
    for (const Case& each : cases) {
        SCOPED_TRACE("wanted " + std::to_string(each.wanted));
        Autoplay::Settings settings;
        settings.goal.level = each.wanted;
        BotWorld bot(settings);
        for (const std::string& key : each.savedKeys) bot.world.store().SetInt(key, 1);
        LevelSelection::LevelNo = -1;
        bot.show("Level");
        bot.runUntil(1, 3);
        bot.world.frame();  // the press lands as the finger comes up

        ASSERT_FALSE(bot.actions.empty());
        EXPECT_EQ(bot.actions.back().text,
                  "clicks LevelSelection.SelectLevel " + std::to_string(each.played));
        EXPECT_EQ(LevelSelection::LevelNo, each.played);
        const bool fellBack = each.played != each.wanted;
        EXPECT_EQ(
            bot.world.log().contains("level " + std::to_string(each.wanted) +
                                     " is locked; choosing level " + std::to_string(each.played)),
            fellBack);
    }
    LevelSelection::LevelNo = 0;
}

TEST(AutoplayScreenTest, InAWindowItClosesAFullScreenAdvertBeforeTouchingTheScreen) {
    constexpr double kAdvertOpens = ModeScript::kEntryAdvertDelay;
    constexpr double kCoverGoes = kAdvertOpens + ModeScript::kEntryPanelAfterAdvert;
    constexpr double kAdvertClosable = kAdvertOpens + engine::RecordingAdverts::kDefaultCloseDelay;

    Autoplay::Settings headless;
    BotWorld blind(headless);
    blind.show("Mode");
    blind.runUntil(1, 20);
    ASSERT_EQ(blind.actions.size(), 1u) << "a headless run has no advert on screen";
    EXPECT_EQ(blind.actions[0].text, "clicks ModeScript.Vorlanmode");
    EXPECT_GE(blind.actions[0].time, kCoverGoes + Autoplay::kPause);
    EXPECT_LE(blind.actions[0].time, kCoverGoes + Autoplay::kPause + kLookSlack);

    Autoplay::Settings window;
    window.advertsOnScreen = true;
    BotWorld seeing(window);
    seeing.show("Mode");
    seeing.runUntil(2, 20);
    ASSERT_EQ(seeing.actions.size(), 2u);
    EXPECT_EQ(seeing.actions[0].text, "closes the interstitial advert");
    EXPECT_GE(seeing.actions[0].time, kAdvertClosable + Autoplay::kPause);
    EXPECT_LE(seeing.actions[0].time, kAdvertClosable + Autoplay::kPause + kLookSlack);
    EXPECT_EQ(seeing.actions[1].text, "clicks ModeScript.Vorlanmode");
    EXPECT_GE(seeing.actions[1].time, seeing.actions[0].time + Autoplay::kPause);
}

// Whole runs of the game, as `citygame --headless --autoplay` makes them, on the game's content
// with a store of their own.
class AutoplayRunTest : public ::testing::Test {
protected:
    fs::path store(const std::string& name) { return folder / (name + ".db"); }

    void save(const fs::path& path, const std::vector<std::string>& keys) {
        engine::Diagnostics diagnostics;
        engine::SqliteStore saved(diagnostics, path.string());
        for (const std::string& key : keys) saved.SetInt(key, 1);
        saved.Save();
    }

    std::string savedName(const fs::path& path) {
        engine::Diagnostics diagnostics;
        engine::SqliteStore saved(diagnostics, path.string());
        return saved.GetString("name");
    }

    // Runs the game; returns the trace's lines. The bot's progress lines are kept in
    // `progress`.
    std::vector<nlohmann::json> play(const fs::path& storePath, std::vector<std::string> extra,
                                     const std::string& traceName = "trace.jsonl", int status = 0) {
        const fs::path trace = folder / traceName;
        std::vector<std::string> arguments = {
            "--headless", "--autoplay",       "--content", kContent.string(),
            "--store",    storePath.string(), "--clock",   "2026-12-23T05:04:09",
            "--trace",    trace.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        {
            const CapturedOutput out(std::cout);
            EXPECT_EQ(app::Application::run(arguments, "test"), status);
            progress = splitLines(out.text());
        }
        std::vector<nlohmann::json> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    static std::string text(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // A content folder whose one screen has nothing on it to press.
    fs::path blankContent() {
        const fs::path content = folder / "content";
        fs::create_directories(content / "scenes");
        std::ofstream(content / "scenes" / "scenes.json") << R"(["Start"])";
        std::ofstream(content / "scenes" / "Start.json")
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})";
        return content;
    }

    static std::vector<std::string> splitLines(const std::string& text) {
        std::vector<std::string> found;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) found.push_back(line);
        return found;
    }

    testing_support::ScratchFolder scratch_{"citygame-autoplay"};
    fs::path folder = scratch_.path();
    std::vector<std::string> progress;
};

bool isAction(const nlohmann::json& line) {
    return line["ev"] == "log" && line["msg"].get<std::string>().rfind("autoplay: ", 0) == 0;
}

TEST_F(AutoplayRunTest, PlaysFromBootIntoTheChosenLevel) {
    struct Case {
        std::vector<std::string> savedKeys;
        int played;  // asked for level 1
    };
    const Case cases[] = {{{}, 0}, {{"Level0"}, 1}};
    for (const Case& each : cases) {
        SCOPED_TRACE("level " + std::to_string(each.played));
        const fs::path path = store("level" + std::to_string(each.played));
        save(path, each.savedKeys);
        // Long enough for the intro's fast-forward button of either level.
        const auto lines = play(path, {"--level", "1", "--seconds", "75"});

        std::vector<std::string> scenes, actions;
        double settled = 0;  // the last scene change or action
        for (const auto& line : lines) {
            const double t = line["t"];
            if (line["ev"] == "scene") {
                scenes.push_back(line["name"]);
                settled = t;
            } else if (isAction(line)) {
                const std::string action = line["msg"].get<std::string>().substr(10);
                if (action.find("is locked") != std::string::npos) continue;
                actions.push_back(action.substr(0, action.find(" into ")));
                EXPECT_GE(t + 1e-9, settled + Autoplay::kPause) << "too hasty: " << action;
                settled = t;
            }
        }
        EXPECT_EQ(scenes,
                  (std::vector<std::string>{"Boot", "Splash", "Profile", "DailyReward", "Mainmenu",
                                            "Garage", "GunSelect", "Mode", "Level", "Gameplay"}));
        EXPECT_EQ(actions, (std::vector<std::string>{
                               "clicks Splash.Acccept",
                               "types \"Autoplay\"",
                               "clicks PlayerData.loadscene",
                               "clicks DailyReward.ClaimReward",
                               "clicks DailyReward.CloseRewardPanel",
                               "clicks MainMenu.play",
                               "clicks Vehicalselection.SelectVehicle",
                               "clicks GunSelection.SelectVehicle",
                               "clicks ModeScript.Vorlanmode",
                               "clicks LevelSelection.SelectLevel " + std::to_string(each.played),
                               "clicks GameManager.forwardspeed",
                           }));
        bool staged = false, fastForward = false;
        for (const auto& line : lines) {
            if (line["ev"] == "active" && line["on"] == true)
                staged |= line["obj"] == "Gameplay/Levels/Level" + std::to_string(each.played);
            if (line["ev"] == "timescale") fastForward = line["value"] == 3.0;
        }
        EXPECT_TRUE(staged);
        EXPECT_TRUE(fastForward) << "the intro runs fast to the end of the run";
        EXPECT_EQ(savedName(path), "Autoplay");
    }
}

// From boot to level 0's complete panel: the bot drives the mission and wins the shoot-out.
// Coarse frames keep the run short; the bot must cope with them as with a slow phone.
TEST_F(AutoplayRunTest, PlaysLevelZeroToItsCompletePanel) {
    const fs::path path = store("complete");
    const auto lines = play(path, {"--level", "0", "--seconds", "240", "--dt", "0.05"});
    bool inLevel = false, complete = false;
    int cashBefore = -1, cashAfter = -1;
    for (const auto& line : lines) {
        const std::string event = line.value("ev", "");
        if (event == "scene") inLevel = line.value("name", "") == "Gameplay";
        if (event == "store" && line.value("key", "") == "TotalCash")
            (inLevel ? cashAfter : cashBefore) = line.value("value", -1);
        if (event == "active" && line.value("obj", "") == "Gameplay/Interface/CompletePanel")
            complete |= line.value("on", false);
    }
    EXPECT_TRUE(complete) << "the complete panel never showed";
    EXPECT_EQ(cashAfter, cashBefore + 500) << "the level pays 500";
    engine::Diagnostics diagnostics;
    engine::SqliteStore saved(diagnostics, path.string());
    EXPECT_EQ(saved.GetInt("Level0"), 1);
    EXPECT_EQ(saved.GetInt("TotalCash"), cashAfter);

    // One line a step on standard output, ending with the result; the run ends there.
    for (const char* step : {"level 0: on foot", "level 0: in Car4", "level 0: checkpoint 1 of 3",
                             "level 0: checkpoint 3 of 3", "level 0: 6 of 6 enemies down"})
        EXPECT_NE(std::find(progress.begin(), progress.end(), step), progress.end()) << step;
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().rfind("level 0: complete in ", 0), 0u) << progress.back();
    EXPECT_EQ(lines.back().value("ev", ""), "quit");
    EXPECT_LT(lines.back().value("t", 240.0), 240) << "the bot ends the run at its result";
}

// A first launch played through: the front end, every level with its complete panel's next,
// and back at the main menu after the last, within two hours of game time.
TEST_F(AutoplayRunTest, PlaysTheWholeGameFromAFirstLaunch) {
    const fs::path path = store("whole");
    const auto lines = play(path, {});
    std::vector<std::string> completed;
    for (const std::string& line : progress)
        if (line.find(": complete in ") != std::string::npos)
            completed.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(completed,
              (std::vector<std::string>{"level 0", "level 1", "level 2", "level 3", "level 4"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().rfind("game complete in ", 0), 0u) << progress.back();
    EXPECT_LT(lines.back().value("t", 1e9), 2 * 3600);
    std::string lastScene;
    for (const auto& line : lines)
        if (line.value("ev", "") == "scene") lastScene = line.value("name", "");
    EXPECT_EQ(lastScene, "Mainmenu");

    engine::Diagnostics diagnostics;
    engine::SqliteStore saved(diagnostics, path.string());
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(saved.GetInt("Level" + std::to_string(level)), 1) << level;
}

// The level's fail panel ends the run with the failure; a screen with nothing to press ends it
// as stuck. Both exit with 1.
TEST_F(AutoplayRunTest, EndsARunItCannotWinWithTheReason) {
    const fs::path script = folder / "fail.txt";
    std::ofstream(script) << "130 call GameManager.fail\n";
    play(store("failed"),
         {"--scene", "Gameplay", "--level", "0", "--dt", "0.05", "--script", script.string()},
         "failed.jsonl", 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().rfind("failed: level 0: the level failed as the bot ", 0), 0u)
        << progress.back();

    const fs::path content = blankContent();
    play(store("stuck"), {"--content", content.string(), "--dt", "0.5"}, "stuck.jsonl", 1);
    EXPECT_EQ(progress, (std::vector<std::string>{
                            "stuck: the Start screen: nothing to press, and no step for 300 s"}));
}

// A newcomer's first run on a machine without a display: no arguments at all, and the bot
// shows the game working (here on a screen it cannot get past, so that it ends soon).
TEST_F(AutoplayRunTest, WithNoDisplayAndNoArgumentsTheBotPlays) {
    const fs::path content = blankContent();
    const fs::path out = folder / "out.txt", err = folder / "err.txt";
    // The executable itself, as a newcomer starts it: the content folder is found as the
    // build names it, here through the environment.
    const std::string command = "env -u XDG_DATA_HOME SDL_VIDEODRIVER=dummy HOME='" +
                                folder.string() + "' CITYGAME_CONTENT='" + content.string() +
                                "' '" + CITYGAME_EXECUTABLE + "' >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int raw = std::system(command.c_str());

    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1) << text(err);
    EXPECT_NE(text(err).find("no display found; the autoplay bot plays the whole game headless"),
              std::string::npos)
        << text(err);
    EXPECT_EQ(text(out), "stuck: the Start screen: nothing to press, and no step for 300 s\n");
    EXPECT_TRUE(fs::exists(folder / ".local" / "share" / "citygame"))
        << "the first run keeps its progress in the user's data folder";
}

TEST_F(AutoplayRunTest, SameArgumentsGiveTheSameRun) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* shows;  // in the trace
    };
    const Case cases[] = {
        {"the front end", {"--seconds", "45"}, "\"name\":\"Gameplay\""},
        {"a level played through",
         {"--scene", "Gameplay", "--level", "0", "--dt", "0.05"},
         "level 0: complete in "},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        play(store(std::string(each.name) + " a"), each.arguments, "a.jsonl");
        play(store(std::string(each.name) + " b"), each.arguments, "b.jsonl");
        const std::string trace = text(folder / "a.jsonl");
        EXPECT_NE(trace.find(each.shows), std::string::npos);
        EXPECT_EQ(trace, text(folder / "b.jsonl"));
    }
}

}  // namespace
