#pragma once
#include <QString>
#include <functional>

class QPainter;
class QRect;
class ControlHost;

// The model of one control: the properties that handlers read and write. Geometry is in twips and the
// model's values are the truth; the view rounds them to pixels (15 twips a pixel). A read returns what
// was written, never a pixel-snapped value. Every write that shows tells the screen.
class Control {
 public:
  Control(ControlHost& host, QString name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& name() const { return name_; }
  ControlHost& host() const { return host_; }

  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  bool Visible() const { return visible_; }
  void setLeft(float twips);
  void setTop(float twips);
  void setVisible(bool visible);
  // Used by the layout and by a picture that gives an image its size.
  void setGeometry(float left, float top, float width, float height);

  // Tab position among the controls that take the focus; -1 for none.
  int TabIndex() const { return tabIndex_; }
  void setTabIndex(int index) { tabIndex_ = index; }

  // Images and labels have no window of their own: the screen's canvas asks them to paint themselves
  // into their box. The other controls paint nothing there.
  virtual bool paintsOnCanvas() const { return false; }
  virtual void paint(QPainter& painter, const QRect& box) const;
  // The screen is being unloaded: a control that runs by itself stops at once.
  virtual void detach() {}

  // The control's Click or Timer handler, run through the forms layer's dispatcher.
  std::function<void()> event;

 protected:
  void changed();
  // The step every property write takes: store the value and tell the screen, unless it is the value
  // the property holds already, so that a write that changes nothing repaints nothing.
  template <class T>
  void assign(T& property, const T& value) {
    if (property == value) return;
    property = value;
    changed();
  }

 private:
  ControlHost& host_;
  QString name_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  int tabIndex_ = -1;
};
