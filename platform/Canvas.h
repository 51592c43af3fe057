#pragma once
#include <QWidget>

class Control;
class Screen;

// Asks a screen's windowless controls, its images and labels, to paint themselves, in reverse control
// order so that a control listed earlier ends on top. Pixel art is drawn unsmoothed. Only the controls within
// the region to repaint are drawn.
class Canvas : public QWidget {
 public:
  Canvas(Screen& screen, QWidget* parent);
  void detach() { screen_ = nullptr; }

  // Where a control shows, in pixels: every place and size rounded on its own.
  static QRect box(const Control& control);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Screen* screen_;
};
