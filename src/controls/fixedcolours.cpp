/*
 * Keeps each widget's text readable on the background the program paints under it, by writing both
 * into the widget's palette. fixColours sets a whole light scheme around a chosen background.
 * setTextColour sets the three text roles, with a dimmed form for the disabled state.
 * fixBarColours handles the progress bar's trough and fill roles. wantTextColour stores the wanted
 * colour in a dynamic property, and readOnPicture later finds every child that has that property
 * and recolours it against the picture pixels under it. So a widget is only touched by
 * readOnPicture after wantTextColour has been called on it.
 */
#include "controls/fixedcolours.h"

#include "controls/readablecolours.h"

#include <QPalette>
#include <QProgressBar>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace kv {

namespace {
// Dynamic property that links wantTextColour to readOnPicture; a child without it is skipped.
constexpr const char* WantedProperty = "kvWantedTextColour";

// Channel-wise midpoint with integer division: black on white gives (127,127,127). Alpha is not
// carried, so the result is opaque.
QColor dimmed(const QColor& text, const QColor& back) {
  return QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2, (text.blue() + back.blue()) / 2);
}
}  // namespace

void fixColours(QWidget* w, const QColor& back, bool fill) {
  if (!w) return;
  // Named because the disabled texts below are dimmed against them, so they must stay equal to the
  // grounds set in the loop.
  const QColor button(0xF0, 0xF0, 0xF0), base(Qt::white);
  QPalette p = w->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, back);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    p.setColor(group, QPalette::Button, button);
    p.setColor(group, QPalette::Light, Qt::white);
    p.setColor(group, QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    p.setColor(group, QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    p.setColor(group, QPalette::Dark, QColor(0x80, 0x80, 0x80));
    p.setColor(group, QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    p.setColor(group, QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::BrightText, Qt::white);
    p.setColor(group, QPalette::Link, QColor(0x00, 0x00, 0xC0));
    p.setColor(group, QPalette::PlaceholderText, QColor(0x60, 0x60, 0x60));
  }
  // Each text on its own ground: the window's texts on `back`, the fields' on white, the
  // buttons' on their light face.
  const std::pair<QPalette::ColorRole, QColor> texts[] = {
      {QPalette::WindowText, readableOn(Qt::black, {back})},
      {QPalette::Text, Qt::black},
      {QPalette::ButtonText, Qt::black},
  };
  // Only the active and inactive groups take the plain colour; the disabled group gets a dimmed
  // one below.
  for (const auto& [role, text] : texts) {
    p.setColor(QPalette::Active, role, text);
    p.setColor(QPalette::Inactive, role, text);
  }
  // texts[0].second is the window text colour readableOn picked, so disabled window text sits
  // midway between it and `back`.
  p.setColor(QPalette::Disabled, QPalette::WindowText, dimmed(texts[0].second, back));
  p.setColor(QPalette::Disabled, QPalette::Text, dimmed(Qt::black, base));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed(Qt::black, button));
  w->setPalette(p);
  // A false `fill` leaves auto-fill as it was; it does not switch it off.
  if (fill) w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& text) {
  if (!w) return;
  QPalette p = w->palette();
  // Dimmed against the disabled colour of the widget's own background role, so a label on Window
  // and a field on Base each get their own midpoint.
  const QColor off = dimmed(text, p.color(QPalette::Disabled, w->backgroundRole()));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Active, role, text);
    p.setColor(QPalette::Inactive, role, text);
    p.setColor(QPalette::Disabled, role, off);
  }
  w->setPalette(p);
}

void fixBarColours(QProgressBar* bar, const QColor& trough, const QColor& fill) {
  if (!bar) return;
  // Dark on the light bar as the tool bar's other texts; the styles differ in the role they
  // take for the trough and for the caption, so each of them gets the colour.
  const QColor caption = readableOn(Qt::black, {trough, fill});
  QPalette p = bar->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button, QPalette::AlternateBase})
      p.setColor(group, role, trough);
    p.setColor(group, QPalette::Highlight, fill);
    for (auto role : {QPalette::Text, QPalette::HighlightedText, QPalette::WindowText, QPalette::ButtonText})
      p.setColor(group, role, caption);
  }
  bar->setPalette(p);
}

void wantTextColour(QWidget* w, const QColor& wanted) {
  if (!w) return;
  // The property is stored first so a later readOnPicture finds it; the colour is applied at once
  // so the widget shows it until the picture is known.
  w->setProperty(WantedProperty, wanted);
  setTextColour(w, wanted);
}

void readOnPicture(QWidget* canvas, const QImage& picture) {
  if (!canvas || picture.isNull()) return;
  // findChildren searches recursively by default, so controls nested in inner containers are
  // reached as well.
  for (QWidget* w : canvas->findChildren<QWidget*>()) {
    const QVariant wanted = w->property(WantedProperty);
    if (!wanted.isValid()) continue;
    // The control's rectangle in canvas coordinates; these equal picture coordinates because the
    // picture is drawn from the canvas's top-left.
    const QRect area(w->mapTo(canvas, QPoint(0, 0)), w->size());
    const QList<QColor> backs = backgroundsIn(picture, area);
    // When no background is found under the control, its current colour is left unchanged.
    if (!backs.isEmpty()) setTextColour(w, readableOn(wanted.value<QColor>(), backs));
  }
}

}  // namespace kv
