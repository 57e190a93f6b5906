/*
 * Tests of parallel search: the dialog that gathers one search request per language, the main
 * window running those requests into a new result window, and the per-language query a result
 * window can apply and clear. Request builds a one-pattern SearchRec, and Corpus loads English and
 * Spanish verses with an optional third language that has no files. RecordingHub keeps every
 * notification a result window sends, and LastMessage reads the last message the test UI recorded.
 * Dialog tests fill each section through SetRequest, LanguageBox and NotBox, then read back
 * Request, the summaries or Result.
 */
#include "../core/verse_corpus.h"
#include "gui/app/main_window.h"
#include "gui/results/result_window.h"
#include "gui/search/history_box.h"
#include "gui/search/parallel_search_dialog.h"
#include "gui/search/search_query_dialog.h"
#include "gui/ui/strings_view.h"
#include "search/parallel_requests.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

// Terms and Patterns both get the one pattern and the other fields keep their defaults, which the
// summary test shows as Syntax Text, Ignore Case ON and Freq of Hits 1.
SearchRec Request(int language, const std::string& pattern, bool negated = false) {
    SearchRec request;
    request.LanguageIndex = language;
    request.Terms = request.Patterns = {pattern};
    request.Negated = negated;
    return request;
}

/// English and Spanish verses, and a third language without files.
struct Corpus {
    test::TestSession T;
    Session& S = T.Session;
    explicit Corpus(int verses = 20, bool third = true) {
        test::LoadVerses(T, verses);
        // The hit limit is raised far above any verse count used in these tests.
        S.CommonConfig.MaximumHits = 100000;
        if (third)
            S.AddLanguage();
    }
};

// Both channels append to one list in send order, so Sent.back() is the latest notification;
// posted status text is dropped.
struct RecordingHub : NotificationHub {
    std::vector<Notification> Sent;
    void NotifyMain(const Notification& note) override { Sent.push_back(note); }
    void NotifyChildren(const Notification& note) override { Sent.push_back(note); }
    void PostStatusText(const QString*) override {}
};

QString LastMessage(const Corpus& c) {
    // Yields an empty string when the test UI has recorded no message.
    return c.T.Ui.Messages.empty() ? QString()
                                   : QString::fromStdString(c.T.Ui.Messages.back().Text);
}

} // namespace

class ParallelSearchTest : public QObject {
    Q_OBJECT

private slots:
    void countListOffersTwoUpToTheLanguagesAndResizesTheSections() {
        Corpus two(2, false);
        ParallelSearchDialog small(two.S);
        // With two languages the count list holds only 2; with three it offers 2 and 3, and the
        // chosen index sets how many sections are shown.
        QCOMPARE(small.CountBox()->count(), 1);
        QCOMPARE(small.CountBox()->itemText(0), QString("2"));

        Corpus c;
        ParallelSearchDialog d(c.S);
        QCOMPARE(d.windowTitle(), QString("Parallel Search"));
        QCOMPARE(d.CountBox()->count(), 2);
        QCOMPARE(d.SectionCount(), 2);
        // The first section has no negate box; the second one does.
        QVERIFY(d.NotBox(0)->isHidden() && !d.NotBox(1)->isHidden());
        d.CountBox()->setCurrentIndex(1);
        QCOMPARE(d.SectionCount(), 3);
        // A newly shown section starts on the next language, index 2, and its empty request reads
        // N/A in both summaries.
        QCOMPARE(d.LanguageBox(2)->currentIndex(), 2);
        QCOMPARE(d.Request(2).LanguageIndex, 2);
        QCOMPARE(d.PatternSummary(2)->text(), QString("N/A"));
        QCOMPARE(d.ParameterSummary(2)->text(), QString("Search parameters N/A"));
        d.CountBox()->setCurrentIndex(0);
        QCOMPARE(d.SectionCount(), 2);
    }

