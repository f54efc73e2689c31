// Placeholders for operations not written yet; each is removed as its real definition lands.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime_core.h"

int32_t DisplayPrecision = 2;
DebugOutputProc RuntimeDebugOutput = OutputDebugStringA;

void RuntimeStartup() {}
void RuntimeStart() {}
void RuntimeShutdown() {}
void ResetFloatingPoint() {}
void RuntimeLock() {}
void RuntimeUnlock() {}
void* MemAlloc(uint32_t size) { return {}; }
void* MemRealloc(void* block, uint32_t size) { return {}; }
void MemFree(void* block) {}
void* AllocTyped(uint32_t tag, uint32_t count) { return {}; }
void FreeBlock(void* block) {}
uint32_t TypeSize(uint32_t tag) { return {}; }
void TempPush(void* block) {}
void TempPop(int32_t count) {}
void TempFreeAll() {}
int32_t TempCount() { return {}; }
char* ConcatStrings(std::initializer_list<const char*> operands) { return {}; }
void AtExitRegister(ExitProcedure procedure, uint32_t argument) {}
int32_t GlobalBlockAlloc(HGLOBAL* variable, uint32_t count, uint32_t elementSize) { return {}; }
int32_t GlobalBlockFree(HGLOBAL block) { return {}; }
RuntimeListNode* ListNew() { return {}; }
void* ListInsertAfter(RuntimeListNode* node, void* data) { return {}; }
void* ListAppend(RuntimeListNode* node, void* data) { return {}; }
RuntimeListNode* ListNext(RuntimeListNode* node) { return {}; }
void* ListData(RuntimeListNode* node) { return {}; }
void ListFree(RuntimeListNode* list, bool freeData) {}
uint32_t StringLength(const char* s) { return {}; }
char* CopyString(char* destination, const char* s) { return {}; }
char* AppendString(char* destination, const char* s) { return {}; }
char* DuplicateString(const char* s) { return {}; }
char* LeftPart(const char* s, int32_t count) { return {}; }
char* MidPart(const char* s, int32_t start, int32_t count) { return {}; }
uint32_t FindSubstring(const char* s, const char* sub, uint32_t start) { return {}; }
char* TrimLeft(const char* s) { return {}; }
char* TrimRight(const char* s) { return {}; }
char* UpperCase(const char* s) { return {}; }
uint32_t FirstCharCode(const char* s) { return {}; }
char* CharToString(uint32_t code) { return {}; }
char* Spaces(int32_t count) { return {}; }
char* RepeatChar(int32_t count, uint32_t code) { return {}; }
void AssignString(char* variable, const char* text) {}
void AssignResult(char* variable, char* result) {}
int32_t RoundToInt32(double value) { return {}; }
int64_t RoundToInt64(double value) { return {}; }
char* NumberToText(double value) { return {}; }
double TextToNumber(const char* text) { return {}; }
char* FormatPicture(const char*, ...) { return {}; }
uint32_t PictureFloat(float value) { return {}; }
uint32_t FormatSigned64(char* destination, uint32_t low, uint32_t high) { return {}; }
uint32_t FormatUnsigned64(char* destination, uint32_t low, uint32_t high) { return {}; }
char* GroupThousands(const char* text) { return {}; }
int32_t FileOpen(FileVariable* variable, uint32_t tag, const char* name, const char* mode) { return {}; }
int32_t FileRead(FileVariable* variable, uint32_t tag, void* destination, uint32_t destinationTag, uint32_t size) { return {}; }
uint32_t FileWrite(FileVariable* variable, uint32_t tag, uint32_t value, uint32_t valueTag, uint32_t length) { return {}; }
void FileClose(FileVariable* variable, uint32_t tag) {}
FindRecord* FindOpen(const char* pattern) { return {}; }
char* FindNext(FindRecord* search, uint32_t* attributes) { return {}; }
int32_t FindEnd(FindRecord* search) { return {}; }
int32_t RemoveFile(const char* name) { return {}; }
char* GetStartPath() { return {}; }
void PrintValues(int32_t count, ...) {}
