// The reference of the numbered commands (docs/reference.md) and the command tables of the code say the same: every
// command of every family stands in its family's section with its number, its constant, the kinds of its arguments
// and what it ignores; the reference names no command the tables lack; and the tables hold every constant of the
// command enums of the public header, with its number.
#include "control_test_support.h"
#include "scratch_files.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Both paths are relative to the source tree and are joined to VZ_SOURCE_DIR by SourcePath.
const char* const REFERENCE = "docs/reference.md";
const char* const PUBLIC_HEADER = "runtime/dialogs/include/runtime_dialogs.h";

// Joins VZ_SOURCE_DIR and the relative path, then turns every '/' into '\\'. A result that starts
// with a backslash gets "Z:" in front, so "/src/docs" becomes "Z:\\src\\docs".
std::string SourcePath(const std::string& relative) {
    std::string path = std::string(VZ_SOURCE_DIR) + "/" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path[0] == '\\' ? "Z:" + path : path;
}

// Splits the text at '\n' and drops one trailing '\r', so CRLF and LF files give the same lines. A
// final newline adds no empty last line because the loop stops at the end of the text. A failed
// read is reported and the test goes on with the text read, if any.
std::vector<std::string> LinesOf(const std::string& relative) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(SourcePath(relative), text)) << relative;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Trims spaces only, not tabs. "  a b " gives "a b", and a text of only spaces gives "".
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table row, trimmed; "\|" is a bar within a cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (size_t index = 1; index < line.size(); ++index) {
        if (line[index] == '\\' && index + 1 < line.size() && line[index + 1] == '|') {
            cell += '|';
            ++index;
        } else if (line[index] == '|') {
            cells.push_back(Trimmed(cell));
            cell.clear();
        } else {
            cell += line[index];
        }
    }
    return cells;
}

// The text between a cell's first pair of backquotes; empty when there is none.
std::string Quoted(const std::string& cell) {
    size_t open = cell.find('`');
    size_t close = open == std::string::npos ? open : cell.find('`', open + 1);
    if (close == std::string::npos) return std::string();
    return cell.substr(open + 1, close - open - 1);
}

// Digits only, with no sign. The heading row ("No.") and the separator row ("---") fail this test
// and are skipped.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A command row of the reference: | No. | Constant | a1 | a2 | a3 | a4 | Result | Ignores |, each argument's kind
// quoted at the start of its cell.
struct ReferenceRow {
    std::string Section;
    int32_t Number;
    std::string Constant;
    std::string Kinds[COMMAND_ARGUMENTS];
    std::string Ignores;
    size_t Line;
};

// Keeps the latest "## " heading as the current section. A table row whose first cell is a number
// becomes a command row. A command row without exactly eight cells is reported and skipped, and
// Line is one-based.
std::vector<ReferenceRow> CommandRows() {
    std::vector<ReferenceRow> rows;
    std::string section;
    const std::vector<std::string> lines = LinesOf(REFERENCE);
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        if (line.rfind("## ", 0) == 0) section = line.substr(3);
        if (line.rfind("|", 0) != 0) continue;
        std::vector<std::string> cells = Cells(line);
        if (cells.empty() || !IsNumber(cells[0])) continue;
        EXPECT_EQ(8u, cells.size()) << REFERENCE << " line " << index + 1 << ": " << line;
        if (cells.size() != 8) continue;
        ReferenceRow row;
        row.Section = section;
        row.Number = std::stoi(cells[0]);
        row.Constant = Quoted(cells[1]);
        // Cells 2 to 5 hold arguments a1 to a4; cell 0 is the number, cell 1 the constant and cell
        // 7 the ignores.
        for (int32_t position = 0; position < COMMAND_ARGUMENTS; ++position)
            row.Kinds[position] = Quoted(cells[2 + position]);
        row.Ignores = cells[7];
        row.Line = index + 1;
        rows.push_back(row);
    }
    return rows;
}

// What a command ignores, as its row's last cell starts: its unused places ("a3, a4"), or "nothing".
std::string UnusedPlaces(const CommandSignature& signature) {
    std::string places;
    for (int32_t position = 0; position < COMMAND_ARGUMENTS; ++position) {
        if (signature.Arguments[position] != ARG_UNUSED) continue;
        places += (places.empty() ? "a" : ", a") + std::to_string(position + 1);
    }
    return places.empty() ? "nothing" : places;
}

std::string Where(const ReferenceRow& row) { return std::string(REFERENCE) + " line " + std::to_string(row.Line); }

}  // namespace

// Each command of each table is looked up by its constant. Its row must stand under the family's
// Heading and carry the same number and the same kind word in every place. Its last cell must
// start with the unused places and then end or go on with ';'.
TEST(CommandReference, EveryCommandStandsInItsFamilysSectionAsTheTableHasIt) {
    const std::vector<ReferenceRow> rows = CommandRows();
    ASSERT_FALSE(rows.empty()) << REFERENCE << " has no command rows";
    for (const CommandFamily* family : COMMAND_FAMILIES) {
        for (int32_t index = 0; index < family->Count; ++index) {
            const CommandSignature& command = family->Commands[index];
            auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const ReferenceRow& each) { return each.Constant == command.Name; });
            ASSERT_NE(rows.end(), row) << command.Name << " is not in " << REFERENCE;
            EXPECT_EQ(family->Heading, row->Section) << Where(*row) << ": " << command.Name;
            EXPECT_EQ(command.Number, row->Number) << Where(*row) << ": " << command.Name;
            for (int32_t position = 0; position < COMMAND_ARGUMENTS; ++position) {
                EXPECT_EQ(ArgumentKindWord(command.Arguments[position]), row->Kinds[position])
                    << Where(*row) << ": " << command.Name << ", argument " << position + 1;
            }
            const std::string unused = UnusedPlaces(command);
            // When the cell is shorter than the expected text, substr returns it whole, so the
            // mismatch is still reported.
            EXPECT_EQ(unused, row->Ignores.substr(0, unused.size())) << Where(*row) << ": " << command.Name;
            EXPECT_TRUE(row->Ignores.size() == unused.size() || row->Ignores[unused.size()] == ';')
                << Where(*row) << ": what " << command.Name << " ignores, then \"; \" and any more";
        }
    }
}