    void summariesFollowThePatternAndALanguageChangeEmptiesIt() {
        Corpus c;
        ParallelSearchDialog d(c.S);
        SearchRec request = Request(1, "verbo");
        request.Terms.push_back("palabra");
        d.SetRequest(1, request);
        // The summary and its tool tip join the terms with " / ".
        QCOMPARE(d.PatternSummary(1)->text(), QString("verbo / palabra"));
        QCOMPARE(d.PatternSummary(1)->toolTip(), QString("verbo / palabra"));
        QCOMPARE(d.ParameterSummary(1)->text(),
                 QString("Syntax: Text, Ignore Case: ON, Freq of Hits: 1"));
        // Switching section 1 to another language empties its request, so both summaries return to
        // N/A.
        d.LanguageBox(1)->setCurrentIndex(2);
        QCOMPARE(d.Request(1).LanguageIndex, 2);
        QCOMPARE(d.PatternSummary(1)->text(), QString("N/A"));
        QCOMPARE(d.PatternSummary(1)->toolTip(), QString("N/A"));
        QCOMPARE(d.ParameterSummary(1)->text(), QString("Search parameters N/A"));
    }

    void patternOpensTheAdvancedParallelQueryAndCancelChangesNothing() {
        Corpus c;
        ParallelSearchDialog d(c.S);
        d.SetRequest(1, Request(1, "verbo"));
        // The query dialog is modal, so the timer runs inside its loop. Rejecting discards the
        // edit and the summary keeps verbo; accepting later stores principio and leaves the
        // section's language alone.
        QTimer::singleShot(0, [] {
            auto* query = qobject_cast<SearchQueryDialog*>(QApplication::activeModalWidget());
            QVERIFY(query);
            QCOMPARE(query->windowTitle(), QString("Advanced Parallel Search"));
            QCOMPARE(query->PatternBox()->currentText(), QString("verbo"));
            query->PatternBox()->setEditText("palabra");
            query->reject();
        });
        d.PatternButton(1)->click();
        QCOMPARE(d.PatternSummary(1)->text(), QString("verbo"));
        QTimer::singleShot(0, [] {
            auto* query = qobject_cast<SearchQueryDialog*>(QApplication::activeModalWidget());
            QVERIFY(query);
            query->PatternBox()->setEditText("principio");
            query->accept();
        });
        d.PatternButton(1)->click();
        QCOMPARE(d.PatternSummary(1)->text(), QString("principio"));
        QCOMPARE(d.Request(1).LanguageIndex, 1);
    }

