#pragma once
#include <QStringList>

#include "game/Form1.h"
#include "screens/LoseScreen.h"
#include "screens/WinScreen.h"

class Forms;

// The program: its three screens, how they reach each other, and the start.
class Kasarindo {
 public:
  explicit Kasarindo(Forms& forms);

  // Checks the frame pictures, then loads and shows the game screen, greeting first. A missing or
  // unreadable frame picture is reported at once and ends the program with status 1.
  void start();

  // The frame pictures of the data folder that are missing or cannot be read, one line each.
  QStringList missingFramePictures() const;

  Forms& forms;
  Form1 form1;
  WinScreen frmやった;
  LoseScreen frm死;

 private:
  void closeResultScreen(Screen& screen);
};
