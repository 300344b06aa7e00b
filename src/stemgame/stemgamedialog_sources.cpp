// The stem game window's texts, word sources, timed game and printing.
#include "stemgame/stemgamedialog.h"

#include "boxes/boxes.h"
#include "controls/announce.h"
#include "controls/commondialogs.h"
#include "controls/progressbar.h"
#include "controls/vberror.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/lockwindow.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "printing/pdffile.h"
#include "printing/printjob.h"
#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/rtfreader.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webarchive.h"
#include "stemgame/documents/webpagetext.h"
#include "stemgame/documents/xmlpage.h"
#include "stemgame/printrtf.h"
#include "stemgame/sarnolparts.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgameoptionsdialog.h"
#include "stemgame/stemgamestate.h"
#include "words/keptwordlist.h"
#include "words/waitcursor.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace kv::stemgame {

namespace {
const QString kPath = QStringLiteral("Path");
const QString kOpenFolderKey = QStringLiteral("InternalOpenSarnol");

using sarnol::info;
}  // namespace

// --- text sources -----------------------------------------------------------------------------

void StemGameDialog::chooseTextFile() {
  const auto file =
      askOpenFile({.title = QStringLiteral("Text auswählen"),
                   .filter = QString::fromUtf8("Textdateien (*.txt)|*.txt|Rich-Text-Dateien (*.rtf)|*.rtf|Wörterbücher "
                                               "(*.lex)|*.lex|Webseiten (*.html;*.htm;*.xhtml;*.xht;*.mhtml;*.mht)|"
                                               "*.html;*.htm;*.xhtml;*.xht;*.mhtml;*.mht|Alle Dateien (*)|*"),
                   .startFolder = folders::dialogStartFolder(settingsarea::get(kPath, kOpenFolderKey)),
                   .defaultExt = QStringLiteral(".txt"),
                   .owner = this});
  if (file) openChosenFile(*file);
}

bool StemGameDialog::mayDiscardText() {
  if (!textChangedByUser_) return true;
  // Asked whatever the confirmation setting says: a text the learner or teacher wrote is
  // gone for good once replaced.
  return ShowMBox(QString::fromUtf8("Du hast den Text geändert. Willst du ihn wirklich verwerfen?"), true, 4,
                  QString::fromUtf8("Kalvento - Bestätigen"), QStringLiteral("CONFIRM")) == 0;
}

void StemGameDialog::openChosenFile(const QString& path) {
  if (!mayDiscardText()) return;
  // The folder is remembered before anything is loaded, whatever the file turns out to be.
  settingsarea::save(kPath, kOpenFolderKey, QFileInfo(path).absolutePath() + u'/');
  toldTooLong_ = false;
  const QString name = QFileInfo(path).fileName();
  // A file is read as what its name says unless its first bytes plainly say another kind (a
  // page saved as ".rtf"); one of a name the dialog does not offer as what it plainly is, else
  // as text when it is text (the loader tells it apart from one that is not, and rich text
  // from plain).
  QFile start(folders::resolveCaseInsensitive(path));
  const TextKind kind = KindOfChosenFile(path, start.open(QIODevice::ReadOnly) ? start.read(64 * 1024) : QByteArray());
  start.close();
  switch (kind) {
    case TextKind::Dictionary:
    case TextKind::Plain:
    case TextKind::Rich:
      // A refused file changes nothing: neither the text nor the stems the game looks for.
      loadDocumentFile(path, [this, path, name, kind] {
        loadStemList(kind == TextKind::Dictionary ? StemListForDictionary(path) : AllStemsFile());
        textLoaded(name);
      });
      return;
    case TextKind::WebPage:
    case TextKind::WebArchive: {
      // An archive is never larger than its page: it is held to the same bound.
      if (QFileInfo(path).size() > kMaxPageChars) {
        info(TooLargeMessage(QFileInfo(path).fileName(), TextKind::WebPage));
        return;
      }
      auto file = std::make_shared<QFile>(folders::resolveCaseInsensitive(path));
      if (file->exists() && !file->open(QIODevice::ReadOnly)) {
        tellUnreadable(path);
        return;
      }
      const bool opened = file->isOpen();
      const qint64 size = file->size();
      // All of the page's bytes, read in steps, tell whether it is text at all (its size is
      // bounded above): one look at them before a conversion and a layout of what is not a page.
      const auto open = [this, path, name, kind, opened, size](QByteArray bytes) {
        if (kind != TextKind::WebArchive) MarkUnmarkedUtf16(bytes);
        if (opened && !IsReadableText(bytes)) {
          info(NoTextMessage(name));
          return;
        }
        convertPageFile(path, name, kind, std::move(bytes), size);
      };
      if (opened)
        mode_->readBytes(file, open);
      else
        open(QByteArray());
      return;
    }
    case TextKind::Unknown:
      break;
  }
  textLoaded(name);
}

