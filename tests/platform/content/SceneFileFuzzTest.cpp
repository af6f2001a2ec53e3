#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>

#include "ContentTypes.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/ContentError.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

// Every file of the corpus, then many broken variants of each, go through the loader: each
// must load or fail with a ContentError that names the file and a line, never crash (the
// tests run under the address and undefined-behaviour sanitizers). The variants come from a
// fixed seed, so that a failure repeats; CITYGAME_FUZZ_ROUNDS asks for a longer run.
namespace {

constexpr const char* kFileName = "corpus.json";

std::vector<std::string> corpus() {
    std::vector<std::string> files;
    const auto folder =
        std::filesystem::path(CITYGAME_SOURCE_DIR) / "tests/platform/content/corpus";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back(text.str());
    }
    return files;
}

int rounds() {
    const char* chosen = std::getenv("CITYGAME_FUZZ_ROUNDS");
    return chosen ? std::atoi(chosen) : 1000;
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    // A byte-level change: most of these break the syntax somewhere.
    std::string bytes(std::string text) {
        static const char* const kTokens[] = {"{",     "}",       "[",    "]",    ",",
                                              ":",     "\"",      "#",    "null", "-",
                                              "1e999", "\\u0000", "\xc3", "\n",   "\"#car\""};
        if (text.empty()) return kTokens[pick(std::size(kTokens))];
        const std::size_t at = pick(text.size());
        const std::size_t span = std::min<std::size_t>(1 + pick(16), text.size() - at);
        switch (pick(4)) {
            case 0:
                text[at] = static_cast<char>(text[at] ^ (1 << pick(8)));
                break;
            case 1:
                text.erase(at, span);
                break;
            case 2:
                text.insert(pick(text.size()), text.substr(at, span));
                break;
            default:
                text.insert(at, kTokens[pick(std::size(kTokens))]);
                break;
        }
        return text;
    }

    // A change of one value of well-formed JSON: reaches the loader's checks of meaning.
    std::string tree(const std::string& text) {
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
        std::vector<nlohmann::ordered_json*> nodes;
        collect(document, nodes);
        nlohmann::ordered_json& node = *nodes[pick(nodes.size())];
        if (node.is_object() && !node.empty() && pick(3) == 0) {
            node.erase(std::next(node.begin(), static_cast<long>(pick(node.size()))));
        } else if (pick(4) == 0) {
            node =
                *nodes[pick(nodes.size())];  // a copy of another part: duplicate ids and the like
        } else {
            node = value();
        }
        return document.dump(pick(2) ? 2 : -1);
    }

private:
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    static void collect(nlohmann::ordered_json& node, std::vector<nlohmann::ordered_json*>& nodes) {
        nodes.push_back(&node);
        if (node.is_structured())
            for (auto& child : node) collect(child, nodes);
    }

    nlohmann::ordered_json value() {
        static const char* const kValues[] = {
            "null",
            "true",
            "0",
            "-1",
            "31",
            "32",
            "2147483648",
            "1e39",
            "0.5",
            "-0.0",
            "\"\"",
            "\"#\"",
            "\"#car\"",
            "\"#menu\"",
            "\"#probe\"",
            "\"#nowhere\"",
            "\"#FFFFFFFF\"",
            "\"ContentProbe\"",
            "\"ContentTarget\"",
            "\"ContentButton\"",
            "\"ContentPlain\"",
            "\"Transform\"",
            "\"Angry\"",
            "[]",
            "[1, 2, 3]",
            "[0, 0, 0, 0]",
            "[[1, 0], [0, 1]]",
            "{}",
            "{\"quaternion\": [0, 0, 0, 0]}",
            "{\"name\": \"X\", \"id\": \"car\"}",
            "[{\"type\": \"ContentProbe\", \"fields\": {\"other\": \"#car\"}}]",
            "[{\"target\": \"#menu\", \"command\": \"add\", \"argument\": \"x\"}]"};
        return nlohmann::ordered_json::parse(kValues[pick(std::size(kValues))]);
    }

    std::mt19937 random_;
};

// Loads the text into a fresh scene; a failure must be a ContentError naming file and line.
void loadOnce(Engine& engine, const std::string& text) {
    static const std::regex kNamed(std::string("^") + kFileName + ":[0-9]+: .+");
    Scene fresh(engine, "Fuzz", 0);
    try {
        SceneBuilder::build(SceneFile::parse(text, kFileName), fresh);
    } catch (const ContentError& error) {
        if (!std::regex_search(error.what(), kNamed))
            ADD_FAILURE() << "unplaced message: " << error.what() << "\nfor: " << text;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "not a ContentError: " << error.what() << "\nfor: " << text;
    }
}

TEST(SceneFileFuzzTest, CorpusLoads) {
    TestWorld world;
    for (const std::string& text : corpus()) {
        Scene fresh(world.engine(), "Fuzz", 0);
        EXPECT_NO_THROW(SceneBuilder::build(SceneFile::parse(text, kFileName), fresh)) << text;
        EXPECT_FALSE(fresh.roots().empty());
    }
}

TEST(SceneFileFuzzTest, BrokenVariantsLoadOrFailCleanly) {
    TestWorld world;
    Mutator mutator(20261223);
    const int count = rounds();
    for (const std::string& seed : corpus())
        for (int round = 0; round < count && !HasFailure(); ++round) {
            std::string text = seed;
            // Changes pile up a few at a time, so that some variants are far from the seed.
            for (int change = 0, changes = 1 + round % 4; change < changes; ++change)
                text = round % 2 ? mutator.bytes(text) : mutator.tree(text);
            loadOnce(world.engine(), text);
        }
}

}  // namespace
