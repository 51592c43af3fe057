#include "platform/view/ScreenView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>
#include <utility>

#include "platform/controls/ButtonControl.h"
#include "platform/controls/MenuItem.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/numbers/Twips.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/Canvas.h"
#include "platform/view/QtMessageBoxes.h"

namespace {

QHash<QString, QIcon>& icons() {
  static QHash<QString, QIcon> loaded;
  return loaded;
}

// Icons hold pixmaps, which must go before the application does.
void dropIcons() {
  icons().clear();
}

}  // namespace

const QIcon& sharedIcon(const char* resourcePath) {
  const QString path = QString::fromUtf8(resourcePath);
  QHash<QString, QIcon>& loaded = icons();
  if (loaded.isEmpty()) qAddPostRoutine(dropIcons);
  auto found = loaded.find(path);
  if (found == loaded.end()) found = loaded.insert(path, QIcon(path));
  return *found;
}

ScreenView::ScreenView(Screen& screen) : screen_(&screen) {
  const WindowLayout& window = screen.window();
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  if (window.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(QString::fromUtf8(window.caption));
  if (window.icon) setWindowIcon(sharedIcon(window.icon));

  canvas_ = new Canvas(screen, this);
  canvas_->setFixedSize(twipsToPixels(window.clientWidth), twipsToPixels(window.clientHeight));
  setCentralWidget(canvas_);
  buildMenu();
  buildButtons();
  noteShownBoxes();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  // The stored point is where the client area, the canvas, opens: the menu bar goes above it and the
  // window frame around it. setGeometry places the window without its frame, move() would place the frame.
  const QPoint stored(twipsToPixels(window.storedLeft), twipsToPixels(window.storedTop));
  setGeometry(QRect(stored - canvas_->pos(), size()));
}

void ScreenView::buildMenu() {
  std::vector<MenuItem*> items;
  for (Control* control : screen_->controls())
    if (auto* item = dynamic_cast<MenuItem*>(control)) items.push_back(item);
  auto hasChildren = [&](const MenuItem* item) {
    return std::any_of(items.begin(), items.end(),
                       [item](const MenuItem* other) { return other->parent() == item; });
  };
  QMap<const Control*, QMenu*> menus;
  for (MenuItem* item : items) {
    if (hasChildren(item)) {
      QMenu* menu = item->parent() ? menus.value(item->parent())->addMenu(item->Caption())
                                   : menuBar()->addMenu(item->Caption());
      menus.insert(item, menu);
      continue;
    }
    QAction* action = item->parent() ? menus.value(item->parent())->addAction(item->Caption())
                                     : menuBar()->addAction(item->Caption());
    Forms* forms = &screen_->forms();
    QObject::connect(action, &QAction::triggered, this, [this, forms, item] {
      if (QtMessageBoxes::blocks(*this)) return;
      forms->dispatch([item] { item->click(); });
    });
  }
}

void ScreenView::buildButtons() {
  std::vector<ButtonWidget*> tabOrder;
  for (Control* control : screen_->controls()) {
    auto* buttonControl = dynamic_cast<ButtonControl*>(control);
    if (!buttonControl) continue;
    auto* button = new ButtonWidget(*buttonControl, screen_->forms(), canvas_);
    buttons_.insert(control, button);
    tabOrder.push_back(button);
    sync(control);
  }
  std::stable_sort(tabOrder.begin(), tabOrder.end(), [](ButtonWidget* a, ButtonWidget* b) {
    return a->control()->TabIndex() < b->control()->TabIndex();
  });
  for (size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void ScreenView::noteShownBoxes() {
  for (const Control* control : screen_->controls())
    if (control->paintsOnCanvas())
      shown_.insert(control, control->Visible() ? Canvas::box(*control) : QRect());
}

// Notes where the control was and where it is now, to be painted with the rest of the pass or event. A
// button is a widget of its own: Qt repaints what it uncovers when it moves or hides.
void ScreenView::sync(Control* control) {
  if (ButtonWidget* button = buttons_.value(control)) {
    button->sync();
    return;
  }
  const auto shown = shown_.find(control);
  if (shown == shown_.end()) return;
  const QRect now = control->Visible() ? Canvas::box(*control) : QRect();
  const bool wasShown = !shown->isNull();
  pending_ += *shown;
  if (now != *shown) {
    pending_ += now;
    *shown = now;
  }
  canvas_->announce(*control, wasShown);
}

// Painted right away rather than through a later turn of the event loop: one paint, and one flush to
// the window system, for all that a pass of the timers moved, without waking the program again for it.
void ScreenView::paintPending() {
  if (pending_.isEmpty()) return;
  canvas_->repaint(std::exchange(pending_, QRegion()));
}

void ScreenView::focusFirst() {
  ButtonWidget* first = nullptr;
  for (ButtonWidget* button : buttons_) {
    if (!button->control()->Visible()) continue;
    if (!first || button->control()->TabIndex() < first->control()->TabIndex()) first = button;
  }
  if (first) first->setFocus(Qt::TabFocusReason);
}

ScreenWindow* ScreenView::make(Screen& screen) {
  return new ScreenView(screen);
}

ScreenView* ScreenView::of(const Screen& screen) {
  return static_cast<ScreenView*>(screen.view());
}

void ScreenView::showWindow() {
  show();
}

void ScreenView::hideWindow() {
  hide();
}

void ScreenView::closeLater() {
  hide();
  deleteLater();
}

void ScreenView::detach() {
  for (ButtonWidget* button : buttons_) button->detach();
  buttons_.clear();
  shown_.clear();
  pending_ = QRegion();
  canvas_->detach();
  // Only disconnected: the menu may be inside the signal of one of its own actions.
  for (QAction* action : findChildren<QAction*>()) action->disconnect(this);
  screen_ = nullptr;
}

void ScreenView::keyPressEvent(QKeyEvent* event) {
  // Enter reaches the window when no command button has the focus: it clicks the default button.
  if (screen_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    for (ButtonWidget* button : buttons_) {
      const ButtonControl* control = button->control();
      if (control->Default() && control->Visible()) {
        button->click();
        return;
      }
    }
  }
  QMainWindow::keyPressEvent(event);
}

void ScreenView::closeEvent(QCloseEvent* event) {
  // The window stays until the game unloads its screen.
  event->ignore();
  if (screen_ && screen_->onCloseBox) screen_->forms().dispatch(screen_->onCloseBox);
}
