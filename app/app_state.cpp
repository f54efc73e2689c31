// The application's state: program-wide variables that live for the whole run.
#include "vara_zurured.h"

DialogRecord MainDialog;
StringVariable NoDirectoryText;
StringVariable SettingsPath;
int32_t SettingsFileFound;
FileVariable SettingsFile;
StringVariable CurrentDirectory;
StringVariable ChosenDirectory;
int32_t SearchSubdirectories;
int32_t LastRowIndex = -1;
int64_t TotalBytes;
