#pragma once
#include <QWidget>

class Screen;

// Paints a screen's windowless controls, its images and labels, in reverse control order so that a
// control listed earlier ends on top. Pixel art is drawn unsmoothed.
class Canvas : public QWidget {
 public:
  Canvas(Screen& screen, QWidget* parent);
  void detach() { screen_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Screen* screen_;
};
