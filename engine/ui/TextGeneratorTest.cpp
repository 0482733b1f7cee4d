#include "engine/ui/TextGenerator.h"

#include "engine/base/Log.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

// One system font for the whole suite: opening the CJK collection once is enough.
const FontPtr& SystemFont()
{
    static const FontPtr font = Font::CreateSystemDefault();
    return font;
}

TextGenerationSettings Measure(float size, float width = 0.0f)
{
    TextGenerationSettings settings;
    settings.font = SystemFont();
    settings.fontSize = size;
    settings.generationExtents = Vector2{width, 0.0f};
    settings.pivot = Vector2{0.0f, 1.0f};
    settings.pixelsPerUnit = 0.0f; // measuring only
    return settings;
}

std::vector<int> LineStarts(const TextGenerator& generator)
{
    std::vector<int> starts;
    for (const TextLine& line : generator.Lines())
        starts.push_back(line.startCharIdx);
    return starts;
}

// Position i of a text starts a word when a line may begin there without
// splitting a word (the rule text fitting checks line starts against).
bool IsWordStart(const std::u32string& text, int i)
{
    if (i <= 0 || i >= static_cast<int>(text.size()))
        return true;
    const char32_t before = text[static_cast<std::size_t>(i - 1)], at = text[static_cast<std::size_t>(i)];
    return before == U' ' || before == U'-' || at == U' ' || before >= 0x2E80 || at >= 0x2E80;
}

class TextMeasurement : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SystemFont()->HasCharacter(U'A') || !SystemFont()->HasCharacter(U'日'))
            GTEST_SKIP() << "Noto Sans / Noto Sans CJK are not installed (fonts-noto-core, fonts-noto-cjk)";
    }
    TextGenerator generator;
};

} // namespace