// Maps every table constant to its family. Each reference row must name a constant in some table,
// and no constant may have two rows.
TEST(CommandReference, NamesNoCommandTheTablesLack) {
    std::map<std::string, const CommandFamily*> familyOf;
    for (const CommandFamily* family : COMMAND_FAMILIES) {
        for (int32_t index = 0; index < family->Count; ++index) familyOf[family->Commands[index].Name] = family;
    }
    std::map<std::string, int> rowsOf;
    for (const ReferenceRow& row : CommandRows()) {
        EXPECT_EQ(1u, familyOf.count(row.Constant)) << Where(row) << ": " << row.Constant << " is in no command table";
        EXPECT_EQ(1, ++rowsOf[row.Constant]) << Where(row) << ": " << row.Constant << " has a row already";
    }
    // Every name of the commands' form anywhere in the text, tables and prose alike.
    const char* prefixes[] = {"LIST_VIEW_", "EDIT_", "STATUS_BAR_", "TOOLBAR_"};
    const std::vector<std::string> lines = LinesOf(REFERENCE);
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        // Walks the backquoted spans in pairs: open jumps to the closing quote, so the next search
        // starts after it, and an unmatched quote ends the line. Any name with a command prefix,
        // in prose or in a table, must be a table constant.
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
            size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            std::string name = line.substr(open + 1, close - open - 1);
            open = close;
            for (const char* prefix : prefixes) {
                if (name.rfind(prefix, 0) != 0) continue;
                EXPECT_EQ(1u, familyOf.count(name))
                    << REFERENCE << " line " << index + 1 << " names " << name << ", which no table has";
            }
        }
    }
}

// Collects the quoted word at the start of the first cell of every table row. The loop then checks
// every integer from ARG_UNUSED to ARG_FILE_OR_TEXT_VARIABLE, so each kind in that range needs a
// row.
TEST(CommandReference, ExplainsEveryKind) {
    std::vector<std::string> explained;
    for (const std::string& line : LinesOf(REFERENCE)) {
        std::vector<std::string> cells = Cells(line);
        if (line.rfind("|", 0) == 0 && !cells.empty()) explained.push_back(Quoted(cells[0]));
    }
    for (int kind = ARG_UNUSED; kind <= ARG_FILE_OR_TEXT_VARIABLE; ++kind) {
        const char* word = ArgumentKindWord(static_cast<ArgumentKind>(kind));
        EXPECT_NE(explained.end(), std::find(explained.begin(), explained.end(), word))
            << REFERENCE << " has no row that explains the kind " << word;
    }
}

// Parses each enum from the header text: the line that starts with "enum Name ", then every line
// up to one that starts with "}". Comparing the two maps catches missing constants, extra
// constants and wrong numbers.
TEST(CommandTables, HoldEveryConstantOfTheCommandEnums) {
    const struct {
        const char* Enum;
        const CommandFamily* Family;
    } enums[] = {
        {"ListViewCommandNumber", &LIST_VIEW_COMMAND_FAMILY},
        {"EditCommandNumber", &EDIT_COMMAND_FAMILY},
        {"StatusBarCommandNumber", &STATUS_BAR_COMMAND_FAMILY},
        {"ToolbarCommandNumber", &TOOLBAR_COMMAND_FAMILY},
    };
    const std::vector<std::string> lines = LinesOf(PUBLIC_HEADER);
    for (const auto& each : enums) {
        // The enum's lines "    NAME = NUMBER," up to its closing brace.
        std::map<std::string, int32_t> constants;
        auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& text) {
            return text.rfind("enum " + std::string(each.Enum) + " ", 0) == 0;
        });
        ASSERT_NE(lines.end(), line) << PUBLIC_HEADER << " has no enum " << each.Enum;
        // Every line inside the enum must contain " = ", so a blank or comment line there fails
        // the test. Each constant must stand on its own line with an explicit number.
        for (++line; line != lines.end() && line->rfind("}", 0) != 0; ++line) {
            size_t equals = line->find(" = ");
            ASSERT_NE(std::string::npos, equals) << each.Enum << ": " << *line;
            // std::stoi reads the leading digits and stops at the trailing comma.
            constants[Trimmed(line->substr(0, equals))] = std::stoi(line->substr(equals + 3));
        }
        std::map<std::string, int32_t> rows;
        for (int32_t index = 0; index < each.Family->Count; ++index)
            rows[each.Family->Commands[index].Name] = each.Family->Commands[index].Number;
        EXPECT_EQ(constants, rows) << each.Enum << " and the " << each.Family->Heading << " table";
    }
}
