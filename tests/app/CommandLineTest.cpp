/*
 * Checks how the argument list of a run becomes an options value, by calling parseCommandLine
 * directly without starting the program. One test gives a long list that sets many options at
 * once, the next covers what is left at its default and the other modes, and the last feeds bad
 * lists through a table and looks at the text of the UsageError. The parser takes the arguments
 * without the program name, so an empty list is a plain game run.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using app::Mode;
using app::parseCommandLine;

// Mixes the two ways of giving a value: --level=2 joins it with an equals sign, the others put it
// in the next argument. The lone "-" after --trace must be taken as a value although it begins
// with a dash.
TEST(CommandLineTest, ReadsAGameRun) {
    const auto options = parseCommandLine({"--headless",
                                           "--scene",
                                           "Mainmenu",
                                           "--level=2",
                                           "--store",
                                           "/tmp/s.db",
                                           "--script",
                                           "play.txt",
                                           "--frames",
                                           "120",
                                           "--dt",
                                           "0.02",
                                           "--memory-mb",
                                           "2048",
                                           "--offline",
                                           "--clock",
                                           "2026-12-23T05:04:09",
                                           "--trace",
                                           "-",
                                           "--seed",
                                           "7",
                                           "--content",
                                           "c"});
    EXPECT_EQ(options.mode, Mode::Game);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scene, "Mainmenu");
    EXPECT_EQ(options.level, 2);
    EXPECT_EQ(options.storePath, "/tmp/s.db");
    EXPECT_EQ(options.scriptPath, "play.txt");
    EXPECT_EQ(options.frames, 120);
    // Stays unset because the run is limited by --frames; the table of bad arguments shows that
    // the two limits exclude each other.
    EXPECT_FALSE(options.seconds);
    EXPECT_DOUBLE_EQ(options.frameTime, 0.02);
    EXPECT_EQ(options.memoryMB, 2048);
    EXPECT_TRUE(options.offline);
    EXPECT_EQ(options.clock, engine::DateTime::fromCivil(2026, 12, 23, 5, 4, 9));
    EXPECT_EQ(options.tracePath, "-");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.contentDirectory, "c");
}

TEST(CommandLineTest, DefaultsAndModes) {
    const auto plain = parseCommandLine({});
    EXPECT_EQ(plain.mode, Mode::Game);
    EXPECT_FALSE(plain.headless);
    EXPECT_DOUBLE_EQ(plain.frameTime, 1.0 / 60.0);
    EXPECT_EQ(plain.seed, 1u);
    EXPECT_EQ(parseCommandLine({"--help"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).mode, Mode::Version);
    EXPECT_EQ(parseCommandLine({"store", "dump", "--store", "x.db"}).mode, Mode::StoreDump);
    // The store path may come before the words store get KEY, while the dump line above puts it
    // after them.
    const auto get = parseCommandLine({"--store", "x.db", "store", "get", "TotalCash"});
    EXPECT_EQ(get.mode, Mode::StoreGet);
    EXPECT_EQ(get.storeKey, "TotalCash");
    EXPECT_EQ(get.storePath, "x.db");
    EXPECT_DOUBLE_EQ(*parseCommandLine({"--seconds", "2.5"}).seconds, 2.5);
    // The ends of the frame-time range, and the longest run it allows.
    EXPECT_DOUBLE_EQ(parseCommandLine({"--dt", "0.0001"}).frameTime, 1e-4);
    EXPECT_DOUBLE_EQ(parseCommandLine({"--dt", "1"}).frameTime, 1.0);
    // At 1 second a frame, 1e15 seconds is 1e15 frames, exactly the limit. The error speaks of
    // more than that number, so the limit itself must pass.
    EXPECT_DOUBLE_EQ(*parseCommandLine({"--dt", "1", "--seconds", "1e15"}).seconds, 1e15);
}

TEST(CommandLineTest, RejectsBadArguments) {
    // Pairs an argument list with a piece of the expected message. The frame limit is tested on
    // the product of two options: 1e12 seconds at 1e-4 seconds a frame would be 1e16 frames, ten
    // times too many, though each value is in range by itself.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--frames", "ten"}, "--frames needs a number, not \"ten\""},
        {{"--frames", "-1"}, "--frames needs a number of frames of at least 0"},
        {{"--seconds", "nan"}, "--seconds needs a finite number"},
        {{"--dt", "0"}, "--dt needs a frame time from 0.0001 to 1 seconds, not \"0\""},
        {{"--dt", "1e-50"}, "--dt needs a frame time from 0.0001 to 1 seconds"},
        {{"--dt", "0.00009"}, "--dt needs a frame time from 0.0001 to 1 seconds"},
        {{"--dt", "1.5"}, "--dt needs a frame time from 0.0001 to 1 seconds"},
        {{"--dt", "nan"}, "--dt needs a frame time"},
        {{"--dt", "1e-4", "--seconds", "1e12"}, "makes more than 1000000000000000 frames"},
        {{"--seconds", "1e308"}, "makes more than 1000000000000000 frames"},
        {{"--level", "5"}, "--level needs a level index from 0 to 4"},
        {{"--memory-mb", "0"}, "--memory-mb needs a number of megabytes above 0"},
        {{"--clock", "noon"}, "--clock needs an ISO-8601 date and time"},
        {{"--seed", "-2"}, "--seed needs a number"},
        {{"--seconds", "1", "--frames", "5"}, "either --seconds or --frames"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"play"}, "unexpected argument \"play\""},
        {{"store"}, "store needs dump or get KEY"},
        {{"store", "get"}, "store get needs a KEY"},
        {{"store", "list"}, "store needs dump or get KEY, not \"list\""},
        {{"store", "dump", "--frames", "3"}, "store dump takes only --store PATH"},
        {{"--trace", ""}, "--trace needs a value that is not empty"},
    };
    for (const auto& [arguments, fragment] : cases) {
        try {
            parseCommandLine(arguments);
            // Reached when nothing was thrown. It records a failure without leaving the loop, so
            // the remaining cases still run. Each list needs at least one argument, because
            // front() names the case here.
            ADD_FAILURE() << arguments.front() << " was accepted";
        } catch (const app::UsageError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(fragment), std::string::npos) << message;
            EXPECT_NE(message.find("citygame --help"), std::string::npos) << message;
        }
    }
}

}  // namespace
