/*
 * Splits the text in a single pass, with one flag deciding whether a separator counts or is plain
 * content. Finished fields move into the current row, and EndRow moves finished rows into the
 * result.
 */
#include "core/CsvParser.h"

namespace CodeBase::Services::Localization {

namespace {

void EndRow(std::vector<CsvParser::Row>& rows, CsvParser::Row& row, std::string& field)
{
    row.push_back(std::move(field));
    // A moved-from string has an unspecified value, so it is cleared before the next field is
    // built in it.
    field.clear();
    const bool blank = row.size() == 1 && row.front().empty();
    if (!blank)
        rows.push_back(std::move(row));
    row.clear();
}

} // namespace

std::vector<CsvParser::Row> CsvParser::Parse(std::string_view text)
{
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool inQuotes = false;

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // Looking one character ahead tells a doubled quote from a closing one; the extra
                // step skips the second quote, which would otherwise end the quoted part.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.push_back(c);
            }
            continue;
        }
        switch (c) {
        case '\n': EndRow(rows, row, field); break;
        case '\r': break;
        case '"': inQuotes = true; break;
        case ',':
            row.push_back(std::move(field));
            field.clear();
            break;
        default: field.push_back(c); break;
        }
    }
    // Stores a last row that has no line feed after it. After a final line feed only an empty
    // field is left, which EndRow drops.
    EndRow(rows, row, field);
    return rows;
}

} // namespace CodeBase::Services::Localization