    void okRefusesARepeatedLanguageThenAnEmptyTermWithTheFocusOnTheSection() {
        Corpus c;
        ParallelSearchDialog d(c.S);
        d.show();
        d.CountBox()->setCurrentIndex(1);
        d.SetRequest(0, Request(0, "word"));
        d.SetRequest(1, Request(1, "verbo"));
        // Section 2 now repeats section 1's language, so accept refuses with kLanguageMustDiffer,
        // leaves Result empty and puts focus on the repeated language box.
        d.LanguageBox(2)->setCurrentIndex(1);
        d.accept();
        QVERIFY(!d.Result());
        QCOMPARE(LastMessage(c), QString(kLanguageMustDiffer));
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.LanguageBox(2)));

        d.CountBox()->setCurrentIndex(0);
        // Back at two sections, section 1 moves to language 2, which empties its pattern. Accept
        // then refuses with kEmptySearchTerm and focuses that section's pattern button.
        d.LanguageBox(1)->setCurrentIndex(2);
        d.accept();
        QVERIFY(!d.Result());
        QCOMPARE(LastMessage(c), QString(kEmptySearchTerm));
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.PatternButton(1)));

        // Once a valid pattern is back and Not is checked, accept stores one request per section
        // in order, with only the second negated.
        d.LanguageBox(1)->setCurrentIndex(1);
        d.SetRequest(1, Request(1, "verbo"));
        d.NotBox(1)->setChecked(true);
        d.accept();
        QVERIFY(d.Result());
        QCOMPARE(d.Result()->size(), std::size_t(2));
        QVERIFY(!d.Result()->at(0).Negated && d.Result()->at(1).Negated);
    }

    void mainWindowRunsTheRequestsIntoANewResultWindow() {
        test::TestSession t;
        MainWindow w(t.Session); // reads the settings, which replace the languages
        // Both requests match each of the 20 loaded verse pairs, giving 20 rows whose language 1
        // key word is verbo.
        test::LoadVerses(t, 20);
        t.Session.CommonConfig.MaximumHits = 100000;
        w.show();
        QVERIFY(w.Actions().ParallelSearch->shortcut() == QKeySequence("Ctrl+R"));
        const QString title = w.windowTitle();
        w.RunParallelRequests({Request(0, "word"), Request(1, "verbo")});
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
        auto* window = qobject_cast<ResultWindow*>(w.ChildArea()->subWindowList()[0]->widget());
        QVERIFY(window);
        QCOMPARE(window->Result().LanguageCount(), 2);
        QCOMPARE(window->Result().Count(), 20);
        QCOMPARE(window->windowTitle(), QString("Parallel Concordance - [word]"));
        QCOMPARE(window->StatusText(0), QString("20 matches"));
        QCOMPARE(window->Result().Items(1).Item(0).Words[kKeyWordSlot], std::string("verbo"));
        QVERIFY(window->Query(1).has_value());
        // Running requests does not change the main window's title.
        QCOMPARE(w.windowTitle(), title);
        // A request that cannot be prepared leaves no window.
        SearchRec broken = Request(1, "(verbo");
        broken.Syntax = SearchSyntax::Regex;
        // The unbalanced group fails as a regex, and the timer closes the modal box this raises so
        // that RunParallelRequests can return.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        w.RunParallelRequests({Request(0, "word"), broken});
        QCOMPARE(w.ChildArea()->subWindowList().size(), 1);
    }

    void searchQueryHighlightsTheAlignedLanguageAndClearingRemovesIt() {
        Corpus c(20, false);
        RecordingHub hub;
        ResultWindow window(c.S, hub, 0);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // Negating verbo in language 1 excludes every pair the positive search matched, which
        // leaves no hits.
        window.RunParallelSearch({Request(0, "word"), Request(1, "verbo", true)});
        QCOMPARE(window.Result().Count(), 0);

        ResultWindow result(c.S, hub, 0);
        result.setAttribute(Qt::WA_DeleteOnClose, false);
        result.RunSearch(Request(0, "beginning"));
        // The Search Query action is hidden while the searched language has focus and shows for
        // the aligned language 1.
        result.FocusLanguage(0);
        QVERIFY(!result.Actions().SearchQuery->isVisible());
        result.FocusLanguage(1);
        QVERIFY(result.Actions().SearchQuery->isVisible() &&
                result.Actions().SearchQuery->isEnabled());
        QVERIFY(!result.Actions().ClearSearchQuery->isEnabled());
        // Applying a query marks the matching Spanish word as a query hit, enables Clear Search
        // Query and sends HitsChanged for language 1 to the hub.
        result.ApplyQuery(1, Request(1, "principio"));
        const ConcordItems& spanish = result.Result().Items(1);
        QCOMPARE(spanish.Item(3).Words[kKeyWordSlot], std::string("principio"));
        QCOMPARE(spanish.Item(3).HitKind, HitKind::Query);
        QVERIFY(result.Actions().ClearSearchQuery->isEnabled());
        QVERIFY(std::holds_alternative<HitsChanged>(hub.Sent.back()));
        QCOMPARE(std::get<HitsChanged>(hub.Sent.back()).Language, std::optional<int>(1));
        QCOMPARE(result.Query(1)->Terms.front(), std::string("principio"));

        // Clearing removes the mark and the key word from that row and sends another HitsChanged
        // for language 1.
        result.ClearQuery(1);
        QCOMPARE(spanish.Item(3).HitKind, HitKind::None);
        QVERIFY(!spanish.Item(3).HasKeyWord());
        QVERIFY(!result.Actions().ClearSearchQuery->isEnabled());
        QCOMPARE(std::get<HitsChanged>(hub.Sent.back()).Language, std::optional<int>(1));
    }
};

QTEST_MAIN(ParallelSearchTest)
#include "ParallelSearchTest.moc"
