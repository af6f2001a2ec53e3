// Runs the real citygame executable on a small content folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunCitygame.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using Result = testing_support::CitygameResult;

// Two scenes: "Start" with the second splash's privacy panel (its buttons accept and open
// the policy page), and "Profile" with the profile screen's name field and a flag button.
constexpr const char* kStartScene = R"({
  "objects": [
    {"name": "Splash", "components": [{"type": "Splash", "id": "splash", "fields": {"privacypanel": "#panel"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "PrivacyPanel", "id": "panel", "active": false, "children": [
        {"name": "AcceptButton", "transform": {"position": [-150, 0, 0]}, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 60]}}, {"type": "Image"}, {"type": "Button",
          "fields": {"onClick": {"calls": [{"target": "#splash", "command": "Acccept"}]}}}]},
        {"name": "PolicyButton", "transform": {"position": [150, 0, 0]}, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 60]}}, {"type": "Image"}, {"type": "Button",
          "fields": {"onClick": {"calls": [{"target": "#splash", "command": "privacy"}]}}}]}
      ]}
    ]}
  ]
})";

// The Text with id nameText is shared: the input field shows its content there and PlayerData
// reads it as inputtext. Ending an edit calls setname, so typing a name reaches the store without
// a direct call from the script.
constexpr const char* kProfileScene = R"({
  "objects": [
    {"name": "Profile", "components": [{"type": "PlayerData", "id": "profile", "fields": {"inputtext": "#nameText"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "NameField", "components": [{"type": "InputField", "fields": {"textComponent": "#nameText",
         "onEndEdit": {"calls": [{"target": "#profile", "command": "setname"}]}}}],
       "children": [{"name": "NameLabel", "components": [{"type": "Text", "id": "nameText"}]}]},
      {"name": "FlagButton", "transform": {"position": [0, -150, 0]}, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 60]}}, {"type": "Image"}, {"type": "Button",
         "fields": {"onClick": {"calls": [{"target": "#profile", "command": "setfalgname", "argument": "Spain"}]}}}]}
    ]}
  ]
})";

// Each line is a time in seconds, a command and its arguments; lines with the same time run in
// file order. The policy button is clicked before Acccept, because accepting leads on to the
// Profile scene, where the later lines find their targets. The second click names a component and
// command instead of an object, and so presses the button wired to that command.
constexpr const char* kScript = R"(# accept the privacy panel, then fill in the profile
0.5 print Splash.privacypanel.active
6.5 print Splash.privacypanel
6.5 click PolicyButton
6.6 click Splash.Acccept
8   print scene
8   type PlayerData.inputtext Alice
8.1 click FlagButton
8.2 call PlayerData.setprofilepic pic3
8.3 print store pic
8.3 print InputField.textComponent.text
8.4 click NoSuchButton
9   quit
)";

// Gives each test a content folder, scripts and stores of its own, so no test sees what another
// wrote. Tests add or overwrite files with write, start the program through game or run, and turn
// the trace into JSON with parseLines and eventsNamed.
class ExecutableTest : public ::testing::Test {
protected:
    // The directories come first, since opening an output file does not create its parent folder.
    // Googletest calls this before each test body, so a test may replace any of these files for
    // its own run.
    void SetUp() override {
        fs::create_directories(folder / "content" / "scenes");
        fs::create_directories(folder / "content" / "config");
        write("content/scenes/scenes.json", R"(["Start", "Profile"])");
        // The privacy button opens the policy page named here, in the same content folder.
        fs::copy_file(fs::path(CITYGAME_SOURCE_DIR) / "content" / "config" / "links.json",
                      folder / "content" / "config" / "links.json");
        write("content/scenes/Start.json", kStartScene);
        write("content/scenes/Profile.json", kProfileScene);
        write("script.txt", kScript);
    }

    // The name is relative to the scratch folder, and an existing file is replaced. The stream is
    // a temporary, so the file is flushed and closed when the statement ends, before a program
    // started next can read it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string read(const fs::path& path) { return testing_support::readWholeFile(path); }