void StemGameDialog::convertPageFile(const QString& path, const QString& name, TextKind kind, QByteArray bytes,
                                     qint64 size) {
  PageRules rules = PageRules::Html;
  std::unique_ptr<XmlPage> xml;
  std::unique_ptr<PageDecoding> decoding;
  const std::optional<QString> page = FileText(path, std::move(bytes), kind, &rules, &xml, &decoding);
  if (!page) return;
  // A file not read was already reported; an empty one explains itself.
  const bool read = !page->isEmpty() || ((xml || decoding) && size > 0);
  auto shown = [this, name, read](const QString& text, PageContent shows) {
    // A page whose entities cannot be read changes nothing.
    if (shows == PageContent::Unreadable) {
      info(UnreadableXmlPageMessage(name));
      return;
    }
    showMeasured(text, name, [this, name, read, shows] {
      if (read && shows != PageContent::Text) info(NoPageTextMessage(name, shows == PageContent::Frameset));
      textLoaded(name);
    });
  };
  if (xml) {
    mode_->convertPage([&xml](ProgressSink* bar) { return std::make_unique<WebPageText>(std::move(xml), bar); },
                       std::move(shown));
  } else if (decoding) {
    mode_->convertPage(
        [&decoding, size](ProgressSink* bar) { return std::make_unique<WebPageText>(std::move(decoding), size, bar); },
        std::move(shown));
  } else {
    mode_->convertPage(*page, std::move(shown), rules);
  }
}

void StemGameDialog::textLoaded(const QString& fileName) {
  if (c_.splitIntoWordsBox->isChecked())
    GetWordsFromText(rtf_->toPlainText(), wordLengthBox_->currentText().toInt(), fileName);
}

void StemGameDialog::showMeasured(const QString& text, const QString& fileName, std::function<void()> then) {
  mode_->measureText(text, rtf_->document()->defaultFont().pointSizeF(),
                     [this, text, fileName, then = std::move(then)](qsizetype fits) {
                       showFileText(text, fileName, false, fits);
                       if (then) then();
                     });
}

void StemGameDialog::loadDocumentFile(const QString& path, std::function<void()> loaded) {
  auto file = std::make_shared<QFile>(folders::resolveCaseInsensitive(path));
  QFile& f = *file;
  if (!f.open(QIODevice::ReadOnly)) {
    log::write(log::moduleErrorLine(
        QStringLiteral("FrmSarnol"), QStringLiteral("Sub Command5_Click"), 4, convert::ErrFileNotFound,
        f.exists() ? f.errorString() : convert::errorDescription(convert::ErrFileNotFound)));
    if (!f.exists())
      tellNotFound(path);
    else
      tellUnreadable(path);
    return;
  }
  // A file too large for the box is not read; the learner is told why and keeps the text.
  const bool rich = LooksLikeRtf(f.peek(4096));
  const qint64 limit = rich ? kMaxRtfBytes : kMaxPageChars;
  if (f.size() > limit) {
    log::write(log::moduleErrorLine(QStringLiteral("FrmSarnol"), QStringLiteral("Sub Command5_Click"), 4,
                                    convert::ErrFileNotFound, QStringLiteral("File too large")));
    info(TooLargeMessage(QFileInfo(path).fileName(), rich ? TextKind::Rich : TextKind::Plain));
    return;
  }
  if (!rich) {
    // Read, judged, composed and measured in steps: a file at the bound holds the window no
    // longer than a piece of it.
    mode_->readBytes(file, [this, name = QFileInfo(path).fileName(), loaded = std::move(loaded)](QByteArray data) {
      MarkUnmarkedUtf16(data);
      if (!IsReadableText(data)) {
        info(NoTextMessage(name));
        return;
      }
      mode_->readText(std::move(data), [this, name, loaded](const QString& text) { showMeasured(text, name, loaded); });
    });
    return;
  }
  // Read in steps with the progress bar; the box keeps its text until the text read is written.
  const QString name = QFileInfo(path).fileName();
  mode_->readRichText(f.readAll(), rtf_->document(),
                      [this, name, loaded = std::move(loaded)](const RtfReading& reading) {
                        if (reading.refusal() == RtfRefusal::TooManyFormatChanges)
                          info(TooManyFormatChangesMessage(name));
                        if (reading.refusal() != RtfRefusal::None) return;
                        textChangedByUser_ = false;
                        if (reading.incomplete()) info(IncompleteMessage(name));
                        if (reading.cut()) tellTooLong(name);
                        loaded();
                      });
}

