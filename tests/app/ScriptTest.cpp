/*
 * Checks how script text becomes a list of commands, each with a line number, a time, a verb and
 * its arguments, without running any of them. Accepted scripts are compared argument by argument.
 * Rejected ones must throw UsageError with the file name, the line and the reason. Mistakes in
 * times, verbs, argument counts, key names and numbers are thus reported at parse time, before a
 * game starts.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace {

using app::Script;
using app::ScriptVerb;

TEST(ScriptTest, ReadsEveryCommandWithItsArguments) {
    const auto commands = Script::parse(
        "# a comment line\n"
        "\n"
        "0 click Canvas/Menu/Play   # trailing comment\n"
        "0.5 type NameField Big Al#1 # a comment\n"
        "1 call Menu/Shop:Vehicalselection.buy 3\n"
        "1 call GameManager.restart\n"
        "2 key down LeftShift\n"
        "2 axis Horizontal -0.5\n"
        "2.25 pointer move 10 20.5\n"
        "3 device clock 2026-12-23T05:04:09\n"
        "3 pause on\n"
        "4 print store TotalCash\n"
        "5 quit\r\n",
        "s.txt");
    ASSERT_EQ(commands.size(), 11u);
    const std::vector<std::pair<ScriptVerb, std::vector<std::string>>> expected = {
        {ScriptVerb::Click, {"Canvas/Menu/Play"}},
        {ScriptVerb::Type, {"NameField", "Big Al#1"}},
        {ScriptVerb::Call, {"Menu/Shop:Vehicalselection.buy", "3"}},
        {ScriptVerb::Call, {"GameManager.restart"}},
        {ScriptVerb::Key, {"down", "LeftShift"}},
        {ScriptVerb::Axis, {"Horizontal", "-0.5"}},
        {ScriptVerb::Pointer, {"move", "10", "20.5"}},
        {ScriptVerb::Device, {"clock", "2026-12-23T05:04:09"}},
        {ScriptVerb::Pause, {"on"}},
        {ScriptVerb::Print, {"store TotalCash"}},
        {ScriptVerb::Quit, {}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(commands[i].verb, expected[i].first) << i;
        EXPECT_EQ(commands[i].arguments, expected[i].second) << i;
    }
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_DOUBLE_EQ(commands[6].time, 2.25);
    // Arguments count from 0, and "move" is number 0, so 2 is the Y value.
    EXPECT_DOUBLE_EQ(commands[6].number(2), 20.5);
}

TEST(ScriptTest, PlaceTakesAPositionAndAnOptionalYaw) {
    // Exponents are accepted, so 1e2 reads as 100. A yaw outside one turn, such as -450.5, is kept
    // as written and not wrapped.
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"1 place Gameplay/Players/Car0 12.5 0.5 -30", {12.5, 0.5, -30}},
        {"1 place Car0 1e2 -0.25 3 90", {100, -0.25, 3, 90}},
        {"1 place Players/Car0 0 0 0 -450.5 # a comment", {0, 0, 0, -450.5}},
    };
    for (const auto& [line, numbers] : cases) {
        const auto commands = Script::parse(std::string(line) + "\n", "s.txt");
        ASSERT_EQ(commands.size(), 1u) << line;
        EXPECT_EQ(commands[0].verb, ScriptVerb::Place) << line;
        // The extra argument is the object's path, which comes first; the numbers therefore start
        // at index 1.
        ASSERT_EQ(commands[0].arguments.size(), numbers.size() + 1) << line;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_DOUBLE_EQ(commands[0].number(i + 1), numbers[i]) << line << " " << i;
    }
    EXPECT_EQ(Script::parse("0 place Players/Car0 1 2 3\n", "s.txt")[0].arguments[0],
              "Players/Car0");
}

TEST(ScriptTest, TypeWithoutTextEmptiesTheField) {
    const auto commands = Script::parse("1 type NameField\n", "s.txt");
    ASSERT_EQ(commands.size(), 1u);
    // The missing text becomes an empty second argument, so a type command has two arguments
    // either way.
    EXPECT_EQ(commands[0].arguments, (std::vector<std::string>{"NameField", ""}));
}

TEST(ScriptTest, RejectsBadLinesNamingFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"soon click Play", "\"soon\" is not a time"},
        {"-1 click Play", "is not a time"},
        {"1", "a command is missing"},
        {"1 jump", "unknown command \"jump\""},
        {"1 click", "wrong number of arguments; write click"},
        {"1 click A B", "wrong number of arguments"},
        {"1 call restart", "call needs Type.command"},
        {"1 key press W", "write key down|up KEY"},
        {"1 key down Hyperspace", "unknown key \"Hyperspace\""},
        {"1 axis Horizontal lots", "\"lots\" is not a number"},
        {"1 axis Horizontal 1e308", "\"1e308\" is too large"},
        {"1 axis Mouse\\ X -1e39", "wrong number of arguments"},
        {"1 axis MouseX -1e39", "\"-1e39\" is too large"},
        {"1 pointer move 1e308 5", "\"1e308\" is too large"},
        {"1 pointer down 5 -4e38", "\"-4e38\" is too large"},
        {"1 pointer tap 1 2", "write pointer down|up|move X Y"},
        {"1 pointer down 1", "wrong number of arguments"},
        {"1 device memory -5", "device memory needs a whole number"},
        {"1 device memory 1.5", "device memory needs a whole number"},
        {"1 device network maybe", "device network needs on or off"},
        {"1 device clock yesterday", "device clock needs an ISO-8601 time"},
        {"1 device battery 5", "write device memory N"},
        {"1 pause maybe", "\"maybe\" is not allowed here"},
        {"1 place", "wrong number of arguments; write place PATH X Y Z [YAW]"},
        {"1 place Car0 1 2", "wrong number of arguments"},
        {"1 place Car0 1 2 3 90 5", "wrong number of arguments"},
        {"1 place Car0 1 two 3", "\"two\" is not a number"},
        {"1 place Car0 1 2 3 east", "\"east\" is not a number"},
        {"1 place Car0 nan 2 3", "\"nan\" is not a number"},
        {"1 place Car0 1 inf 3", "\"inf\" is not a number"},
        {"1 place Car0 1 2 3 -inf", "\"-inf\" is not a number"},
        {"1 place Car0 1 2 1e39", "\"1e39\" is too large"},
        {"1 print", "print needs an expression"},
        {"1 quit now", "wrong number of arguments"},
    };
    for (const auto& [line, fragment] : cases) {
        try {
            Script::parse("0 print scene\n" + std::string(line) + "\n", "play.txt");
            ADD_FAILURE() << line << " was accepted";
        } catch (const app::UsageError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("play.txt:2: "), std::string::npos) << message;
            EXPECT_NE(message.find(fragment), std::string::npos) << line << ": " << message;
        }
    }
}

TEST(ScriptTest, TimesMustNotGoBack) {
    // Equal times are allowed, and such commands keep their order in the script.
    EXPECT_NO_THROW(Script::parse("1 quit\n1 quit\n", "s.txt"));
    try {
        Script::parse("2 print scene\n1 quit\n", "s.txt");
        ADD_FAILURE() << "accepted";
    } catch (const app::UsageError& error) {
        EXPECT_NE(std::string(error.what()).find("s.txt:2: the time goes back"), std::string::npos)
            << error.what();
    }
}

// A file that cannot be read raises the same UsageError as a bad line, with the path quoted in the
// message.
TEST(ScriptTest, MissingFileSaysSo) {
    try {
        Script::load("/nonexistent/folder/script.txt");
        ADD_FAILURE() << "accepted";
    } catch (const app::UsageError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("cannot read the script \"/nonexistent/folder/script.txt\""),
                  std::string::npos);
    }
}

}  // namespace
