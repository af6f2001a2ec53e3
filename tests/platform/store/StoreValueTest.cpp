/*
 * Checks the text forms of stored values and types: how toJson writes each kind of value, and that
 * a type's name leads back to the same type.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/store/StoreValue.h"

namespace {

using engine::StoreValue;

// Floats take the short form, 0.1 and not the longer digits of its exact value. JSON has no
// infinity or NaN, so both become null. Control characters are escaped, while text beyond ASCII
// passes through unchanged.
TEST(StoreValue, JsonText) {
    const struct {
        StoreValue value;
        const char* json;
    } cases[] = {
        {std::int32_t{0}, "0"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5e-7f, "-2.5e-07"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::string(""), "\"\""},
        {std::string("a\"b\\c"), "\"a\\\"b\\\\c\""},
        {std::string("tab\tnew\nbell\x07"), "\"tab\\tnew\\nbell\\u0007\""},
        {std::string("名前"), "\"名前\""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::toJson(c.value), c.json);
}

TEST(StoreValue, TypeNamesReadBack) {
    for (const auto type :
         {engine::StoreType::Int, engine::StoreType::Float, engine::StoreType::String}) {
        EXPECT_EQ(engine::storeTypeNamed(engine::toString(type)), type);
    }
    // Names match by exact case, and an unknown one gives no type.
    EXPECT_EQ(engine::storeTypeNamed("Int"), std::nullopt);
}

}  // namespace
