/*
 * Declares the screen, which lives for the whole run while its controls live only from load to
 * unload, and the template that makes those controls from a layout table. build goes through the
 * rows in order. For each row it makes the control, hands it to adopt, copies the row's
 * properties, binds the handler to the derived screen and stores the pointer in the derived
 * screen's slot. Forms, a friend, calls the private load and unload.
 */
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/MenuItem.h"
#include "platform/OptionButton.h"
#include "platform/Pictures.h"
#include "platform/Timer.h"

class Forms;
class ScreenView;

// A screen exists once for the whole run and keeps its variables; its controls exist only while it is
// loaded. Loading makes them afresh from the layout table and runs Form_Load; Unload (Forms::Unload)
// destroys them and stops their timers at once.
class Screen {
 public:
  Screen(Forms& forms, QString name, WindowSpec window);
  virtual ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Loads the screen if needed (controls made, Form_Load run to its end), then shows it. Modeless.
  void Show();
  // False hides the screen; it stays loaded and its timers tick on.
  void setVisible(bool visible);
  // An unloaded screen reads as not visible even if visible_ was left true.
  bool Visible() const { return loaded_ && visible_; }
  bool isLoaded() const { return loaded_; }

  const QString& name() const { return name_; }
  const WindowSpec& window() const { return window_; }
  Forms& forms() const { return forms_; }
  // The controls in control order, which is also the stacking order: earlier ones are drawn on top.
  const std::vector<Control*>& controls() const { return order_; }
  ScreenView* view() const { return view_; }

  // What the window's close box does.
  std::function<void()> onCloseBox;

  void controlChanged(Control* control);

 protected:
  // Pure, so each concrete screen must supply its own controls.
  virtual void makeControls() = 0;
  virtual void Form_Load() {}

  template <class F>
  void build(F& self, const std::vector<ControlRow<F>>& rows);

 private:
  friend class Forms;
  void load();
  void unload();
  Control* adopt(std::unique_ptr<Control> control);
  // build looks up a menu row's parent by name among the items already made, so a parent's row
  // needs to come earlier in the table than its children's.
  MenuItem* menuItem(const char* name) const;

  Forms& forms_;
  QString name_;
  WindowSpec window_;
  bool loaded_ = false;
  bool visible_ = false;
  bool focusPending_ = false;
  // owned_ holds the controls' lifetimes; order_ holds non-owning pointers in control order, which
  // option buttons walk to find their group.
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
  ScreenView* view_ = nullptr;
};

Scheduler& schedulerOf(Forms& forms);

template <class F>
void Screen::build(F& self, const std::vector<ControlRow<F>>& rows) {
  for (const ControlRow<F>& row : rows) {
    const QString name = QString::fromUtf8(row.name);
    Control* made = nullptr;
    switch (row.kind) {
      case ControlKind::Image: {
        // The row's size is set first; a picture then replaces width and height with its own size
        // and keeps left and top.
        auto* image = static_cast<Image*>(adopt(std::make_unique<Image>(*this, name)));
        image->setGeometry(row.left, row.top, row.width, row.height);
        if (row.picture) image->setPicture(layoutPicture(QString::fromUtf8(row.picture)));
        made = image;
        break;
      }
      case ControlKind::Label: {
        auto* label = static_cast<Label*>(adopt(std::make_unique<Label>(*this, name)));
        label->caption = QString::fromUtf8(row.caption);
        // Colours are &H00BBGGRR&, so 0x000000FF gives pure red, and a row left at kNoColor
        // (0xFFFFFFFF) gives white.
        label->backColor = colorFromBgr(row.backColor);
        label->foreColor = colorFromBgr(row.foreColor);
        label->font = row.font.font();
        made = label;
        break;
      }
      case ControlKind::CommandButton: {
        auto* button = static_cast<CommandButton*>(adopt(std::make_unique<CommandButton>(*this, name)));
        // Caption, font, picture and accessible name are set only when the row gives them, so the
        // button keeps its defaults otherwise; the back colour is always written.
        if (row.caption) button->caption = QString::fromUtf8(row.caption);
        button->backColor = colorFromBgr(row.backColor);
        if (row.font.face) button->font = row.font.font();
        if (row.picture) button->picture = layoutPicture(QString::fromUtf8(row.picture));
        button->isDefault = row.isDefault;
        if (row.accessibleName) button->accessibleName = QString::fromUtf8(row.accessibleName);
        made = button;
        break;
      }
      case ControlKind::OptionButton: {
        auto* option = static_cast<OptionButton*>(adopt(std::make_unique<OptionButton>(*this, name)));
        option->caption = QString::fromUtf8(row.caption);
        option->backColor = colorFromBgr(row.backColor);
        option->foreColor = colorFromBgr(row.foreColor);
        option->font = row.font.font();
        made = option;
        break;
      }
      case ControlKind::Timer:
        made = adopt(std::make_unique<Timer>(*this, name, schedulerOf(forms_)));
        break;
      case ControlKind::MenuItem: {
        // A row without a parent makes a title on the menu bar.
        auto item = std::make_unique<MenuItem>(*this, name, row.parent ? menuItem(row.parent) : nullptr);
        item->caption = QString::fromUtf8(row.caption);
        made = adopt(std::move(item));
        break;
      }
    }
    // Images were sized in their own case, and timers and menu items take no geometry from the
    // row.
    if (row.kind != ControlKind::Image && row.kind != ControlKind::Timer && row.kind != ControlKind::MenuItem)
      made->setGeometry(row.left, row.top, row.width, row.height);
    if (row.kind != ControlKind::Timer) made->setVisible(row.visible);
    // Rows that give no tab index leave -1, which takes no place in the tab order.
    made->setTabIndex(row.tabIndex);
    // The lambda holds the derived screen by reference; this is sound only because a screen exists
    // for the whole run.
    if (row.handler) made->event = [&self, handler = row.handler] { (self.*handler)(); };
    std::visit(
        [&](auto slot) {
          if constexpr (!std::is_same_v<decltype(slot), std::monostate>) {
            using Target = std::remove_pointer_t<std::remove_reference_t<decltype(self.*slot)>>;
            // The target type comes from the slot's member pointer, so a Label* F::* slot receives
            // made as a Label*; the cast is unchecked, so the row's kind must match its slot.
            self.*slot = static_cast<Target*>(made);
          }
        },
        row.slot);
  }
}
