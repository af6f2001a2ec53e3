/*
 * Keeps each id with its target and line, and looks targets up by the bare id, without the '#'
 * that a field puts before it.
 */
#include "platform/content/SceneIds.h"

namespace engine {

void SceneIds::add(const JsonNode& id, Object& target, const ContentPlace& place) {
    const ContentPlace at = place.withField("id");
    if (!id.isString())
        at.fail(id, "expected a string, not " + std::string(JsonNode::describe(id.kind)));
    if (id.text.empty() || id.text.front() == '#')
        at.fail(id, "an id is a non-empty name without '#', not \"" + id.text + "\"");
    // try_emplace leaves an existing entry untouched, so on a duplicate found still holds the
    // first line for the message.
    const auto [found, added] = entries_.try_emplace(id.text, Entry{&target, id.line});
    if (!added)
        at.fail(id, "duplicate id \"" + id.text + "\" (first on line " +
                        std::to_string(found->second.line) + ")");
}

Object* SceneIds::find(std::string_view id) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    const auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.target;
}

}  // namespace engine
