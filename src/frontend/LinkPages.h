#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// The web pages the screens open in the system browser. Their addresses live in
// content/config/links.json, one member per page, so that they change without a build.
class LinkPages {
public:
    static constexpr std::string_view gameStore = "gameStore";
    static constexpr std::string_view developerStore = "developerStore";
    static constexpr std::string_view privacyPolicy = "privacyPolicy";
    // Other games of the developer, for the cross-promotion buttons.
    static constexpr std::string_view promotionCity = "promotionCity";
    static constexpr std::string_view promotionFarming = "promotionFarming";
    static constexpr std::string_view promotionTractor = "promotionTractor";

    // Opens the page in the system browser. A missing or broken file, or one without the
    // page, is reported to the log and opens nothing: a link must never stop the game.
    static void open(engine::Engine& engine, std::string_view page);

    // The page's address from a links file; throws ContentError naming the file and line.
    static std::string address(const std::filesystem::path& file, std::string_view page);
    // content/config/links.json in the game's content folder.
    static std::filesystem::path file();
};
