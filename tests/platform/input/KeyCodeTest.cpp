/*
 * Checks that text and key codes convert both ways: a table of accepted spellings, a list of
 * refused ones, and a round trip through keyName and parseKeyCode for the key values from 1 up to
 * Count.
 */
#include <gtest/gtest.h>

#include "platform/input/KeyCode.h"

using namespace engine;

namespace {

TEST(KeyCodeTest, ParsesEnumNamesAndTheUsualKeyStrings) {
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"W", KeyCode::W},
        {"w", KeyCode::W},
        {"Space", KeyCode::Space},
        {"space", KeyCode::Space},
        {"LeftShift", KeyCode::LeftShift},
        {"left shift", KeyCode::LeftShift},
        {"Return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"PageUp", KeyCode::PageUp},
        {"page up", KeyCode::PageUp},
        {"page down", KeyCode::PageDown},
        {"up", KeyCode::UpArrow},
        {"Alpha1", KeyCode::Alpha1},
        {"1", KeyCode::Alpha1},
        {"escape", KeyCode::Escape},
        {"F12", KeyCode::F12},
    };
    for (const auto& c : cases) {
        const auto parsed = parseKeyCode(c.name);
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.name;
        EXPECT_EQ(*parsed, c.key) << c.name;
    }
}

TEST(KeyCodeTest, UnknownNamesParseToNothing) {
    // Near misses must fail too: parsing accepts no partial match, and Count is an enumerator but
    // no key.
    for (const char* name : {"", " ", "Shift", "PageUpp", "11", "None", "Count"})
        EXPECT_FALSE(parseKeyCode(name).has_value()) << '"' << name << '"';
}

TEST(KeyCodeTest, EveryKeyHasANameThatParsesBack) {
    // One name per value below Count, so a key added without a name fails here before the loop
    // looks names up.
    ASSERT_EQ(EnumNames<KeyCode>::info.names.size(), static_cast<std::size_t>(KeyCode::Count));
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(parseKeyCode(keyName(key)), key) << keyName(key);
    }
}

}  // namespace
