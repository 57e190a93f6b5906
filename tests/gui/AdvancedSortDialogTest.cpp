#include "../core/test_corpus.h"
#include "gui/results/advanced_sort_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

/// A session with two tracked tags, the dialog in sort mode on its first language.
struct Fixture {
    test::TestSession T;
    Fixture() {
        T.Session.Language(0).LanguageName = "English";
        T.Session.WatchedTags = {{"Speaker", "<S>", "", true},
                                 {"Title", "<title>", "</title>", false}};
    }
    std::string LastMessage() const {
        return T.Ui.Messages.empty() ? std::string() : T.Ui.Messages.back().Text;
    }
};

} // namespace

class AdvancedSortDialogTest : public QObject {
    Q_OBJECT

private slots:
    /// The sort mode shows its options; OK refuses duplicates and a tag sort without tag, and
    /// stores keys, reverse flags and the tag when accepted.
    void sortModeChecksAndStoresTheKeys() {
        Fixture f;
        AdvancedSortColOptions options;
        options.Key1 = SortKey::Right1;
        options.Reverse1 = 1;
        options.TrackedTagName = "Title";
        AdvancedSortForm form(f.T.Session, 0, false, options);
        QCOMPARE(form.windowTitle(), QString("Advanced Sort - English"));
        QCOMPARE(form.KeyGroup(1)->title(), QString(" Second Sort "));
        QCOMPARE(form.KeyBox(0)->count(), 13);
        QCOMPARE(form.KeyBox(0)->currentText(), QString("1R"));
        QCOMPARE(form.KeyBox(2)->currentText(), QString("Unsorted"));
        QVERIFY(form.ReverseBox(0)->isChecked() && form.ReverseBox(0)->isEnabled());
        QVERIFY(!form.ReverseBox(2)->isEnabled()); // "Unsorted" has no direction
        QCOMPARE(form.TagGrid()->rowCount(), 2);
        QCOMPARE(form.TagGrid()->selectionModel()->selectedRows().front().row(), 1);

        form.KeyBox(1)->setCurrentText("1R");
        form.accept();
        QCOMPARE(f.LastMessage(), std::string("Duplicated sort item."));
        QCOMPARE(form.result(), int(QDialog::Rejected));

        form.KeyBox(1)->setCurrentText("Tracked tag");
        form.TagGrid()->clearSelection();
        form.accept();
        QCOMPARE(f.LastMessage(), std::string("Please select a tracked tag."));

        form.TagGrid()->selectRow(0);
        form.accept();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const AdvancedSortColOptions& stored = form.Options();
        QCOMPARE(stored.Key1, SortKey::Right1);
        QCOMPARE(stored.Reverse1, std::uint8_t(1));
        QCOMPARE(stored.Key2, SortKey::TrackedTag);
        QCOMPARE(stored.TrackedTagName, std::string("Speaker"));
        QVERIFY(form.Columns().empty());
    }

    /// The customised order disables the key groups; a parse error puts the caret on the faulty
    /// item and keeps the dialog open; an accepted order is the columns.
    void customisedOrderIsParsed() {
        Fixture f;
        AdvancedSortForm form(f.T.Session, 0, false, AdvancedSortColOptions());
        form.CustomBox()->setChecked(true);
        QVERIFY(!form.KeyGroup(0)->isEnabled() && !form.KeyGroup(2)->isEnabled());
        form.CustomEdit()->setText("1l,,2l");
        form.accept();
        QCOMPARE(f.LastMessage(), std::string("Unknown item in Customised Sort."));
        QCOMPARE(form.CustomEdit()->cursorPosition(), 3);
        QVERIFY(form.Columns().empty());

        const std::size_t messages = f.T.Ui.Messages.size();
        form.CustomEdit()->setText("  ");
        form.accept(); // an empty order is refused without a message
        QCOMPARE(f.T.Ui.Messages.size(), messages);
        QCOMPARE(form.result(), int(QDialog::Rejected));

        form.CustomEdit()->setText(" 0r,1rr ");
        form.accept();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(form.Options().Customised);
        QCOMPARE(form.Options().CustomText, std::string("0r,1rr"));
        QVERIFY((form.Columns() == SortColumnList{{SortKey::KeyWord, 1}, {SortKey::Right1, 1}}));
        form.CustomBox()->setChecked(false);
        QVERIFY(form.KeyGroup(0)->isEnabled());
    }

    /// The collocation mode: "All", no reverse boxes or tags, "Span:" excluding the customised
    /// order, the span required, the keys in table order forming the columns.
    void collocationModeChoosesPositions() {
        Fixture f;
        AdvancedSortColOptions options;
        options.Key1 = SortKey::Left1;
        options.Key2 = SortKey::Right1;
        AdvancedSortForm form(f.T.Session, -1, true, options);
        QCOMPARE(form.windowTitle(), QString("Advanced Collocation - All"));
        QCOMPARE(form.KeyBox(0)->count(), 10);
        QVERIFY(!form.ReverseBox(0) && !form.TagGrid());
        QCOMPARE(form.CustomBox()->text(), QString("Customised Collocation:"));

        form.CustomBox()->setChecked(true);
        form.SpanBox()->setChecked(true);
        QVERIFY(!form.CustomBox()->isChecked() && !form.KeyGroup(0)->isEnabled());
        form.SpanList()->setCurrentIndex(-1);
        form.accept();
        QCOMPARE(f.LastMessage(), std::string("Please select the span number."));
        form.SpanBox()->setChecked(false);

        form.KeyBox(1)->setCurrentText("2L");
        form.accept();
        QCOMPARE(f.LastMessage(), std::string("Invalid order in Customised Collocation."));
        form.KeyBox(1)->setCurrentText("None");
        form.KeyBox(2)->setCurrentText("2R");
        form.ShowFirstBox()->setValue(20);
        form.SpanList()->setCurrentIndex(1);
        form.accept();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY((form.Columns() == SortColumnList{{SortKey::Left1, 0}, {SortKey::Right2, 0}}));
        QCOMPARE(form.Options().ShowFirst, 20);
        QCOMPARE(form.Options().Span, 3);
        QVERIFY(!form.Options().SpanOn);
    }
};

QTEST_MAIN(AdvancedSortDialogTest)
#include "AdvancedSortDialogTest.moc"
