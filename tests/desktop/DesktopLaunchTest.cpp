// Runs the real citygame executable in a window (off-screen under CI) and reads back what it
// showed. These runs take real seconds: the boot and splash screens wait as a player would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "desktop/DesktopFixture.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/ScratchFolder.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

const fs::path kScenes = fs::path(CITYGAME_SOURCE_DIR) / "content" / "scenes";
constexpr engine::Vector2 kWindow{1280, 720};

// One of the game's scene files, loaded as the game loads it, to say where its widgets lie
// and what colour they are painted.
class SceneLayout {
public:
    explicit SceneLayout(const std::string& name) {
        world_.addScene(name, engine::sceneBuilder(kScenes / (name + ".json")));
        world_.engine().scenes().loadImmediately(name);
    }

    // By path below the scene ("Canvas/PrivacyPanel/Window"), active or not.
    const engine::GameObject& object(const std::string& path) const {
        const std::string full = world_.scene().name() + "/" + path;
        for (const engine::GameObject* candidate : world_.scene().objectsInHierarchyOrder())
            if (candidate->path() == full) return *candidate;
        throw std::runtime_error("no object " + full);
    }
    engine::Rect rect(const std::string& path) const {
        return engine::RectTransform::screenRectOf(object(path), kWindow);
    }
    engine::Color colour(const std::string& path) const {
        const auto* image = object(path).GetComponent<engine::Image>();
        if (!image) throw std::runtime_error(path + " has no image");
        return image->color;
    }

private:
    mutable testing_support::TestWorld world_;
};

// The colour of a plain button's face: beside its label, on the middle row where the
// button's shading is neutral.
engine::Color buttonFace(const Picture& picture, engine::Rect button) {
    return picture.at(button.x + button.width * 0.1f, button.center().y);
}

class DesktopLaunchTest : public ::testing::Test {
protected:
    static std::string quoted(const std::string& argument) {
        std::string result = "'";
        for (char c : argument) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return result + "'";
    }

    // A windowed run on a fresh store of its own that ends with a screenshot; the exit status.
    int launch(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--store", (folder / "store.db").string(),
                                           "--screenshot", (folder / "last.png").string()});
        // Mesa's GL keeps allocations to the end of the process; the leak check would fail
        // the game for them.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 " + quoted(CITYGAME_EXECUTABLE);
        for (const auto& argument : arguments) command += " " + quoted(argument);
        command += " >" + quoted((folder / "stdout.txt").string()) + " 2>" +
                   quoted((folder / "stderr.txt").string());
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string read(const std::string& name) const {
        std::ifstream file(folder / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    Picture picture() const { return Picture::load((folder / "last.png").string()); }

    // The values of the trace's print events for this expression, in order.
    std::vector<std::string> printed(const std::string& expression) const {
        std::vector<std::string> values;
        std::istringstream in(read("trace.jsonl"));
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["ev"] == "print" && event["expr"] == expression)
                values.push_back(event["value"].get<std::string>());
        }
        return values;
    }

    testing_support::ScratchFolder scratch_{"citygame-desktop"};
    fs::path folder = scratch_.path();
};

TEST_F(DesktopLaunchTest, AFirstLaunchShowsThePrivacyPanel) {
    if (!app::desktop::DesktopFrontEnd::displayAvailable()) GTEST_SKIP() << "no display";
    ASSERT_EQ(launch({"--seconds", "12"}), 0) << read("stderr.txt");
    const Picture shown = picture();
    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(shown.height, 720);

    const SceneLayout splash("Splash");
    const std::string window = "Canvas/PrivacyPanel/Window";
    const engine::Rect panel = splash.rect(window);
    const engine::Color panelColour = splash.colour(window);
    EXPECT_GT(shown.distinctColours(), 20);
    // The window's own colour at its left margin, clear of the message.
    EXPECT_TRUE(near(shown.at(panel.x + panel.width * 0.03f, panel.center().y), panelColour));
    for (const char* button : {"AcceptButton", "PrivacyButton"}) {
        const std::string path = window + "/" + button;
        EXPECT_TRUE(near(buttonFace(shown, splash.rect(path)), splash.colour(path))) << button;
    }
    // The splash's subtitle lies behind the window and must not show through it: its middle
    // band, where the two overlap, holds nothing but the window's colour.
    const engine::Rect subtitle = splash.rect("Canvas/Studio");
    int through = 0;
    const float left = std::max(subtitle.x, panel.x),
                right = std::min(subtitle.xMax(), panel.xMax());
    ASSERT_LT(left + 100, right);
    for (float x = left; x < right; x += 2)
        for (float y = subtitle.center().y - 12; y <= subtitle.center().y + 12; y += 2)
            if (!near(shown.at(x, y), panelColour, 6)) ++through;
    EXPECT_EQ(through, 0);
}

TEST_F(DesktopLaunchTest, AcceptingTheProfileAndTheRewardReachesTheMainMenu) {
    if (!app::desktop::DesktopFrontEnd::displayAvailable()) GTEST_SKIP() << "no display";
    // Real seconds: the privacy panel is up at 10 s, each screen hands over about a second
    // after its button, the profile opens behind its loading panel for 6 s and the menu for
    // 4 s. Offline, so that no advert covers the menu.
    write("first.script",
          "11.0 click AcceptButton\n"
          "13.0 type NameField Ann\n"
          "18.5 click ContinueButton\n"
          "21.0 click ClaimButton\n"
          "22.0 click CollectButton\n"
          "27.0 print scene\n"
          "27.1 print MainMenu.loadname.text\n"
          "27.5 quit\n");
    ASSERT_EQ(launch({"--offline", "--script", (folder / "first.script").string(), "--trace",
                      (folder / "trace.jsonl").string()}),
              0)
        << read("stderr.txt");

    EXPECT_EQ(printed("scene"), std::vector<std::string>{"Mainmenu"});
    EXPECT_EQ(printed("MainMenu.loadname.text"), std::vector<std::string>{"Ann"});
    const Picture shown = picture();
    ASSERT_EQ(shown.width, 1280);
    const SceneLayout menu("Mainmenu");
    for (const char* button : {"PlayButton", "GarageButton", "ExitButton"}) {
        const std::string path = std::string("Canvas/") + button;
        EXPECT_TRUE(near(buttonFace(shown, menu.rect(path)), menu.colour(path))) << button;
    }
    // The play button's label is drawn on its face.
    const engine::Rect play = menu.rect("Canvas/PlayButton");
    int white = 0;
    for (float x = play.x; x < play.xMax(); x += 2)
        if (near(shown.at(x, play.center().y), {1, 1, 1}, 24)) ++white;
    EXPECT_GT(white, 5);
}

}  // namespace
}  // namespace desktop_test
