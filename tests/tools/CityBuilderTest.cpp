/*
 * Checks the path from a city plan to scene text: a plan is written to a temporary file, read by
 * readPlan, turned into a JSON object tree by buildCity and put into a scene by replaceRoot. One
 * test holds the shipped scene against its own plan, one compares a two by two city with figures
 * worked out by hand, one feeds in broken plans, and the last pins the text layout of the
 * rewritten root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CityObjects.h"
#include "CityPlan.h"
#include "SceneLines.h"

namespace {

using citybuilder::Object;

const std::filesystem::path kSource = CITYGAME_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows up
// later, where the text is used.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One file per test, since the tests may run side by side.
std::filesystem::path writePlan(const std::string& text) {
    // current_test_info is null outside a running test, so call this from a test body. Calls
    // within one test share a file name: read each plan before writing the next.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto file = std::filesystem::temp_directory_path() /
                      (std::string("citybuilder-") + test->name() + "-plan.json");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is handed back.
    std::ofstream(file) << text;
    return file;
}

// Returns a reference into the given tree, which must outlive it. The first child with the name
// wins, so the equally named blocks are reached by index instead.
const Object& child(const Object& object, const std::string& name) {
    for (const Object& c : object.at("children"))
        if (c.at("name") == name) return c;
    throw std::runtime_error("no child " + name);
}

TEST(CityBuilder, TheShippedCityIsWhatItsPlanMakes) {
    const auto scene = kSource / "content" / "scenes" / "Gameplay.json";
    const std::string text = readText(scene);
    const auto plan = citybuilder::readPlan(kSource / "content" / "city" / "plan.json");
    // Compared as a bool because EXPECT_EQ would print both whole scenes on a failure. The match
    // is exact, so a change of layout or number format fails too.
    EXPECT_TRUE(citybuilder::replaceRoot(text, citybuilder::buildCity(plan)) == text)
        << "rebuild it: citybuilder content/city/plan.json content/scenes/Gameplay.json";
}

// The last map line lies at the origin's z and the line above it one pitch further: the blocks
// stand at z 20, the park at 60.
TEST(CityBuilder, ABlockAndAParkStandWhereThePlanPutsThem) {
    const auto plan = citybuilder::readPlan(writePlan(R"({
        "origin": [10, 20], "pitch": 40, "blockSize": 28, "seed": 3,
        "map": ["P.", "BB"],
        "blocks": {"10,20": ["sw 15 Brick", "ne 34 Teal"], "50,20": ["whole 8 Cream"]}})"));
    const Object city = citybuilder::buildCity(plan);
    const Object& blocks = child(city, "Blocks").at("children");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].at("transform").at("position"), Object::parse("[10, 0, 20]"));
    // Child 0 is the pavement and the buildings follow in plan order, so this is the 34 m one. Its
    // centre height is 0.12 of pavement plus 17.
    const Object& tall = blocks[0].at("children")[2];
    EXPECT_EQ(tall.at("transform").at("position"), Object::parse("[6, 17.12, 6]"))
        << "a quarter building stands on the pavement, 6 m into its quarter";
    EXPECT_EQ(tall.at("transform").at("scale"), Object::parse("[10.5, 34, 10.5]"));
    EXPECT_EQ(tall.at("components")[2].at("type"), "BoxCollider") << "buildings block the way";
    EXPECT_EQ(tall.at("children").size(), 4u) << "three window bands and a roof";
    EXPECT_EQ(blocks[1].at("children")[1].at("transform").at("scale"),
              Object::parse("[20, 8, 20]"));

    const Object& parks = child(city, "Parks").at("children");
    ASSERT_EQ(parks.size(), 1u);
    EXPECT_EQ(parks[0].at("transform").at("position"), Object::parse("[10, 0, 60]"));
    // Children 0 and 1 are the pavement and the lawn. The limit of 12 is half the 24 m lawn of a
    // 28 m park.
    for (std::size_t t = 2; t < parks[0].at("children").size(); ++t) {
        const Object& at = parks[0].at("children")[t].at("transform").at("position");
        EXPECT_LE(std::abs(at[0].get<double>()), 12.0) << "trees stand on the lawn";
        EXPECT_LE(std::abs(at[2].get<double>()), 12.0);
    }
    EXPECT_EQ(child(city, "StreetLamps").at("children").size(), 3u) << "a lamp at each cell in use";
    // Two cells of 40 m plus one road width of 12 m make 92.
    EXPECT_EQ(child(city, "Asphalt").at("transform").at("scale"), Object::parse("[92, 0.1, 92]"));
    EXPECT_EQ(child(city, "RoadMarkings").at("children").size(), 6u);
}

TEST(CityBuilder, ABrokenPlanIsRefusedWithWhatIsWrong) {
    const struct {
        const char* plan;
        const char* says;
    } cases[] = {
        {R"({"origin": [0, 0], "pitch": 40, "blockSize": 28, "map": ["BX"], "blocks": {}})", "'X'"},
        {R"({"origin": [0, 0], "pitch": 40, "blockSize": 28, "map": ["B", "BB"]})", "same length"},
        {R"({"origin": [0, 0], "pitch": 40, "blockSize": 28, "map": ["B"], "blocks": {}})",
         "lists no buildings"},
        {R"({"origin": [0, 0], "pitch": 40, "blockSize": 28, "map": ["B"],
             "blocks": {"0,0": ["up 10 Brick"]}})",
         "QUARTER HEIGHT MATERIAL"},
        {R"({"origin": [0, 0], "pitch": 40, "blockSize": 28, "map": ["P"],
             "blocks": {"0,0": ["sw 10 Brick"]}})",
         "not a block"},
        {R"({"origin": [0, 0], "pitch": 40, "blockSize": 40, "map": ["P"]})", "room for roads"},
        {R"({"origin": [0], "pitch": 40, "blockSize": 28, "map": ["P"]})", "\"origin\""},
        {R"({"origin": [0, 0], "pitch": 40, "blockSize": 28, "map": ["P"]}})", "parse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        // An exception of another type is not caught here and ends the test, so the remaining
        // cases would not run.
        try {
            citybuilder::readPlan(writePlan(c.plan));
            ADD_FAILURE() << "accepted";
        } catch (const citybuilder::PlanError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("-plan.json"), std::string::npos)
                << "names the file";
        }
    }
}

TEST(CityBuilder, OnlyTheCityRootIsRewritten) {
    const std::string scene =
        "{\"scene\": \"S\", \"objects\": [\n"
        "  {\"name\": \"Before\"},\n"
        "  {\"name\": \"City\", \"children\": [\n"
        "    {\"name\": \"Old\"}\n"
        "  ]},\n"
        "  {\"name\": \"After\"}\n"
        "]}\n";
    const Object city = Object::parse(
        R"({"name": "City", "children": [{"name": "New", "children": [{"name": "Leaf"}]}]})");
    // An object with children spreads them over lines of their own, two spaces deeper per level,
    // while a leaf stays on one line.
    EXPECT_EQ(citybuilder::replaceRoot(scene, city),
              "{\"scene\": \"S\", \"objects\": [\n"
              "  {\"name\": \"Before\"},\n"
              "  {\"name\": \"City\", \"children\": [\n"
              "    {\"name\": \"New\", \"children\": [\n"
              "      {\"name\": \"Leaf\"}\n"
              "    ]}\n"
              "  ]},\n"
              "  {\"name\": \"After\"}\n"
              "]}\n");
    EXPECT_THROW(citybuilder::replaceRoot("{\"objects\": [\n]}", city), std::runtime_error);
}

}  // namespace
