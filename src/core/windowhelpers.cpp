/*
 * Helpers that place, edge and name widgets, and report screen-size and printer facts. Placement
 * reads the widget's own screen, falls back to the primary screen, and then falls back to a 1024
 * by 768 area. MakeTopMost, ThinBorder and CenterOnFreeSpace log a null widget as error 91 under
 * modMain, while CenterForm and NameControlsForScreenReaders return quietly. The .ui helpers walk
 * root and the widgets below it, and each one changes only the widgets that pass its test.
 */
#include "core/windowhelpers.h"

#include "core/corestate.h"
#include "platform/convert.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/prompts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <QAbstractButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cmath>

namespace kv {
namespace {
QRect screenOf(const QWidget* w) {
  QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

void CenterForm(QWidget* form) {
  if (!form) return;
  const QRect s = screenOf(form);
  const QSize f = form->frameGeometry().size();
  // Uses the frame's size, title bar included, so the whole window is centred: a screen at 0,0
  // that is 1920 wide and a frame 500 wide give a left of 710.
  form->move(s.x() + (s.width() - f.width()) / 2, s.y() + (s.height() - f.height()) / 2);
}

void MakeTopMost(QWidget* window) {
  if (!window) {
    log::Scope("MakeTopMost", "modMain").error(91, QStringLiteral("Object variable or With block variable not set"), 1);
    return;
  }
  const bool shown = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (shown) window->show();  // changing the flags hides a shown window
}

void ThinBorder(QWidget* window, bool thin) {
  auto* frame = qobject_cast<QFrame*>(window);
  if (!frame) {
    // A window that is not a frame gets its edge from a style sheet of its own.
    if (window)
      window->setStyleSheet(thin ? QStringLiteral("border: 1px solid #808080;")
                                 : QStringLiteral("border: 2px inset #808080;"));
    else
      log::Scope("ThinBorder", "modMain")
          .error(91, QStringLiteral("Object variable or With block variable not set"), 1);
    return;
  }
  frame->setFrameShape(QFrame::Box);
  // Both cases draw a one-pixel box; only the shadow differs, plain when thin and sunken
  // otherwise.
  frame->setFrameShadow(thin ? QFrame::Plain : QFrame::Sunken);
  frame->setLineWidth(1);
}

void CenterOnFreeSpace(QWidget* control, int toolbarHeight) {
  if (!control) {
    log::Scope("CenterOnFreeSpace", "modMain")
        .error(91, QStringLiteral("Object variable or With block variable not set"), 1);
    return;
  }
  QScreen* s = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
  const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  // Uses the available area's width and height but not its origin, so the control is placed as if
  // that area began at 0,0.
  const int x = convert::cint(avail.width() / 2.0 - control->width() / 2.0);
  const int y = convert::cint(avail.height() / 2.0 - control->height() / 2.0);
  control->move(x, y - toolbarHeight);
}

bool DefaultPrinterExists() {
  // An empty default printer name counts as no printer.
  if (!QPrinterInfo::defaultPrinterName().isEmpty()) return true;
  standardMessage(QString::fromUtf8("Es ist kein Standarddrucker eingerichtet. Öffne die Druckereinstellungen deiner "
                                    "Arbeitsumgebung und klicke auf „Drucker hinzufügen“."),
                  BtnOk, IconWarning, QStringLiteral("Kalvento - Druckerfehler"));
  return false;
}

int ScreenResolutionCodeFor(int w, int h) {
  if (w == 800 && h == 600) return 1;
  if (w == 1024 && h == 768) return 2;
  if (w == 1600 && h == 1200) return 3;
  if (w == 1280 && h == 1024) return 4;
  if (w == 1152 && h == 864) return 5;
  // Only five exact sizes have their own codes; any other size, 1920 by 1080 for one, gets 1, the
  // same code as 800 by 600.
  return 1;
}

int GetScreenResolution(CoreState& st) {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) {
    log::write(log::moduleErrorLine(QStringLiteral("modMain"), QStringLiteral("GetScreenResolution"), 1, 91,
                                    QStringLiteral("No screen")));
    return 1;
  }
  // Stores the screen's full size in pixels, not its available area, before the code is chosen.
  st.ScreenWidthPixels = s->size().width();
  st.ScreenHeightPixels = s->size().height();
  return ScreenResolutionCodeFor(st.ScreenWidthPixels, st.ScreenHeightPixels);
}

QString plainToolTip(const QString& text) {
  // Text that Qt would not take as markup is returned as it is; other text is escaped and wrapped,
  // so the tool tip shows its characters literally and white-space:pre keeps its blanks and line
  // breaks.
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void nameIndexedControls(QWidget* root) {
  // The greedy first group takes only the last number: Option2_0_ gives Option2(0), and a_1_2_
  // gives a_1(2).
  static const QRegularExpression array(QStringLiteral("^(.+)_(\\d+)_$"));
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all)
    if (const auto m = array.match(w->objectName()); m.hasMatch())
      w->setObjectName(m.captured(1) + QLatin1Char('(') + m.captured(2) + QLatin1Char(')'));
}

void mapDesignFonts(QWidget* root) {
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    const QFont f = w->font();
    // Skips fonts not set on the widget itself and set fonts that name no family, so inherited and
    // bold-only fonts stay.
    if (!w->testAttribute(Qt::WA_SetFont) || !(f.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)))
      continue;
    // 7 points are 9.33 pixels at 96 dots an inch, rounded to 9 pixels, which is 6.75 points.
    const double points = std::round(f.pointSizeF() * 96.0 / 72.0) * 72.0 / 96.0;
    // Takes the first family in the list, or family() when the list is empty.
    w->setFont(mappedFont(f.families().value(0, f.family()), points, f.bold()));
  }
}

void NameControlsForScreenReaders(QWidget* root) {
  if (!root) return;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->accessibleName().isEmpty()) continue;
    QString name;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) name = b->text().remove(u'&');
    if (name.trimmed().isEmpty()) name = w->toolTip();
    // A rich-text caption or tool tip is reduced to its plain text before it becomes the name.
    if (Qt::mightBeRichText(name)) name = QTextDocumentFragment::fromHtml(name).toPlainText();
    if (!name.trimmed().isEmpty()) w->setAccessibleName(name.trimmed());
  }
}

void drawFocusRing(QPainter& p, const QRect& r, int width) {
  // half puts each pen's centre half a width inside its edge: with width 2, white covers pixels 0
  // and 1 from the edge of r and black covers 2 and 3.
  const double half = width / 2.0;
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, width));
  p.drawRect(QRectF(r).adjusted(half, half, -half, -half));
  p.setPen(QPen(Qt::black, width));
  p.drawRect(QRectF(r).adjusted(width + half, width + half, -width - half, -width - half));
  p.restore();
}

}  // namespace kv
