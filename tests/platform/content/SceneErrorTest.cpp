/*
 * Runs a table of malformed scene texts through SceneFile::parse and SceneBuilder::build, and
 * checks that each is refused with a ContentError that starts with the file and line and contains
 * an expected fragment. A row either spells out a whole file or lets car() wrap a few fields in an
 * otherwise sound scene, so that one fault is left to find. The test shares one TestWorld between
 * the rows but gives each its own Scene. A mismatch is reported under the row's label and the loop
 * goes on, so one run shows every failing row.
 */
#include <gtest/gtest.h>

#include "ContentTypes.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/ContentError.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// One row of the table: a text to load, and where and how loading it must fail. The text is a
// std::string because some rows compute it, with car() or by repeating a bracket 300 times.
struct Broken {
    const char* what;
    std::string text;
    int line;
    // Searched for anywhere in the message, so it may begin after the object and component part or
    // stop before the end.
    const char* message;  // what follows "file:line: "
};

// One object "Car" (line 2) with a ContentProbe whose fields start on line 4.
std::string car(const std::string& fields) {
    return "{ \"objects\": [\n"
           "  { \"id\": \"car\", \"name\": \"Car\", \"components\": [\n"
           "    { \"type\": \"ContentProbe\", \"id\": \"probe\", \"fields\": {\n" +
           fields + "\n    } } ] },\n  { \"id\": \"plain\", \"name\": \"Plain\" }\n] }";
}

