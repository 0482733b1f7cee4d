/*
 * Finds the largest font size at which a label fits its width within the allowed number of lines
 * without splitting a word. The design size is remembered first and serves as the upper bound; the
 * scaled minimum is the lower one. Each candidate is laid out by a text generator of its own, and
 * the label is left unchanged until ApplySize is called.
 */
#include "ui/FittedText.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Utf8.h"

namespace CodeBase::UI {

namespace {
bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0;
}
} // namespace

FittedText::FittedText() = default;
FittedText::~FittedText() = default;

Engine::Text* FittedText::Label() const
{
    return _text ? _text : GetComponent<Engine::Text>();
}

int FittedText::MinSize() const
{
    // Rounds up, but forgives float error: 0.6f * 50 comes out just above 30 and would otherwise
    // become 31.
    return static_cast<int>(std::ceil(_minScale * static_cast<float>(_designSize) - 1e-4f));
}

float FittedText::AvailableWidth() const
{
    if (_maxWidth > 0.0f)
        return _maxWidth;
    const Engine::Text* label = Label();
    const Engine::RectTransform* rect = label ? label->GetRectTransform() : nullptr;
    return rect ? rect->Size().x : 0.0f;
}

void FittedText::RememberDesignSize()
{
    // Zero means not yet remembered. Reading the size again after a shrink would make the shrunken
    // size the new design size.
    if (_designSize == 0) {
        if (const Engine::Text* label = Label())
            _designSize = label->FontSize();
    }
}

void FittedText::ResetSize()
{
    RememberDesignSize();
    ApplySize(_designSize);
}

void FittedText::ApplySize(int size)
{
    if (Engine::Text* label = Label(); label && size > 0)
        label->SetFontSize(size);
}

bool FittedText::KeepsWordsWhole(const std::u32string& text) const
{
    const auto& lines = _generator->Lines();
    const int length = static_cast<int>(text.size());
    // Starts at the second line and looks at the characters around each break: "RE-" / "START"
    // passes, "REST" / "ART" does not. Wide characters may break anywhere.
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const int i = lines[l].startCharIdx;
        if (i <= 0 || i >= length)
            continue;
        const char32_t before = text[static_cast<std::size_t>(i - 1)];
        const char32_t at = text[static_cast<std::size_t>(i)];
        if (IsSpace(before) || before == U'-' || IsSpace(at) || IsWide(before) || IsWide(at))
            continue;
        return false;
    }
    return true;
}

int FittedText::FittingSize()
{
    RememberDesignSize();
    Engine::Text* label = Label();
    if (!label)
        return _designSize;
    if (!_generator)
        _generator = std::make_unique<Engine::TextGenerator>();
    const std::u32string text = Engine::Utf8::Decode(label->GetText());
    Engine::TextGenerationSettings settings = label->GetGenerationSettings({AvailableWidth(), 0.0f});
    settings.resizeTextForBestFit = false;
    settings.verticalOverflow = Engine::VerticalWrapMode::Overflow;
    settings.horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    settings.pixelsPerUnit = 0.0f;

    int wholeWords = 0;
    // With sizes 40 down to 28, the first that keeps words whole and fits the line limit wins. If
    // none does, the largest with whole words is used, and failing that 28.
    for (int size = _designSize; size >= MinSize() && size > 0; --size) {
        settings.fontSize = static_cast<float>(size);
        _generator->Populate(label->GetText(), settings);
        if (!KeepsWordsWhole(text))
            continue;
        if (_generator->LineCount() <= _maxLines)
            return size;
        if (wholeWords == 0)
            wholeWords = size;
    }
    return wholeWords != 0 ? wholeWords : MinSize();
}

} // namespace CodeBase::UI
