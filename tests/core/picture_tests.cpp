// Picture formatting and thousands grouping.
#include <gtest/gtest.h>

#include "core_test_support.h"

#include <stdlib.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// '#' is a digit place and ',' a group mark placed only between digits, so with "###,###,###" 0
// pads to 9 and 1234 to 10; a value wider than the field is not cut; a leading '0' pads with
// zeros, a leading '-' aligns left, and '0' wins when both appear.
TEST(Picture, FieldsFlagsDirectivesAndLiterals) {
    struct Case {
        const char* Picture;
        std::string Actual;
        const char* Expected;
    };
    const Case cases[] = {
        {"###,###,### 0", Take(FormatPicture("###,###,###", 0)), "        0"},
        {"###,###,### 123456789", Take(FormatPicture("###,###,###", 123456789)), "123,456,789"},
        {"###,###,### 1234567890", Take(FormatPicture("###,###,###", 1234567890)), "1,234,567,890"},
        {"###,###,### 1234", Take(FormatPicture("###,###,###", 1234)), "     1,234"},
        {"###,###,###,### 1234567", Take(FormatPicture("###,###,###,###", 1234567)), "     1,234,567"},
        {"trimmed", Take(TrimLeft(Take(FormatPicture("###,###,###,###", 1234567)).c_str())), "1,234,567"},
        {"###,###,### -1234567", Take(FormatPicture("###,###,###", -1234567)), " -1,234,567"},
        {"##.## 3.14159", Take(FormatPicture("##.##", 3.14159)), " 3.14"},
        {"-##.## 3.14159", Take(FormatPicture("-##.##", 3.14159)), "3.14 "},
        {"0#### 42", Take(FormatPicture("0####", 42)), "0042"},
        {"0#### -42", Take(FormatPicture("0####", -42)), "-0042"},
        {"-#### 12", Take(FormatPicture("-####", 12)), "12  "},
        {"0-### 7 zero wins", Take(FormatPicture("0-###", 7)), "007"},
        {"### 123456 not cut", Take(FormatPicture("###", 123456)), "123456"},
        {"Mr. ###", Take(FormatPicture("Mr. ###", 2.5)), "Mr 2.500"},
        {"%d### 2.4", Take(FormatPicture("%d###", 2.4)), "  2"},
        {"%q###,### 5000000000", Take(FormatPicture("%q###,###", 5000000000LL)), "5,000,000,000"},
        {"%q#### -7", Take(FormatPicture("%q####", -7LL)), "  -7"},
        {"%q0#### -42", Take(FormatPicture("%q0####", -42LL)), "-042"},
        {"%q-#### 5", Take(FormatPicture("%q-####", 5LL)), "5   "},
        {"%q#.## 9 decimals ignored", Take(FormatPicture("%q#.##", 9LL)), "9"},
        {"%f#.## 2.5", Take(FormatPicture("%f#.##", PictureFloat(2.5f))), "2.50"},
        {"0###.# -3.5", Take(FormatPicture("0###.#", -3.5)), "-03.5"},
        {"-###.# -3.5", Take(FormatPicture("-###.#", -3.5)), "-3.5 "},
        {"#,###.## 1234.5", Take(FormatPicture("#,###.##", 1234.5)), "1,234.50"},
        {"#. 7.0 no point", Take(FormatPicture("#.", 7.0)), "7"},
        {"50%%## 9", Take(FormatPicture("50%%##", 9)), "5%09"},
        {"abc%", Take(FormatPicture("abc%")), "abc"},
        {"%x dropped", Take(FormatPicture("a%xb")), "ab"},
        {"&", Take(FormatPicture("[&]", "inserted text")), "[inserted text]"},
        {"two fields", Take(FormatPicture("## files, ###,### bytes", 12, 34567)), "12 files  34,567 bytes"},
        {"field then &", Take(FormatPicture("###:&", 5, "x")), "  5:x"},
        {"empty", Take(FormatPicture("")), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Picture;
}

// Output is capped at 511 characters, whether it comes from literals, inserted text or a field.
TEST(Picture, OutputIsCutAt511Characters) {
    std::string longLiteral(600, 'x');
    EXPECT_EQ(Take(FormatPicture(longLiteral.c_str())), std::string(511, 'x'));
    std::string longText(1000, 't');
    EXPECT_EQ(Take(FormatPicture("&&", longText.c_str(), longText.c_str())), std::string(511, 't'));
    std::string wideField(700, '#');
    std::string result = Take(FormatPicture(wideField.c_str(), 5));
    EXPECT_EQ(result.size(), 511u);
    // The 5 falls at the far right of the 700-wide field, past the cut, so only blanks are left.
    EXPECT_EQ(result.find_first_not_of(' '), std::string::npos);
    std::string prefix(505, 'a');
    // "#,###,###" has 7 digit places, so 1234567 fills it as "1,234,567" and the cut at 505 + 6 =
    // 511 leaves "1,234,".
    EXPECT_EQ(Take(FormatPicture("&#,###,###", prefix.c_str(), 1234567)), prefix + "1,234,");
}

// Digits after a point are not grouped, and in "12 3456" only the run 3456 gets a comma.
TEST(Picture, GroupThousandsCommasBetweenDigitGroups) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    const Case cases[] = {
        {"1234567", "1,234,567"},    {"-1234", "-1,234"},     {"1234.5678", "1,234.5678"},
        {"     1234", "     1,234"}, {"123", "123"},          {"", ""},
        {"1000000", "1,000,000"},    {"12 3456", "12 3,456"}, {"-123", "-123"},
        {".12345", ".12345"},        {"123456", "123,456"},
    };
    for (const Case& c : cases) EXPECT_EQ(Take(GroupThousands(c.Text)), c.Expected) << "\"" << c.Text << "\"";
}

namespace {

// The text between the first pair of backquotes of a table cell, with each middle dot read as a blank.
std::string CodeOfCell(const std::string& cell) {
    size_t open = cell.find('`');
    size_t close = cell.find('`', open + 1);
    if (open == std::string::npos || close == std::string::npos) return cell;
    std::string code = cell.substr(open + 1, close - open - 1);
    const std::string dot = "\xC2\xB7";
    // The search resumes at the blank that was just put in, which cannot match the two-byte dot,
    // so each dot is replaced once.
    for (size_t at = code.find(dot); at != std::string::npos; at = code.find(dot, at))
        code.replace(at, dot.size(), " ");
    return code;
}

// Splits a table row on '|'; the text before the first bar is dropped, and a trailing bar adds no
// empty cell.
std::vector<std::string> CellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    std::string cell;
    std::getline(row, cell, '|');  // before the first bar
    while (std::getline(row, cell, '|')) cells.push_back(cell);
    return cells;
}

// Lays a value out under a picture, the value passed as the type the reference names for it.
std::string FormatAs(const std::string& picture, const std::string& type, const std::string& value) {
    // atol's result is narrowed to 32 bits before it is passed.
    if (type == "int") return Take(FormatPicture(picture.c_str(), static_cast<int32_t>(atol(value.c_str()))));
    if (type == "int64") return Take(FormatPicture(picture.c_str(), static_cast<int64_t>(atoll(value.c_str()))));
    if (type == "double") return Take(FormatPicture(picture.c_str(), atof(value.c_str())));
    if (type == "float")
        return Take(FormatPicture(picture.c_str(), PictureFloat(static_cast<float>(atof(value.c_str())))));
    if (type == "text") return Take(FormatPicture(picture.c_str(), value.c_str()));
    // An unknown type gives a text that cannot match the expected output and names the type in the
    // failure.
    return "<no such type: " + type + ">";
}

}  // namespace

