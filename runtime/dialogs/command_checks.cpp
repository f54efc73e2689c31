// Mistakes a programmer can see: a numbered command's arguments checked against its family's table before it runs;
// an argument it ignores, one of a kind it does not take, or a number its family lacks is named in the runtime's
// debug output. The check only reports: the command then runs exactly as it would without it.
#include "core_internal.h"
#include "dialogs_internal.h"

namespace {

// A debug-output line is cut to this many bytes with its terminator.
constexpr uint32_t LINE_CAPACITY = 512;
// A described argument is cut to this many bytes with its terminator.
constexpr uint32_t WORDS_CAPACITY = 64;

bool IsIntegerType(uint32_t type) { return type == TAG_INT || type == TAG_UINT; }

// What a command of this kind takes, as the debug output says it.
const char* KindPhrase(ArgumentKind kind) {
    switch (kind) {
    case ARG_UNUSED:
        return "nothing";
    case ARG_INTEGER:
        return "an integer";
    case ARG_OPTIONAL_INTEGER:
        return "an integer or nothing";
    case ARG_INTEGER_VARIABLE:
        return "an integer variable";
    case ARG_INTEGER_ARRAY:
        return "an integer array by reference";
    case ARG_TEXT:
        return "text";
    case ARG_TEXT_VARIABLE:
        return "a string variable";
    case ARG_FILE_OR_TEXT:
        return "a text file variable or text";
    case ARG_FILE_OR_TEXT_VARIABLE:
        return "a text file variable or a string variable";
    }
    return "nothing";
}

// What the program passed, as the debug output says it.
void DescribeArgument(TypedArgument argument, char* words, uint32_t capacity) {
    uint32_t type = argument.Tag & TAG_TYPE_MASK;
    bool variable = IsByReference(argument.Tag);
    const char* described = nullptr;
    if (IsIntegerType(type))
        described = !variable ? "an integer" : argument.Value != 0 ? "an integer variable" : "a null integer variable";
    if (type == TAG_STRING) described = argument.Value == 0 ? "null text" : variable ? "a string variable" : "text";
    if (type == TAG_FILE) described = "a text file variable";
    if (type == TAG_BINARYFILE) described = "a binary file variable";
    if (type == TAG_RECORD) described = "a record";
    if (type == TAG_FLOAT32 || type == TAG_FLOAT64)
        described = variable ? "a floating-point variable" : "a floating-point number";
    if (described != nullptr)
        FormatInto(words, capacity, "%s", described);
    else
        FormatInto(words, capacity, "%s of type tag %u", variable ? "a variable" : "a value", type);
}

// Writes one line: "CommonControlCommand: NAME (4) on control 1 (SysListView32) " and what is wrong; a command the
// family lacks is named by its number alone.
void Report(HWND control, int32_t controlId, int32_t command, const CommandSignature* signature, const char* wrong) {
    char className[CLASS_NAME_CAPACITY] = "";
    GetClassNameA(control, className, sizeof className);
    char line[LINE_CAPACITY];
    if (signature == nullptr) {
        FormatInto(line, sizeof line, "CommonControlCommand: command %d on control %d (%s) %s\n", command, controlId,
                   className, wrong);
    } else {
        FormatInto(line, sizeof line, "CommonControlCommand: %s (%d) on control %d (%s) %s\n", signature->Name, command,
                   controlId, className, wrong);
    }
    RuntimeDebugOutput(line);
}

// Names what is wrong with the argument at a position: ignored, missing, or of a kind the command does not take.
void ReportArgument(HWND control, int32_t controlId, const CommandSignature& signature, int32_t position,
                    TypedArgument argument) {
    char passed[WORDS_CAPACITY];
    char wrong[LINE_CAPACITY];
    DescribeArgument(argument, passed, sizeof passed);
    ArgumentKind kind = signature.Arguments[position];
    if (kind == ARG_UNUSED)
        FormatInto(wrong, sizeof wrong, "ignores argument %d (%s)", position + 1, passed);
    else if ((argument.Tag & TAG_TYPE_MASK) == TAG_NONE)
        FormatInto(wrong, sizeof wrong, "lacks argument %d (%s)", position + 1, KindPhrase(kind));
    else
        FormatInto(wrong, sizeof wrong, "takes %s as argument %d, not %s", KindPhrase(kind), position + 1, passed);
    Report(control, controlId, signature.Number, &signature, wrong);
}

}  // namespace

// The family's row for a command number; null when the family has no such command.
const CommandSignature* FindCommandSignature(const CommandFamily& family, int32_t command) {
    for (int32_t index = 0; index < family.Count; ++index) {
        if (family.Commands[index].Number == command) return &family.Commands[index];
    }
    return nullptr;
}

// Whether an argument is one the kind takes, by the same rules as the readers the commands use; for ARG_UNUSED,
// whether nothing was passed.
bool ArgumentFitsKind(TypedArgument argument, ArgumentKind kind) {
    uint32_t type = argument.Tag & TAG_TYPE_MASK;
    int32_t integer = 0;
    char* text = nullptr;
    switch (kind) {
    case ARG_UNUSED:
        return type == TAG_NONE;
    case ARG_INTEGER:
        return ReadIntegerArgument(argument, &integer);
    case ARG_OPTIONAL_INTEGER:
        return type == TAG_NONE || ReadIntegerArgument(argument, &integer);
    case ARG_INTEGER_VARIABLE:
        return IsByReference(argument.Tag) && ReadIntegerArgument(argument, &integer);
    case ARG_INTEGER_ARRAY:
        return IsByReference(argument.Tag) && argument.Value != 0;
    case ARG_TEXT:
    case ARG_TEXT_VARIABLE:
        return ReadTextArgument(argument, &text);
    case ARG_FILE_OR_TEXT:
    case ARG_FILE_OR_TEXT_VARIABLE:
        return (type == TAG_FILE || type == TAG_STRING) && argument.Value != 0;
    }
    return false;
}

// Checks a call against its family's row and writes a line to the debug output for a number the family lacks and
// for each argument that does not fit its place; nothing is written, and no text is built, for a call that fits.
void CheckCommandArguments(const CommandFamily& family, HWND control, int32_t controlId, int32_t command,
                           const TypedArgument* arguments) {
    const CommandSignature* signature = FindCommandSignature(family, command);
    if (signature == nullptr) {
        char wrong[WORDS_CAPACITY];
        FormatInto(wrong, sizeof wrong, "is not %s", family.Noun);
        Report(control, controlId, command, nullptr, wrong);
        return;
    }
    for (int32_t position = 0; position < COMMAND_ARGUMENTS; ++position) {
        if (!ArgumentFitsKind(arguments[position], signature->Arguments[position]))
            ReportArgument(control, controlId, *signature, position, arguments[position]);
    }
}
