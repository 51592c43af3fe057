#pragma once
#include <QAccessibleInterface>
#include <QPointer>

class Canvas;
class Label;

// What a screen reader sees of a label, which has no window of its own: its caption, where the canvas
// shows it. A child of the canvas while the label is visible; the canvas deletes it with the label.
//
// A label here is a message, the decoy found or a game won or lost, shown by itself rather than beside
// a control: a notification. Orca reads a notification when it starts showing and passes over static
// text that appears.
class LabelAccessible : public QAccessibleInterface {
 public:
  LabelAccessible(const Label& label, Canvas& canvas);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override;

 private:
  const Label& label_;
  QPointer<Canvas> canvas_;
};