// The reference's examples of pictures are what FormatPicture gives, with each value passed as the type it names.
TEST(Picture, TheReferenceExamplesHold) {
    std::string reference;
    std::string path = std::string(VZ_SOURCE_DIR) + "/docs/reference.md";
    // Backslashes are used for the platform; a path that starts at the root is read through drive
    // Z:.
    std::replace(path.begin(), path.end(), '/', '\\');
    ASSERT_TRUE(ReadWholeFile(path[0] == '\\' ? "Z:" + path : path, reference));
    // Reading starts at the marker; the table follows it.
    size_t start = reference.find("<!-- picture examples");
    ASSERT_NE(std::string::npos, start);
    std::stringstream lines(reference.substr(start));
    std::string line;
    std::getline(lines, line);  // the marker
    int examples = 0;
    // The table is the run of lines starting with '|'; the first empty or other line ends it.
    while (std::getline(lines, line) && !line.empty() && line[0] == '|') {
        std::vector<std::string> cells = CellsOf(line);
        // Rows with fewer than four cells or no backquote in the first cell are skipped, which
        // covers the heading and its rule.
        if (cells.size() < 4 || cells[0].find('`') == std::string::npos) continue;  // the heading and its rule
        // The type is the first word of the second cell; the value is the third cell with blanks
        // trimmed at both ends.
        std::string type = cells[1].substr(cells[1].find_first_not_of(' '));
        type = type.substr(0, type.find(' '));
        std::string value = cells[2].substr(cells[2].find_first_not_of(' '));
        value = value.substr(0, value.find_last_not_of(' ') + 1);
        EXPECT_EQ(CodeOfCell(cells[3]), FormatAs(CodeOfCell(cells[0]), type, value)) << line;
        examples++;
    }
    // The lower bound makes a table that stopped parsing early fail instead of passing on a few
    // rows.
    EXPECT_GE(examples, 15);
}
