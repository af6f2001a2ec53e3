/*
 * Looks up a page's address in the links file and hands it to the system browser. The lookup
 * throws on bad content, and open turns that error into a log entry.
 */
#include "frontend/LinkPages.h"

#include "platform/content/ContentPlace.h"
#include "platform/content/SceneFile.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"

void LinkPages::open(engine::Engine& engine, std::string_view page) {
    try {
        // The address is worked out first, so a failed lookup never reaches the browser call.
        engine.device().openURL(address(file(), page));
    } catch (const engine::ContentError& error) {
        engine.log().error(std::string("link not opened: ") + error.what());
    }
}

std::string LinkPages::address(const std::filesystem::path& file, std::string_view page) {
    const engine::SceneFile links = engine::SceneFile::load(file);
    engine::ContentPlace place;
    place.file = links.fileName();
    const engine::JsonNode& root = links.root();
    if (!root.isObject()) place.fail(root, "expected an object of page addresses");
    const engine::JsonNode* found = root.member(page);
    // fail has to leave the function by throwing, because the next step dereferences found.
    if (!found) place.fail(root, "no address for the page \"" + std::string(page) + "\"");
    if (!found->isString())
        place.withField(std::string(page)).fail(*found, "an address must be a string");
    return found->text;
}

std::filesystem::path LinkPages::file() {
    return engine::contentDirectory() / "config" / "links.json";
}
