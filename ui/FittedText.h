#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// Shrinks a label's font size (never enlarges it) until its text breaks only
// between whole words and fits the line limit, down to the minimum scale of
// the size the label was designed with. Labels of one group share a size
// (FittedTexts::Fit); fitting runs when a screen is shown or the language
// changes, never per frame.
//
// A line may start inside a word only between two wide characters (CJK
// radicals and above: kana, ideographs, Hangul), which break anywhere.
class FittedText final : public Engine::Component {
public:
    static constexpr int SingleLine = 1;
    static constexpr float DefaultMinScale = 0.7f;
    static constexpr char32_t FirstWideSymbol = 0x2E80;

    FittedText();
    ~FittedText() override;

    void SetLabel(Engine::Text* text) { _text = text; }
    const std::string& Group() const { return _group; }
    bool HasGroup() const { return !_group.empty(); }
    void SetGroup(std::string group) { _group = std::move(group); }
    void SetMaxLines(int lines) { _maxLines = lines; }
    void SetMinScale(float scale) { _minScale = scale; }
    // Above 0: the width to fit into; 0 or less: the label's own width.
    void SetMaxWidth(float width) { _maxWidth = width; }

    // The smallest whole size not below min scale x design size.
    int MinSize() const;
    float AvailableWidth() const;
    int DesignSize() const { return _designSize; }

    // Remembers the design size, then puts the label back to it.
    void ResetSize();
    void RememberDesignSize();
    // The font size that fits; the label is not changed.
    int FittingSize();
    void ApplySize(int size);

    static bool IsWide(char32_t symbol) { return symbol >= FirstWideSymbol; }

private:
    Engine::Text* Label() const;
    bool KeepsWordsWhole(const std::u32string& text) const;

    Engine::Text* _text = nullptr;
    std::string _group;
    int _maxLines = SingleLine;
    float _minScale = DefaultMinScale;
    float _maxWidth = 0.0f;
    std::unique_ptr<Engine::TextGenerator> _generator;
    int _designSize = 0;
};

} // namespace CodeBase::UI
