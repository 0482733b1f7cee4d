/*
 * Runs the CSV parser over a table of named cases, each pairing an input text with the exact rows
 * expected. One parameterised test compares the whole result, so a surplus row or a missing empty
 * field fails as surely as a wrong character.
 */
#include "core/CsvParser.h"

#include <gtest/gtest.h>

namespace CodeBase::Services::Localization {
namespace {

using Rows = std::vector<CsvParser::Row>;

struct CsvCase {
    const char* name;
    std::string_view text;
    Rows rows;
};

class CsvParserCases : public ::testing::TestWithParam<CsvCase> { };

TEST_P(CsvParserCases, Parses)
{
    EXPECT_EQ(CsvParser::Parse(GetParam().text), GetParam().rows);
}

// The lambda makes each case's name part of the test's name, so names must be unique and free of
// spaces and punctuation. In QuoteInsideAField the comma between c and d is quoted and the one
// after e is not, which gives the two fields "abc,de" and "f".
INSTANTIATE_TEST_SUITE_P(CsvParserTest, CsvParserCases,
    ::testing::Values(CsvCase{"PlainFields", "key,en\nrace.go,GO!\n", {{"key", "en"}, {"race.go", "GO!"}}},
        CsvCase{"QuotedComma", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
        CsvCase{"DoubledQuotes", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        CsvCase{"QuotedLineBreakStaysInField", "k,\"line one\nline two\"\nnext,row",
            {{"k", "line one\nline two"}, {"next", "row"}}},
        CsvCase{"QuotedCarriageReturnIsKept", "\"a\r\nb\"", {{"a\r\nb"}}},
        CsvCase{"CrLfReadsLikeLf", "key,en\r\nrace.go,GO!\r\n", {{"key", "en"}, {"race.go", "GO!"}}},
        CsvCase{"TrailingCommaGivesEmptyLastField", "a,b,\n", {{"a", "b", ""}}},
        CsvCase{"LoneCommaLineIsTwoEmptyFields", "a\n,\nb", {{"a"}, {"", ""}, {"b"}}},
        CsvCase{"BlankLinesAndFinalLineFeedGiveNoRows", "a\n\n\nb\n", {{"a"}, {"b"}}},
        CsvCase{"QuoteInsideAFieldOpensAQuotedPart", "ab\"c,d\"e,f", {{"abc,de", "f"}}},
        CsvCase{"EmptyQuotedFieldBetweenOthers", "a,\"\",b", {{"a", "", "b"}}},
        CsvCase{"UnclosedQuoteKeepsTheRest", "a,\"b,c\nd", {{"a", "b,c\nd"}}}, CsvCase{"EmptyText", "", {}},
        CsvCase{"Utf8PassesThrough", "ja,\"第{0}名\"", {{"ja", "第{0}名"}}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace CodeBase::Services::Localization
