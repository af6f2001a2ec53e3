/*
 * Holds the text of an entry field and keeps its label in step. Edits go through change, which
 * stores the text, redraws the label and reports whether anything differed; the callers then raise
 * onValueChanged, except SetTextWithoutNotify.
 */
#include "platform/ui/InputField.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

void InputField::describe(Describe<InputField>& d) {
    d.inherit<Selectable>()
        .field("textComponent", &InputField::textComponent)
        .field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("contentType", &InputField::contentType)
        .field("keyboardType", &InputField::keyboardType)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
}

bool InputField::change(std::string text) {
    // A refused key or a full field leaves the text equal, and so raises no event.
    if (text == text_) return false;
    text_ = std::move(text);
    showText();
    return true;
}

void InputField::showText() {
    Text* label = textComponent.get();
    if (!label) return;
    const bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
    // One asterisk per character, not per byte: "né" shows two.
    label->text = hidden ? std::string(characterCount(text_), '*') : text_;
}

void InputField::setText(std::string_view text) {
    // Filtering starts from empty text, so the old content does not use up the limit.
    if (change(typeInto(contentType, {}, text, characterLimit)))
        onValueChanged.Invoke(*this, text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    change(typeInto(contentType, {}, text, characterLimit));
}

void InputField::Type(std::string_view typed) {
    if (!IsInteractable()) return;
    // One change event per key, as a keyboard delivers them.
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t end = at + 1;
        while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
        // text_ is read afresh for each key, so a change made by a listener counts for the next
        // one.
        if (change(typeInto(contentType, text_, typed.substr(at, end - at), characterLimit)))
            onValueChanged.Invoke(*this, text_);
        at = end;
    }
}

void InputField::Backspace() {
    if (!IsInteractable() || text_.empty()) return;
    // Steps back to the character's first byte: in "né", 3 bytes long, cut moves from 2 to 1 and
    // leaves "n".
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    if (change(text_.substr(0, cut))) onValueChanged.Invoke(*this, text_);
}

void InputField::EndEdit() {
    onEndEdit.Invoke(*this, text_);
}

void InputField::OnEnable() {
    // Scene data fills text_ directly, without change, so the label is brought up to date here.
    showText();
}

}  // namespace engine
