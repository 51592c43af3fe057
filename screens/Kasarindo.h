#pragma once
#include "game/Form1.h"
#include "screens/LoseScreen.h"
#include "screens/WinScreen.h"

class Forms;

// The program: its three screens, how they reach each other, and the start.
class Kasarindo {
 public:
  explicit Kasarindo(Forms& forms);

  // Loads and shows the game screen, greeting first. Every load of the game screen, here and at each
  // もう一回, checks the frame pictures first: a data folder that cannot be used, or a missing or
  // unreadable frame picture, is reported at once and ends the program with status 1.
  void start();

  // The problems the box at start-up names before "ほか n 件": with the folder's line and a blank line
  // above them and that last line, the box stays within a small screen's height.
  static constexpr qsizetype kProblemsInBox = 5;

  Forms& forms;
  Form1 form1;
  WinScreen frmやった;
  LoseScreen frm死;

 private:
  void closeResultScreen(Screen& screen);
  // Throws FormsError: a short text for the box, every problem for standard error.
  void checkFramePictures() const;
};
