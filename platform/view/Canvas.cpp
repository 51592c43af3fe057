/*
 * Paints a screen's windowless controls on one widget and keeps screen readers told about the
 * labels among them. paintEvent handles the region to repaint one rectangle at a time: it fills
 * the rectangle with the window's back colour, then paints each visible canvas control whose box
 * meets it, last control first. Label interfaces are made on first need by labelInterface, kept by
 * id in labelIds_, and deleted by forgetLabels when the canvas is detached or destroyed. announce
 * reports a label's change of visibility, and showEvent and hideEvent report all shown labels
 * appearing or going with the window. After detach, screen_ is null, so nothing is painted and no
 * label is listed.
 */
#include "platform/view/Canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

#include "platform/controls/Control.h"
#include "platform/controls/Label.h"
#include "platform/controls/Look.h"
#include "platform/forms/Screen.h"
#include "platform/numbers/Twips.h"
#include "platform/view/CanvasAccessible.h"
#include "platform/view/LabelAccessible.h"

namespace {

// Wraps one event about one interface and hands it to Qt to pass on to screen readers.
void tell(QAccessibleInterface* iface, QAccessible::Event type) {
  QAccessibleEvent event(iface, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

Canvas::Canvas(Screen& screen, QWidget* parent) : QWidget(parent), screen_(&screen) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The comma expression runs once per process, the first time a canvas is built, so the factory
  // is installed only once.
  static const bool accessible = (QAccessible::installFactory(CanvasAccessible::factory), true);
  Q_UNUSED(accessible);
}

Canvas::~Canvas() {
  forgetLabels();
}

void Canvas::detach() {
  forgetLabels();
  screen_ = nullptr;
}

void Canvas::forgetLabels() {
  // Deleting by id also unregisters each interface; the hash is cleared so that a later
  // labelInterface call registers a new one.
  for (const QAccessible::Id id : std::as_const(labelIds_)) QAccessible::deleteAccessibleInterface(id);
  labelIds_.clear();
}

QAccessibleInterface* Canvas::labelInterface(const Label& label) {
  // Each label keeps one interface while it is in the hash, so its events and its place in the
  // tree refer to the same object.
  auto found = labelIds_.find(&label);
  if (found == labelIds_.end())
    found =
        labelIds_.insert(&label, QAccessible::registerAccessibleInterface(new LabelAccessible(label, *this)));
  return QAccessible::accessibleInterface(*found);
}

std::vector<QAccessibleInterface*> Canvas::shownLabels() {
  std::vector<QAccessibleInterface*> shown;
  if (!screen_) return shown;
  for (const Control* control : screen_->controls())
    if (const auto* label = dynamic_cast<const Label*>(control); label && label->Visible())
      shown.push_back(labelInterface(*label));
  return shown;
}

void Canvas::announce(const Control& control, bool wasShown) {
  const auto* label = dynamic_cast<const Label*>(&control);
  // Nothing is sent, and no interface is made, when the visibility did not change or no
  // accessibility client is active.
  if (!label || label->Visible() == wasShown || !QAccessible::isActive()) return;
  QAccessibleInterface* iface = labelInterface(*label);
  // Shown: it joins the canvas's children, then shows; hidden: the other way round. While the window
  // is hidden, the label shows with it, below.
  if (label->Visible()) {
    tell(iface, QAccessible::ObjectCreated);
    if (isVisible()) tell(iface, QAccessible::ObjectShow);
  } else {
    if (isVisible()) tell(iface, QAccessible::ObjectHide);
    tell(iface, QAccessible::ObjectDestroyed);
  }
}

void Canvas::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show and hide events come from the window system; only those the program causes
  // are announced.
  if (event->spontaneous() || !QAccessible::isActive()) return;
  for (QAccessibleInterface* label : shownLabels()) tell(label, QAccessible::ObjectShow);
}

void Canvas::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous() || !QAccessible::isActive()) return;
  for (QAccessibleInterface* label : shownLabels()) tell(label, QAccessible::ObjectHide);
}

QRect Canvas::box(const Control& control) {
  return QRect(twipsToPixels(control.Left()), twipsToPixels(control.Top()), twipsToPixels(control.Width()),
               twipsToPixels(control.Height()));
}

void Canvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Once detached, the canvas paints nothing.
  if (!screen_) return;
  // One rectangle of the region to repaint at a time: under a clip that is one rectangle Qt copies a
  // picture, under a region of several it blends it span by span. Controls outside the rectangle are
  // skipped.
  const QColor back = colorFromBgr(screen_->window().backColor);
  const auto& controls = screen_->controls();
  for (const QRect& patch : event->region()) {
    painter.setClipRect(patch);
    painter.fillRect(patch, back);
    // Walking the controls backwards paints earlier ones last, so they end on top.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      const Control* control = *it;
      if (!control->paintsOnCanvas() || !control->Visible()) continue;
      const QRect box = Canvas::box(*control);
      if (!patch.intersects(box)) continue;
      control->paint(painter, box);
    }
  }
}
