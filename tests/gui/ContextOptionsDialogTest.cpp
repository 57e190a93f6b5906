/*
 * Checks that the context options form shows, for each context type, its own size, step and limit,
 * and which controls it hides. It also checks that OK keeps only the size of the type shown when
 * it is pressed.
 */
#include "../core/test_corpus.h"
#include "gui/search/context_options_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace tavrinel;
using namespace tavrinel::gui;

class ContextOptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    /// Each type shows its own limits and stored size; OK stores the size shown for the chosen
    /// type only.
    void typesShowTheirSizesAndOkStoresTheShownOne() {
        test::TestSession t;
        // One stored size per context type in the type box's order, so Words starts at 8 and
        // Characters at 40.
        const std::array<std::int32_t, 5> stored = {40, 8, 3, 1, 1};
        ContextOptionsForm form(t.Session.Language(0), ContextKind::Words, stored);
        QCOMPARE(form.windowTitle(), QString("Context Options"));
        QCOMPARE(form.TypeBox()->count(), 5);
        QCOMPARE(form.TypeBox()->itemText(3), QString("Sentence"));
        QCOMPARE(form.SizeBox()->value(), 8);
        QCOMPARE(form.SizeBox()->maximum(), 40);

        // The 12 set for Words is thrown away on the switch, so Words still stores 8 at the end.
        form.SizeBox()->setValue(12);
        form.TypeBox()->setCurrentIndex(Underlying(ContextKind::Characters));
        // Characters shows its stored 40, moves in steps of 10 and is capped at 1000.
        QCOMPARE(form.SizeBox()->value(), 40);
        QCOMPARE(form.SizeBox()->singleStep(), 10);
        QCOMPARE(form.SizeBox()->maximum(), 1000);
        form.TypeBox()->setCurrentIndex(Underlying(ContextKind::Sentences));
        QVERIFY(form.SizeBox()->isHidden() && !form.OptionsButton()->isHidden());
        form.TypeBox()->setCurrentIndex(Underlying(ContextKind::Segments));
        QVERIFY(form.SizeBox()->isHidden() && form.OptionsButton()->isHidden());

        form.TypeBox()->setCurrentIndex(Underlying(ContextKind::Lines));
        QVERIFY(!form.SizeBox()->isHidden() && form.OptionsButton()->isHidden());
        // 99 lines goes over the limit for Lines, and accepting stores 10 in the Lines slot.
        form.SizeBox()->setValue(99); // beyond the limit of lines
        form.accept();
        QCOMPARE(form.Type(), ContextKind::Lines);
        QCOMPARE(form.Sizes(), (std::array<std::int32_t, 5>{40, 8, 10, 1, 1}));
    }
};

QTEST_MAIN(ContextOptionsDialogTest)
#include "ContextOptionsDialogTest.moc"