    // Adds no arguments of its own, which suits the store commands, help, and runs that must not
    // be forced headless. The environment text goes to the helper as it is; the display test
    // passes an env command that unsets variables.
    Result run(const std::vector<std::string>& arguments, const std::string& environment = "") {
        return testing_support::runCitygame(folder, arguments, environment);
    }

    // A headless run on this folder's content and a store of its own.
    Result game(std::vector<std::string> arguments, const std::string& store = "store.db") {
        // The common arguments go first and the test's own after them. The fixed clock keeps the
        // date the game sees from changing between runs, which the comparison of two traces relies
        // on.
        std::vector<std::string> all = {"--headless",
                                        "--content",
                                        (folder / "content").string(),
                                        "--store",
                                        (folder / store).string(),
                                        "--clock",
                                        "2026-12-23T05:04:09"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return run(all);
    }

    // Expects one JSON value on each line. A line that is not JSON makes parse throw, which fails
    // the test. The newline at the end of the text adds no empty last entry, because getline then
    // finds nothing more to read.
    static std::vector<nlohmann::json> parseLines(const std::string& text) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Keeps the order of the trace, so tests can compare a sequence of events by index. Each line
    // must have an "ev" key, because operator[] on a const JSON object does not insert a missing
    // one.
    static std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& lines,
                                                   const std::string& event) {
        std::vector<nlohmann::json> found;
        for (const auto& line : lines)
            if (line["ev"] == event) found.push_back(line);
        return found;
    }

    // Must stay declared before folder: members are initialized in declaration order, and folder
    // takes its path from this object.
    testing_support::ScratchFolder scratch_{"citygame-app"};
    fs::path folder = scratch_.path();
};

// Follows one scripted run from the first scene to quit and checks the trace by kind of event:
// scenes, prints, calls, store writes and warnings.
TEST_F(ExecutableTest, ScriptClicksTypesCallsAndPrints) {
    const Result result = game({"--script", (folder / "script.txt").string(), "--trace", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = parseLines(result.out);

    for (const auto& line : lines) {
        EXPECT_TRUE(line["t"].is_number() && line["gt"].is_number() &&
                    line["f"].is_number_integer() && line["ev"].is_string())
            << line;
        // Rounding to thousandths and comparing with the original shows that the time was written
        // with at most three decimals. For example, 8.3 gives 8300 and then 8.3 again, while
        // 8.30049 would come back as 8.3 and fail.
        const double t = line["t"];
        EXPECT_DOUBLE_EQ(t, std::round(t * 1000) / 1000) << "t has 3 decimals: " << line;
    }
    const auto scenes = eventsNamed(lines, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "Start");
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[1]["name"], "Profile");
    EXPECT_EQ(scenes[1]["index"], 1);

    const auto prints = eventsNamed(lines, "print");
    // One for each print line of the script, in script order. The first two look at the same
    // panel, inactive at 0.5 s and active at 6.5 s; naming a field of it gives a plain value,
    // naming the object gives its path and state.
    ASSERT_EQ(prints.size(), 5u);
    EXPECT_EQ(prints[0]["value"], false);
    EXPECT_EQ(prints[1]["value"],
              (nlohmann::json{{"path", "Start/Canvas/PrivacyPanel"}, {"active", true}}));
    EXPECT_EQ(prints[2]["expr"], "scene");
    EXPECT_EQ(prints[2]["value"], "Profile");
    EXPECT_EQ(prints[3]["value"], "pic3");
    EXPECT_EQ(prints[4]["value"], "Alice");
    EXPECT_EQ(prints[4]["f"], 498) << "8.3 s at 1/60 s a frame";

    // Comes from the click on PolicyButton, the script's one use of the privacy command.
    EXPECT_EQ(eventsNamed(lines, "url").size(), 1u);
    std::vector<std::string> calls;
    for (const auto& call : eventsNamed(lines, "call"))
        calls.push_back(call["component"].get<std::string>() + "." +
                        call["command"].get<std::string>() + " " + call["obj"].get<std::string>());
    // The first four calls come from the scene's own wiring, through onClick and onEndEdit; only
    // setprofilepic is called by the script itself. The order also shows that the edit had ended,
    // and setname had run, before the flag button's call.
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "Splash.privacy Start/Splash", "Splash.Acccept Start/Splash",
                  "PlayerData.setname Profile/Profile", "PlayerData.setfalgname Profile/Profile",
                  "PlayerData.setprofilepic Profile/Profile"}));
    std::vector<std::string> stored;
    for (const auto& store : eventsNamed(lines, "store"))
        stored.push_back(store["key"].get<std::string>() + "=" + store["value"].get<std::string>());
    // Store events appear in the order of writing, unlike the store dump, which the dump test
    // expects sorted by key.
    EXPECT_EQ(stored, (std::vector<std::string>{"name=Alice", "flagname=Spain", "pic=pic3"}));

    const auto logs = eventsNamed(lines, "log");
    // The click on NoSuchButton at 8.4 s is the one log entry. A target that cannot be found gives
    // a warning, and the run goes on to quit at 9 s with status 0.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "warning");
    EXPECT_NE(logs[0]["msg"].get<std::string>().find("NoSuchButton"), std::string::npos);
    EXPECT_NE(result.err.find("NoSuchButton"), std::string::npos) << "warnings go to stderr too";
    EXPECT_EQ(lines.back()["ev"], "quit");
    EXPECT_EQ(lines.back()["t"], 9.0);
}

