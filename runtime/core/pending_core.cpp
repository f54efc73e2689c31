// Placeholders for operations not written yet; each is removed as its real definition lands.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime_core.h"

// DisplayPrecision defaults to two decimals, the count that NumberToText passes as the "%.*f"
// precision for a number that is not whole.
int32_t DisplayPrecision = 2;

// Each body ignores its arguments and returns a value-initialized result: 0 for numbers, a null
// pointer for text and records.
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
// FileClose leaves the variable's handle as it was.
void FileClose(FileVariable* variable, uint32_t tag) {}
FindRecord* FindOpen(const char* pattern) { return {}; }
char* FindNext(FindRecord* search, uint32_t* attributes) { return {}; }
int32_t FindEnd(FindRecord* search) { return {}; }
int32_t RemoveFile(const char* name) { return {}; }
char* GetStartPath() { return {}; }
// PrintValues reads none of its variable arguments, so count has no effect.
void PrintValues(int32_t count, ...) {}
