#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/ValueTypes.h"
#include "platform/ui/CharacterValidation.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// The on-screen keyboard a phone would show for the field.
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    Social,
    Search,
    DecimalPad,
};

template <>
struct EnumNames<KeyboardType> {
    static inline const EnumInfo info{{"Default", "ASCIICapable", "NumbersAndPunctuation", "URL",
                                       "NumberPad", "PhonePad", "NamePhonePad", "EmailAddress",
                                       "Social", "Search", "DecimalPad"}};
};

// A one-line text entry. Its text goes through the content type's filter and the character
// limit however it arrives (typed, set by code), and is shown in textComponent (as
// asterisks for passwords and pins).
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    int characterLimit = 0;  // 0: no limit
    ContentType contentType = ContentType::Standard;
    KeyboardType keyboardType = KeyboardType::Default;
    UiEvent<std::string> onValueChanged;  // after each change of the text
    UiEvent<std::string> onEndEdit;       // when editing ends (return, or focus leaves)

    const std::string& text() const { return text_; }
    // Replaces the text as if it were typed into an empty field.
    void setText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    // Keyboard entry at the end of the text, one character at a time; ignored while the
    // field is not interactable.
    void Type(std::string_view typed);
    void Backspace();
    void EndEdit();

    void OnEnable() override;

    static void describe(Describe<InputField>& d);

private:
    bool change(std::string text);  // true if the text changed
    void showText();

    std::string text_;
};

}  // namespace engine
