/*
 * Shows each prompt in a modal Qt box and maps the player's answer to OK or Cancel. Open boxes are
 * kept on a stack so that closeOpen can cancel every one of them.
 */
#include "platform/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>

QtMessageBoxes::QtMessageBoxes(QString title, QIcon windowIcon)
    : title_(std::move(title)), windowIcon_(std::move(windowIcon)) {}

int QtMessageBoxes::show(const QString& prompt, int style) {
  // The 0x10 bit picks the critical icon and 1 in the low bits adds Cancel, so style 17 gives both
  // and style 0 a plain OK box.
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
  // The box lives on this call's stack and is listed only while exec runs, so the list never holds
  // a box that is gone.
  open_.push_back(&box);
  const int result = box.exec();
  open_.pop_back();
  // Every result other than OK, including Escape and closeOpen's done(Cancel), counts as Cancel.
  return result == QMessageBox::Ok ? kIdOk : kIdCancel;
}

void QtMessageBoxes::closeOpen() {
  for (QMessageBox* box : open_) box->done(QMessageBox::Cancel);
}
