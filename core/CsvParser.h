#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CodeBase::Services::Localization {

// Reads the comma-separated text tables. Fields are separated by commas; a
// double quote anywhere in a field opens a quoted part, inside which commas,
// line feeds and carriage returns are kept and "" stands for one quote. Out of
// quotes a carriage return is dropped (CR LF files read like LF files) and a
// line feed ends the row. A row that is a single empty field (a blank line,
// the end after a final line feed) is left out.
//
// It cannot fail: an unclosed quote keeps the rest of the text in its field.
class CsvParser {
public:
    using Row = std::vector<std::string>;

    static std::vector<Row> Parse(std::string_view text);
};

} // namespace CodeBase::Services::Localization
