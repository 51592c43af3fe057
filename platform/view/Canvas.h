#pragma once
#include <QAccessible>
#include <QHash>
#include <QWidget>
#include <vector>

class Control;
class Label;
class Screen;

// Asks a screen's windowless controls, its images and labels, to paint themselves, in reverse control
// order so that a control listed earlier ends on top. Pixel art is drawn unsmoothed. Only the controls within
// the region to repaint are drawn.
//
// Screen readers see the visible labels on the canvas as notifications, read when they appear, by
// themselves or with their window. The images stay out of their tree: the moving ones would flood it
// with changes fifty times a second, and what they mean for the player, the decoy found, a game won or
// lost, is said by the labels and the windows' names.
class Canvas : public QWidget {
 public:
  Canvas(Screen& screen, QWidget* parent);
  ~Canvas() override;
  void detach();

  // Where a control shows, in pixels: every place and size rounded on its own.
  static QRect box(const Control& control);

  // The visible labels' interfaces for screen readers, in control order.
  std::vector<QAccessibleInterface*> shownLabels();
  // A control that paints here was written; wasShown: whether it was visible before. A label that
  // appears or goes is announced to screen readers.
  void announce(const Control& control, bool wasShown);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The labels shown with the window appear and go with it.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QAccessibleInterface* labelInterface(const Label& label);
  void forgetLabels();

  Screen* screen_;
  // Registered with QAccessible, which owns them until the labels go.
  QHash<const Label*, QAccessible::Id> labelIds_;
};
