#include "tips/tips.h"

#include "controls/announce.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/sound.h"
#include "platform/timercomponent.h"
#include "tips/picalpha.h"
#include "tips/tipfiles.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace kv {
namespace {

const QString kApp = QStringLiteral("Kalvento");
// How soon the spelling tip held back by a menu or a held key looks again.
constexpr int kBusyRetryMs = 500;

bool showsNewText(const QString& kind) {
  return kind == QLatin1String("TILVEX") || kind == QLatin1String("GAME") || kind == QLatin1String("ONREQUEST");
}

}  // namespace

Tips::Tips(TipsHost& host, PicAlpha* overlay, QObject* parent) : QObject(parent), host_(host), overlay_(overlay) {
  if (!overlay_ && host_.canvas()) overlay_ = new PicAlpha(host_.canvas());
  if (overlay_) connect(overlay_, &PicAlpha::clicked, this, &Tips::hideTip);
}

Tips::~Tips() = default;

QSize TipsHost::canvasShown() const {
  const QWidget* c = canvas();
  return c ? c->size() : QSize();
}

PicAlpha* Tips::overlay() const { return overlay_; }

bool Tips::tipVisible() const { return overlay_ && overlay_->isVisibleTo(overlay_->parentWidget()); }

void Tips::hideTip() {
  if (overlay_) overlay_->hide();
}

void Tips::putUp(const QString& text, const QString& kind) {
  if (!overlay_) return;
  if (showsNewText(kind)) overlay_->label()->setText(text);
  // A reader hears the tip as the panel shows, as it hears the word check's notice.
  announce(overlay_, overlay_->accessibleName(), overlay_->label()->text().simplified());
  QWidget* canvas = overlay_->parentWidget();
  overlay_->fitInto(host_.canvasShown());
  // The canvas as it shows without the panel: the panel is laid over that picture.
  overlay_->hide();
  canvas->repaint();
  QImage under = canvas->grab().toImage();
  if (under.size() != canvas->size()) under = under.scaled(canvas->size());
  overlay_->show();
  overlay_->raise();
  overlay_->blendFrom(under);
  if (settings().soundOnActions()) PlayResSound(110);
}

void Tips::putUpOrReport(const TipText& t, const QString& fileName, const QString& kind) {
  QWidget* owner = overlay_ ? overlay_->window() : nullptr;
  if (t.status == TipText::Missing) {
    standardMessage(QStringLiteral("Die Tipp-Datei (%1) fehlt.").arg(fileName), BtnOk, IconWarning, kApp, owner);
    return;
  }
  if (t.status == TipText::Damaged) {
    standardMessage(QString::fromUtf8("Die Tipp-Datei (%1) ist beschädigt oder unvollständig.").arg(fileName), BtnOk,
                    IconWarning, kApp, owner);
    return;
  }
  putUp(t.text, kind);
}

void Tips::ShowLexiconTip2(const QString& /*lexiconPath*/, const QString& kind) {
  log::Scope("ShowLexiconTip2").enter();
  // The tip always belongs to the dictionary in use, whatever the caller passed.
  putUpOrReport(lexiconTip(folders::appFolder(), host_.lexiconPath()), QStringLiteral("Lextip.ini"), kind);
}

void Tips::ShowVokalTip(const QString& vowel, const QString& kind) {
  log::Scope("ShowVokalTip").enter();
  putUpOrReport(vokalTip(folders::appFolder(), vowel), QStringLiteral("vokaltip.ini"), kind);
}

void Tips::showLexiconTip() {
  if (!tipVisible()) ShowLexiconTip2(host_.lexiconPath(), QStringLiteral("TILVEX"));
}

QString Tips::vowelOfMode() const {
  if (host_.kurzVokalMode()) return QStringLiteral("KURZ");
  if (host_.langVokalMode()) return QStringLiteral("LANG");
  return QString();
}

void Tips::showVokalTip() {
  if (tipVisible()) return;
  if (const QString vowel = vowelOfMode(); !vowel.isEmpty()) ShowVokalTip(vowel, QStringLiteral("ONREQUEST"));
}

void Tips::tipPictureClicked() {
  if (tipVisible()) return;
  if (const QString vowel = vowelOfMode(); !vowel.isEmpty())
    ShowVokalTip(vowel, QStringLiteral("ONREQUEST"));
  else
    ShowLexiconTip2(host_.lexiconPath(), QStringLiteral("ONREQUEST"));
}

void Tips::showSpellingTipOnTime(TimerComponent* timer) {
  // While another game or the word finder is open the timer keeps ticking and tries again.
  if (host_.stemGameFinderOrMemoryIsLoaded()) return;
  // A menu walked or a key held down (a tile carried): a reader is telling what the learner
  // does, and the tip would break in. It comes soon after the menu closed and the key went up.
  if (host_.menuOpenOrKeyHeld()) {
    if (timer) timer->setInterval(kBusyRetryMs);
    return;
  }
  try {
    if (!tipVisible()) ShowLexiconTip2(host_.lexiconPath(), QStringLiteral("TILVEX"));
  } catch (const std::exception& e) {
    log::Scope("TipTimer_Tick").error(convert::ErrUnhandledException, QString::fromLocal8Bit(e.what()), 2);
    if (timer) timer->setInterval(0);
  }
  if (timer) timer->setEnabled(false);
}

void Tips::showVowelTipOnTime(TimerComponent* timer) {
  showVokalTip();
  if (timer) timer->setEnabled(false);
}

void Tips::attachTimers(TimerComponent* tipTimer, TimerComponent* vokalTipTimer) {
  if (tipTimer)
    connect(tipTimer, &TimerComponent::Tick, this,
            [this, t = QPointer<TimerComponent>(tipTimer)] { showSpellingTipOnTime(t); });
  if (vokalTipTimer)
    connect(vokalTipTimer, &TimerComponent::Tick, this,
            [this, t = QPointer<TimerComponent>(vokalTipTimer)] { showVowelTipOnTime(t); });
}

}  // namespace kv
