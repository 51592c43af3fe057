#pragma once

class Control;
class Screen;

// The window of a loaded screen, as the screen drives it. The view implements it; the screen makes one
// at every load through the maker the forms layer was given, and lets it go at unload.
class ScreenWindow {
 public:
  virtual ~ScreenWindow() = default;

  virtual void showWindow() = 0;
  virtual void hideWindow() = 0;
  // A control's place, visibility or look changed. What it changes on the canvas is painted by the
  // next paintPending.
  virtual void sync(Control* control) = 0;
  // Paints now, in one go, what the writes since the last call changed; nothing when nothing changed.
  virtual void paintPending() = 0;
  // Gives the focus to the button with the lowest tab position.
  virtual void focusFirst() = 0;
  // Forgets the screen's controls; the screen is being unloaded.
  virtual void detach() = 0;
  // Hidden, and deleted once control returns to the event loop: the window may be inside a signal of
  // one of its own buttons.
  virtual void closeLater() = 0;
};

// Makes a screen's window; the view's ScreenView::make in the program and the tests.
using ScreenWindowMaker = ScreenWindow* (*)(Screen& screen);
