/*
 * Exercises the hot-words chooser, its options form and the highlighting that a ResultWindow
 * applies when hot words are chosen. Modal dialogs are answered by zero-delay timers queued just
 * before the call that opens them, so each answer runs inside that dialog's own event loop. A
 * QuietHub drops every notification, which lets a ResultWindow be built without a main window.
 */
#include "../core/verse_corpus.h"
#include "gui/results/hot_words_dialogs.h"
#include "gui/results/result_window.h"
#include "platform/code_page.h"
#include "scan/scanner.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

// Builds one candidate row. Checked marks a word to preselect and Flagged marks one drawn in red,
// as the chooser test checks.
FreqItem Candidate(const std::string& word, long double score, bool checked, bool flagged) {
    FreqItem item;
    item.Word = word;
    item.Score = score;
    item.Checked = checked;
    item.Flagged = flagged;
    return item;
}

/// Answers the question that opens next with `key` and keeps its text in `asked`.
void AnswerNext(Qt::Key key, QString& asked) {
    // The last non-empty label is kept as the question text. The key goes to the focused widget,
    // or to the dialog itself when nothing has focus. `asked` is captured by reference, so it must
    // outlive the dialog.
    QTimer::singleShot(0, [key, &asked] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                asked = label->text();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
    });
}

struct QuietHub : NotificationHub {
    void NotifyMain(const Notification&) override {}
    void NotifyChildren(const Notification&) override {}
    void PostStatusText(const QString*) override {}
};

} // namespace

class HotWordsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void chooserPreselectsHotWordsShowsMessagesAndRefillsAfterOptions() {
        // Counts the calls to the fill callback so that refills after the options button can be
        // told apart. The callback returns a copy of `list`, so a later change to `list` appears
        // only on the next refill.
        int fills = 0;
        CandidateList list;
        list.Items = {Candidate("casa", 357.689L, true, false),
                      Candidate("casas", 24.5L, false, true)};
        bool optionsAccepted = false;
        HotWordsChooser chooser(
            "Hot Words - Spanish", "Choose &hot words to highlight:", QFont(), *CodePage::Get(1252),
            [&] {
                ++fills;
                return list;
            },
            [&] { return optionsAccepted; });
        QTreeWidget* rows = chooser.List();
        QCOMPARE(rows->topLevelItemCount(), 2);
        // Scores are shown with two decimals, so 357.689 becomes 357.69.
        QCOMPARE(rows->topLevelItem(0)->text(0), QString("357.69"));
        QCOMPARE(rows->topLevelItem(1)->text(1), QString("casas"));
        QVERIFY(rows->topLevelItem(0)->isSelected());
        QVERIFY(!rows->topLevelItem(1)->isSelected());
        QCOMPARE(rows->topLevelItem(1)->foreground(1).color(), QColor(Qt::red));
        QVERIFY(chooser.Message()->isHidden());
        QCOMPARE(chooser.Selected().size(), 1u);
        QCOMPARE(chooser.Selected().front().Word, std::string("casa"));

