#pragma once
#include <QString>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/CommandButton.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/MenuItem.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/Timer.h"
#include "platform/forms/Forms.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Screen.h"
#include "platform/layout/ControlRow.h"
#include "platform/pictures/LayoutPictures.h"
#include "platform/pictures/PictureFiles.h"

// Makes a screen's controls from its layout table, in the table's order, each of the type its slot
// holds, and stores each in its slot.
class LayoutBuilder {
 public:
  // Refuses a table whose menu parents are wrong before it makes anything (checkMenuParents).
  template <class F>
  static void build(F& screen, const std::vector<ControlRow<F>>& rows);
  // Every parent must be the slot of a menu row that comes earlier, and only menu rows have one: a later
  // parent would still be the item of the screen's previous load, or none at its first. Throws
  // std::logic_error that names the screen, the row and its parent.
  template <class F>
  static void checkMenuParents(const F& screen, const std::vector<ControlRow<F>>& rows);

 private:
  template <class F>
  static std::unique_ptr<Image> make(NoSlot<Image>, F& screen, const ControlRow<F>& row);
  template <class F>
  static std::unique_ptr<Label> make(NoSlot<Label>, F& screen, const ControlRow<F>& row);
  template <class F>
  static std::unique_ptr<CommandButton> make(NoSlot<CommandButton>, F& screen, const ControlRow<F>& row);
  template <class F>
  static std::unique_ptr<OptionButton> make(NoSlot<OptionButton>, F& screen, const ControlRow<F>& row);
  template <class F>
  static std::unique_ptr<Timer> make(NoSlot<Timer>, F& screen, const ControlRow<F>& row);
  template <class F>
  static std::unique_ptr<MenuItem> make(NoSlot<MenuItem>, F& screen, const ControlRow<F>& row);
  template <class F>
  static void setTextLook(CaptionedControl& control, const ControlRow<F>& row);
  // The row's embedded picture; throws FormsError when the executable lacks it.
  static QImage picture(const char* name);
};

template <class F>
void LayoutBuilder::build(F& screen, const std::vector<ControlRow<F>>& rows) {
  checkMenuParents(screen, rows);
  for (const ControlRow<F>& row : rows) {
    std::visit(
        [&](auto slot) {
          std::unique_ptr made = make(NoSlot<SlotControl<decltype(slot)>>{}, screen, row);
          made->setTabIndex(row.tabIndex);
          if (row.handler) made->event = [&screen, handler = row.handler] { (screen.*handler)(); };
          if constexpr (std::is_member_pointer_v<decltype(slot)>) screen.*slot = made.get();
          screen.adopt(std::move(made));
        },
        row.slot.held);
  }
}

template <class F>
void LayoutBuilder::checkMenuParents(const F& screen, const std::vector<ControlRow<F>>& rows) {
  // The row whose slot is `parent`; rows.size() when there is none.
  const auto rowOf = [&](MenuItem* F::*parent) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto* slot = std::get_if<MenuItem * F::*>(&rows[i].slot.held);
      if (slot && *slot == parent) return i;
    }
    return rows.size();
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ControlRow<F>& row = rows[i];
    if (!row.parent.slot) continue;
    const std::string where = screen.name().toStdString() + ": row " + row.name;
    if (!row.slot.template makes<MenuItem>())
      throw std::logic_error(where + " is not a menu item but names a parent");
    const std::size_t parent = rowOf(row.parent.slot);
    if (parent == rows.size())
      throw std::logic_error(where + " names a parent that no row of the table makes");
    if (parent >= i)
      throw std::logic_error(where + " names " + rows[parent].name +
                             " as its parent, which is not an earlier row");
  }
}

template <class F>
std::unique_ptr<Image> LayoutBuilder::make(NoSlot<Image>, F& screen, const ControlRow<F>& row) {
  auto image = std::make_unique<Image>(screen, QString::fromUtf8(row.name));
  image->setGeometry(row.left, row.top, row.width, row.height);
  if (row.picture) image->setPicture(picture(row.picture));
  image->setVisible(row.visible);
  return image;
}

template <class F>
std::unique_ptr<Label> LayoutBuilder::make(NoSlot<Label>, F& screen, const ControlRow<F>& row) {
  auto label = std::make_unique<Label>(screen, QString::fromUtf8(row.name));
  setTextLook(*label, row);
  label->setGeometry(row.left, row.top, row.width, row.height);
  label->setVisible(row.visible);
  return label;
}

// A command button's caption is black; without a font of its own it keeps the default one.
template <class F>
std::unique_ptr<CommandButton> LayoutBuilder::make(NoSlot<CommandButton>, F& screen,
                                                   const ControlRow<F>& row) {
  auto button = std::make_unique<CommandButton>(screen, QString::fromUtf8(row.name));
  if (row.caption) button->setCaption(QString::fromUtf8(row.caption));
  button->setBackColor(colorFromBgr(row.backColor));
  if (row.font.face) button->setFont(row.font.font());
  if (row.picture) button->setPicture(picture(row.picture));
  button->setDefault(row.isDefault);
  if (row.accessibleName) button->setAccessibleName(QString::fromUtf8(row.accessibleName));
  button->setGeometry(row.left, row.top, row.width, row.height);
  button->setVisible(row.visible);
  return button;
}

template <class F>
std::unique_ptr<OptionButton> LayoutBuilder::make(NoSlot<OptionButton>, F& screen, const ControlRow<F>& row) {
  auto option = std::make_unique<OptionButton>(screen, QString::fromUtf8(row.name));
  setTextLook(*option, row);
  option->setGeometry(row.left, row.top, row.width, row.height);
  option->setVisible(row.visible);
  return option;
}

template <class F>
std::unique_ptr<Timer> LayoutBuilder::make(NoSlot<Timer>, F& screen, const ControlRow<F>& row) {
  return std::make_unique<Timer>(screen, QString::fromUtf8(row.name), screen.forms().scheduler());
}

template <class F>
std::unique_ptr<MenuItem> LayoutBuilder::make(NoSlot<MenuItem>, F& screen, const ControlRow<F>& row) {
  auto item = std::make_unique<MenuItem>(screen, QString::fromUtf8(row.name), QString::fromUtf8(row.caption),
                                         row.parent.slot ? screen.*row.parent.slot : nullptr);
  item->setVisible(row.visible);
  return item;
}

// The caption, its colours and its font, as the row gives them all.
template <class F>
void LayoutBuilder::setTextLook(CaptionedControl& control, const ControlRow<F>& row) {
  control.setCaption(QString::fromUtf8(row.caption));
  control.setBackColor(colorFromBgr(row.backColor));
  control.setForeColor(colorFromBgr(row.foreColor));
  control.setFont(row.font.font());
}

inline QImage LayoutBuilder::picture(const char* name) {
  const QString wanted = QString::fromUtf8(name);
  QImage found = layoutPicture(wanted);
  if (found.isNull())
    throw FormsError(
        pictureFailure(layoutPicturePath(wanted), QStringLiteral("実行ファイルに含まれていません")));
  return found;
}