void StemGameDialog::showFileText(QString text, const QString& fileName, bool wholeLines,
                                  std::optional<qsizetype> measured) {
  const qsizetype fits = measured ? *measured : FittingLength(text, rtf_->document()->defaultFont().pointSizeF());
  const bool cut = fits < text.size();
  if (cut) {
    // A first line too long for the box shows its beginning rather than nothing.
    qsizetype at = wholeLines ? text.lastIndexOf(u'\n', fits - 1) + 1 : 0;
    if (at <= 0) {
      // Cut within a paragraph, the text ends at a blank shortly before: no word shows cut
      // short (and the word split offers none); a longer word is cut where the budget ends.
      constexpr qsizetype kLongestWord = 100;
      // Read through a view: the text is shared with its sender, and is only cut once.
      const QStringView read(text);
      at = fits;
      while (at > 0 && fits - at < kLongestWord && !read[at - 1].isSpace()) --at;
      if (at <= 0 || !read[at - 1].isSpace()) at = fits;
    }
    text.truncate(at);
  }
  BreakLinesAtLineEnds(text);
  {
    LockWindow lock(rtf_);
    rtf_->showPlainText(text);
  }
  textChangedByUser_ = false;
  if (cut) tellTooLong(fileName);
}

void StemGameDialog::tellTooLong(const QString& fileName) {
  if (toldTooLong_) return;
  toldTooLong_ = true;
  info(TooLongMessage(fileName));
}

void StemGameDialog::tellUnreadable(const QString& path) {
  standardMessage(UnreadableMessage(QFileInfo(path).fileName()), BtnOk, IconWarning,
                  QStringLiteral("Kalvento - Fehler"));
}

void StemGameDialog::tellNotFound(const QString& path) {
  standardMessage(QStringLiteral("Die Datei ") + path + QStringLiteral(" wurde nicht gefunden."), BtnOk, IconWarning,
                  QStringLiteral("Kalvento - Fehler"));
}

std::optional<QString> StemGameDialog::FileText(const QString& path, QByteArray bytes, TextKind kind, PageRules* rules,
                                                std::unique_ptr<XmlPage>* xml,
                                                std::unique_ptr<PageDecoding>* decoding) {
  const QString tail = log::Scope("FileText", "Form frmSarnol").tail();
  if (!FileExists(path)) {
    log::error(convert::ErrFileNotFound, 1, tail);
    tellNotFound(path);
    return QString();
  }
  if (kind != TextKind::WebArchive) {
    if (!IsXmlPage(path, bytes)) {
      *decoding = std::make_unique<PageDecoding>(std::move(bytes));
      return QString();
    }
    *rules = PageRules::Xml;
    *xml = std::make_unique<XmlPage>(bytes);
    return QString();
  }
  std::optional<QString> page = WebArchivePage(bytes, rules);
  if (!page) info(UnreadableArchiveMessage(QFileInfo(path).fileName()));
  return page;
}

void StemGameDialog::clearText() {
  if (rtf_->toPlainText().isEmpty()) {
    info(QStringLiteral("Der Text ist leer."));
    return;
  }
  if (!mayDiscardText()) return;
  rtf_->clear();
  textChangedByUser_ = false;
}

void StemGameDialog::loadChosenStemList() {
  const QString path = game_.words().TilvexListPath;
  bool existed = false;
  const QStringList stems = ReadStemListFile(path, &existed);
  tilvexlist_.clear();
  tilvexlist_.addAll(stems);
  if (!existed) return;
  stemListName_ = StemListName(path);
  c_.sourceOptions[1]->setToolTip(stemListName_);
  c_.dictionarySourceLabel->setToolTip(stemListName_);
}

void StemGameDialog::loadStemList(const QString& path) {
  tilvexlist_.clear();
  tilvexlist_.addAll(ReadStemListFile(path));
}

