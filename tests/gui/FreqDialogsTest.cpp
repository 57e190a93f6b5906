/*
 * Checks the frequency options dialog and the stop list dialog over two languages that each have a
 * corpus frequency list. The options dialog keeps pending values for each language, clamps number
 * fields on OK, and applies changes only to the languages that changed. A change to counting drops
 * that language's frequency list, while a change to limits keeps it. The stop list dialog edits a
 * copy that the options dialog hands out, and the session's stop list changes only when the
 * options dialog is accepted. Message boxes are answered by the scripted UI or by
 * AnswerNextMessage.
 */
#include "../core/test_corpus.h"
#include "gui/freq/freq_options_dialog.h"
#include "gui/freq/stop_list_dialog.h"
#include "gui/ui/message_dialog.h"
#include "message_answers.h"
#include "scan/corpus_freq.h"
#include "session/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// English and French with a corpus frequency list each.
struct TwoLanguages : test::TestSession {
    TwoLanguages() {
        Session.Language(0).SetLanguage(kEnglishUS, "English");
        Session.AddLanguage();
        Session.Language(1).SetLanguage(0x040C, "French");
        // Each language gets a frequency list up front, so the tests can check which lists survive
        // OK.
        for (int language = 0; language < 2; ++language)
            Session.Language(language).FreqList = NewFreqList(Session, language);
    }
};

} // namespace

class FreqDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void numberEditsTakeDigitsOnlyAndClampOnOk() {
        TwoLanguages t;
        // Passing false leaves the language box enabled; the later dialog built with true disables
        // it.
        FreqOptionsDialog d(t.Session, 0, false);
        QCOMPARE(d.windowTitle(), QString("Frequency and Collocation Options"));
        QVERIFY(!d.MaximumLabel()->isEnabled()); // "MaximumFrequency" 0
        d.LinesBox()->clear();
        // Only digits are taken, so "9x9-9999" becomes "999999".
        QTest::keyClicks(d.LinesBox(), "9x9-9999");
        QCOMPARE(d.LinesBox()->text(), QString("999999"));
        d.MinimumBox()->setText("0");
        d.MaximumBox()->setText("7");
        QVERIFY(d.MaximumLabel()->isEnabled());
        // On OK, 999999 lines is clamped to 950000 and a minimum frequency of 0 is raised to 1.
        d.accept();
        const FreqSettings& s = t.Session.FreqSettings[0];
        QCOMPARE(s.MaximumLines, 950000);
        QCOMPARE(s.MinimumFrequency, 1);
        QCOMPARE(s.MaximumFrequency, 7);
        QVERIFY(t.Session.Language(0).FreqList); // kept: only limits changed
    }

    void okAppliesOnlyTheChangedLanguages() {
        TwoLanguages t;
        FreqOptionsDialog d(t.Session, 0, false);
        d.IgnoreCaseBox()->setChecked(false);
        // The English change stays pending while the box shows French's own case setting.
        d.LanguageBox()->setCurrentIndex(1); // the English values are kept meanwhile
        QVERIFY(d.IgnoreCaseBox()->isChecked());
        d.SpanBox()->setCurrentIndex(3);
        // Older notifications are cleared so that only the ones sent by accept are counted.
        t.Ui.Notifications.clear();
        d.accept();
        QVERIFY(!t.Session.FreqSettings[0].IgnoreCase);
        // Changing the case setting drops English's frequency list, while French keeps its own
        // because only its span changed.
        QVERIFY(!t.Session.Language(0).FreqList); // case changed: counted again
        // Span index 3 is stored as a span of 4.
        QCOMPARE(t.Session.FreqSettings[1].CollocateSpan, 4);
        QVERIFY(t.Session.Language(1).FreqList);
        QVERIFY(std::ranges::count(
                    t.Ui.Notifications,
                    ScriptedUi::Sent{false, FreqSettingChanged{1, FreqSetting::CollocateSpan}}) ==
                1);

        FreqOptionsDialog fixed(t.Session, 1, true);
        QVERIFY(!fixed.LanguageBox()->isEnabled());
        QCOMPARE(fixed.LanguageBox()->currentIndex(), 1);
    }

    void closingWithChangesAsks() {
        TwoLanguages t;
        FreqOptionsDialog d(t.Session, 0, false);
        d.show();
        d.HighlightBox()->setText("9");
        // Closing with a change asks first: Cancel keeps the dialog open, and No closes it without
        // storing, so the highlight stays 5 instead of 9.
        AnswerNextMessage(Button::Cancel);
        d.reject();
        QVERIFY(d.isVisible());
        AnswerNextMessage(Button::No);
        d.reject();
        QVERIFY(!d.isVisible());
        QCOMPARE(t.Session.FreqSettings[0].CollocHighLightTop, 5);
    }

    void stopListEditedThenAppliedWithContentWordsOnly() {
        TwoLanguages t;
        FreqOptionsDialog d(t.Session, 0, false);
        QVERIFY(d.AllWordsButton()->isChecked());
        // The stop list dialog works on the options dialog's copy, which reaches the session only
        // when the options dialog is accepted below.
        StopListDialog list(t.Session, 0, d.StopListCopy(0));
        QCOMPARE(list.windowTitle(), QString("View Stop List - English"));
        QVERIFY(!list.SaveButton()->isEnabled());
        // Commas and spaces both split the input and case is folded, so "the, of The" gives two
        // words, later stored sorted as "of", "the".
        list.AddWords("the, of The");
        QCOMPARE(list.List()->count(), 2);
        QVERIFY(list.SaveButton()->isEnabled());
        list.List()->setCurrentRow(0);
        QVERIFY(list.RemoveButton()->isEnabled());
        list.accept();
        d.ContentWordsButton()->setChecked(true);
        d.accept();
        const StopList& stop = t.Session.Language(0).StopList;
        QCOMPARE(stop.Words, (std::vector<std::string>{"of", "the"}));
        QVERIFY(stop.Active);
        QVERIFY(!t.Session.FreqSettings[0].CountAllWords);
    }

    void stopListLoadAndSaveFailuresKeepTheList() {
        TwoLanguages t;
        // An edit built straight from the session's stop list and lower-case map, without an
        // options dialog.
        StopListEdit edit(t.Session.Language(0).StopList, t.Session.Language(0).LowerCaseMap);
        StopListDialog list(t.Session, 0, edit);
        list.AddWords("kept");
        // A failed load keeps the one word already in the list and reports the path after a CRLF.
        list.LoadFrom(QString::fromStdString(t.Folder.Path() + "missing.txt"));
        QCOMPARE(list.List()->count(), 1);
        QCOMPARE(t.Ui.Texts(MessageKind::Error).back(),
                 "Unable to load words from \r\n" + t.Folder.Path() + "missing.txt");
        // A name without an extension is saved with ".TXT" appended, and its folder is remembered
        // as the language's stop list path.
        list.SaveTo(QString::fromStdString(t.Folder.Path() + "stop"));
        QCOMPARE(list.FileLabel()->text(), QString("stop.TXT"));
        QCOMPARE(t.Session.Language(0).StopListPath, t.Folder.Path());
        list.ClearButton()->click(); // the scripted question answers Yes
        QCOMPARE(list.List()->count(), 0);
        QCOMPARE(list.FileLabel()->text(), QString());
    }
};

QTEST_MAIN(FreqDialogsTest)
#include "FreqDialogsTest.moc"
