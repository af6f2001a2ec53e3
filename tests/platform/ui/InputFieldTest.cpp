/*
 * Checks how an input field filters, limits, shows and announces its text. Text arrives by three
 * routes: setText replaces it, Type adds characters one by one, and the UI system forwards
 * keyboard text to the field that has focus. The fixture links a label as the visible text and
 * collects value changes and finished edits in two lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestParts.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace engine;
using ui_test::CommandLog;
using ui_test::UiWorld;

namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        field.textComponent = &label;
        field.onValueChanged.AddListener([this](std::string text) { changes.push_back(text); });
        field.onEndEdit.AddListener([this](std::string text) { ended.push_back(text); });
    }

    UiWorld ui;
    // Must be declared before the label, whose initialiser takes this field's object as its
    // parent.
    InputField& field = ui.element<InputField>("Name", {100, 100, 300, 40});
    Text& label = ui.element<Text>("Label", {0, 0, 300, 40}, &field.gameObject());
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    // Filtering depends on what was already kept. A minus counts only in front, so "-12a3-4" gives
    // "-1234", and a second decimal point is dropped. Name removes the leading and the doubled
    // space, fixes the capitals and keeps one apostrophe; EmailAddress keeps one @ and no doubled
    // dot.
    const struct {
        ContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ContentType::Standard, "Any thing, 1!", "Any thing, 1!"},
        {ContentType::IntegerNumber, "-12a3-4", "-1234"},
        {ContentType::IntegerNumber, "5-", "5"},
        {ContentType::DecimalNumber, "-1.5.2x", "-1.52"},
        {ContentType::Pin, "12-34", "1234"},
        {ContentType::Alphanumeric, "ab c_1!", "abc1"},
        {ContentType::Name, " jOHN  o'ne'il", "John O'neil"},
        {ContentType::EmailAddress, "a b@c@d..e", "ab@cd.e"},
        {ContentType::Standard, "two\nlines", "twolines"},
        {ContentType::Standard, "Zoë", "Zoë"},
        {ContentType::Alphanumeric, "Zoë", "Zo"},
    };
    for (const auto& c : cases) {
        field.contentType = c.type;
        field.setText(c.typed);
        EXPECT_EQ(field.text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field.characterLimit = 3;
    field.setText("abcdef");
    EXPECT_EQ(field.text(), "abc");
    // Four letters of two bytes each in UTF-8: the limit of 3 keeps six bytes, and no letter is
    // cut in half.
    field.setText("éèêë");
    EXPECT_EQ(field.text(), "éèê");
    field.Type("x");
    EXPECT_EQ(field.text(), "éèê");
}

TEST_F(InputFieldTest, TypingChangesTheTextOneKeyAtATime) {
    field.contentType = ContentType::IntegerNumber;
    // The x is refused between two accepted digits, so three keys give two change events.
    field.Type("1x2");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"})) << "refused keys change nothing";
    field.Backspace();
    EXPECT_EQ(field.text(), "1");
    EXPECT_EQ(label.text, "1") << "the label shows the text";
    field.EndEdit();
    EXPECT_EQ(ended, (std::vector<std::string>{"1"}));

    field.interactable = false;
    field.Type("3");
    EXPECT_EQ(field.text(), "1");
}

TEST_F(InputFieldTest, PasswordsShowAsAsterisks) {
    field.contentType = ContentType::Password;
    // Six characters but seven bytes in UTF-8, so the six asterisks show that the mask counts
    // characters.
    field.setText("sécret");
    EXPECT_EQ(label.text, "******");
    EXPECT_EQ(field.text(), "sécret");
}

TEST_F(InputFieldTest, BoundCommandGetsTheTextWhenItTakesAString) {
    auto& target = ui.world.make<CommandLog>("Profile");
    // An empty argument lets the field's text through to a command that takes a string; ping has
    // no parameter and is called without it.
    field.onValueChanged.calls.push_back({&target, "say", ""});
    field.onEndEdit.calls.push_back({&target, "ping", ""});
    field.setText("Ann");
    field.EndEdit();
    EXPECT_EQ(target.heard, (std::vector<std::string>{"say Ann", "ping"}));
}

TEST_F(InputFieldTest, PressingAFieldTakesKeyboardTextUntilFocusLeaves) {
    // The point lies inside the field's rectangle, which spans 100 to 400 across and 100 to 140
    // up.
    ui.click(150, 120);
    ASSERT_EQ(ui.ui.focusedInputField(), &field);
    ui.ui.typeText("Bo");
    ui.ui.backspace();
    ui.ui.typeText("ob");
    EXPECT_EQ(field.text(), "Bob");
    // Pressing outside moves the focus away, which ends the edit and reports "Bob" once; keyboard
    // text after that has no field to go to.
    ui.click(900, 600);  // elsewhere
    EXPECT_EQ(ui.ui.focusedInputField(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"Bob"}));
    ui.ui.typeText("zz");
    EXPECT_EQ(field.text(), "Bob");
}

}  // namespace
