/*
 * Runs a screen's load and unload through the forms layer it registers with. Loading makes the
 * controls and the window, then runs Form_Load. Unloading detaches the controls, hands them to the
 * forms layer and leaves the window to close later. Show loads on demand and focuses the first
 * button once after each load. Control writes reach the window, painted at once only outside any
 * handler.
 */
#include "platform/forms/Screen.h"

#include "platform/forms/Forms.h"
#include "platform/forms/ScreenWindow.h"

Screen::Screen(Forms& forms, QString name, WindowLayout window)
    : forms_(forms), name_(std::move(name)), window_(window) {
  forms_.addScreen(this);
}

Screen::~Screen() {
  // view_ is set only while loaded, so a screen destroyed while loaded deletes its window here
  // rather than through closeLater.
  if (view_) {
    view_->detach();
    delete view_;
  }
}

void Screen::Show() {
  if (!loaded_) load();
  if (!loaded_) return;  // Form_Load unloaded its own screen
  visible_ = true;
  view_->showWindow();
  if (focusPending_) {
    focusPending_ = false;
    view_->focusFirst();
  }
}

void Screen::setVisible(bool visible) {
  if (visible) {
    Show();
    return;
  }
  if (!loaded_) return;
  visible_ = false;
  view_->hideWindow();
}

void Screen::load() {
  if (beforeLoad) beforeLoad();
  loaded_ = true;
  visible_ = false;
  focusPending_ = true;
  makeControls();
  view_ = forms_.makeWindow(*this);
  Form_Load();
}

void Screen::unload() {
  loaded_ = false;
  visible_ = false;
  for (Control* control : order_) control->detach();
  if (view_) {
    view_->detach();
    view_->closeLater();
    view_ = nullptr;
  }
  order_.clear();
  // The moved-from vector is cleared so the next load starts from none.
  forms_.bury(std::move(owned_));
  owned_.clear();
}

Control* Screen::adopt(std::unique_ptr<Control> control) {
  Control* raw = control.get();
  owned_.push_back(std::move(control));
  order_.push_back(raw);
  return raw;
}

void Screen::controlChanged(Control* control) {
  if (!view_) return;
  view_->sync(control);
  // A write from outside any handler (a tool's, a test's) shows at once.
  if (!forms_.handling()) view_->paintPending();
}