// Japanese comes from the CJK face (every kana and ideograph one em wide),
// Russian from Noto Sans; both measure without a window, and wrapping reports
// line starts in code points, not bytes.
TEST_F(TextMeasurement, JapaneseAndRussianMeasureAndWrap)
{
    const std::string japanese = "日本語のテキスト"; // 8 characters, 24 bytes
    const std::string russian = "Привет, мир"; // 11 characters, 20 bytes
    for (char32_t c : Utf8::Decode(japanese + russian))
        EXPECT_TRUE(c == U' ' || SystemFont()->HasCharacter(c)) << "no glyph for U+" << std::hex << int(c);

    EXPECT_FLOAT_EQ(generator.GetPreferredWidth(japanese, Measure(40.0f)), 8 * 40.0f);
    EXPECT_EQ(generator.LineCount(), 1);

    const float russianWidth = generator.GetPreferredWidth(russian, Measure(40.0f));
    const float firstWord = generator.GetPreferredWidth("Привет,", Measure(40.0f));
    EXPECT_GT(firstWord, 0.0f);
    EXPECT_GT(russianWidth, firstWord);
    // Noto Sans's Cyrillic at 40 units: "Привет, мир" is about six ems.
    EXPECT_GT(russianWidth, 5.0f * 40.0f);
    EXPECT_LT(russianWidth, 7.0f * 40.0f);

    struct Case {
        std::string text;
        float width;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {russian, russianWidth, {0}},
        {russian, firstWord + 1.0f, {0, 8}},
        {japanese, 3 * 40.0f, {0, 3, 6}},
        // No line may start with the small kana or the full stop.
        {"これはテスト。", 3 * 40.0f, {0, 3, 5}},
        // Explicit line breaks, and an empty last line after a final one.
        {"Привет\nмир\n", 1000.0f, {0, 7, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        generator.Populate(c.text, Measure(40.0f, c.width));
        EXPECT_EQ(LineStarts(generator), c.starts);
        for (const TextLine& line : generator.Lines())
            EXPECT_LE(line.width, c.width + 1e-3f);
    }

    // Glyph tops, as fitting scales CJK labels by: capitals reach the cap
    // height of Noto Sans (0.714 em), ideographs stand taller.
    EXPECT_NEAR(SystemFont()->GlyphTop(U'П', 100.0f), 71.4f, 0.5f);
    EXPECT_GT(SystemFont()->GlyphTop(U'日', 100.0f), 71.4f);
    EXPECT_EQ(SystemFont()->GlyphTop(U' ', 100.0f), 0.0f);
    EXPECT_EQ(SystemFont()->GlyphTop(0x10FFFD, 100.0f), 0.0f); // a private-use code no font has
}

// A long German label breaks between words into exactly the lines the
// measurement promised, none wider than the label.
TEST_F(TextMeasurement, LongGermanLabelWrapsBetweenWords)
{
    const std::string german = "Geschwindigkeitsbegrenzung überschritten – bitte fahren Sie deutlich langsamer!";
    const float width = 640.0f; // the long first word fits on a line of its own
    generator.Populate(german, Measure(40.0f, width));
    const int lines = generator.LineCount();
    EXPECT_GE(lines, 3);
    const std::u32string codes = Utf8::Decode(german);
    for (const TextLine& line : generator.Lines()) {
        EXPECT_TRUE(IsWordStart(codes, line.startCharIdx)) << "line starts inside a word at " << line.startCharIdx;
        EXPECT_LE(line.width, width + 1e-3f);
    }
    const float lineHeight = SystemFont()->Metrics(40.0f).lineHeight;
    EXPECT_NEAR(generator.GetPreferredHeight(german, Measure(40.0f, width)), lines * lineHeight, 1e-3f);

    // Drawn in a rectangle of that width and the measured height, nothing is dropped.
    TextGenerationSettings shown = Measure(40.0f, width);
    shown.generationExtents.y = lines * lineHeight;
    shown.pixelsPerUnit = 1.0f;
    generator.Populate(german, shown);
    EXPECT_EQ(generator.LineCount(), lines);
    EXPECT_FALSE(generator.Truncated());

    // A word longer than the line is the only thing broken inside.
    generator.Populate("Donaudampfschifffahrtsgesellschaftskapitän", Measure(40.0f, 300.0f));
    EXPECT_GT(generator.LineCount(), 1);
}

TEST_F(TextMeasurement, InlineSpritesCountInThePreferredWidth)
{
    auto flags = std::make_shared<SpriteAsset>("Flags");
    auto flagTexture = std::make_shared<Texture>(48, 32);
    for (int i = 0; i < 3; ++i)
        flags->Add(SpriteAsset::Glyph{"flag" + std::to_string(i), Sprite::FromTexture(flagTexture)});
    TextGenerationSettings settings = Measure(40.0f);
    settings.spriteAsset = flags;
    const float name = generator.GetPreferredWidth("Anna", settings);
    const float flag = SpriteAsset::Advance(*flags->Find(2), 40.0f);
    EXPECT_FLOAT_EQ(flag, 40.0f * 48.0f / 32.0f + 40.0f * 0.08f);

    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"<sprite=2>Anna", name + flag}, {"<sprite name=flag1>Anna", name + flag},
        {"<sprite=2><sprite=0>Anna", name + 2 * flag},
        {"<sprite=9>Anna", name}, // no such sprite: nothing drawn, nothing counted
    };
    for (const Case& c : cases)
        EXPECT_NEAR(generator.GetPreferredWidth(c.text, settings), c.expected, 1e-3f) << c.text;
    // Malformed tags are text, so they take room.
    EXPECT_GT(generator.GetPreferredWidth("<sprite=x>Anna", settings), name + 10.0f);

    settings.pixelsPerUnit = 1.0f;
    generator.Populate("<sprite=1>Anna", settings);
    ASSERT_FALSE(generator.Quads().empty());
    EXPECT_EQ(generator.Quads().front().texture, flagTexture);
    EXPECT_FLOAT_EQ(generator.Quads().front().corners[2].x - generator.Quads().front().corners[0].x, 60.0f);
    // The racer-name form keeps its code point positions: the name starts after the tag and the bar.
    EXPECT_EQ(generator.Characters().size(), Utf8::Length("<sprite=1>Anna") + 1);
}

