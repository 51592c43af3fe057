#pragma once
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

class ButtonControl;
class Forms;

// A command button or an option button in button style, drawn in its own face colour with its picture
// centred and clipped, or its caption. An option button looks pressed while it is selected.
class ButtonWidget : public QPushButton {
 public:
  // Its clicks run through the forms layer's dispatcher, those the player could make: a click that comes
  // another way, as an accessibility client's, while the button is hidden or blocked goes no further.
  ButtonWidget(ButtonControl& control, Forms& forms, QWidget* parent);

  const ButtonControl* control() const { return control_; }
  // Shown on a shown window, and enabled: the player can click it, unless a box blocks its window.
  bool shownToPlayer() const { return isVisible() && isEnabled(); }
  // Follows the control's place, visibility, look, spoken name and selection; repaints only when the look
  // changed.
  void sync();
  void detach();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A click does not toggle the checked state: the option button's selection, followed by sync, does.
  void nextCheckState() override;

 private:
  // Everything the face is drawn from. Laying out a caption costs far more than copying a pixmap, so
  // the face is drawn again only when this changes.
  struct Look {
    QSize size;
    QColor face;
    QColor text;
    QString caption;
    QFont font;
    QImage picture;
    bool pressed = false;
    bool focused = false;
    bool operator==(const Look& other) const;
  };
  Look look() const;
  static void drawFace(QPainter& painter, const Look& look);
  static void drawFocusMark(QPainter& painter, const QRect& box);

  ButtonControl* control_;
  Look drawn_;
  QPixmap face_;
};
