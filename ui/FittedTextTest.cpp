/*
 * Runs translated labels and font fitting on a real UI tree. A fixture builds labels on a canvas,
 * each test attaches a LocalizedLabel or a FittedText, runs the binding or fitting pass over the
 * root, and reads back the text, font size or line count. Translations come from the tables in the
 * data directory, so changing a tested entry there breaks the expectation here. The last two tests
 * cover the factor that scales down a translation wider than the original.
 */
#include "ui/FittedText.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiTesting.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabel.h"
#include "ui/LocalizedLabels.h"
#include "ui/TranslationScale.h"
#include "ui/testing/TableLocalization.h"

namespace {

using namespace CodeBase::UI;

class Labels : public ::testing::Test {
protected:
    // Labels differ in width, font size and text; the height is fixed at 80, so width is what
    // decides the fit in these tests.
    Engine::Text& MakeLabel(const std::string& name, float width, int fontSize, const std::string& text = "")
    {
        Engine::Object& object = ui.MakeRect(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {width, 80.0f});
        auto& label = object.AddComponent<Engine::Text>();
        label.SetFontSize(fontSize);
        label.SetText(text);
        return label;
    }
    FittedText& Fit(Engine::Text& label, const std::string& group = "")
    {
        // Leaves the line limit at one and the minimum scale at 0.7, so a label designed at 40 may
        // go down to 28.
        auto& fitted = label.GetObject()->AddComponent<FittedText>();
        fitted.SetGroup(group);
        return fitted;
    }