// The shipped gameplay scene, level 0: during its intro a parked car is moved and turned, and
// the car and the screen's camera are read back.
TEST_F(ExecutableTest, PlacesAndReadsObjectsOfTheShippedCity) {
    // The car is read in the same second it is placed and again at 1.5 s, after further frames, so
    // a move that did not last would show. The paths come in three lengths: with the scene name,
    // without it, and the bare object name. The last two targets do not exist and must not end the
    // run.
    write("city.txt",
          "0.5 print camera\n"
          "0.5 print Gameplay/IntroCameras/IntroCamera0.position\n"
          "1   place Gameplay/Players/Car0 12.5 0.5 -30.25 90\n"
          "1   print Gameplay/Players/Car0.position\n"
          "1   print Gameplay/Players/Car0.velocity\n"
          "1.5 print Players/Car0.position\n"
          "1.5 print Players/Car0.velocity\n"
          "1.5 print Car0.eulerAngles\n"
          "1.5 place Players/NoSuchCar 0 0 0\n"
          "1.5 print Players/Car0/NoSuchPart.velocity\n"
          "2   quit\n");
    // Calls run instead of game, because game would add the small test content; the store still
    // lies in the scratch folder.
    const Result result =
        run({"--headless", "--content", (fs::path(CITYGAME_SOURCE_DIR) / "content").string(),
             "--store", (folder / "store.db").string(), "--scene", "Gameplay", "--level", "0",
             "--script", (folder / "city.txt").string(), "--trace", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = parseLines(result.out);
    // The key joins expression and time, so one expression printed at two times stays apart. The
    // time is dumped as a JSON number with a fraction, so script time 1 is looked up as "at 1.0".
    std::map<std::string, std::vector<nlohmann::json>> printed;
    for (const auto& print : eventsNamed(lines, "print"))
        printed[print["expr"].get<std::string>() + " at " + print["t"].dump()].push_back(
            print["value"]);
    // Returns the text "missing" when the expression was printed never or more than once at that
    // time, so the comparison fails with a readable value instead of reading outside the list.
    const auto value = [&](const std::string& key) {
        const auto found = printed.find(key);
        return found == printed.end() || found->second.size() != 1 ? nlohmann::json("missing")
                                                                   : found->second[0];
    };

    const nlohmann::json camera = value("camera at 0.5");
    ASSERT_TRUE(camera.is_object()) << camera;
    EXPECT_EQ(camera["path"], "Gameplay/IntroCameras/IntroCamera0") << "the intro's camera";
    EXPECT_EQ(camera["position"], value("Gameplay/IntroCameras/IntroCamera0.position at 0.5"));
    EXPECT_EQ(camera["position"].size(), 3u) << camera;

    // These coordinates are exact binary fractions, so they can pass through the program's numbers
    // and JSON and still be compared for equality. The yaw below goes through a rotation and gets
    // a small tolerance instead.
    const nlohmann::json placed = {12.5, 0.5, -30.25}, still = {0.0, 0.0, 0.0};
    EXPECT_EQ(value("Gameplay/Players/Car0.position at 1.0"), placed);
    EXPECT_EQ(value("Gameplay/Players/Car0.velocity at 1.0"), still);
    EXPECT_EQ(value("Players/Car0.position at 1.5"), placed) << "the body went there too";
    EXPECT_EQ(value("Players/Car0.velocity at 1.5"), still);
    const nlohmann::json angles = value("Car0.eulerAngles at 1.5");
    ASSERT_EQ(angles.size(), 3u) << angles;
    EXPECT_EQ(angles[0], 0.0);
    EXPECT_NEAR(angles[1].get<double>(), 90, 1e-3);
    EXPECT_EQ(angles[2], 0.0);
    // A velocity asked of an object that is not there prints null, and a warning names the path.
    EXPECT_EQ(value("Players/Car0/NoSuchPart.velocity at 1.5"), nullptr);

    std::string warnings;
    for (const auto& log : eventsNamed(lines, "log"))
        if (log["level"] == "warning") warnings += log["msg"].get<std::string>() + "\n";
    EXPECT_NE(warnings.find("there is no object \"Players/NoSuchCar\""), std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("there is no object \"Players/Car0/NoSuchPart\""), std::string::npos)
        << warnings;
}

// The runs differ only in their trace and store files. Each needs a fresh store, since values
// saved by the first run could otherwise change what the second one does.
TEST_F(ExecutableTest, SameArgumentsGiveTheSameTrace) {
    const std::string script = (folder / "script.txt").string();
    const Result first =
        game({"--script", script, "--trace", (folder / "a.jsonl").string()}, "a.db");
    const Result second =
        game({"--script", script, "--trace", (folder / "b.jsonl").string()}, "b.db");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string trace = read(folder / "a.jsonl");
    // Guards the comparison below, which two empty traces would also pass.
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 10);
    EXPECT_EQ(trace, read(folder / "b.jsonl"));
}

// The script prints every 0.05 s up to 5 s, longer than any of the limits, so the last print in
// the trace shows where the run stopped.
TEST_F(ExecutableTest, FramesAndSecondsStopWhereTheyShould) {
    std::string ticks;
    for (int i = 1; i <= 100; ++i) ticks += std::to_string(i * 0.05) + " print time.scale\n";
    write("ticks.txt", ticks);
    const std::string script = (folder / "ticks.txt").string();
    struct Case {
        std::vector<std::string> limit;
        int lastFrame;
        double lastTime;
    };
    // Each limit ends on a multiple of 0.05 s, so a print falls on the last frame: 30 frames at
    // 1/60 s make 0.5 s, 1 s makes 60 frames, 0.25 s at 0.05 s makes 5, and 7 frames at 0.05 s
    // make 0.35 s. In the last two cases a single extra frame would add a print.
    const Case cases[] = {
        {{"--frames", "30"}, 30, 0.5},
        {{"--seconds", "1"}, 60, 1.0},
        {{"--seconds", "0.25", "--dt", "0.05"}, 5, 0.25},
        {{"--frames", "7", "--dt", "0.05"}, 7, 0.35},
    };
    for (const Case& each : cases) {
        std::vector<std::string> arguments = {"--script", script, "--trace", "-"};
        arguments.insert(arguments.end(), each.limit.begin(), each.limit.end());
        const Result result = game(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        const auto prints = eventsNamed(parseLines(result.out), "print");
        ASSERT_FALSE(prints.empty()) << each.limit[0];
        EXPECT_EQ(prints.back()["f"], each.lastFrame) << each.limit[0] << " " << each.limit[1];
        EXPECT_DOUBLE_EQ(prints.back()["t"].get<double>(), each.lastTime) << each.limit[0];
    }
}

TEST_F(ExecutableTest, StartsInTheChosenScene) {
    const Result result = game({"--scene", "Profile", "--frames", "1", "--trace", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = parseLines(result.out);
    ASSERT_FALSE(lines.empty());
    // Loading the scene is the first event and belongs to frame 0, before the one frame that the
    // run is allowed.
    EXPECT_EQ(lines[0]["ev"], "scene");
    EXPECT_EQ(lines[0]["name"], "Profile");
    EXPECT_EQ(lines[0]["f"], 0);
}

TEST_F(ExecutableTest, BadInputExitsTwoNamingTheProblem) {
    write("bad.txt", "1 print scene\n2 jump high\n");
    write("badplace.txt", "1 print scene\n\n3 place Car0 1 nan 3\n");
    write("badaxis.txt", "1 axis Horizontal 1e308\n");
    // The unknown key colour is on the third line of the JSON text, which is the line the error
    // has to name.
    write("content/scenes/Broken.json",
          "{\n  \"objects\": [\n    {\"name\": \"A\", \"colour\": 1}\n  ]\n}\n");
    // Broken must be listed to be a scene at all. The list also fixes the names, and their order,
    // in the message for an unknown scene.
    write("content/scenes/scenes.json", R"(["Start", "Profile", "Broken"])");
    struct Case {
        std::vector<std::string> arguments;
        std::string fragment;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames", "many"}, "--frames needs a number"},
        {{"--script", (folder / "bad.txt").string()}, "bad.txt:2: unknown command \"jump\""},
        {{"--script", (folder / "badplace.txt").string()},
         "badplace.txt:3: \"nan\" is not a number"},
        {{"--script", (folder / "none.txt").string()}, "cannot read the script"},
        {{"--script", (folder / "badaxis.txt").string()}, "badaxis.txt:1: \"1e308\" is too large"},
        {{"--dt", "1e-50"}, "--dt needs a frame time from 0.0001 to 1 seconds"},
        {{"--scene", "Nowhere"},
         "--scene Nowhere: there is no scene of that name (the scenes are Start, Profile, Broken"},
        {{"--scene", "Broken"}, "Broken.json:3:"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot needs the desktop front-end"},
        {{"--trace", (folder / "no/such/folder/t.jsonl").string()}, "cannot write the trace"},
    };
    for (const Case& each : cases) {
        std::vector<std::string> arguments = each.arguments;
        // Keeps the run to one frame should the input be accepted by mistake, so the test would
        // fail quickly instead of playing on.
        arguments.insert(arguments.end(), {"--frames", "1"});
        // The case that tests --frames itself must not get a second, valid --frames. Cutting back
        // to two arguments leaves just "--frames many".
        if (each.arguments[0] == "--frames") arguments.resize(2);
        const Result result = game(arguments);
        EXPECT_EQ(result.status, 2) << each.arguments[0] << ": " << result.err;
        EXPECT_NE(result.err.find(each.fragment), std::string::npos)
            << each.arguments[0] << ": " << result.err;
    }
}

// No script is given, so the typing has to come from autoplay. The list of log messages is
// compared as a whole, so a second action or a warning within the 3 seconds would fail the test.
TEST_F(ExecutableTest, AutoplayFillsInTheProfileAsAPlayerWould) {
    const Result result =
        game({"--autoplay", "--scene", "Profile", "--seconds", "3", "--trace", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = parseLines(result.out);
    std::vector<std::string> actions;
    for (const auto& log : eventsNamed(lines, "log")) {
        actions.push_back(log["msg"]);
        EXPECT_GE(log["t"].get<double>(), 1.0) << "a pause before the first action";
    }
    EXPECT_EQ(
        actions,
        (std::vector<std::string>{"autoplay: types \"Autoplay\" into Profile/Canvas/NameField"}));
    // The typed name is saved through the field's onEndEdit call to setname, the same way as in
    // the scripted run.
    const auto stored = eventsNamed(lines, "store");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["key"], "name");
    EXPECT_EQ(stored[0]["value"], "Autoplay");
}

TEST_F(ExecutableTest, ASceneThatBreaksMidRunEndsItWithAContentError) {
    // Replaces the good Profile scene with one whose component type is unknown. The text is a
    // single line, hence the :1: expected in the error. The run starts in Start, so the fault
    // shows up when the accepted privacy panel leads on to Profile.
    write("content/scenes/Profile.json",
          "{\"objects\": [{\"name\": \"P\", \"components\": [{\"type\": \"Nope\"}]}]}");
    write("accept.txt", "6.5 click AcceptButton\n");
    // The limit of 10 s leaves time for the click at 6.5 s and the scene change, and ends the run
    // if no error comes.
    const Result result = game({"--script", (folder / "accept.txt").string(), "--seconds", "10"});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("Profile.json:1:"), std::string::npos) << result.err;
}

// The first process writes the store and ends; later processes read the file back, so this checks
// what was really saved.
TEST_F(ExecutableTest, StoreDumpShowsWhatTheRunWrote) {
    ASSERT_EQ(game({"--script", (folder / "script.txt").string()}).status, 0);
    const std::string store = (folder / "store.db").string();

    const Result dump = run({"store", "dump", "--store", store});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // Key, type and value are separated by tabs and sorted by key: the run wrote name, flagname,
    // pic, and the dump lists flagname, name, pic.
    EXPECT_EQ(dump.out, "flagname\tstring\tSpain\nname\tstring\tAlice\npic\tstring\tpic3\n");

    const Result get = run({"store", "get", "pic", "--store", store});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "pic3\n");

    const Result absent = run({"store", "get", "TotalCash", "--store", store});
    // A key that is not there gives status 1, apart from the 2 used for bad input, and leaves the
    // standard output empty so that a caller cannot take the message for a value.
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_NE(absent.err.find("has no key \"TotalCash\""), std::string::npos) << absent.err;

    // A store file that does not exist is dumped as an empty store with status 0, not treated as
    // an error.
    const std::string missing = (folder / "never.db").string();
    const Result empty = run({"store", "dump", "--store", missing});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_FALSE(fs::exists(missing)) << "reading a store never creates one";
}

TEST_F(ExecutableTest, HelpAndVersion) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // Looks for each option, command and expression form separately, so the wording and order of
    // the help may change as long as these pieces stay.
    for (const char* part : {"--headless",
                             "--scene NAME",
                             "--level N",
                             "--store PATH",
                             "--script FILE",
                             "--seconds S",
                             "--frames N",
                             "--dt SECONDS",
                             "--memory-mb N",
                             "--offline",
                             "--clock ISO-8601",
                             "--trace FILE|-",
                             "--autoplay",
                             "--screenshot PNG",
                             "--seed N",
                             "--content DIR",
                             "store dump",
                             "store get KEY",
                             "click NAME-OR-PATH",
                             "type TARGET TEXT",
                             "call [PATH:]Type.command [ARG]",
                             "print EXPR",
                             "place PATH X Y Z [YAW]",
                             "PATH.position",
                             "PATH.eulerAngles",
                             "PATH.velocity",
                             "camera (the object whose camera draws the screen",
                             "Exit status"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // output begins with the program name.
    EXPECT_EQ(version.out.rfind("citygame ", 0), 0u) << version.out;
}

TEST_F(ExecutableTest, WithoutADisplayItSaysWhyItRunsHeadless) {
    // Uses run because game would pass --headless, and here the program has to choose that by
    // itself. The env command removes the variables that point to a display or pick a video
    // driver, so the result does not depend on the desktop the tests run on.
    const Result result = run({"--content", (folder / "content").string(), "--store",
                               (folder / "store.db").string(), "--frames", "1"},
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("running headless"), std::string::npos) << result.err;
}

}  // namespace
