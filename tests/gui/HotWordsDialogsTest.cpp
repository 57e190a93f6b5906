#include "../core/verse_corpus.h"
#include "gui/app/main_window.h"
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

/// Twelve verses, the Spanish words counted from one occurrence on and hot words proposed
/// from one line on.
void LoadNumberedVerses(test::TestSession& t) {
    test::LoadVerses(t, 12);
    t.Session.FreqSettings[1].MinimumFrequency = 1;
    t.Session.MinHitsForHotWords = 1;
}

/// Verses 1, 10, 11 and 12: their numbers are the Spanish words more frequent there.
SearchRec NumbersFromOne() {
    SearchRec request;
    request.Terms = request.Patterns = {"1*"};
    return request;
}

/// The numbered verses with the Spanish corpus scanned.
struct ScannedVerses {
    test::TestSession T;
    ScannedVerses() {
        LoadNumberedVerses(T);
        if (ScanLanguage(T.Session, 1) != ScanCode::Completed)
            qFatal("the Spanish verses were not scanned");
    }
};

/// A result window over the scanned verses, "1*" searched.
struct VerseWindow : ScannedVerses {
    QuietHub Hub;
    ResultWindow Window{T.Session, Hub, 0};
    VerseWindow() { Window.RunSearch(NumbersFromOne()); }
    /// The best Spanish candidate chosen and applied; false when that changed nothing.
    bool ApplyBestHotWord() {
        ResultHotWords& hotWords = Window.HotWords();
        return hotWords.Choose(1, {hotWords.HotWordCandidates(1).Items.front()}) &&
               hotWords.ApplyChosen(1);
    }
};

} // namespace

class HotWordsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void chooserPreselectsHotWordsShowsMessagesAndRefillsAfterOptions() {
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
        QCOMPARE(rows->topLevelItem(0)->text(0), QString("357.69"));
        QCOMPARE(rows->topLevelItem(1)->text(1), QString("casas"));
        QVERIFY(rows->topLevelItem(0)->isSelected());
        QVERIFY(!rows->topLevelItem(1)->isSelected());
        QCOMPARE(rows->topLevelItem(1)->foreground(1).color(), QColor(Qt::red));
        QVERIFY(chooser.Message()->isHidden());
        QCOMPARE(chooser.Selected().size(), 1u);
        QCOMPARE(chooser.Selected().front().Word, std::string("casa"));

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
        QVERIFY(!form.TemporaryThresholdEdit()->isEnabled());
        form.show();
        form.ThresholdEdit()->setText("x"); // does not convert: no change
        QCOMPARE(form.Values().Language.RankFunctionThreshold, 0.001L);
        form.ThresholdEdit()->clear();
        QTest::keyClicks(form.ThresholdEdit(), "0,5x"); // a decimal comma, as settings take it
        QCOMPARE(form.ThresholdEdit()->text(), QString("0,5"));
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
        VerseWindow f;
        ResultWindow& window = f.Window;
        QTimer::singleShot(0, [] {
            auto* chooser = qobject_cast<HotWordsChooser*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            QCOMPARE(chooser->List()->topLevelItemCount(), 4);
            QCOMPARE(chooser->List()->topLevelItem(0)->text(1), QString("1"));
            chooser->List()->topLevelItem(0)->setSelected(true);
            chooser->accept();
        });
        window.FocusLanguage(1);
        window.Actions().HotWords->trigger();
        const ConcordItems& spanish = window.Result().Items(1);
        QCOMPARE(window.Result().Count(), 4);
        QCOMPARE(spanish.Item(0).Words[kKeyWordSlot], std::string("1"));
        QVERIFY(!spanish.Item(1).HasKeyWord());
        QVERIFY(window.Actions().HotWords->isChecked());
        QVERIFY(window.Actions().ClearHotWords->isEnabled());
        window.Actions().ClearHotWords->trigger();
        QVERIFY(!spanish.Item(0).HasKeyWord());
        QVERIFY(!window.Actions().HotWords->isChecked());
    }

    /// With no translation at all, "Translations" asks for the passes and shows no chooser;
    /// the hot words there are stay applied.
    void translationsWithoutAnyShowNoChooser() {
        VerseWindow f;
        ResultWindow& window = f.Window;
        ResultHotWords& hotWords = window.HotWords();
        QVERIFY(f.ApplyBestHotWord());
        hotWords.Settings.Languages[1].RankFunctionThreshold = 1e9L;

        QStringList shown; // every dialog that opens is accepted and named here
        QTimer accepting;
        connect(&accepting, &QTimer::timeout, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown << dialog->metaObject()->className();
                dialog->accept();
            }
        });
        accepting.start(10);
        window.FocusLanguage(1);
        window.Actions().Translations->trigger();
        accepting.stop();
        QCOMPARE(shown, QStringList{"tavrinel::gui::HotWordsOptionsForm"});
        QVERIFY(hotWords.Of(1).TranslationList && hotWords.Of(1).TranslationList->empty());
        QVERIFY(hotWords.Of(1).HotWordsActive);
        QVERIFY(window.Actions().HotWords->isChecked());
    }

    /// A removed file is announced before it goes: the window drops its lines at once and
    /// applies the hot words again (here: clears them, none having a place left) afterwards.
    void aRemovedFileReappliesTheHotWordsOnceItIsGone() {
        VerseWindow f;
        ResultWindow& window = f.Window;
        ResultHotWords& hotWords = window.HotWords();
        QVERIFY(f.ApplyBestHotWord());

        window.Notify(FileRemoved{1, 0});
        QCOMPARE(window.Result().Count(), 0);
        QVERIFY(hotWords.Of(1).HotWordList && hotWords.Of(1).HotWordList->Count() == 0);
        f.T.Session.Language(1).RemoveFile(0, f.T.Session.TempDir);
        QTRY_VERIFY(!hotWords.Of(1).HotWordsActive);
        QCOMPARE(hotWords.Of(1).HotWordList, nullptr);
        window.FocusLanguage(1);
        QVERIFY(!window.Actions().HotWords->isChecked());
    }

    /// After a rebuild dropped the corpus frequency list, "&Hot Words..." of a window the main
    /// window opened scans again and lists the candidates.
    void hotWordsBuildAMissingCorpusListThroughTheMainWindow() {
        test::TestSession t;
        MainWindow main(t.Session);
        LoadNumberedVerses(t);
        main.show();
        main.RunSearchRequest(NumbersFromOne());
        ResultWindow* window = main.ActiveResultWindow();
        QVERIFY(window);
        QCOMPARE(t.Session.Language(1).FreqList, nullptr);
        int listed = -1;
        QTimer::singleShot(0, [&listed] {
            if (auto* chooser = qobject_cast<HotWordsChooser*>(QApplication::activeModalWidget())) {
                listed = chooser->List()->topLevelItemCount();
                chooser->reject();
            }
        });
        window->FocusLanguage(1);
        window->Actions().HotWords->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(listed, 4);
        QVERIFY(t.Session.Language(1).FreqList != nullptr);
    }
};

QTEST_MAIN(HotWordsDialogsTest)
#include "HotWordsDialogsTest.moc"
