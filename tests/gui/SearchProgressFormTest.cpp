/*
 * Checks the search progress window through its accessors: the details toggle, the cancel state,
 * and the mode that hides the per-file bar. Each test builds its form from Setup, so all start
 * from the same caption, the same maximum and the same two detail pairs. Each test calls Show
 * before it checks visibility, size or state.
 */
#include "gui/search/search_progress_form.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

class SearchProgressFormTest : public QObject {
    Q_OBJECT

    static SearchProgressSetup Setup(bool fileBar) {
        // Builds the form's setup. fileBar picks both the bar label text and whether the per-file
        // bar is shown, so the result-mode test gets the search-result label together with a
        // hidden file bar.
        SearchProgressSetup setup;
        setup.Caption = "Search";
        setup.BarLabel =
            fileBar ? "Progress through entire corpus:" : "Progress through search result:";
        setup.MainMaximum = 100;
        setup.FileBarVisible = fileBar;
        // Two label/value pairs, which DetailTexts expects to find flattened into four labels in
        // this order.
        setup.Details = {{"Search:", "Text"}, {"Left context:", "see"}};
        return setup;
    }

    /// The texts of the details panel's labels, in order.
    static QStringList DetailTexts(const SearchProgressForm& form) {
        // The list keeps the order in which findChildren returns the labels, and the toggle test
        // compares against that order.
        QStringList texts;
        for (QLabel* label : form.DetailsPanel()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

private slots:
    // The button text flips between two fixed strings. The window must grow when the panel opens
    // and return to exactly its closed height when the panel closes.
    void detailsToggleOpensThePanelAndGrowsTheWindow() {
        SearchProgressForm form(Setup(true));
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.DetailsButton()->text(), QString("Details >>"));
        QVERIFY(form.DetailsPanel()->isHidden());
        // Taken after the window is exposed, so it is the height the window had when first shown.
        int closedHeight = form.height();
        QTest::mouseClick(form.DetailsButton(), Qt::LeftButton);
        QCOMPARE(form.DetailsButton()->text(), QString("No details <<"));
        QVERIFY(form.DetailsPanel()->isVisible());
        QVERIFY(form.height() > closedHeight);
        QCOMPARE(DetailTexts(form), (QStringList{"Search:", "Text", "Left context:", "see"}));
        QTest::mouseClick(form.DetailsButton(), Qt::LeftButton);
        QCOMPARE(form.DetailsButton()->text(), QString("Details >>"));
        QVERIFY(form.DetailsPanel()->isHidden());
        QCOMPARE(form.height(), closedHeight);
    }

    // Cancelled is set by the button and also by close(). The second form stays visible after
    // close(), so closing only records the cancel and does not hide the window.
    void cancelButtonAndClosingSetTheState() {
        SearchProgressForm form(Setup(true));
        form.Show();
        QVERIFY(!form.Cancelled());
        QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
        QVERIFY(form.Cancelled());
        SearchProgressForm closed(Setup(true));
        closed.Show();
        closed.close();
        QVERIFY(closed.Cancelled());
        QVERIFY(closed.isVisible());
    }

    // Setup(false) gives the search-result label and a hidden file bar. SetCaption replaces the
    // window title.
    void resultModeHidesTheFileBar() {
        SearchProgressForm form(Setup(false));
        form.Show();
        QVERIFY(form.FileBar()->isHidden());
        QCOMPARE(form.BarLabel()->text(), QString("Progress through search result:"));
        form.SetCaption("Searching for [cat]...");
        QCOMPARE(form.windowTitle(), QString("Searching for [cat]..."));
    }
};

QTEST_MAIN(SearchProgressFormTest)
#include "SearchProgressFormTest.moc"
