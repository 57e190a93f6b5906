/*
 * Tests the search dialogs: the query dialog, the heading and context restriction dialog, the
 * heading editor and the options dialog, over a session filled by FillCorpus. c.T.Ui records the
 * messages shown and hands out scripted answers to questions. A dialog opened from inside another
 * call is inspected through OnNextDialog, which must be called before the action that opens the
 * dialog. The tests check that accept() refuses while a check fails and that settings and
 * histories are stored only as the code shows.
 */
#include "../core/test_corpus.h"
#include "gui/app/main_window.h"
#include "gui/search/heading_context_dialog.h"
#include "gui/search/heading_editor.h"
#include "gui/search/history_box.h"
#include "gui/search/search_options_dialog.h"
#include "gui/search/search_query_dialog.h"
#include "settings/languages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

/// English with one loaded file and French without files.
void FillCorpus(test::TestSession& t) {
    // Language 0 gets one file, two history entries and a "Chapter" heading definition. Language 1
    // gets no files, history or headings.
    Session& s = t.Session;
    s.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    s.AddLanguage();
    s.Language(1).SetLanguage(0x040C, GetLanguageName(0x040C));
    t.AddFile(0, "en.txt", "The e-mail house.");
    s.Language(0).SearchTextHistory = {"house", "home"};
    s.Language(0).HeadingDefinitions = {{"Chapter", {"<h>", "</h>", "<t>", "</t>"}}};
}

struct SearchCorpus {
    test::TestSession T;
    // S is a reference to T.Session, which is declared and built first.
    Session& S = T.Session;
    SearchCorpus() { FillCorpus(T); }
};

// Gives query options that open the dialog only in its advanced layout, in the given mode.
QueryOptions AdvancedOnly(QueryMode mode = QueryMode::Ordinary) {
    QueryOptions options;
    options.Mode = mode;
    options.AdvancedOnly = true;
    return options;
}

/// Runs `inspect` on the modal dialog of type D once it is shown, then closes it.
template <class D, class F> void OnNextDialog(F inspect) {
    // A modal exec blocks, so the inspection is queued on a zero-delay timer that fires inside it;
    // reject() then ends the exec. A failing QVERIFY only returns from the lambda.
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inspect(dialog);
        dialog->reject();
    });
}

class SearchDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void queryDialogStartsSimpleWithHistoryAndExample() {
        SearchCorpus c;
        c.S.CommonConfig.RegularExpressions = true;
        SearchQueryDialog d(c.S, {});
        QCOMPARE(d.windowTitle(), QString("Text Search"));
        QVERIFY(d.SyntaxButton(SearchSyntax::Text)->isChecked());
        // The first history entry is preselected, and the combo lists both entries.
        QCOMPARE(d.PatternBox()->currentText(), QString("house"));
        QCOMPARE(d.PatternBox()->count(), 2);
        QCOMPARE(d.ExampleLine()->text(),
                 QString("e.g. \"colo%r\", \"a * of\", \"thr?w\", or \"made @ mind\""));
        QVERIFY(!d.AppendBox()->isEnabled());
        // The layout button switches to the advanced layout and retitles the dialog.
        d.LayoutButton()->click();
        QCOMPARE(d.windowTitle(), QString("Advanced Search"));
        QCOMPARE(d.LayoutButton()->text(), QString("<< Simp&le"));
        // Each syntax has its own history: Regex has none here, and its example line changes too.
        d.SyntaxButton(SearchSyntax::Regex)->setChecked(true);
        QCOMPARE(d.PatternBox()->count(), 0);
        QVERIFY(d.ExampleLine()->text().startsWith("e.g. \"colou?r\""));

