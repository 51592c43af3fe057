#pragma once
#include <QString>
#include <functional>

class Forms;

// What a benchmark adds to the program as the player starts it: the folder its frame pictures are in
// (empty: beside the executable), and a look at its forms before the game starts.
struct ProgramProbe {
  QString folder;
  std::function<void(Forms&)> onForms;
};

// The program from its command line to its end, exactly as main starts it: the exit status.
int runProgram(int argc, char* argv[], const ProgramProbe& probe = {});
