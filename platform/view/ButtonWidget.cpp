#include "platform/view/ButtonWidget.h"

#include <QAccessible>
#include <QPainter>

#include "platform/controls/ButtonControl.h"
#include "platform/forms/Forms.h"
#include "platform/numbers/Twips.h"
#include "platform/view/ButtonAccessible.h"
#include "platform/view/Canvas.h"
#include "platform/view/QtMessageBoxes.h"

ButtonWidget::ButtonWidget(ButtonControl& control, Forms& forms, QWidget* parent)
    : QPushButton(parent), control_(&control) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(control.takesEnter());
  static const bool accessible = (QAccessible::installFactory(ButtonAccessible::factory), true);
  Q_UNUSED(accessible);
  // An option button is checked while it is selected; the model decides, see nextCheckState. It is not
  // auto-exclusive: Qt would give the group one tab stop and make the arrows select. Screen readers
  // still hear a radio button.
  if (control.selectable()) setCheckable(true);
  ButtonControl* target = &control;
  connect(this, &QPushButton::clicked, this, [this, &forms, target] {
    if (!shownToPlayer() || QtMessageBoxes::blocks(*this)) return;
    forms.dispatch([target] { target->click(); });
  });
}

void ButtonWidget::sync() {
  if (!control_) return;
  const QRect box = Canvas::box(*control_);
  if (geometry() != box) setGeometry(box);
  if (isHidden() == control_->Visible()) setVisible(control_->Visible());
  // The caption is painted, not Qt's text: screen readers get it, or the picture's spoken name, here.
  const QString name =
      control_->accessibleName().isEmpty() ? control_->Caption() : control_->accessibleName();
  if (accessibleName() != name) setAccessibleName(name);
  // Qt announces the change to screen readers.
  if (isCheckable() && isChecked() != control_->selected()) setChecked(control_->selected());
  if (!(look() == drawn_)) update();
}

void ButtonWidget::nextCheckState() {}

void ButtonWidget::detach() {
  disconnect(this, &QPushButton::clicked, nullptr, nullptr);
  control_ = nullptr;
}

bool ButtonWidget::Look::operator==(const Look& other) const {
  return size == other.size && face == other.face && text == other.text && caption == other.caption &&
         font == other.font && picture.cacheKey() == other.picture.cacheKey() && pressed == other.pressed &&
         focused == other.focused;
}

ButtonWidget::Look ButtonWidget::look() const {
  Look look;
  look.size = size();
  look.pressed = isDown() || control_->heldDown();
  look.focused = hasFocus();
  look.face = control_->BackColor();
  look.text = control_->ForeColor();
  look.caption = control_->Caption();
  look.font = control_->Font();
  look.picture = control_->facePicture();
  return look;
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  if (!control_) return;
  const Look wanted = look();
  const qreal ratio = devicePixelRatioF();
  if (!(wanted == drawn_) || face_.isNull() || face_.devicePixelRatio() != ratio) {
    face_ = QPixmap(wanted.size * ratio);
    face_.setDevicePixelRatio(ratio);
    QPainter painter(&face_);
    drawFace(painter, wanted);
    drawn_ = wanted;
  }
  QPainter(this).drawPixmap(0, 0, face_);
}

void ButtonWidget::drawFace(QPainter& painter, const Look& look) {
  const QRect box(QPoint(0, 0), look.size);
  // A selected option button stays pressed: a shade darker and sunk, so the mode reads at a glance.
  painter.fillRect(box, look.pressed ? look.face.darker(125) : look.face);
  const QPoint shift = look.pressed ? QPoint(1, 1) : QPoint(0, 0);
  if (!look.picture.isNull()) {
    painter.save();
    painter.setClipRect(box.adjusted(2, 2, -2, -2));
    painter.drawImage(
        QPoint((box.width() - look.picture.width()) / 2, (box.height() - look.picture.height()) / 2) + shift,
        look.picture);
    painter.restore();
  } else {
    painter.setFont(look.font);
    painter.setPen(look.text);
    painter.drawText(box.translated(shift), Qt::AlignCenter, look.caption);
  }
  // A raised bevel, two pixels deep, sunk while pressed or selected.
  const QColor light = look.pressed ? QColor(64, 64, 64) : QColor(255, 255, 255);
  const QColor dark = look.pressed ? QColor(255, 255, 255) : QColor(64, 64, 64);
  for (int depth = 0; depth < 2; ++depth) {
    const QRect edge = box.adjusted(depth, depth, -depth, -depth);
    painter.setPen(light);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
  }
  if (look.focused) drawFocusMark(painter, box);
}

// Black and white dots in turn: one of the two stands out on every face colour.
void ButtonWidget::drawFocusMark(QPainter& painter, const QRect& box) {
  const QRect mark = box.adjusted(3, 3, -4, -4);
  painter.setPen(Qt::white);
  painter.drawRect(mark);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.drawRect(mark);
}