void StemGameDialog::GetWordsFromText(const QString& text, int wordLength, const QString& fileName) {
  mode_->splitWords(PrepareForSplit(text), wordLength, [this, fileName](const QStringList& words) {
    if (words.isEmpty()) return;
    {
      LockWindow lock(rtf_);
      rtf_->clear();
      rtf_->document()->setDefaultFont(mappedFont(QStringLiteral("Arial"), 16));
    }
    // A paragraph a word: a text of many distinct words is as long for the box as any other.
    showFileText(words.join(u'\n') + u'\n', fileName, true);
  });
}

// --- word sources -----------------------------------------------------------------------------

int StemGameDialog::pressedSource() const {
  for (int k = 0; k < 6; ++k)
    if (c_.sourceOptions[k]->isChecked()) return k;
  return -1;
}

namespace {
// Holds a copy of a word list and puts it back when it goes.
class KeepWordList {
 public:
  explicit KeepWordList(words::WordSet& list) : list_(list) { kept_.keep(list); }
  ~KeepWordList() { kept_.giveBack(list_); }
  KeepWordList(const KeepWordList&) = delete;
  KeepWordList& operator=(const KeepWordList&) = delete;

 private:
  words::WordSet& list_;
  words::KeptWordList kept_;
};
}  // namespace

std::optional<int> StemGameDialog::storedCount(const QString& key) { return StoredStammNumber(key); }

void StemGameDialog::insertWords() {
  if (mode_->state() == StemGameMode::State::Generating) return;  // its words are on their way
  words::WaitCursor busy;
  loadChosenStemList();
  WordsState& ws = game_.words();
  StemGameHost* host = game_.host();
  const int source = pressedSource();
  static const char* const counts[6] = {nullptr,
                                        nullptr,
                                        "SarnolNumPseudoWords",
                                        "SarnolNumLetterMixWords",
                                        "SarnolNumScrambleWords",
                                        "SarnolNumRandomWords"};
  if (source == 0) {
    if (ws.CorrectWordList.isEmpty()) {
      // The finder's hand-over runs this command again, nested, with the words in the list.
      if (host) host->openWordFinderForStemGame();
    } else {
      wordList_.clear();
      wordList_.addAll(ws.CorrectWordList.toStringList());
    }
  } else if (source == 1) {
    if (!ws.LexiconList.isEmpty()) {
      wordList_.clear();
      if (host) host->clearVowelBoxes();
      wordList_.addAll(ws.LexiconList.toStringList());
    }
  } else if (source >= 2) {
    if (!host || host->canvasStemCount() <= 0) {
      info(QStringLiteral("Es sind keine Tilvexe auf dem Bildschirm."));
    } else {
      wordList_.clear();
      const QString upper = text::ucase(stemListName_);
      const bool refused =
          upper == QLatin1String("IG ODER LICH") || upper == QLatin1String("UNG HEIT KEIT SCHAFT NIS TUM");
      if (source >= 4 && refused) {
        info(QStringLiteral("Mit dieser Tilvex-Liste geht das leider nicht."));
      } else {
        const auto n = storedCount(QLatin1String(counts[source]));
        if (!n) {
          log::Scope("Command3_Click", "Formulario FrmSarnol")
              .shortError(convert::ErrTypeMismatch, convert::errorDescription(convert::ErrTypeMismatch));
          return;
        }
        // The real words are made in the main window's word list: the learner's own words
        // go back there however the generation ends (stopped, or the window closed), once the
        // generation lets go of what it was given to call at its end.
        std::shared_ptr<KeepWordList> learnersWords;
        if (source == 5) learnersWords = std::make_shared<KeepWordList>(ws.CorrectWordList);
        static const WordSource sources[] = {WordSource::PseudoWords, WordSource::LetterMix, WordSource::Scrambles,
                                             WordSource::RealWords};
        // What was made before a stop goes into the list as well.
        mode_->generate(
            *host, ws, sources[source - 2], *n, convert::cint(convert::val(c_.puzzleLengthBox->text())),
            [this, source, learnersWords] {
              WordsState& ws = game_.words();
              wordList_.addAll(source == 5 ? ws.CorrectWordList.toStringList() : ws.PseudoWordList.toStringList());
              showSuggestedCount();
            });
        return;
      }
    }
  }
  showSuggestedCount();
}

void StemGameDialog::showSuggestedCount() { c_.pickCountBox->setText(QString::number(qMin(wordList_.count(), 20))); }