    // Declaration order matters: root comes from ui's canvas and localization is built on data, so
    // each must stay below the member it uses.
    Engine::Testing::UiWorld ui{1080, 1920};
    Engine::Object& root = *ui.MakeCanvas().GetObject();
    Engine::AssetDatabase data{SKYPORT_DATA_DIR};
    Testing::TableLocalization localization{data};
};

TEST_F(Labels, ALabelTranslatesWhenBoundAndAgainOnEveryLanguageChange)
{
    Engine::Text& label = MakeLabel("Play", 400, 60);
    label.GetObject()->AddComponent<LocalizedLabel>().SetKey("menu.play");
    LocalizedLabels::Bind(root, localization);
    EXPECT_EQ(label.GetText(), "PLAY");
    localization.Use("ja");
    EXPECT_EQ(label.GetText(), "プレイ");
    localization.Use("de");
    EXPECT_EQ(label.GetText(), "LOS GEHT'S");
}

TEST_F(Labels, AnInactiveLabelIsBoundTooAndAnUnknownKeyKeepsTheText)
{
    Engine::Text& hidden = MakeLabel("Hidden", 400, 60);
    hidden.GetObject()->AddComponent<LocalizedLabel>().SetKey("menu.play");
    hidden.GetObject()->SetActive(false);
    Engine::Text& unknown = MakeLabel("Unknown", 400, 60, "as authored");
    unknown.GetObject()->AddComponent<LocalizedLabel>().SetKey("menu.no_such_key");
    // One label is already inactive here, so binding has to walk inactive children as well to
    // translate it.
    LocalizedLabels::Bind(root, localization);
    EXPECT_EQ(hidden.GetText(), "PLAY");
    EXPECT_EQ(unknown.GetText(), "as authored");
}

TEST_F(Labels, ALabelConstructedTwiceListensOnlyToTheSecondService)
{
    Testing::TableLocalization other{data};
    Engine::Text& label = MakeLabel("Play", 400, 60);
    auto& localized = label.GetObject()->AddComponent<LocalizedLabel>();
    localized.SetKey("menu.play");
    localized.Construct(localization);
    localized.Construct(other);
    // The second Construct has to drop the first service's subscription; otherwise this switch to
    // French would already change the text.
    localization.Use("fr");
    EXPECT_EQ(label.GetText(), "PLAY");
    other.Use("fr");
    EXPECT_EQ(label.GetText(), "JOUER");
}

TEST_F(Labels, ATextThatFitsKeepsItsDesignSize)
{
    Engine::Text& label = MakeLabel("Short", 600, 40, "PLAY");
    FittedText& fitted = Fit(label);
    FittedTexts::Fit(root);
    EXPECT_EQ(label.FontSize(), 40);
    EXPECT_EQ(fitted.MinSize(), 28);
}

TEST_F(Labels, ATooLongTranslationShrinksUntilItFitsOnOneLine)
{
    Engine::Text& label = MakeLabel("Tagline", 560, 40, "DRIFTEZ AU-DESSUS DES NUAGES");
    Fit(label);
    FittedTexts::Fit(root);
    EXPECT_LT(label.FontSize(), 40);
    // The exact size depends on the font's metrics, so the test bounds it between the minimum, 28,
    // and one below the design size.
    EXPECT_GE(label.FontSize(), 28);
    EXPECT_EQ(label.LineCount(), 1);
}

TEST_F(Labels, OneLongWordWiderThanTheLabelGetsTheMinimumSize)
{
    Engine::Text& label = MakeLabel("Word", 120, 40, "SUPERCALIFRAGILISTIC");
    Fit(label);
    FittedTexts::Fit(root);
    // No size from 40 down to 28 keeps the word whole, so the result stops at the minimum instead
    // of shrinking further.
    EXPECT_EQ(label.FontSize(), 28);
}

TEST_F(Labels, WholeWordsWinOverTheLineLimit)
{
    // Two words that never share one line at any candidate size.
    Engine::Text& label = MakeLabel("Two", 300, 40, "MMMMMMM MMMMMMM");
    Fit(label);
    FittedTexts::Fit(root);
    // The one-line limit is out of reach even at 28, so shrinking gains nothing: the label breaks
    // between the words and keeps its design size.
    EXPECT_EQ(label.FontSize(), 40);
}

TEST_F(Labels, JapaneseBreaksAnywhereAndKeepsTheLargestSizeThatFitsOneLine)
{
    Engine::Text& label = MakeLabel("Japanese", 300, 40, "雲の上でドリフト");
    // Lets lines beyond the label's height of 80 count too; if they were cut off, the final check
    // could miss the second line.
    label.SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    FittedText& fitted = Fit(label);
    const int size = fitted.FittingSize();
    EXPECT_LT(size, 40);
    // FittingSize only measures, so the size is set by hand. One line at this size and more at the
    // next proves it is the largest that fits.
    label.SetFontSize(size);
    EXPECT_EQ(label.LineCount(), 1);
    label.SetFontSize(size + 1);
    EXPECT_GT(label.LineCount(), 1);
}

TEST_F(Labels, AGroupSharesItsSmallestSizeAndAnInactiveMemberKeepsItsOwn)
{
    Engine::Text& wide = MakeLabel("Wide", 600, 40, "PLAY");
    Engine::Text& narrow = MakeLabel("Narrow", 560, 40, "DRIFTEZ AU-DESSUS DES NUAGES");
    Engine::Text& hidden = MakeLabel("Hidden", 560, 40, "DRIFTEZ AU-DESSUS DES NUAGES");
    Fit(wide, "buttons");
    FittedText& narrowFit = Fit(narrow, "buttons");
    Fit(hidden, "buttons");
    hidden.GetObject()->SetActive(false);
    // Measured alone before the group pass: the long text sets the group's size, and PLAY must
    // follow it down although it fits at 40.
    const int narrowSize = narrowFit.FittingSize();
    FittedTexts::Fit(root);
    EXPECT_EQ(narrow.FontSize(), narrowSize);
    EXPECT_EQ(wide.FontSize(), narrowSize);
    EXPECT_EQ(hidden.FontSize(), 40);
}

TEST(TranslationScaleLimit, ShrinksOnlyWhenTheTranslationIsWider)
{
    EXPECT_FLOAT_EQ(TranslationScale::Limit(100, 80), 1.0f);
    // An original width of 0 gives no usable ratio, so the scale stays 1.
    EXPECT_FLOAT_EQ(TranslationScale::Limit(0, 80), 1.0f);
    EXPECT_FLOAT_EQ(TranslationScale::Limit(80, 100), 0.8f);
}

TEST_F(Labels, TheScaleOfAWiderTranslationIsTheWidthRatio)
{
    Engine::Text& label = MakeLabel("Go", 900, 200);
    const float scale = TranslationScale::Of(label, "スタート！", "GO!");
    // The ratio depends on the font, hence a range; equal texts have equal widths and give 1.
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(scale, 0.2f);
    EXPECT_FLOAT_EQ(TranslationScale::Of(label, "GO!", "GO!"), 1.0f);
}

} // namespace