        SearchQueryDialog advanced(c.S, AdvancedOnly());
        QCOMPARE(advanced.windowTitle(), QString("Advanced Search"));
        QVERIFY(advanced.SyntaxButton(SearchSyntax::Regex)->isChecked());
        QVERIFY(advanced.LayoutButton()->isHidden());
    }

    void queryOkRefusesUntilEveryCheckPasses() {
        // accept() runs its checks in order: invalid characters, then a question, then the
        // tag-search precondition. Only when all pass is a result stored.
        SearchCorpus c;
        SearchQueryDialog d(c.S, AdvancedOnly());
        d.SkipEqualBox()->setChecked(true);
        d.IgnoreCaseBox()->setChecked(false);
        d.PatternBox()->setEditText("house,");
        d.accept();
        QVERIFY(!d.Result());
        QCOMPARE(c.T.Ui.Texts(MessageKind::Error).back(),
                 std::string("The following characters in the search term are invalid:\r\n,"));

        d.PatternBox()->setEditText("e-mail");
        // One question is asked; answering No refuses, and the skip-equal setting is still not
        // stored.
        c.T.Ui.Answers = {Answer::No};
        d.accept();
        QVERIFY(!d.Result());
        QCOMPARE(c.T.Ui.Questions.size(), std::size_t(1));
        QCOMPARE(c.S.CommonConfig.UseSkipEqualChars, false); // nothing stored yet

        d.SyntaxButton(SearchSyntax::Tag)->setChecked(true);
        d.accept();
        QCOMPARE(c.T.Ui.Texts(MessageKind::Error).back(),
                 std::string("You cannot use \"Tag Search\". Define \"Special Tags\" first."));

        d.SyntaxButton(SearchSyntax::Text)->setChecked(true);
        // The surrounding blanks are trimmed from the stored term.
        d.PatternBox()->setEditText("  e-mail ");
        c.T.Ui.Answers = {Answer::Yes};
        d.accept();
        QVERIFY(d.Result());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const SearchRec& r = *d.Result();
        QCOMPARE(r.Terms, std::vector<std::string>{"e-mail"});
        QCOMPARE(r.SkipChars, std::string("-="));
        QCOMPARE(r.SearchOptions,
                 std::uint8_t(SearchOption::SkipEqual | SearchOption::CaseSensitive));
        QVERIFY(c.S.CommonConfig.UseSkipEqualChars && !c.S.CommonConfig.IgnoreCase);
        // Each accept attempt puts its term at the front of the history, without duplicates: the
        // refused "house," stays, and "e-mail" appears once.
        QCOMPARE(c.S.Language(0).SearchTextHistory,
                 (std::vector<std::string>{"e-mail", "house,", "house", "home"}));
    }

    void aLanguageWithoutFilesIsAWarning() {
        SearchCorpus c;
        SearchQueryDialog d(c.S, {});
        // Switching language swaps the pattern history, and the second language has none.
        d.LanguageBox()->setCurrentIndex(1);
        QCOMPARE(d.PatternBox()->count(), 0);
        d.PatternBox()->setEditText("maison");
        d.accept();
        QVERIFY(!d.Result());
        // A language without files only gives a warning, and its term still goes into that
        // language's own history.
        QCOMPARE(c.T.Ui.Texts(MessageKind::Warning),
                 std::vector<std::string>{"You must have loaded corpora for this language."});
        // The language's history is kept apart from the first one's.
        d.LanguageBox()->setCurrentIndex(0);
        QCOMPARE(d.PatternBox()->count(), 2);
        QCOMPARE(c.S.Language(1).SearchTextHistory, std::vector<std::string>{"maison"});
    }

    void aRefusedContextPatternReopensTheRestrictionDialogThere() {
        SearchCorpus c;
        SearchRec given;
        given.SearchOptions = SearchOption::Context;
        given.LeftContext = "see";
        given.RightContext = "page,";
        given.Terms = {"house"};
        QueryOptions options = AdvancedOnly(QueryMode::Parallel);
        options.Request = given;
        // The right context "page," holds an invalid comma. The first accept opens the restriction
        // dialog with focus on the right box, and the result stays refused even after the
        // inspector corrects it; the second accept succeeds.
        SearchQueryDialog d(c.S, options);
        QCOMPARE(d.windowTitle(), QString("Advanced Parallel Search"));
        QVERIFY(d.RestrictionsBox()->isChecked() && d.EditButton()->isEnabled());
        QCOMPARE(d.PatternBox()->currentText(), QString("house"));
        bool shown = false;
        OnNextDialog<HeadingContextDialog>([&](HeadingContextDialog* h) {
            shown = true;
            QVERIFY(h->ContextCheck()->isChecked());
            QCOMPARE(h->focusWidget(), static_cast<QWidget*>(h->RightBox()));
            h->RightBox()->setEditText("page");
        });
        d.accept();
        QVERIFY(shown && !d.Result());
        d.accept();
        QVERIFY(d.Result());
        QCOMPARE(d.Result()->RightContext, std::string("page"));
        QCOMPARE(c.S.Language(0).RightHistory[Index(SearchSyntax::Text)],
                 (std::vector<std::string>{"page"}));

        // Unchecking restrictions clears both the Context and Heading bits of the result.
        d.RestrictionsBox()->setChecked(false);
        d.accept();
        QCOMPARE(d.Result()->SearchOptions & (SearchOption::Context | SearchOption::Heading), 0);
    }

    void restrictionDialogSetsHeadingFromTheSelectedDefinition() {
        SearchCorpus c;
        SearchRec r;
        // The dialog writes into r even when rejected. Here it stores the trimmed heading pattern
        // and takes TextStop "</t>" from the selected definition.
        HeadingContextDialog d(c.S, r, 0, SearchSyntax::Text);
        QCOMPARE(d.windowTitle(), QString("Headings/Contexts Search"));
        QVERIFY(d.HeadingCheck()->isEnabled() && !d.Definitions()->isEnabled());
        d.HeadingCheck()->setChecked(true);
        QVERIFY(d.Definitions()->isEnabled());
        d.HeadingBox()->setEditText(" chapter * ");
        d.reject();
        QVERIFY(r.Has(SearchOption::Heading) && !r.Has(SearchOption::Context));
        QCOMPARE(r.HeadingPattern, std::string("chapter *"));
        QCOMPARE(r.TextStop, std::string("</t>"));
        QCOMPARE(c.S.Language(0).HeadingHistory[Index(SearchSyntax::Text)],
                 std::vector<std::string>{"chapter *"});

        // With no heading definitions, the heading controls are disabled.
        c.S.Language(0).HeadingDefinitions.clear();
        HeadingContextDialog none(c.S, r, 0, SearchSyntax::Text);
        QVERIFY(!none.HeadingCheck()->isEnabled() && !none.HeadingBox()->isEnabled());
    }

    void headingEditorNeedsFiveBoxesAndAFreeName() {
        SearchCorpus c;
        // An index of -1 opens the editor for a new heading.
        HeadingEditor e(c.S, 0, -1);
        QCOMPARE(e.windowTitle(), QString("New Heading"));
        QVERIFY(!e.OkButton()->isEnabled());
        // The fifth box holds only a blank, which still keeps OK disabled.
        const char* values[] = {"chapter", "<c>", "</c>", "<p>", " "};
        for (int i = 0; i < 5; ++i)
            e.Box(i)->setText(values[i]);
        QVERIFY(!e.OkButton()->isEnabled());
        e.Box(4)->setText("</p>");
        QVERIFY(e.OkButton()->isEnabled());
        // "chapter" clashes with "Chapter" even though the case differs: a warning is shown,
        // nothing is added, and the dialog is not accepted.
        e.accept();
        QCOMPARE(c.T.Ui.Texts(MessageKind::Warning),
                 std::vector<std::string>{"Heading with name \"chapter\" already exists."});
        QCOMPARE(c.S.Language(0).HeadingDefinitions.size(), std::size_t(1));
        e.Box(0)->setText("Intro");
        e.accept();
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(c.S.Language(0).HeadingDefinitions.back().first, std::string("Intro"));
    }

    void optionsAskBeforeChangedDelimitersClearTheScan() {
        SearchCorpus c;
        // Built indexes give a FreqList, so the test can see the scan being cleared.
        test::BuildAllIndexes(c.S, false);
        SearchOptionsDialog d(c.S, false, 0);
        QCOMPARE(d.windowTitle(), QString("Search Options"));
        QCOMPARE(d.MaxHitsBox()->text(), QString("500"));
        QCOMPARE(d.SizeBox()->value(), 40);
        // Words shows its own context size of 8, with the maximum still 40; Sentences hides the
        // size and shows the sentence options instead.
        d.ContextTypeBox()->setCurrentIndex(Underlying(ContextKind::Words));
        QCOMPARE(d.SizeBox()->maximum(), 40);
        QCOMPARE(d.SizeBox()->value(), 8);
        d.ContextTypeBox()->setCurrentIndex(Underlying(ContextKind::Sentences));
        QVERIFY(d.SizeBox()->isHidden() && !d.SentenceOptionsButton()->isHidden());
        d.ContextTypeBox()->setCurrentIndex(Underlying(ContextKind::Words));
        d.SizeBox()->setValue(12);
        // A maximum of 0 hits is stored as 1 once accepted.
        d.MaxHitsBox()->setText("0");
        d.DelimitersBox()->setEditText(".,;");
        // Changed delimiters ask first: No keeps every setting, and the scan is kept.
        c.T.Ui.Answers = {Answer::No};
        d.accept();
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(c.T.Ui.Questions.back(),
                 std::string("Word delimiters are changed. This will clear all scanned "
                             "information. Continue?"));
        QCOMPARE(c.S.CommonConfig.MaximumHits, 500);
        QVERIFY(c.S.Language(0).FreqList);

        c.T.Ui.Answers = {Answer::Yes};
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(c.S.Language(0).NonWordChars, std::string(".,;"));
        QVERIFY(!c.S.Language(0).FreqList);
        QCOMPARE(c.S.CommonConfig.MaximumHits, 1);
        QCOMPARE(c.S.CommonConfig.ContextType, ContextKind::Words);
        QCOMPARE(c.S.CommonConfig.ContextSizes[Index(ContextKind::Words)], 12);
    }

    void mainWindowCommandsOpenTheDialogs() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        FillCorpus(t);
        // The query dialog opens on the last used language, here 1.
        t.Session.CommonConfig.LastUsedLanguage = 1;
        test::BuildAllIndexes(t.Session);
        // Commands are refreshed after the corpus is filled, so the search actions are enabled.
        w.UpdateCommands();
        QString caption;
        int language = -1;
        auto record = [&](SearchQueryDialog* d) {
            caption = d->windowTitle();
            language = d->LanguageBox()->currentIndex();
        };
        OnNextDialog<SearchQueryDialog>(record);
        w.Actions().Search->trigger();
        QCOMPARE(caption, QString("Text Search"));
        QCOMPARE(language, 1);
        OnNextDialog<SearchQueryDialog>(record);
        w.Actions().AdvancedSearch->trigger();
        QCOMPARE(caption, QString("Advanced Search"));
        OnNextDialog<SearchOptionsDialog>([&](SearchOptionsDialog* d) {
            caption = d->windowTitle();
            QVERIFY(d->LanguageBox()->isEnabled());
        });
        w.Actions().SearchOptions->trigger();
        QCOMPARE(caption, QString("Search Options"));
    }

    void optionsRevertAndLanguageSwitch() {
        SearchCorpus c;
        c.S.Language(1).NonWordChars = ".";
        SearchOptionsDialog d(c.S, false, 0);
        // The character boxes are shared by all languages and keep their edits across a language
        // switch; the delimiters are per language.
        d.CharBox(0)->setText("+");
        d.SkippingBox()->setEditText("-");
        d.LanguageBox()->setCurrentIndex(1);
        QCOMPARE(d.DelimitersBox()->currentText(), QString("."));
        QCOMPARE(d.CharBox(0)->text(), QString("+")); // common boxes keep their edits
        // Revert restores the defaults: "*" in the first character box, no skipping characters,
        // and the delimiters of ConcordConfig(0).
        d.RevertButton()->click();
        QCOMPARE(d.CharBox(0)->text(), QString("*"));
        QCOMPARE(d.SkippingBox()->currentText(), QString());
        QCOMPARE(d.DelimitersBox()->currentText(),
                 QString::fromStdString(ConcordConfig(0).NonWordChars));

        // When a language is given as fixed, the language box is disabled.
        SearchOptionsDialog fixed(c.S, true, 1);
        QVERIFY(!fixed.LanguageBox()->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs every private slot.
QTEST_MAIN(SearchDialogsTest)
#include "SearchDialogsTest.moc"
