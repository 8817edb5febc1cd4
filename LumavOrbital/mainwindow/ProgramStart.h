#pragma once
// The program's start-of-program state in one place: every module's data, the forms and the runtime
// back to their start values, and the program's own alert routines and run panel installed.
#include <string>

// Every module of the program (and the shared and runtime modules it carries) back to its start
// values; the forms are unloaded silently. What is installed stays installed.
void ResetProgramData();
// The program's alert routines and the main window's run panel.
void StartProgramModules();
// Both: the state of a program that has just started (tests begin here).
void ResetProgram();

// Registers the drawing library at that path for the class server. When the settings folder cannot
// be written the registration serves this session only, and the user is told once which folder.
void RegisterDrawingLibrary(const std::string& libraryPath);
