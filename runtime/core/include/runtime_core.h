// Runtime core: start-up, heap and temporary strings, strings, numbers, files, file system, text output.
#pragma once

#include "runtime_types.h"

#include <initializer_list>

// Start-up and shut-down
void RuntimeStartup();
void RuntimeStart();
void RuntimeShutdown();
void ResetFloatingPoint();
void RuntimeLock();
void RuntimeUnlock();

// Heap: running out of memory raises the platform's STATUS_NO_MEMORY exception rather than answering null.
// MemAlloc answers null only when its one retry after compacting the heap fails; MemAlloc, MemRealloc and
// AllocTyped also answer null before start-up and for sizes within 3 bytes of 4 GiB.
// Every caller checks the block: on null the operation does nothing and answers as it then does (0, -1, an empty
// text, or a null string where even that needs a block), never writing through null.
void* MemAlloc(uint32_t size);
void* MemRealloc(void* block, uint32_t size);
void MemFree(void* block);
void* AllocTyped(uint32_t tag, uint32_t count);
void FreeBlock(void* block);
uint32_t TypeSize(uint32_t tag);

// Temporary strings
constexpr int32_t TEMP_STRING_CAPACITY = 1000;
void TempPush(void* block);
void TempPop(int32_t count);
void TempFreeAll();

// Concatenation and exit procedures
char* ConcatStrings(std::initializer_list<const char*> operands);
typedef void (*ExitProcedure)(uint32_t argument);
void AtExitRegister(ExitProcedure procedure, uint32_t argument);

// Global memory blocks
int32_t GlobalBlockAlloc(HGLOBAL* variable, uint32_t count, uint32_t elementSize);
int32_t GlobalBlockFree(HGLOBAL block);  // always 0

// Runtime lists: doubly linked, a list addressed by its sentinel node
struct RuntimeListNode {
    RuntimeListNode* Next;
    RuntimeListNode* Previous;
    void* Data;
};
typedef RuntimeListNode RuntimeList;
RuntimeList* ListNew();
void* ListInsertAfter(RuntimeListNode* node, void* data);
void* ListAppend(RuntimeListNode* node, void* data);
RuntimeListNode* ListNext(RuntimeListNode* node);
void* ListData(RuntimeListNode* node);
void ListFree(RuntimeList* list, bool freeData);

// Strings (positions are 1-based; every string result is a new heap block owned by the caller)
uint32_t StringLength(const char* s);
char* CopyString(char* destination, const char* s);
char* AppendString(char* destination, const char* s);
char* DuplicateString(const char* s);
char* LeftPart(const char* s, int32_t count);
char* MidPart(const char* s, int32_t start, int32_t count);
uint32_t FindSubstring(const char* s, const char* sub, uint32_t start);
char* TrimLeft(const char* s);
char* TrimRight(const char* s);
char* UpperCase(const char* s);
uint32_t FirstCharCode(const char* s);
char* CharToString(uint32_t code);
char* Spaces(int32_t count);
char* RepeatChar(int32_t count, uint32_t code);
void AssignString(char* variable, const char* text);
void AssignResult(char* variable, char* result);

// Numbers
extern int32_t DisplayPrecision;
int32_t RoundToInt32(double value);
int64_t RoundToInt64(double value);
char* NumberToText(double value);
double TextToNumber(const char* text);
char* FormatPicture(const char* picture, ...);
uint32_t PictureFloat(float value);
uint32_t FormatSigned64(char* destination, uint32_t low, uint32_t high);
uint32_t FormatUnsigned64(char* destination, uint32_t low, uint32_t high);
char* GroupThousands(const char* text);
char* GroupedNumberText(int64_t value);

// Sequential files
typedef HANDLE FileVariable;
enum FileKind : uint32_t { TextFile = TAG_FILE, BinaryFile = TAG_BINARYFILE };
constexpr uint32_t TEXT_FILE_ARGUMENT = TextFile | TAG_BYREF;
constexpr uint32_t BINARY_FILE_ARGUMENT = BinaryFile | TAG_BYREF;
int32_t FileOpen(FileVariable* variable, uint32_t tag, const char* name, const char* mode);
int32_t FileRead(FileVariable* variable, uint32_t tag, void* destination, uint32_t destinationTag, uint32_t size);
uint32_t FileWrite(FileVariable* variable, uint32_t tag, uint32_t value, uint32_t valueTag, uint32_t length);
void FileClose(FileVariable* variable, uint32_t tag);

// File-system services
struct FindRecord {
    WIN32_FIND_DATAA FindData;
    char NameToReturn[MAX_PATH];
    HANDLE SearchHandle;
    DWORD ReturnedSizeLow;
    DWORD ReturnedSizeHigh;
};
FindRecord* FindOpen(const char* pattern);
char* FindNext(FindRecord* search, uint32_t* attributes);
int32_t FindEnd(FindRecord* search);  // always 0
int64_t FindEntrySize(const FindRecord* search);
int32_t RemoveFile(const char* name);
char* GetStartPath();

// Text output
void PrintValues(int32_t count, ...);
HDC BeginWindowDraw(DialogRecord* record);
int32_t EndWindowDraw(DialogRecord* record, HDC context, int32_t refresh);  // always 0
