#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/CommandButton.h"
#include "platform/controls/ControlHost.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/MenuItem.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/Timer.h"
#include "platform/forms/WindowLayout.h"

class Forms;
class ScreenWindow;

// A screen exists once for the whole run and keeps its variables; its controls exist only while it is
// loaded. Loading makes them afresh from the layout table and runs Form_Load; Unload (Forms::Unload)
// destroys them and stops their timers at once.
class Screen : public ControlHost {
 public:
  Screen(Forms& forms, QString name, WindowLayout window);
  virtual ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Loads the screen if needed (controls made, Form_Load run to its end), then shows it. Modeless.
  void Show();
  // False hides the screen; it stays loaded and its timers tick on.
  void setVisible(bool visible);
  bool Visible() const { return loaded_ && visible_; }
  bool isLoaded() const { return loaded_; }

  const QString& name() const { return name_; }
  const WindowLayout& window() const { return window_; }
  Forms& forms() const { return forms_; }
  // The controls in control order, which is also the stacking order: earlier ones are drawn on top.
  const std::vector<Control*>& controls() const override { return order_; }
  // The window while the screen is loaded (ScreenView::of gives the widget).
  ScreenWindow* view() const { return view_; }

  // A control's place, visibility or look was written: the window shows it.
  void controlChanged(Control* control) override;

  // What the window's close box does.
  std::function<void()> onCloseBox;
  // Runs before every load, before any control is made; a FormsError it throws refuses the load.
  std::function<void()> beforeLoad;

 protected:
  // Makes the controls from the screen's layout table (LayoutBuilder::build).
  virtual void makeControls() = 0;
  virtual void Form_Load() {}

 private:
  friend class Forms;
  friend class LayoutBuilder;
  void load();
  void unload();
  Control* adopt(std::unique_ptr<Control> control);

  Forms& forms_;
  QString name_;
  WindowLayout window_;
  bool loaded_ = false;
  bool visible_ = false;
  bool focusPending_ = false;
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
  ScreenWindow* view_ = nullptr;
};