void StemGameDialog::selectRandomWords() {
  if (wordList_.isEmpty()) {
    info(QStringLiteral("Die Liste ist leer!"));
    return;
  }
  words::WaitCursor busy;
  c_.wordListView->clearSelection();
  const int count = wordList_.count();
  std::vector<bool> picked(size_t(count), false);
  const int n = c_.pickCountBox->text().isEmpty() ? 0 : convert::cint(convert::val(c_.pickCountBox->text()));
  QItemSelection selection;
  for (int pick = 0; pick < n; ++pick) {
    for (int tries = 0; tries < 500; ++tries) {
      const int r = rng().below(count);
      if (!picked[size_t(r)]) {
        picked[size_t(r)] = true;
        const QModelIndex i = c_.wordListView->model()->index(r, 0);
        selection.select(i, i);
        break;
      }
    }
  }
  c_.wordListView->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void StemGameDialog::ShuffleAllWords() {
  if (wordList_.isEmpty()) {
    info(QStringLiteral("Die Liste ist leer!"));
    return;
  }
  log::Scope("ShuffleAllWords", "Form frmSarnol").enter();
  words::WaitCursor busy;
  LockWindow lock(c_.wordListView);
  const QStringList words = wordList_.toStringList();
  const int n = int(words.size());
  std::vector<int> source(size_t(n) + 1), order;
  for (int k = 0; k <= n; ++k) source[size_t(k)] = k;
  RandomArray(source, n, order);
  QStringList shuffled;
  shuffled.reserve(n);
  for (int k = 1; k <= n && k < int(order.size()); ++k) shuffled << words[order[size_t(k)] - 1];
  wordList_.clear();
  wordList_.addAll(shuffled);
}

void StemGameDialog::allWordsToText() {
  if (wordList_.isEmpty()) {
    info(QStringLiteral("Die Liste ist leer."));
    return;
  }
  if (!mayDiscardText()) return;
  resetColours();
  int first = 0;
  rtf_->setPlainTextInPieces(
      [&](QString& piece) { return (first = AppendAllWordsPiece(wordList_, first, piece)) >= 0; });
  textChangedByUser_ = false;
}

void StemGameDialog::selectedWordsToText() {
  if (wordList_.isEmpty()) {
    info(QStringLiteral("Die Liste ist leer."));
    return;
  }
  QModelIndexList sel = c_.wordListView->selectionModel()->selectedRows();
  if (sel.isEmpty()) {
    info(QString::fromUtf8("Es wurden keine Wörter ausgewählt."));
    return;
  }
  std::vector<int> rows;
  for (const auto& i : sel) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  QString text;
  for (int r : rows) text += wordList_.at(r) + u'\n';
  if (!mayDiscardText()) return;
  resetColours();
  rtf_->showPlainText(text + u'\n');
  textChangedByUser_ = false;
}

void StemGameDialog::clearWordList() {
  if (wordList_.isEmpty())
    info(QStringLiteral("Die Liste ist leer!"));
  else
    wordList_.clear();
}

void StemGameDialog::clearWordSelection() {
  if (wordList_.isEmpty())
    info(QStringLiteral("Die Liste ist leer."));
  else
    c_.wordListView->clearSelection();
}

void StemGameDialog::clearKobrelWordList() {
  if (ShowMBox(QString::fromUtf8("Wortliste von Kobrel löschen?"), settings().confirmBeforeErase(), 3,
               QString::fromUtf8("Kalvento - Bestätigen"), QStringLiteral("CONFIRM")) == 1)
    return;
  game_.words().CorrectWordList.clear();
  StemGameHost* host = game_.host();
  if (host) host->wordListChanged();
}

void StemGameDialog::clearFoundList() { mode_->clearFoundList(); }

void StemGameDialog::clearFalseList() { mode_->clearFalseList(); }

// --- the timed game ---------------------------------------------------------------------------

bool StemGameDialog::gameRunning() const { return timed_->state() == TimedGame::State::Running; }

void StemGameDialog::render(const TimedGameView& v) {
  const bool running = v.running;
  c_.foundCountLabel->setVisible(!running);
  c_.falseCountLabel->setVisible(!running);
  for (QWidget* w : {static_cast<QWidget*>(c_.clearTextButton), static_cast<QWidget*>(c_.searchButton),
                     static_cast<QWidget*>(resetColoursButton_), static_cast<QWidget*>(c_.checkStemButton)})
    w->setEnabled(!running);
  c_.pointsLabel->setVisible(running);
  c_.pointsCaption->setVisible(running);
  setCheckMode(v.automaticCheck);
  game_.options()->settingsFrame()->setEnabled(!running);
  c_.gameButton->setToolTip(v.tip);
  setReaderName(c_.gameButton, v.tip);
  rtf_->setReadOnly(running);
}

void StemGameDialog::startOrEndGame() {
  if (gameRunning()) {
    timed_->startOrEnd(0);
    return;
  }
  // A new game starts on a clean text with empty results.
  resetColours();
  mode_->clearResults();
  c_.resultsPanel->show();
  c_.longListsButton->setChecked(true);
  timed_->startOrEnd(convert::val(game_.options()->gameTimeText()));
}

void StemGameDialog::showBestList() {
  game_.ReadScoresStamm();
  game_.DisplayHighScoresStamm(0, 0);
}

// The game's time ran out (LocateGameTimer): its points go to the best-list check.
void StemGameDialog::scoreGame() {
  const bool showFalse = game_.options()->showFalse();
  game_.CheckForHighScoreStamm(mode_->points(), showFalse ? mode_->falseList().count() : 0);
}

// --- printing ---------------------------------------------------------------------------------

namespace {

int printPages(QTextDocument& copy, QPrinter& printer, const QFont& small, const std::vector<TextRange>& marks) {
  return PrintRTF(copy, printer, 1440, 1440, 1440, 1440, QStringLiteral("Wortstamm"), QStringLiteral("Sarnol"), small,
                  marks);
}

void logPrinterError() {
  log::Scope("PrintRTF", "Módulo ModPrintRTF").shortError(482, QStringLiteral("Printer error"));
}

}  // namespace

std::unique_ptr<QTextDocument> StemGameDialog::copyToPrint(QPrinter& printer) {
  // The selection takes the print font; the rest keeps its own.
  QTextCursor c = rtf_->textCursor();
  if (c.hasSelection()) {
    QTextCharFormat f;
    f.setFont(mappedFont(QStringLiteral("Arial"), 10), QTextCharFormat::FontPropertiesSpecifiedOnly);
    c.mergeCharFormat(f);
  }
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);  // the margins count from the paper's edges
  // The pages are laid out on a copy at the paper's width; the text on screen keeps wrapping
  // at the box's width (the paper's line is far wider than the box: the learner would have to
  // scroll sideways along every line).
  return PrintCopy(*rtf_->document());
}