        // The options callback returns false here, so no refill happens.
        chooser.OptionsButton()->click(); // options cancelled: the list stays
        QCOMPARE(fills, 1);
        list = {};
        list.Message = kNotEnoughMatches;
        optionsAccepted = true;
        chooser.OptionsButton()->click();
        QCOMPARE(fills, 2);
        QCOMPARE(rows->topLevelItemCount(), 0);
        QVERIFY(!chooser.Message()->isHidden());
        QCOMPARE(chooser.Message()->text(),
                 QString("There are not enough matches. Check \"Options\"."));
    }

    void optionsAskBeforeStoringDefaultsAndBeforeDroppingChanges() {
        test::TestSession t;
        Session& s = t.Session;
        s.AddLanguage();
        HotWordsOptionsValues values;
        HotWordsOptionsForm form(s, 1, HotWordsOptionsMode::HotWords, values);
        // In HotWords mode the temporary threshold cannot be edited.
        QVERIFY(!form.TemporaryThresholdEdit()->isEnabled());
        form.show();
        form.ThresholdEdit()->setText("x"); // does not convert: no change
        // The default threshold of 0.001 is kept.
        QCOMPARE(form.Values().Language.RankFunctionThreshold, 0.001L);
        form.ThresholdEdit()->setText("0.5");
        form.DefaultBox()->setChecked(true);
        QString asked;
        AnswerNext(Qt::Key_Escape, asked); // No: the dialog stays open, nothing is stored
        form.accept();
        QCOMPARE(asked, QString(kSetAsDefaultQuestion));
        QVERIFY(form.isVisible());
        QCOMPARE(s.Language(1).RankFunctionThreshold, 0.001L);

        form.DefaultBox()->setChecked(false);
        AnswerNext(Qt::Key_Escape, asked); // Cancel: stays open
        form.reject();
        QCOMPARE(asked, QString("You have made changes. Apply them now?"));
        QVERIFY(form.isVisible());
        AnswerNext(Qt::Key_Return, asked); // Yes: applied as OK
        form.reject();
        // Answering Yes to applying makes the reject end as Accepted, carrying the edited
        // threshold.
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.Values().Language.RankFunctionThreshold, 0.5L);

        HotWordsOptionsForm unchanged(s, 1, HotWordsOptionsMode::HotWords, values);
        unchanged.show();
        unchanged.accept(); // OK without a change ends as cancelled
        QCOMPARE(unchanged.result(), int(QDialog::Rejected));
        HotWordsOptionsForm passes(s, 1, HotWordsOptionsMode::TranslationsOnly, values);
        QVERIFY(passes.LanguageGroup()->isHidden() && passes.DefaultBox()->isHidden());
        passes.show();
        passes.accept(); // mode 2 is always accepted
        QCOMPARE(passes.result(), int(QDialog::Accepted));
    }

    void chosenWordsAreHighlightedInTheWindowAndClearedAgain() {
        test::TestSession t;
        test::LoadVerses(t, 12);
        // Language 1 must be scanned before its hot words can be counted.
        QCOMPARE(ScanLanguage(t.Session, 1), ScanCode::Completed);
        // Verses 1, 10, 11 and 12: their numbers are the words more frequent there.
        t.Session.FreqSettings[1].MinimumFrequency = 1;
        // A single hit is enough for hot words here.
        t.Session.MinHitsForHotWords = 1;
        QuietHub hub;
        ResultWindow window(t.Session, hub, 0);
        SearchRec request;
        request.Terms = request.Patterns = {"1*"};
        window.RunSearch(request);
        // Answers the chooser that the HotWords action opens: it shows four candidates, the first
        // being "1", which is selected before accepting.
        QTimer::singleShot(0, [] {
            auto* chooser = qobject_cast<HotWordsChooser*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            QCOMPARE(chooser->List()->topLevelItemCount(), 4);
            QCOMPARE(chooser->List()->topLevelItem(0)->text(1), QString("1"));
            chooser->List()->topLevelItem(0)->setSelected(true);
            chooser->accept();
        });
        // Focusing language 1 makes the action work on the Spanish side.
        window.FocusLanguage(1);
        window.Actions().HotWords->trigger();
        const ConcordItems& spanish = window.Result().Items(1);
        QCOMPARE(window.Result().Count(), 4);
        // Item 0 gets the chosen word as its key word, while item 1 gets none.
        QCOMPARE(spanish.Item(0).Words[kKeyWordSlot], std::string("1"));
        QVERIFY(!spanish.Item(1).HasKeyWord());
        QVERIFY(window.Actions().HotWords->isChecked());
        QVERIFY(window.Actions().ClearHotWords->isEnabled());
        window.Actions().ClearHotWords->trigger();
        QVERIFY(!spanish.Item(0).HasKeyWord());
        QVERIFY(!window.Actions().HotWords->isChecked());
    }
};

QTEST_MAIN(HotWordsDialogsTest)
#include "HotWordsDialogsTest.moc"