// The numeric rows each cross one limit only. 3000000000 is above the int maximum of 2147483647;
// 1e39 fits a double but not a float, which ends near 3.4e38; 1e400 is beyond a double too. The
// nesting row opens 300 arrays against a limit of 200, and the byte \xff can't occur in UTF-8. The
// fragment for the unknown field stops after "speed,", so fields listed later can change without
// touching this table.
const Broken kBroken[] = {
    {"bad syntax", "{ \"objects\": [\n  { \"name\": \"Car\",, }\n] }", 2,
     "syntax error while parsing object key - unexpected ','; expected string literal"},
    {"unfinished file", "{ \"objects\": [\n  { \"name\": \"Car\" }\n", 2,
     "syntax error while parsing array - unexpected end of input; expected ']'"},
    {"empty file", "", 1, "syntax error while parsing value - unexpected end of input"},
    {"key given twice", "{ \"objects\": [],\n  \"objects\": [] }", 2,
     "key \"objects\" given twice (first on line 1)"},
    {"unknown component type",
     "{ \"objects\": [\n  { \"name\": \"Car\", \"components\": [\n    { \"type\": \"Enigne\" } ] } "
     "] }",
     3, "object \"Car\": unknown component type \"Enigne\""},
    {"unknown field", car("      \"count\": 2,\n      \"sped\": 4"), 5,
     "object \"Car\", component ContentProbe, field \"sped\": unknown field of ContentProbe (it "
     "has: "
     "flag, count, speed,"},
    {"unknown reference", car("      \"other\": \"#panel7\""), 4,
     "object \"Car\", component ContentProbe, field \"other\": unknown reference \"#panel7\""},
    {"wrong value type", car("      \"count\": \"seven\""), 4,
     "field \"count\": expected an integer, not a string"},
    {"fraction for an int", car("      \"count\": 2.5"), 4, "field \"count\": expected an integer"},
    {"int out of range", car("      \"count\": 3000000000"), 4,
     "integer 3000000000 is out of range"},
    {"float out of range", car("      \"speed\": 1e39"), 4, "out of range for a float"},
    {"short vector", car("      \"v3\": [1, 2]"), 4,
     "field \"v3\": expected an array of 3 numbers, not 2"},
    {"list element", car("      \"numbers\": [1,\n        true]"), 5,
     "field \"numbers[1]\": expected an integer, not a bool"},
    {"nested record field",
     car("      \"wheels\": [ {}, { \"tuning\": {\n        \"grip\": \"x\" } } ]"), 5,
     "field \"wheels[1].tuning.grip\": expected a number, not a string"},
    {"enum name", car("      \"mood\": \"Happy\""), 4,
     "field \"mood\": \"Happy\" is not one of: Calm, Angry, Sleepy"},
    {"enum number", car("      \"mood\": 3"), 4, "3 is not a value of this enum (0..2)"},
    {"colour text", car("      \"tint\": \"#12345G\""), 4, "\"#12345G\" is no colour"},
    {"zero quaternion", car("      \"rotation\": { \"quaternion\": [0, 0, 0, 0] }"), 4,
     "a quaternion of length zero is no rotation"},
    {"curve order", car("      \"curve\": [[1, 0], [1, 2]]"), 4,
     "curve keys must be in increasing time order"},
    {"reference without #", car("      \"other\": \"car\""), 4,
     "expected a reference \"#id\" or null, not a string"},
    {"object without the component", car("      \"target\": \"#plain\""), 4,
     "object \"Plain\" (#plain) has no ContentTarget"},
    {"component of another type", car("      \"target\": \"#probe\""), 4,
     "#probe is a ContentProbe component, not a ContentTarget"},
    {"component for an object", car("      \"other\": \"#probe\""), 4,
     "#probe is a ContentProbe component, not a GameObject"},
    {"duplicate id",
     "{ \"objects\": [\n  { \"id\": \"a\", \"name\": \"One\" },\n  { \"id\": \"a\", \"name\": "
     "\"Two\" } ] }",
     3, "object \"Two\", field \"id\": duplicate id \"a\" (first on line 2)"},
    {"duplicate id on a component",
     "{ \"objects\": [\n  { \"id\": \"a\", \"name\": \"One\", \"components\": [\n"
     "    { \"type\": \"ContentPlain\", \"id\": \"a\" } ] } ] }",
     3, "component ContentPlain, field \"id\": duplicate id \"a\""},
    {"unknown object key", "{ \"objects\": [\n  { \"name\": \"One\", \"colour\": 1 } ] }", 2,
     "object \"One\": unknown key \"colour\" (expected one of: id, name, tag,"},
    {"unknown file key", "{ \"objects\": [],\n  \"prefabs\": [] }", 2, "unknown key \"prefabs\""},
    {"object without a name", "{ \"objects\": [\n  { \"tag\": \"x\" } ] }", 2,
     "an object needs a \"name\""},
    {"layer out of range", "{ \"objects\": [\n  { \"name\": \"One\", \"layer\": 32 } ] }", 2,
     "object \"One\", field \"layer\": a layer is 0 to 31, not 32"},
    {"transform as a component",
     "{ \"objects\": [\n  { \"name\": \"One\", \"components\": [\n    { \"type\": \"Transform\" } "
     "] } ] }",
     3, "every object has its transform: give it as \"transform\""},
    {"disabled plain component",
     "{ \"objects\": [\n  { \"name\": \"One\", \"components\": [\n"
     "    { \"type\": \"ContentPlain\",\n      \"enabled\": false } ] } ] }",
     4, "component ContentPlain, field \"enabled\": ContentPlain cannot be disabled"},
    {"bad transform",
     "{ \"objects\": [\n  { \"name\": \"One\", \"transform\": {\n    \"position\": [0, 0] } } ] }",
     3, "object \"One\", field \"transform.position\": expected an array of 3 numbers"},
    {"another scene's file", "{\n  \"scene\": \"Gameplay\" }", 2,
     "the file is the scene \"Gameplay\", not \"Broken\""},
    {"objects not a list", "{ \"objects\": {} }", 1, "objects must be an array, not an object"},
    {"too deep", std::string(300, '[') + std::string(300, ']'), 1, "nested deeper than 200 levels"},
    {"number beyond a double", car("      \"mood\": 1e400"), 4, "number too large: 1e400"},
    {"bad text encoding", "{ \"objects\": [ { \"name\": \"\xff\" } ] }", 1, "syntax error"},
};

// A row passes only if a ContentError is thrown and both checks on its text hold. An exception of
// another type is not caught here and would end the test at that row.
TEST(SceneErrorTest, EveryBrokenFileIsRejectedNamingFileLineAndField) {
    TestWorld world;
    for (const Broken& broken : kBroken) {
        // A new scene for each row keeps whatever an earlier build put into its scene out of the
        // next one. The name matters: the row with another scene's file expects the message to say
        // not "Broken".
        Scene fresh(world.engine(), "Broken", 1);
        const std::string expected =
            "content/scenes/Broken.json:" + std::to_string(broken.line) + ": ";
        try {
            // Parsing and building share one try block because some rows fail on syntax and others
            // on meaning; the test does not tell which of the two threw.
            SceneBuilder::build(SceneFile::parse(broken.text, "content/scenes/Broken.json"), fresh);
            // Reached only when neither step threw. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << broken.what << ": loaded";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // A message shorter than the prefix is no problem for substr, which then returns the
            // whole message, and the comparison fails with the text shown.
            EXPECT_EQ(message.substr(0, expected.size()), expected)
                << broken.what << ": " << message;
            // A search rather than a comparison at a fixed place, since fragments such as the one
            // for "count" leave out the object and component named before the field.
            EXPECT_NE(message.find(broken.message), std::string::npos)
                << broken.what << ": " << message;
        }
    }
}

}  // namespace
