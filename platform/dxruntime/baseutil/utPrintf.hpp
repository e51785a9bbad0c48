#pragma once
// Formatted output of the base utilities: printf formatting, written to standard output unless a
// handler takes the text (tests capture it that way).

using utPrintfHandler = void (*)(const char* text);

int utPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The engine's printout: the same output, through the same handler.
int vnPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs a handler (null: standard output again) and returns the previous one.
utPrintfHandler utSetPrintfHandler(utPrintfHandler handler);
