#pragma once

// The program entry: the application object, the splash window, the main window and
// the event loop. Returns the program's exit code.
int RunKolvane(int argc, char** argv);
