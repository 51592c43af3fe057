/*
 * Shows one command or option button as a Qt push button. sync() copies the control's place and
 * size from twips into pixel geometry and copies its visibility. A click is passed to the forms
 * layer's dispatch, which raises the control's click. paintEvent draws everything itself: the
 * face, the picture or caption, the bevel and the focus mark. detach() cuts the widget off from
 * its control; after that clicks reach no handler, and sync and paintEvent return at once on the
 * null control_.
 */
#include "platform/ButtonWidget.h"

#include <QPainter>

#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/OptionButton.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

ButtonWidget::ButtonWidget(Control& control, QWidget* parent) : QPushButton(parent), control_(&control) {
  // StrongFocus lets both Tab and a mouse click give the button the focus, so the focus mark and
  // Enter can reach it.
  setFocusPolicy(Qt::StrongFocus);
  // A focused command button takes Enter itself; an option button leaves it to the default button.
  setAutoDefault(control.kind() == ControlKind::CommandButton);
  if (control.kind() == ControlKind::CommandButton)
    setAccessibleName(static_cast<const CommandButton&>(control).accessibleName);
  // The forms and the target are captured once as pointers. The click itself runs inside dispatch,
  // the forms layer's dispatcher that reports a FormsError no handler catches, not straight from
  // Qt's signal.
  Forms* forms = &control.screen().forms();
  Control* target = &control;
  connect(this, &QPushButton::clicked, this, [forms, target] {
    forms->dispatch([target] {
      if (target->kind() == ControlKind::CommandButton)
        static_cast<CommandButton*>(target)->click();
      else
        static_cast<OptionButton*>(target)->click();
    });
  });
}

void ButtonWidget::sync() {
  if (!control_) return;
  setGeometry(twipsToPixels(control_->Left()), twipsToPixels(control_->Top()),
              twipsToPixels(control_->Width()), twipsToPixels(control_->Height()));
  setVisible(control_->Visible());
  update();
}

void ButtonWidget::detach() {
  // Dropping every receiver of clicked means no click is forwarded once control_ is null.
  disconnect(this, &QPushButton::clicked, nullptr, nullptr);
  control_ = nullptr;
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  if (!control_) return;
  QPainter painter(this);
  QColor face;
  QColor text = Qt::black;
  QString caption;
  QImage picture;
  bool pressed = isDown();
  if (control_->kind() == ControlKind::CommandButton) {
    const auto* button = static_cast<const CommandButton*>(control_);
    face = button->backColor;
    caption = button->caption;
    picture = button->picture;
    painter.setFont(button->font);
  } else {
    const auto* option = static_cast<const OptionButton*>(control_);
    face = option->backColor;
    text = option->foreColor;
    caption = option->caption;
    painter.setFont(option->font);
    pressed = pressed || option->Value();
  }
  const QRect box = rect();
  // A selected option button stays pressed: a shade darker and sunk, so the mode reads at a glance.
  painter.fillRect(box, pressed ? face.darker(125) : face);
  // Pressed content moves one pixel right and down, so it looks sunk along with the bevel.
  const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
  if (!picture.isNull()) {
    painter.save();
    // Clipping two pixels in keeps a picture larger than the face off the bevel. For example, a 40
    // x 40 picture on a 32 x 32 face is placed at (-4, -4), and only its middle 28 x 28 shows.
    painter.setClipRect(box.adjusted(2, 2, -2, -2));
    painter.drawImage(
        QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2) + shift, picture);
    painter.restore();
  } else {
    painter.setPen(text);
    painter.drawText(box.translated(shift), Qt::AlignCenter, caption);
  }
  // A raised bevel, two pixels deep, sunk while pressed or selected.
  const QColor light = pressed ? QColor(64, 64, 64) : QColor(255, 255, 255);
  const QColor dark = pressed ? QColor(255, 255, 255) : QColor(64, 64, 64);
  // Depth 0 draws the outer ring and depth 1 the ring one pixel inside it; while pressed, light
  // and dark swap so the bevel reads as sunk.
  for (int depth = 0; depth < 2; ++depth) {
    const QRect edge = box.adjusted(depth, depth, -depth, -depth);
    painter.setPen(light);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
  }
  if (hasFocus()) {
    // Black and white dots in turn: one of the two stands out on every face colour.
    const QRect mark = box.adjusted(3, 3, -4, -4);
    // The solid white outline goes down first, so the gaps between the black dots drawn over it
    // show white.
    painter.setPen(Qt::white);
    painter.drawRect(mark);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(mark);
  }
}
