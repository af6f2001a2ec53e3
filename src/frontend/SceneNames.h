#pragma once

#include <string_view>

// The names the front end loads its screens by. Each is a scene file in content/scenes and
// an entry of the build order.
struct SceneNames {
    static constexpr std::string_view splash = "Splash";
    static constexpr std::string_view profile = "Profile";
    static constexpr std::string_view dailyReward = "DailyReward";
    static constexpr std::string_view mainMenu = "Mainmenu";
    static constexpr std::string_view garage = "Garage";
    static constexpr std::string_view gunSelect = "GunSelect";
    static constexpr std::string_view mode = "Mode";
    static constexpr std::string_view level = "Level";
    static constexpr std::string_view gameplay = "Gameplay";
};
