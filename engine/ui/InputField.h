#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Engine {

enum class UiKey;

// A single-line text entry (the player's name). A tap focuses it: keyboard
// text typed from then on (SDL text input, routed by the UI system) goes in at
// the caret; Enter submits and ends editing, Escape puts back the text it had
// when editing began, and a tap elsewhere ends editing.
//
// What it accepts: no control characters or line breaks, at most
// CharacterLimit code points (0: no limit), and for the number content types
// only what makes a number. Text set from code is held to the same rules.
// The label shows the text as typed: rich text tags in a name are not read.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    const std::string& GetText() const { return _text; }
    // Raises OnValueChanged when the (cleaned) text differs.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit); // the text is cut to it
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    // Shown while the text is empty.
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return _focused; }
    // Caret position in code points, 0..length.
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    // Focus from code (the UI system's focus moves here).
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }
    Event<const std::string&>& OnSubmit() { return _onSubmit; }

    // --- for the UI system ------------------------------------------------------------
    void InsertText(std::string_view utf8);
    void HandleKey(UiKey key);
    void OnFocusGained();
    void OnFocusLost();

    void OnPointerClick(PointerEventData& data) override;
    void Update() override;

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    std::u32string Clean(std::u32string_view text, std::size_t room) const;
    bool Accepts(char32_t c, const std::u32string& text, std::size_t at) const;
    void Assign(std::u32string text, bool notify);
    void Refresh();
    void PlaceCaret();
    Image* EnsureCaret();

    std::u32string _codes;
    std::string _text;
    std::u32string _original;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Handle<Text> _textComponent;
    Handle<Graphic> _placeholder;
    Handle<Image> _caretImage;
    bool _focused = false;
    int _caret = 0;
    double _caretStart = 0.0;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
    Event<const std::string&> _onSubmit;
};

} // namespace Engine
