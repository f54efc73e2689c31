// Helpers for the dialog tests: a replaceable handler, template parsing and window lookup.
#pragma once

#include <gtest/gtest.h>

#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"
#include "wide_text.h"
#include "window_checks.h"

#include <functional>
#include <string>
#include <vector>

// The handler routine given to dialogs under test; it calls whatever the current test put in TestHandlerBody.
extern std::function<int32_t()> TestHandlerBody;
int32_t TestHandler();

// One handler call as the handler saw it
struct SeenMessage {
    HandlerContextValues Context;
};

// Records every handler call into a list, for tests that check what the handler saw
struct HandlerLog {
    std::vector<HandlerContextValues> Calls;
    void Record() { Calls.push_back(HandlerContext); }
    bool Saw(uint32_t message) const {
        for (const HandlerContextValues& call : Calls) {
            if (call.Message == message) return true;
        }
        return false;
    }
};

// A DLGITEMTEMPLATE read back from a template block
struct ParsedItem {
    uint32_t Style;
    uint32_t ExtendedStyle;
    int16_t X, Y, Width, Height;
    uint16_t Id;
    std::wstring ClassName;
    std::wstring Text;
    uint16_t CreationDataSize;
    uint32_t Offset;
};

// A dialog template read back from a block
struct ParsedTemplate {
    uint32_t Style;
    uint32_t ExtendedStyle;
    uint16_t ItemCount;
    int16_t X, Y, Width, Height;
    uint16_t Menu;
    std::wstring ClassName;
    std::wstring Title;
    uint16_t PointSize;
    std::wstring FaceName;
    std::vector<ParsedItem> Items;
    uint32_t End;  // offset just past the last field written, padding included
};

// Parses a template the way the system reads it; strings end at their terminator.
ParsedTemplate ParseTemplate(const uint8_t* block);

// A DialogRecord with its definition released when the test ends
struct DefinedDialog {
    DialogRecord Record{};
    DefinedDialog() = default;
    DefinedDialog(const DefinedDialog&) = delete;
    ~DefinedDialog();
};
