/*
 * Edits one line of text held in two forms: code points, which the caret indexes, and UTF-8, which
 * the label and the listeners get. Text changes end in Assign, which updates both forms, clamps
 * the caret, refreshes the display and only then raises the change event. Focus belongs to the
 * UiSystem: activating and deactivating only ask it to move, and OnFocusGained and OnFocusLost
 * flip the state here. That state gates typing, keys and the caret, an Image created under the
 * label when first needed and placed from the label's laid-out characters.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Length of each half of the blink: 0.5 s shown, then 0.5 s hidden.
constexpr double CaretBlinkSeconds = 0.5;

bool IsControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0xFEFF;
}

// ASCII only; digits of other scripts are refused.
bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

} // namespace

// --- text rules -------------------------------------------------------------------------

bool InputField::Accepts(char32_t c, const std::u32string& text, std::size_t at) const
{
    // The character is judged against the text as it stands before insertion, with at as the
    // position it would take.
    if (IsControl(c))
        return false;
    switch (_contentType) {
    case ContentType::Standard: return true;
    case ContentType::Alphanumeric:
        return c < 0x80 && (IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'));
    case ContentType::IntegerNumber:
        // A minus is taken only at the very front and only once.
        if (c == U'-')
            return at == 0 && text.find(U'-') == std::u32string::npos;
        // A digit may not go in front of a leading minus, or typing 3 at the start of -5 would
        // give 3-5.
        return IsDigit(c) && !(at == 0 && !text.empty() && text[0] == U'-');
    case ContentType::DecimalNumber:
        if (c == U'-')
            return at == 0 && text.find(U'-') == std::u32string::npos;
        // Point and comma both serve as the separator, one in total. Checks run per character, so
        // an unfinished entry such as a lone minus or point passes.
        if (c == U'.' || c == U',')
            return text.find_first_of(U".,") == std::u32string::npos && !(at == 0 && !text.empty() && text[0] == U'-');
        return IsDigit(c) && !(at == 0 && !text.empty() && text[0] == U'-');
    }
    return false;
}

std::u32string InputField::Clean(std::u32string_view text, std::size_t room) const
{
    // Each character is judged against what has been kept so far: as an integer, 12-3 becomes 123.
    // Refused characters use up no room.
    std::u32string result;
    for (char32_t c : text) {
        if (result.size() >= room)
            break;
        if (Accepts(c, result, result.size()))
            result.push_back(c);
    }
    return result;
}

void InputField::Assign(std::u32string codes, bool notify)
{
    // Compared before the move below, which takes the contents of codes.
    const bool changed = codes != _codes;
    _codes = std::move(codes);
    _text = Utf8::Encode(_codes);
    // The caret must fit the new length before Refresh places it.
    _caret = std::clamp(_caret, 0, static_cast<int>(_codes.size()));
    Refresh();
    if (changed && notify)
        _onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string_view text)
{
    const std::size_t room = _characterLimit > 0 ? static_cast<std::size_t>(_characterLimit) : std::u32string::npos;
    Assign(Clean(Utf8::Decode(text), room), true);
}

void InputField::SetTextWithoutNotify(std::string_view text)
{
    const std::size_t room = _characterLimit > 0 ? static_cast<std::size_t>(_characterLimit) : std::u32string::npos;
    Assign(Clean(Utf8::Decode(text), room), false);
}

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = std::max(0, limit);
    // A prefix of accepted text is itself acceptable, so the cut needs no second cleaning.
    if (_characterLimit > 0 && _codes.size() > static_cast<std::size_t>(_characterLimit))
        Assign(_codes.substr(0, static_cast<std::size_t>(_characterLimit)), true);
}

void InputField::SetContentType(ContentType type)
{
    _contentType = type;
    // Runs the current text through the new rules: a1b2 becomes 12 for an integer, and listeners
    // are told.
    SetText(_text);
}

void InputField::SetTextComponent(Text* text)
{
    _textComponent = MakeHandle(text);
    if (text)
        text->SetSupportRichText(false); // a typed name is shown as typed
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    _placeholder = MakeHandle(placeholder);
    Refresh();
}

void InputField::SetCaretPosition(int position)
{
    // Clamping here lets the Left and Right keys pass -1 or length + 1 without checks of their
    // own.
    _caret = std::clamp(position, 0, static_cast<int>(_codes.size()));
    // Restarting the blink shows the caret at once after a move.
    _caretStart = GetObject() ? GetTime().unscaledTime : 0.0;
    PlaceCaret();
}

// --- editing ---------------------------------------------------------------------------------

void InputField::InsertText(std::string_view utf8)
{
    if (!_focused || !IsInteractable())
        return;
    // Edits a copy, so that Assign can still compare with the old text. With a limit of 5, typing
    // XY at position 2 of abcd gives abXcd, and Y is dropped.
    std::u32string codes = _codes;
    std::size_t at = static_cast<std::size_t>(_caret);
    for (char32_t c : Utf8::Decode(utf8)) {
        if (_characterLimit > 0 && codes.size() >= static_cast<std::size_t>(_characterLimit))
            break;
        if (!Accepts(c, codes, at))
            continue;
        codes.insert(codes.begin() + static_cast<std::ptrdiff_t>(at), c);
        ++at;
    }
    // Set before Assign, which clamps it against the new length and draws it there.
    _caret = static_cast<int>(at);
    _caretStart = GetTime().unscaledTime;
    Assign(std::move(codes), true);
}

void InputField::HandleKey(UiKey key)
{
    if (!_focused)
        return;
    const int length = static_cast<int>(_codes.size());
    switch (key) {
    case UiKey::Backspace:
        if (_caret > 0) {
            std::u32string codes = _codes;
            codes.erase(static_cast<std::size_t>(_caret - 1), 1);
            --_caret;
            Assign(std::move(codes), true);
        }
        break;
    case UiKey::Delete:
        if (_caret < length) {
            std::u32string codes = _codes;
            // The caret index stays put, and the next character slides into its place.
            codes.erase(static_cast<std::size_t>(_caret), 1);
            Assign(std::move(codes), true);
        }
        break;
    case UiKey::Left: SetCaretPosition(_caret - 1); break;
    case UiKey::Right: SetCaretPosition(_caret + 1); break;
    case UiKey::Home: SetCaretPosition(0); break;
    case UiKey::End: SetCaretPosition(length); break;
    case UiKey::Enter:
        // Submit is raised while the field still has focus; the end-edit event follows when focus
        // is lost.
        _onSubmit.Invoke(_text);
        DeactivateInputField();
        break;
    case UiKey::Escape:
        // The old text goes back before focus does, so the end-edit event carries the restored
        // text.
        Assign(_original, true);
        DeactivateInputField();
        break;
    }
}

// --- focus ---------------------------------------------------------------------------------

void InputField::ActivateInputField()
{
    if (GetObject() != nullptr && IsActiveAndEnabled() && IsInteractable())
        UiSystem::Of(GetWorld()).SetFocus(this);
}

void InputField::DeactivateInputField()
{
    // Only the focused field may clear the focus; otherwise disabling an idle field would take it
    // from another.
    if (_focused && GetObject() != nullptr)
        UiSystem::Of(GetWorld()).SetFocus(nullptr);
}

void InputField::OnFocusGained()
{
    _focused = true;
    // Snapshot that Escape restores.
    _original = _codes;
    _caret = static_cast<int>(_codes.size());
    _caretStart = GetTime().unscaledTime;
    Refresh();
}

void InputField::OnFocusLost()
{
    // Cleared before Refresh, so that PlaceCaret hides the caret.
    _focused = false;
    Refresh();
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    // Read before activation changes it: the tap that gives focus leaves the caret at the end, and
    // only later taps move it.
    const bool wasFocused = _focused;
    ActivateInputField();
    // A tap inside the text moves the caret to the nearest character edge.
    Text* text = _textComponent.Get();
    RectTransform* rect = text ? text->GetRectTransform() : nullptr;
    Vector2 local;
    if (!wasFocused || text == nullptr || rect == nullptr || !data.LocalPosition(*rect, local))
        return;
    const auto& characters = text->CachedGenerator().Characters();
    int best = _caret;
    float bestDistance = Mathf::Infinity;
    // The bound includes the size itself because text of n characters has n + 1 caret positions.
    // On a tie the earlier edge wins.
    for (std::size_t i = 0; i < characters.size() && i <= _codes.size(); ++i) {
        const float distance = std::fabs(characters[i].cursorX - local.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    SetCaretPosition(best);
}

void InputField::OnUiEnable()
{
    Selectable::OnUiEnable();
    Refresh();
}

void InputField::OnUiDisable()
{
    DeactivateInputField();
    Selectable::OnUiDisable();
}

// --- display ----------------------------------------------------------------------------------

void InputField::Refresh()
{
    // The label gets its text first, because PlaceCaret reads the label's character positions.
    if (Text* text = _textComponent.Get())
        text->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_codes.empty());
    PlaceCaret();
}

Image* InputField::EnsureCaret()
{
    if (Image* caret = _caretImage.Get())
        return caret;
    Text* text = _textComponent.Get();
    if (text == nullptr)
        return nullptr;
    Object* object = GetWorld().CreateObject("Caret", text->GetObject());
    object->SetLayer(text->GetObject()->Layer());
    object->AddComponent<RectTransform>();
    Image& image = object->AddComponent<Image>();
    // The caret must not catch taps meant for the field beneath it.
    image.SetRaycastTarget(false);
    _caretImage = MakeHandle(&image);
    return &image;
}

void InputField::PlaceCaret()
{
    if (!_focused) {
        if (Image* caret = _caretImage.Get())
            caret->SetEnabled(false);
        return;
    }
    Text* text = _textComponent.Get();
    RectTransform* textRect = text ? text->GetRectTransform() : nullptr;
    Image* caret = EnsureCaret();
    if (caret == nullptr || textRect == nullptr)
        return;
    const TextGenerator& generator = text->CachedGenerator();
    const auto& characters = generator.Characters();
    const auto index = static_cast<std::size_t>(std::clamp(_caret, 0, static_cast<int>(characters.size()) - 1));
    const float size = static_cast<float>(text->FontSize());
    float x = characters.empty() ? 0.0f : characters[index].cursorX;
    float centreY = 0.0f;
    const auto& lines = generator.Lines();
    if (!lines.empty()) {
        const int line
            = std::clamp(characters.empty() ? 0 : characters[index].line, 0, static_cast<int>(lines.size()) - 1);
        // Local y grows upwards, so half the height is subtracted: top 20 and height 24 give 8.
        centreY = lines[static_cast<std::size_t>(line)].topY - lines[static_cast<std::size_t>(line)].height * 0.5f;
    }
    if (_codes.empty()) {
        // Where the first character would go.
        const Rect r = textRect->GetRect();
        const int anchor = static_cast<int>(text->Alignment());
        // The remainder is the alignment's column: 0 left, 1 centre, 2 right. With x -100 and
        // width 200, anchor 4 gives column 1 and a caret at 0.
        x = r.x + r.width * static_cast<float>(anchor % 3) * 0.5f;
    }
    auto* rect = caret->GetRectTransform();
    // Both anchors sit on the label's pivot, so label-local coordinates serve directly as the
    // anchored position.
    rect->SetAnchors(textRect->Pivot(), textRect->Pivot());
    // Font size 20 gives 2 by 24 units, the width held at its minimum; size 40 gives 3.2 by 48.
    rect->SetSizeDelta(Vector2{std::max(2.0f, size * 0.08f), size * 1.2f});
    rect->SetAnchoredPosition(Vector2{x, centreY});
    caret->SetColor(text->GetColor());
    // Unscaled time keeps the blink going when game time is slowed or paused. After 1.7 s the
    // phase is 0.7, so the caret is hidden.
    const double phase = std::fmod(GetTime().unscaledTime - _caretStart, 2.0 * CaretBlinkSeconds);
    caret->SetEnabled(phase < CaretBlinkSeconds);
}

void InputField::Update()
{
    Selectable::Update();
    if (_focused)
        PlaceCaret();
}

} // namespace Engine
