// Yardstick for start-up and memory: the smallest Qt Widgets program that shows one message box. It
// ends when the box is answered.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMessageBox box(QMessageBox::Information, QStringLiteral("カサリンド"),
                  QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう"), QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? 0 : 1;
}
