#pragma once
#include <QImage>

#include "platform/controls/ButtonControl.h"

// A push button in graphical style: its face in its own background colour, its picture centred on the
// face and clipped to it, or its caption.
class CommandButton : public ButtonControl {
 public:
  CommandButton(ControlHost& host, QString name);

  // Raises Click, as a click of the player does.
  void click() override;

  const QImage& Picture() const { return picture_; }
  void setPicture(const QImage& picture);
  bool Default() const override { return default_; }
  void setDefault(bool isDefault);

  QImage facePicture() const override { return picture_; }
  // A focused command button takes Enter itself.
  bool takesEnter() const override { return true; }

 private:
  QImage picture_;
  bool default_ = false;
};