bool StemGameDialog::printDocument(QPrinter& printer) {
  const std::unique_ptr<QTextDocument> copy = copyToPrint(printer);
  if (printPages(*copy, printer, PrintSmallFont(), marks_->ranges()) > 0) return true;
  logPrinterError();
  return false;
}

void StemGameDialog::printText() {
  // One print at a time: asked for again while the pages are made, nothing happens.
  if (printJob_ && printJob_->state() != PrintJob::State::Idle) return;
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);  // the default printer, where one is set up
  std::shared_ptr<PdfFile> pdf;
  if (!printerAvailable()) {
    pdf = std::make_shared<PdfFile>();
    const QString key = QStringLiteral("PrintSarnol");
    if (!pdf->choose(*printer, this,
                     {QStringLiteral("Text als PDF-Datei speichern"), QStringLiteral("Sarnol.pdf"),
                      settingsarea::get(QStringLiteral("Path"), key)}))
      return;
  }
  if (!printJob_) printJob_ = new PrintJob(this);
  // The pages of a long text are made off the UI thread, from a copy of the text; the printer
  // and the scratch folder go with them, so a window closed meanwhile takes nothing away.
  printJob_->start(true,
                   {[this, printer, pdf]() -> PrintJob::MakePages {
                      std::shared_ptr<QTextDocument> copy = copyToPrint(*printer);
                      return [printer, pdf, copy, small = PrintSmallFont(), marks = marks_->ranges()] {
                        return printPages(*copy, *printer, small, marks) > 0 ? PageOutcome{} : PageOutcome{482, {}, 0};
                      };
                    },
                    [this, pdf](const PageOutcome& made) {
                      if (made.error) logPrinterError();
                      // Only a folder that took the file is where the next choice starts.
                      if (pdf && pdf->report(this, log::Scope("mnuPrintRTF_Click", "Formulario FrmSarnol").tail()))
                        settingsarea::save(QStringLiteral("Path"), QStringLiteral("PrintSarnol"), pdf->folder() + u'/');
                    },
                    pdf ? std::function<void()>([pdf] { pdf->write(); }) : nullptr});
}

}  // namespace kv::stemgame
