#pragma once
// What the programs share on the command line: the language of their help and the
// version lines of --version.
#include <QString>

namespace CommandLine {

// True when the user's locale asks for Chinese (LC_ALL, else LC_MESSAGES, else LANG
// begins with "zh"); the command-line texts are in English otherwise.
bool Chinese();
// One of two texts by the locale.
inline const char *Text(const char *chinese, const char *english) { return Chinese() ? chinese : english; }
// The lines of --version: "<program> <release>" and the schema version it works on.
QString VersionText(const char *program, int schemaVersion);

} // namespace CommandLine