TEST_F(TextMeasurement, RichTextStylesAndPlainFallback)
{
    TextGenerationSettings settings = Measure(40.0f);
    const float plain = generator.GetPreferredWidth("Victory", settings);
    EXPECT_GT(generator.GetPreferredWidth("<b>Victory</b>", settings), plain); // bold face is wider
    EXPECT_NEAR(generator.GetPreferredWidth("<size=80>Victory</size>", settings), 2 * plain, 1e-2f);
    EXPECT_NEAR(generator.GetPreferredWidth("<color=#FF8800>Victory</color>", settings), plain, 1e-3f);
    settings.richText = false;
    const float literal = generator.GetPreferredWidth("<b>Victory</b>", settings);
    EXPECT_GT(literal, plain + 40.0f);
    // A name from another player cannot restyle the label it is shown in.
    settings.richText = true;
    for (const char* hostile : {"<b>Victory</b>", "<b>Victory</NoParse></b>"})
        EXPECT_NEAR(generator.GetPreferredWidth(EscapeRichText(hostile), settings),
            generator.GetPreferredWidth(EscapeRichText("<b>Victory</b>"), settings), 1e-3f);
    EXPECT_NEAR(generator.GetPreferredWidth(EscapeRichText("<b>Victory</b>"), settings), literal, 1e-3f);

    settings = Measure(40.0f);
    settings.pixelsPerUnit = 1.0f;
    settings.color = Color{1.0f, 1.0f, 1.0f, 0.5f};
    generator.Populate("A<color=red>B</color>C", settings);
    ASSERT_EQ(generator.Quads().size(), 3u);
    EXPECT_FALSE(generator.Quads()[0].fixedColor);
    EXPECT_TRUE(generator.Quads()[1].fixedColor);
    EXPECT_EQ(generator.Quads()[1].color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));

    // Bigger text makes a taller line.
    generator.Populate("a <size=80>B</size>", settings);
    EXPECT_GT(generator.Lines().front().height, SystemFont()->Metrics(40.0f).lineHeight * 1.5f);
}

TEST_F(TextMeasurement, TruncationKeepsTheFirstLineAndBestFitShrinks)
{
    TextGenerationSettings settings = Measure(40.0f, 300.0f);
    settings.generationExtents.y = 30.0f; // lower than one line
    settings.verticalOverflow = VerticalWrapMode::Truncate;
    generator.Populate("one two three four five six", settings);
    EXPECT_EQ(generator.LineCount(), 1);
    EXPECT_TRUE(generator.Truncated());

    settings.generationExtents = Vector2{300.0f, 60.0f};
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 10;
    settings.resizeTextMaxSize = 60;
    generator.Populate("one two three four five six", settings);
    EXPECT_LT(generator.FontSizeUsed(), 40.0f);
    EXPECT_GE(generator.FontSizeUsed(), 10.0f);
    EXPECT_LE(generator.TextSize().y, 60.0f + 1e-3f);
    EXPECT_FALSE(generator.Truncated());
}

TEST(TextInput, BrokenTextAndMissingFontsAreSafe)
{
    LogCapture log;
    auto none = Font::Create("Nothing", {{"/nonexistent/font.ttf", 0, false}});
    TextGenerator generator;
    TextGenerationSettings settings;
    settings.font = none;
    settings.fontSize = 30.0f;
    generator.Populate("Hello", settings);
    EXPECT_EQ(generator.TextSize().x, 0.0f);
    EXPECT_TRUE(log.Contains("cannot be read"));

    settings.font = Font::CreateSystemDefault();
    settings.pixelsPerUnit = 1.0f;
    const std::string broken = std::string("ok \xff\xfe\xc3 <b") + "\x01" + "<size=99999999999>";
    generator.Populate(broken, settings);
    EXPECT_EQ(generator.CharacterCount(), static_cast<int>(Utf8::Length(broken)));
    EXPECT_EQ(Utf8::Decode("\xe6\x97"), U"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8::Prefix("日本語", 2), "日本");
}
