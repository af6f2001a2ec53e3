/*
 * Builds the front-end scenes from the real content files, so a mistake in a scene file shows up
 * here. It checks the order of the scene list, then that each screen holds its own class and opens
 * without complaint, and last that the placeholder screen leads back to the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/ContentError.h"

namespace {

using frontend_testing::ScreenWorld;

TEST(FrontEndScenes, TheBuildOrderStartsAtTheBootScene) {
    const auto names = engine::readSceneList(std::string(CITYGAME_SOURCE_DIR) + "/content/scenes");
    EXPECT_EQ(names, (std::vector<std::string>{"Boot", "Splash", "Profile", "DailyReward",
                                               "Mainmenu", "Garage", "GunSelect", "Mode", "Level",
                                               "Gameplay", "LevelSnow"}));
}

TEST(FrontEndScenes, EachScreenBuildsWithItsScreenClass) {
    struct Case {
        const char* scene;
        const char* screenClass;
    };
    // Gameplay is absent because the test world registers it without a scene file to build from.
    const Case cases[] = {
        {"Boot", "SplashAccount"},      {"Splash", "Splash"},     {"Profile", "PlayerData"},
        {"DailyReward", "DailyReward"}, {"Mainmenu", "MainMenu"}, {"Garage", "Vehicalselection"},
        {"GunSelect", "GunSelection"},  {"Mode", "ModeScript"},   {"Level", "LevelSelection"},
        {"LevelSnow", "SceneLoader"},
    };
    for (const Case& c : cases) {
        // A new world for each scene, so the log counts below belong to that scene alone.
        ScreenWorld screens;
        try {
            screens.open(c.scene);
        } catch (const engine::ContentError& error) {
            // Records the fault and goes on, so one broken file does not hide the others.
            ADD_FAILURE() << error.what();
            continue;
        }
        const auto* type = engine::ComponentType::find(c.screenClass);
        ASSERT_NE(type, nullptr) << c.screenClass;
        int found = 0;
        for (engine::GameObject* object : screens.scene().objectsInHierarchyOrder())
            found += object->GetComponent(*type) != nullptr;
        // Exactly one: a second copy of the screen class is as wrong as none.
        EXPECT_EQ(found, 1) << c.scene;
        EXPECT_EQ(screens.log().count(engine::LogLevel::Error), 0) << c.scene;
        EXPECT_EQ(screens.log().count(engine::LogLevel::Warning), 0) << c.scene;
    }
}

TEST(FrontEndScenes, TheComingSoonScreenLeadsBackToTheMenu) {
    ScreenWorld screens;
    screens.open("LevelSnow");
    EXPECT_EQ(screens.text("Message"), "Coming soon");
    ASSERT_TRUE(screens.click("MenuButton"));
    screens.world().frame();
    EXPECT_EQ(screens.sceneName(), "Mainmenu");
}

}  // namespace
