/*
 * Checks how page names turn into web addresses, first against the game's own link file and then
 * against a scratch file whose text the test rewrites for each fault. The fixture turns a thrown
 * ContentError into its message, so a test can compare the whole text with its file and line. The
 * last test goes through a running world, where the fault has to reach the log instead of the
 * caller.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScreenWorld.h"
#include "frontend/LinkPages.h"
#include "platform/core/ContentError.h"

namespace {

namespace fs = std::filesystem;
using frontend_testing::ScreenWorld;

class LinkPagesFile : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run side by side out of each other's
    // file.
    fs::path file =
        fs::path(::testing::TempDir()) / ("links-" + std::to_string(getpid()) + ".json");

    // Removing a file that is already gone is no error, so a test may delete it first.
    void TearDown() override { fs::remove(file); }
    void write(const std::string& text) { std::ofstream(file) << text; }
    std::string failure(std::string_view page) {
        try {
            LinkPages::address(file, page);
        } catch (const engine::ContentError& error) {
            return error.what();
        }
        // Reached only when the lookup succeeds, so a missing fault shows up as a readable
        // mismatch.
        return "no error";
    }
};

TEST_F(LinkPagesFile, EveryPageOfTheGameHasAWebAddress) {
    for (std::string_view page :
         {LinkPages::gameStore, LinkPages::developerStore, LinkPages::privacyPolicy,
          LinkPages::promotionCity, LinkPages::promotionFarming, LinkPages::promotionTractor}) {
        const std::string address = LinkPages::address(LinkPages::file(), page);
        EXPECT_TRUE(address.starts_with("https://")) << page << ": " << address;
    }
}

TEST_F(LinkPagesFile, FaultsNameTheFileAndLine) {
    write("{\n  \"gameStore\": \"https://a.example\",\n  \"privacyPolicy\": 7\n}\n");
    EXPECT_EQ(LinkPages::address(file, "gameStore"), "https://a.example");
    // The 7 stands on the third line, after the brace and gameStore, hence ":3:".
    EXPECT_EQ(failure("privacyPolicy"),
              file.string() + ":3: field \"privacyPolicy\": an address must be a string");
    EXPECT_EQ(failure("developerStore"),
              file.string() + ":1: no address for the page \"developerStore\"");

    write("[\"https://a.example\"]");
    EXPECT_EQ(failure("gameStore"), file.string() + ":1: expected an object of page addresses");

    write("{\"gameStore\": ");
    EXPECT_NE(failure("gameStore").find(file.string() + ":1:"), std::string::npos);

    fs::remove(file);
    EXPECT_NE(failure("gameStore").find("cannot be read"), std::string::npos);
}

// A broken link must not stop the game: the fault goes to the log and nothing opens.
TEST(LinkPagesOpen, AFaultIsLoggedAndOpensNothing) {
    ScreenWorld screens;
    LinkPages::open(screens.engine(), "noSuchPage");
    EXPECT_TRUE(screens.device().openedURLs().empty());
    EXPECT_EQ(screens.log().count(engine::LogLevel::Error, "noSuchPage"), 1);
}

}  // namespace
