#include "platform/view/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

QtMessageBoxes::QtMessageBoxes(QString title, QIcon windowIcon)
    : title_(std::move(title)), windowIcon_(std::move(windowIcon)) {}

int QtMessageBoxes::show(const QString& prompt, int style) {
  const bool critical = (style & 0x10) != 0;
  const bool withCancel = (style & 0x0F) == 1;
  QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::NoIcon, title_, prompt,
                  withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
  box.setWindowIcon(windowIcon_);
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  // The buttons speak the game's language even where Qt's Japanese translation is not installed.
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  if (withCancel) box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  if (open_.empty()) qApp->installEventFilter(this);
  open_.push_back(&box);
  const int result = box.exec();
  open_.pop_back();
  if (open_.empty()) qApp->removeEventFilter(this);
  return result == QMessageBox::Ok ? kIdOk : kIdCancel;
}

void QtMessageBoxes::closeOpen() {
  for (QMessageBox* box : open_) box->done(QMessageBox::Cancel);
}

bool QtMessageBoxes::blocks(const QWidget& widget) {
  // The boxes are application-modal: the one on top blocks every other window.
  const QWidget* box = QApplication::activeModalWidget();
  return box && box != widget.window();
}

bool QtMessageBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType() && !open_.empty()) {
    auto* window = static_cast<QWidget*>(watched);
    QMessageBox* box = open_.back();
    if (window->isWindow() && window != box && window->windowType() != Qt::Popup) {
      // The new window is mapped, and put on top, after its show event: the box goes up once it is.
      QTimer::singleShot(0, box, [box] {
        box->raise();
        box->activateWindow();
      });
    }
  }
  return QObject::eventFilter(watched, event);
}
